// libFuzzer entry for what the mouse sends back: any bytes as the reply to the acknowledge read
// or the status query. The link must evaluate them without reading past them.

#include "device/CommandReport.h"
#include "device/hid/HidrawNode.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> reply(data, size);
    volatile bool sink = CommandReport::IsAcknowledge(reply);
    sink = StatusReport::IsValid(reply) && StatusReport::LinkUp(reply);
    sink = HidIdFromUevent(std::string_view(reinterpret_cast<const char*>(data), size)).has_value();
    (void)sink;
    return 0;
}
