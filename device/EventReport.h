#pragma once

#include "device/hid/ConnectionKind.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

/// Input report 7: the mouse tells what it holds now. Byte offsets:
///   0 id 7, 1 receiver link, 2 DPI level, 3 polling code, 4 battery %, 5 charge, 6 lighting mode,
///   7 launch button, 8 unused, 9 sensor code, 10 moving lighting, 11 power-down time,
///   12 lighting-off time, 13..15 colour R, G, B, 16 lighting speed
struct EventReport
{
    static constexpr uint8_t kReportId = 7;
    static constexpr size_t kLength = 32;
    /// The bytes a report must carry to be used (the mouse sends 32).
    static constexpr size_t kMinLength = 17;

    uint8_t link = 0;
    uint8_t dpiLevel = 0;
    uint8_t pollingCode = 0;
    uint8_t battery = 0;
    uint8_t charge = 0;
    uint8_t lightingMode = 0;
    uint8_t launch = 0;
    uint8_t sensorCode = 0;
    uint8_t movingLight = 0;
    uint8_t powerDownTime = 0;
    uint8_t rgbOffTime = 0;
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t speed = 0;

    /// The fields of `bytes`; none for another report id or a report shorter than kMinLength.
    static std::optional<EventReport> Parse(std::span<const uint8_t> bytes);

    /// Colour as the profile stores it: red | green << 8 | blue << 16.
    uint32_t Color() const { return red | green << 8 | static_cast<uint32_t>(blue) << 16; }
};

/// The polling index (0 = 125 Hz .. 6 = 8000 Hz) of a reported polling code. The cable reports
/// everything from 1000 Hz up as index 3.
int PollingIndexFromCode(uint8_t code, ConnectionKind kind);

/// The sensor id of a reported sensor code; none for an unknown code.
std::optional<uint16_t> SensorIdFromCode(uint8_t code);

/// The language text naming lighting mode `mode`: 100..106 for modes 1..7, else 109.
int LightingModeText(int mode);
