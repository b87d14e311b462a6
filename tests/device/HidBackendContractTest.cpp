// The backend contract on the simulated mouse; the same bodies run on the kernel in tests/kernel.
#include "tests/kernel/HidBackendContract.h"

#include "device/hid/SimulatedBackend.h"

namespace {

struct SimulatedRig
{
    VirtualClock clock;
    std::shared_ptr<MouseFirmware> firmware = std::make_shared<MouseFirmware>(clock);
    SimulatedBackend backend{firmware};

    HidBackend& Backend() { return backend; }
    MouseFirmware& Firmware() { return *firmware; }
    void AddOtherDevice(uint16_t vendor, uint16_t product) { backend.AddOtherDevice(vendor, product); }
};

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Simulated, HidBackendContract, SimulatedRig);
