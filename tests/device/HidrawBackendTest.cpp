#include "device/hid/HidrawBackend.h"

#include <gtest/gtest.h>

namespace {

// The ioctl side needs a kernel HID device; here only what runs without one.
TEST(HidrawBackendTest, StartsAndStopsWithoutADevice)
{
    HidrawBackend backend;
    backend.WatchHotplug([](const HotplugEvent&) {});
    for (const HidDeviceInfo& node : backend.Enumerate()) {
        EXPECT_FALSE(node.path.empty());
    }
    HidStatus status = HidStatus::Ok;
    EXPECT_FALSE(backend.Open("/nonexistent/hidraw99", &status));
    EXPECT_EQ(status, HidStatus::Gone);
    backend.StopHotplug();
    backend.StopHotplug();
}

} // namespace
