#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// Feature report 0xBF: the wired mouse's flash access. Always sent and read with 136 bytes.
//   0 report id, 1 write count (data bytes from offset 8), 2 read count (bytes the next GET
//   returns from offset 8), 3 command, 4 count (WRITE_BYTES) or unlock byte 0, 5-7 the 24-bit
//   address most significant byte first (UNLOCK: unlock bytes 1-3), 8-135 data.

constexpr uint8_t kFlashReportId = 0xBF;
constexpr size_t kFlashReportLength = 136;
constexpr size_t kFlashDataOffset = 8;
constexpr size_t kFlashDataSize = 128;

enum FlashCommand : uint8_t
{
    FLASHCMD_ACCESS = 0,       // write byte 1's count at the address and/or prepare byte 2's count for reading
    FLASHCMD_CLEAR_APP = 1,    // clear the application area
    FLASHCMD_RESTART = 2,      // restart into the new firmware: the mouse leaves the bus
    FLASHCMD_ERASE_SECTOR = 3, // erase the 4 KB sector at the address
    FLASHCMD_WRITE_BYTES = 4,  // write byte 4's count at the address (parameter area)
    FLASHCMD_UNLOCK = 5,       // bytes 4-7: the unlock value before the base area is erased, zeros after
};

using UnlockValue = std::array<uint8_t, 4>;

struct FlashReport
{
    std::array<uint8_t, kFlashReportLength> bytes{};

    /// Zeroes the whole report and fills its header.
    void Prepare(uint8_t writeCount, uint8_t readCount, uint8_t command, uint8_t count, uint32_t address);
    /// Zeroes the report for FLASHCMD_UNLOCK with `value` in bytes 4-7.
    void PrepareUnlock(const UnlockValue& value);

    std::span<uint8_t> Data() { return std::span(bytes).subspan(kFlashDataOffset); }
    std::span<const uint8_t> Data() const { return std::span(bytes).subspan(kFlashDataOffset); }
    uint32_t Address() const { return uint32_t(bytes[5]) << 16 | uint32_t(bytes[6]) << 8 | bytes[7]; }
};
