#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

/// Command codes, byte 1 of a command report.
enum DeviceCommand : uint8_t
{
    DEVCMD_KEYS = 0x01,
    DEVCMD_DPI_TABLE = 0x02,
    DEVCMD_DPI_COLORS = 0x03,
    DEVCMD_POLLING = 0x04,
    DEVCMD_LIFT = 0x05,
    DEVCMD_LIGHTING = 0x06,
    DEVCMD_POWER = 0x07,
    DEVCMD_SENSOR_OPTIONS = 0x08,
    DEVCMD_DEBOUNCE = 0x09,
    DEVCMD_FACTORY_RESET = 0x0F,
    DEVCMD_MACRO_DATA = 0x10,
    DEVCMD_MACRO_BEGIN = 0x11,
};

/// Feature report 9: every setting reaches the mouse as one of these, and the mouse's
/// acknowledge comes back in a read of the same report.
///   [0] 9  [1] command  [2] sequence  [3] parameter  [4] checksum  [5..31] payload
struct CommandReport
{
    static constexpr uint8_t kReportId = 9;
    static constexpr size_t kLength = 32;
    /// The lighting command is written with one zero byte more.
    static constexpr size_t kLightingWriteLength = 33;
    static constexpr size_t kPayloadOffset = 5;
    static constexpr size_t kPayloadLength = 27;
    /// The report buffer the link builds packets in.
    static constexpr size_t kBufferSize = 1024;
    static constexpr uint8_t kDefaultParameter = 1;
    static constexpr uint8_t kDpiTableX = 0x02;
    static constexpr uint8_t kDpiTableY = 0x12;

    /// Zeroes `buffer` (at least kLength bytes) and writes one packet into it, checksum included.
    /// A payload longer than kPayloadLength is cut.
    static void Build(std::span<uint8_t> buffer, uint8_t command, uint8_t sequence, uint8_t parameter,
                      std::span<const uint8_t> payload);
    /// The low 8 bits of the sum of bytes 0..31, byte 4 taken as 0.
    static uint8_t Checksum(std::span<const uint8_t> report);
    /// The mouse took the command: byte 1 of the acknowledge read is not 0.
    static bool IsAcknowledge(std::span<const uint8_t> reply) { return reply.size() > 1 && reply[1] != 0; }
};

/// Feature report 8: the mouse answers whether it is there and whether its link is up.
struct StatusReport
{
    static constexpr uint8_t kReportId = 8;
    static constexpr size_t kLength = 32;
    /// Byte 0 is 8 and bytes 1..4 are "1234".
    static bool IsValid(std::span<const uint8_t> reply);
    /// Byte 5: the mouse's link, 0 down.
    static bool LinkUp(std::span<const uint8_t> reply) { return reply.size() > 5 && reply[5] != 0; }
};

/// Feature report 0xBC: asks the receiver to pair with a mouse. No sequence, checksum or reply.
struct PairingReport
{
    static constexpr uint8_t kReportId = 0xBC;
    static constexpr uint8_t kStartPairing = 0x03;
    static constexpr size_t kLength = 8;
};

/// The mouse's order of the nine buttons: profile keys 0, 1, 2, 4, 3, 5, 6, 7, 8.
inline constexpr std::array<int, 9> kDeviceKeyOrder{0, 1, 2, 4, 3, 5, 6, 7, 8};

/// The polling code of a polling index: 125 Hz 0x08, 250 Hz 0x04, 500 Hz 0x02, 1000 Hz 0x01,
/// 2000 Hz 0x11, 4000 Hz 0x12; any other index (8000 Hz) 0x14.
uint8_t PollingRateCode(int index);
