#include "device/hid/HidrawBackend.h"
#include "../settings/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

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

// A FIFO stands in for a node: it blocks poll() until bytes come, as a quiet mouse does, and
// refuses the HID ioctls.
TEST(HidrawBackendTest, ReadsWaitForReportsAndAStopWakesThem)
{
    TempFolder folder;
    const std::string fifo = (folder.Path() / "node").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    HidrawBackend backend;
    auto handle = backend.Open(fifo);
    ASSERT_TRUE(handle);
    const int writer = ::open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(writer, 0);

    std::vector<uint8_t> buffer(32, 0xEE);
    EXPECT_EQ(handle->Read(buffer, 0).status, HidStatus::Timeout);

    const uint8_t report[] = {7, 1, 2, 3};
    ASSERT_EQ(::write(writer, report, sizeof report), 4);
    HidResult got = handle->Read(buffer, -1);
    ASSERT_TRUE(got);
    EXPECT_EQ(got.length, 4u);
    EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + 4), std::vector<uint8_t>(report, report + 4));

    // A stop asked for before the read ends it at once; one asked for during it wakes it.
    handle->InterruptRead();
    EXPECT_EQ(handle->Read(buffer, -1).status, HidStatus::Timeout);
    std::thread stopper([&] { handle->InterruptRead(); });
    EXPECT_EQ(handle->Read(buffer, -1).status, HidStatus::Timeout);
    stopper.join();

    // Not a HID node: the feature calls fail and leave the buffer as it was.
    std::vector<uint8_t> status(32, 0xFF);
    status[0] = 8;
    EXPECT_EQ(handle->GetFeature(status).status, HidStatus::Invalid);
    EXPECT_EQ(status[1], 0xFF);
    EXPECT_EQ(handle->SetFeature(status).status, HidStatus::Invalid);
    ::close(writer);
}

// A terminal whose other side closes hangs up, as a node does when its device goes.
TEST(HidrawBackendTest, HangupIsGone)
{
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
        GTEST_SKIP() << "no pseudo-terminals here";
    }
    HidrawBackend backend;
    auto handle = backend.Open(::ptsname(master));
    ASSERT_TRUE(handle);
    std::vector<uint8_t> buffer(32);
    EXPECT_EQ(handle->Read(buffer, 0).status, HidStatus::Timeout);
    ::close(master);
    EXPECT_EQ(handle->Read(buffer, -1).status, HidStatus::Gone);
}

} // namespace
