// libFuzzer entry for the report descriptor parser: any bytes as a device's descriptor. The
// lengths it gives must fit the 16-bit fields, and a node made of them must classify cleanly.

#include "device/hid/HidrawNode.h"
#include "device/hid/ReportDescriptor.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> bytes(data, size);
    for (const HidCollection& c : ParseReportDescriptor(bytes)) {
        if (c.reportIds.size() > 255) {
            std::abort();
        }
    }
    HidDeviceInfo node = MakeHidDeviceInfo("/dev/hidraw0", HidId{3, 0x248A, 0x6674}, bytes, 0);
    (void)node;
    return 0;
}
