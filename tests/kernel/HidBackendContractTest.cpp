// The backend and device-link contracts on the kernel: the hidraw backend over the uhid mouse's nodes.
#include "tests/kernel/HidBackendContract.h"
#include "tests/kernel/DeviceLinkContract.h"
#include "tests/kernel/KernelNodes.h"

#include "device/hid/HidrawBackend.h"
#include "tools/uhid-mouse/UhidMouse.h"

#include <cerrno>
#include <cstdlib>
#include <linux/input.h>

namespace {

struct UhidRig
{
    SystemClock clock;
    std::shared_ptr<MouseFirmware> firmware = std::make_shared<MouseFirmware>(clock);
    UhidMouse mouse{firmware};
    HidrawBackend backend;
    std::vector<std::unique_ptr<UhidDevice>> others;

    ~UhidRig()
    {
        // Let udev finish with this test's nodes, so that no late removal reaches the next test.
        for (ConnectionKind kind : kAllConnectionKinds) {
            firmware->Unplug(kind);
        }
        others.clear();
        [[maybe_unused]] int settled = std::system("udevadm settle --timeout=10");
    }

    HidBackend& Backend() { return backend; }
    MouseFirmware& Firmware() { return *firmware; }
    Clock& LinkClock() { return clock; }
    void AddOtherDevice(uint16_t vendor, uint16_t product)
    {
        UhidIdentity identity = UhidMouse::IdentityOf(*firmware, ConnectionKind::Wired);
        identity.name = "another device";
        identity.vendor = vendor;
        identity.product = product;
        auto stall = [](auto&&...) { return EPIPE; };
        others.push_back(std::make_unique<UhidDevice>(identity, UhidHandlers{stall, stall, {}}));
        std::string error;
        ASSERT_TRUE(others.back()->Plug(error)) << error;
        // Like the simulated backend's, the node is there once this returns.
        ASSERT_FALSE(WaitForHidraw(identity.bus, vendor, product).empty());
    }
};

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Kernel, HidBackendContract, UhidRig);
INSTANTIATE_TYPED_TEST_SUITE_P(Kernel, DeviceLinkContract, UhidRig);
