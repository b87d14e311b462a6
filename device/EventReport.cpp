/*
 * Decodes the mouse's event report and translates its raw codes into values the program uses.
 * Parse checks length and id before it copies a field, and it leaves the codes as they came. The
 * lookups are separate, pure functions, because a polling code needs the connection kind, which
 * the report does not carry.
 */
#include "device/EventReport.h"

#include <array>
#include <utility>

std::optional<EventReport> EventReport::Parse(std::span<const uint8_t> bytes)
{
    if (bytes.size() < kMinLength || bytes[0] != kReportId) {
        return std::nullopt;
    }
    EventReport report;
    report.link = bytes[1];
    report.dpiLevel = bytes[2];
    report.pollingCode = bytes[3];
    report.battery = bytes[4];
    report.charge = bytes[5];
    report.lightingMode = bytes[6];
    report.launch = bytes[7];
    // Byte 8 is skipped. The highest index read here is 16, which is why kMinLength is 17.
    report.sensorCode = bytes[9];
    report.movingLight = bytes[10];
    report.powerDownTime = bytes[11];
    report.rgbOffTime = bytes[12];
    report.red = bytes[13];
    report.green = bytes[14];
    report.blue = bytes[15];
    report.speed = bytes[16];
    return report;
}

int PollingIndexFromCode(uint8_t code, ConnectionKind kind)
{
    switch (code) {
    case 0x08:
        return 0;
    case 0x04:
        return 1;
    case 0x02:
        return 2;
    default:
        break;
    }
    // This must stand between the two switches: code 0x12 is index 3 over the cable but 5
    // otherwise.
    if (kind == ConnectionKind::Wired) {
        return 3;
    }
    switch (code) {
    case 0x01:
        return 3;
    case 0x11:
        return 4;
    case 0x12:
        return 5;
    default:
        return 6;
    }
}

std::optional<uint16_t> SensorIdFromCode(uint8_t code)
{
    static constexpr std::array<std::pair<uint8_t, uint16_t>, 9> kSensors{{
        {0x10, 0x3205},
        {0x30, 0x3212},
        {0x43, 0x3325},
        {0x4E, 0x3335},
        {0x50, 0x3311},
        {0x51, 0x3395},
        {0xB1, 0x3315},
        {0xB2, 0x0205},
        {0xD1, 0x0301},
    }};
    for (const auto& [known, id] : kSensors) {
        if (known == code) {
            return id;
        }
    }
    return std::nullopt;
}

int LightingModeText(int mode)
{
    // Mode 3 gives 102; modes 0 and 8 give 109.
    return mode >= 1 && mode <= 7 ? 99 + mode : 109;
}
