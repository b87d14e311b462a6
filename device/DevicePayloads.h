#pragma once

#include "settings/ProfileRecord.h"

#include <array>
#include <cstdint>

// The payload of each settings command, built from a profile. Pure functions: the device image
// and the tests use them alike.

/// Nine (type, p1, p2) in the device's key order.
std::array<uint8_t, 27> BuildKeyMapPayload(const ProfileRecord& profile);
/// Current level, stage mask, then the X and the Y register of levels 0..7, low byte first.
/// Levels 0..5 take the register of their step; levels 6 and 7 are 0. A step past the sensor's
/// table sends register 0.
std::array<uint8_t, 34> BuildDpiTablePayload(const ProfileRecord& profile);
/// R, G, B of the eight stage colours.
std::array<uint8_t, 24> BuildDpiColorsPayload(const ProfileRecord& profile);
uint8_t BuildPollingPayload(const ProfileRecord& profile);
/// 1 when LiftDetectionHeight is 1, else 2.
uint8_t BuildLiftPayload(const ProfileRecord& profile);
uint8_t BuildDebouncePayload(const ProfileRecord& profile);
/// 0xFF, mode, (brightness + 1) << 4 | (speed + 1), direction of entry 1, fixed colour [6][0].
/// A mode outside 0..9 has no brightness or speed entry and is sent with both 0.
std::array<uint8_t, 7> BuildLightingPayload(const ProfileRecord& profile);
/// PowerDownTime, RgbOffTime, MoveLightingOnOffMode.
std::array<uint8_t, 3> BuildPowerPayload(const ProfileRecord& profile);
/// AngleSnap, MotionSync, RippleControl.
std::array<uint8_t, 3> BuildSensorOptionsPayload(const ProfileRecord& profile);
