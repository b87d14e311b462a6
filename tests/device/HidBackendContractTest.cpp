// The backend and device-link contracts on the simulated mouse; the same bodies run on the kernel
// in tests/kernel.
#include "tests/kernel/HidBackendContract.h"
#include "tests/kernel/DeviceLinkContract.h"

#include "device/hid/SimulatedBackend.h"

namespace {

struct SimulatedRig
{
    VirtualClock clock;
    std::shared_ptr<MouseFirmware> firmware = std::make_shared<MouseFirmware>(clock);
    SimulatedBackend backend{firmware};

    HidBackend& Backend() { return backend; }
    MouseFirmware& Firmware() { return *firmware; }
    Clock& LinkClock() { return clock; }
    void AddOtherDevice(uint16_t vendor, uint16_t product) { backend.AddOtherDevice(vendor, product); }
};

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Simulated, HidBackendContract, SimulatedRig);
INSTANTIATE_TYPED_TEST_SUITE_P(Simulated, DeviceLinkContract, SimulatedRig);
