#include "device/DevicePayloads.h"
#include "DeviceLinkFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using Bytes = std::vector<uint8_t>;

template <size_t N> Bytes ToBytes(const std::array<uint8_t, N>& a)
{
    return Bytes(a.begin(), a.end());
}

class DevicePayloadsTest : public DeviceLinkTest
{};

TEST_F(DevicePayloadsTest, DefaultProfile)
{
    const ProfileRecord& p = Profile();
    EXPECT_EQ(ToBytes(BuildKeyMapPayload(p)),
              (Bytes{0x10, 0x01, 0,    0x10, 0x02, 0,    0x10, 0x04, 0,    0x10, 0x08, 0,    0x10, 0x10,
                     0,    0x40, 0x01, 0,    0x60, 0x04, 0,    0x30, 0x32, 0x03, 0x50, 0x01, 0}));
    // Sensor 0x3395: stages 15, 31, 63, 159, 239, 519 with registers equal to the steps.
    EXPECT_EQ(ToBytes(BuildDpiTablePayload(p)),
              (Bytes{1, 63, 15, 0,  31, 0,  63, 0,   159, 0,   239, 0,    0x07, 0x02, 0, 0, 0,
                     0, 15, 0,  31, 0,  63, 0,  159, 0,   239, 0,   0x07, 0x02, 0,    0, 0, 0}));
    EXPECT_EQ(ToBytes(BuildDpiColorsPayload(p)),
              (Bytes{0xFF, 0, 0,    0,    0xFF, 0, 0,    0,    0xFF, 0xFF, 0x7F, 0x27,
                     0xFF, 0, 0xFF, 0xFF, 0xFF, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(BuildPollingPayload(p), 0x01);
    EXPECT_EQ(BuildLiftPayload(p), 2);
    EXPECT_EQ(BuildDebouncePayload(p), 2);
    // Mode 1: brightness 3 and speed 1 give (3 + 1) << 4 | (1 + 1); direction entry 1 is 1.
    EXPECT_EQ(ToBytes(BuildLightingPayload(p)), (Bytes{0xFF, 1, 0x42, 1, 0xFF, 0, 0}));
    EXPECT_EQ(ToBytes(BuildPowerPayload(p)), (Bytes{5, 1, 1}));
    EXPECT_EQ(ToBytes(BuildSensorOptionsPayload(p)), (Bytes{0, 1, 0}));
}

struct PayloadCase
{
    const char* name;
    std::function<void(ProfileRecord&)> change;
    std::function<Bytes(const ProfileRecord&)> build;
    Bytes expected;
};

class PayloadCaseTest : public DevicePayloadsTest, public ::testing::WithParamInterface<PayloadCase>
{};

TEST_P(PayloadCaseTest, Builds)
{
    GetParam().change(Profile());
    EXPECT_EQ(GetParam().build(Profile()), GetParam().expected);
}

Bytes Lift(const ProfileRecord& p)
{
    return {BuildLiftPayload(p)};
}
Bytes Polling(const ProfileRecord& p)
{
    return {BuildPollingPayload(p)};
}
Bytes Lighting(const ProfileRecord& p)
{
    return ToBytes(BuildLightingPayload(p));
}
Bytes Power(const ProfileRecord& p)
{
    return ToBytes(BuildPowerPayload(p));
}
Bytes Keys(const ProfileRecord& p)
{
    return ToBytes(BuildKeyMapPayload(p));
}
Bytes DpiX01(const ProfileRecord& p)
{
    const auto all = BuildDpiTablePayload(p);
    return Bytes(all.begin(), all.begin() + 6); // level, mask, X registers of levels 0 and 1
}

void SetPair(ProfileRecord& p, int pair, const char16_t* text)
{
    p.pairs[pair].value = text;
}

INSTANTIATE_TEST_SUITE_P(
    All, PayloadCaseTest,
    ::testing::Values(
        PayloadCase{"liftOne", [](ProfileRecord& p) { p.SetLiftDetectionHeight(1); }, Lift, {1}},
        PayloadCase{"liftThree", [](ProfileRecord& p) { p.SetLiftDetectionHeight(3); }, Lift, {2}},
        PayloadCase{"liftNotANumber",
                    [](ProfileRecord& p) { SetPair(p, ProfileRecord::LiftDetectionHeight, u"x1"); },
                    Lift,
                    {2}},
        PayloadCase{"polling125", [](ProfileRecord& p) { p.PollingRateValue[0] = 0; }, Polling, {0x08}},
        PayloadCase{"polling8000", [](ProfileRecord& p) { p.PollingRateValue[0] = 6; }, Polling, {0x14}},
        PayloadCase{"pollingOutOfRange", [](ProfileRecord& p) { p.PollingRateValue[0] = 200; }, Polling, {0x14}},
        PayloadCase{"lightingSpeedTwoBrightnessThree",
                    [](ProfileRecord& p) {
                        p.lighting.Lighting1ModeValue[0] = 4;
                        p.lighting.Lighting1Speed[4] = 2;
                        p.lighting.Lighting1Brightness[4] = 3;
                        p.lighting.Lighting1Direction[4] = 9; // only entry 1 is sent
                        p.lighting.Lighting1FixedColor[6][0] = 0x332211;
                    },
                    Lighting,
                    {0xFF, 4, 0x43, 1, 0x11, 0x22, 0x33}},
        PayloadCase{"lightingModeOutsideTheArrays", [](ProfileRecord& p) { p.lighting.Lighting1ModeValue[0] = 200; },
                    Lighting, Bytes{0xFF, 200, 0x11, 1, 0xFF, 0, 0}},
        PayloadCase{"powerTextsLowByte",
                    [](ProfileRecord& p) {
                        SetPair(p, ProfileRecord::PowerDownTime, u"300");
                        SetPair(p, ProfileRecord::RgbOffTime, u"abc");
                        SetPair(p, ProfileRecord::MoveLightingOnOffMode, u"0");
                    },
                    Power,
                    {0x2C, 0, 0}},
        PayloadCase{"keysThreeAndFourSwapped",
                    [](ProfileRecord& p) {
                        p.keys[3].KeyFunctionCode = {0x10, 0x10, 0};
                        p.keys[4].KeyFunctionCode = {0x10, 0x08, 0};
                        p.keys[8].KeyFunctionCode = {0x70, 0x03, 0x04};
                    },
                    Keys,
                    {0x10, 0x01, 0,    0x10, 0x02, 0,    0x10, 0x04, 0,    0x10, 0x08, 0,    0x10, 0x10,
                     0,    0x40, 0x01, 0,    0x60, 0x04, 0,    0x30, 0x32, 0x03, 0x70, 0x03, 0x04}},
        PayloadCase{"dpiStepPastTheTablesSendsZero",
                    [](ProfileRecord& p) {
                        p.XYSettingValueX[0] = 520; // sensor 0x3395 has steps 0..519
                        p.XYSettingValueX[1] = 0xFFFF;
                        p.CurrentDPILevelValue = 3;
                        p.DPIOffOnFlagValue = 0x0F;
                    },
                    DpiX01,
                    {3, 0x0F, 0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
