/*
 * Turns a profile's settings into the bytes that go out with each settings command. Every builder
 * reads only the profile it is given and returns a fixed-size array or a single byte by value, so
 * the builders share no state and can run in any order. Decimal setting pairs pass through one
 * helper and 16-bit DPI registers through another, which keeps truncation and byte order the same
 * wherever they are used.
 */
#include "device/DevicePayloads.h"

#include "device/CommandReport.h"
#include "settings/DpiTables.h"
#include "settings/TextParse.h"

namespace {

// Setting pairs are decimal text; the mouse takes their low 8 bits.
uint8_t PairByte(const ProfileRecord& profile, int pair)
{
    // The cast wraps and does not clamp: a parsed 300 goes out as 44.
    return static_cast<uint8_t>(ParseDecimal(profile.pairs[pair].value));
}

// The caller must keep offset at 32 or below, since the indexing is unchecked. Register 0x0C35 at
// offset 2 puts 0x35 in byte 2 and 0x0C in byte 3.
void PutRegister(std::array<uint8_t, 34>& out, size_t offset, uint16_t value)
{
    out[offset] = static_cast<uint8_t>(value);
    out[offset + 1] = static_cast<uint8_t>(value >> 8);
}

} // namespace

std::array<uint8_t, 27> BuildKeyMapPayload(const ProfileRecord& profile)
{
    std::array<uint8_t, 27> out{};
    for (size_t i = 0; i < kDeviceKeyOrder.size(); ++i) {
        const auto& code = profile.keys[kDeviceKeyOrder[i]].KeyFunctionCode;
        // Slot i follows the device's order and is not the profile's index of that button. The
        // three code bytes fill 3 * i to 3 * i + 2.
        std::copy(code.begin(), code.end(), out.begin() + 3 * i);
    }
    return out;
}

std::array<uint8_t, 34> BuildDpiTablePayload(const ProfileRecord& profile)
{
    constexpr int kSentLevels = 6; // levels 6 and 7 always go out as 0
    std::array<uint8_t, 34> out{};
    out[0] = profile.CurrentDPILevelValue;
    out[1] = profile.DPIOffOnFlagValue;
    for (int level = 0; level < kSentLevels; ++level) {
        // X owns bytes 2 to 17 and Y bytes 18 to 33. Level 5 ends at bytes 13 and 29, so the tail
        // of each half keeps its initial zeros.
        PutRegister(out, 2 + 2 * level, DpiRegisterOfStep(profile.XYSettingValueX[level]));
        PutRegister(out, 18 + 2 * level, DpiRegisterOfStep(profile.XYSettingValueY[level]));
    }
    return out;
}

std::array<uint8_t, 24> BuildDpiColorsPayload(const ProfileRecord& profile)
{
    std::array<uint8_t, 24> out{};
    for (int i = 0; i < ProfileRecord::kDpiStages; ++i) {
        const uint32_t colour = profile.DPILevelIndication[i];
        // Red is the low byte of the stored colour: 0x332211 goes out as 11 22 33.
        out[3 * i] = static_cast<uint8_t>(colour);
        out[3 * i + 1] = static_cast<uint8_t>(colour >> 8);
        out[3 * i + 2] = static_cast<uint8_t>(colour >> 16);
    }
    return out;
}

uint8_t BuildPollingPayload(const ProfileRecord& profile)
{
    return PollingRateCode(profile.PollingRateValue[0]);
}

uint8_t BuildLiftPayload(const ProfileRecord& profile)
{
    return ParseDecimal(profile.pairs[ProfileRecord::LiftDetectionHeight].value) == 1 ? 1 : 2;
}

uint8_t BuildDebouncePayload(const ProfileRecord& profile)
{
    return PairByte(profile, ProfileRecord::KeyDebounce);
}

std::array<uint8_t, 7> BuildLightingPayload(const ProfileRecord& profile)
{
    const LightingSettings& lighting = profile.lighting;
    const uint8_t mode = lighting.Lighting1ModeValue[0];
    uint8_t brightness = 0;
    uint8_t speed = 0;
    // The mode indexes both arrays below, so a mode past their end must not reach them.
    if (mode < LightingSettings::kModeCount) {
        brightness = lighting.Lighting1Brightness[mode];
        speed = lighting.Lighting1Speed[mode];
    }
    const uint32_t colour = lighting.Lighting1FixedColor[6][0];
    // Brightness 3 and speed 2 pack to 4 << 4 | 3 = 0x43. A mode without entries packs to 0x11,
    // not 0.
    return {0xFF,
            mode,
            static_cast<uint8_t>(((brightness + 1) << 4) | ((speed + 1) & 0x0F)),
            lighting.Lighting1Direction[1],
            static_cast<uint8_t>(colour),
            static_cast<uint8_t>(colour >> 8),
            static_cast<uint8_t>(colour >> 16)};
}

std::array<uint8_t, 3> BuildPowerPayload(const ProfileRecord& profile)
{
    return {PairByte(profile, ProfileRecord::PowerDownTime), PairByte(profile, ProfileRecord::RgbOffTime),
            PairByte(profile, ProfileRecord::MoveLightingOnOffMode)};
}

std::array<uint8_t, 3> BuildSensorOptionsPayload(const ProfileRecord& profile)
{
    return {PairByte(profile, ProfileRecord::AngleSnap), PairByte(profile, ProfileRecord::MotionSync),
            PairByte(profile, ProfileRecord::RippleControl)};
}
