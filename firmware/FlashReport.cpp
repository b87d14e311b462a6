#include "firmware/FlashReport.h"

#include <algorithm>

void FlashReport::Prepare(uint8_t writeCount, uint8_t readCount, uint8_t command, uint8_t count, uint32_t address)
{
    bytes.fill(0);
    bytes[0] = kFlashReportId;
    bytes[1] = writeCount;
    bytes[2] = readCount;
    bytes[3] = command;
    bytes[4] = count;
    bytes[5] = uint8_t(address >> 16);
    bytes[6] = uint8_t(address >> 8);
    bytes[7] = uint8_t(address);
}

void FlashReport::PrepareUnlock(const UnlockValue& value)
{
    bytes.fill(0);
    bytes[0] = kFlashReportId;
    bytes[3] = FLASHCMD_UNLOCK;
    std::copy(value.begin(), value.end(), bytes.begin() + 4);
}
