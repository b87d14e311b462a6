/*
 * Packs commands into the 32-byte packets sent to the mouse, checks that a status reply is well
 * formed, and turns a polling index into its code. Nothing is kept between calls, so the caller
 * supplies the buffer and the sequence number.
 */
#include "device/CommandReport.h"

#include <algorithm>

void CommandReport::Build(std::span<uint8_t> buffer, uint8_t command, uint8_t sequence, uint8_t parameter,
                          std::span<const uint8_t> payload)
{
    std::fill(buffer.begin(), buffer.end(), uint8_t{0});
    buffer[0] = kReportId;
    buffer[1] = command;
    buffer[2] = sequence;
    buffer[3] = parameter;
    const size_t n = std::min(payload.size(), kPayloadLength);
    std::copy_n(payload.begin(), n, buffer.begin() + kPayloadOffset);
    // Must come last, because the sum covers the header and the payload. Byte 4 is left out, so
    // summing a finished packet again gives the same value.
    buffer[4] = Checksum(buffer);
}

uint8_t CommandReport::Checksum(std::span<const uint8_t> report)
{
    unsigned sum = 0;
    for (size_t i = 0; i < kLength && i < report.size(); ++i) {
        if (i != 4) {
            sum += report[i];
        }
    }
    return static_cast<uint8_t>(sum);
}

bool StatusReport::IsValid(std::span<const uint8_t> reply)
{
    return reply.size() > 4 && reply[0] == kReportId && reply[1] == '1' && reply[2] == '2' && reply[3] == '3' &&
           reply[4] == '4';
}

uint8_t PollingRateCode(int index)
{
    static constexpr uint8_t kCodes[] = {0x08, 0x04, 0x02, 0x01, 0x11, 0x12};
    if (index < 0 || index >= static_cast<int>(std::size(kCodes))) {
        return 0x14;
    }
    return kCodes[index];
}
