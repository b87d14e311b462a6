/*
 * Checks the bytes sent to the mouse at two levels. Table cases edit the fixture's profile, run
 * one payload builder and compare its result with literal bytes. The wire test drives the link's
 * write calls against the simulated firmware and compares whole packets. Its calls must stay in
 * order, because the sequence byte counts up from packet to packet and is part of the checksum.
 */
#include "device/DevicePayloads.h"
#include "DeviceLinkFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using Bytes = std::vector<uint8_t>;

// Gives arrays of different sizes one comparable type, so a wrong length fails a test just as a
// wrong byte does.
template <size_t N> Bytes ToBytes(const std::array<uint8_t, N>& a)
{
    return Bytes(a.begin(), a.end());
}

class DevicePayloadsTest : public DeviceLinkTest
{};

TEST_F(DevicePayloadsTest, DefaultProfile)
{
    const ProfileRecord& p = Profile();
    // Nine keys of three bytes make 27 bytes, exactly what fits behind the five header bytes of a
    // 32-byte packet.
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

// The reports as they reach the mouse, every byte worked out by hand (checksums included), for
// one packet of each command: the builders' payloads at their offsets, the two DPI packets with
// their own axis, the lighting write one byte longer, and the sequence counting every packet.
TEST_F(DevicePayloadsTest, EveryCommandOnTheWire)
{
    firmware->Plug(ConnectionKind::Wired);
    Connect();
    // Set after Connect, so the first packet below carries 0x10 and the eleventh 0x1A, whatever
    // was sent while connecting.
    link.SetSequence(0x10);
    ProfileRecord& p = Profile();
    // 300 is 0x012C and goes out low byte first, as 0x2C, 0x01. The last two entries of both axes
    // are set too, yet the expected packets hold zeros in their places.
    p.XYSettingValueX = {1, 2, 3, 4, 5, 300, 7, 8}; // 0x3395: the register is the step
    p.XYSettingValueY = {10, 20, 30, 40, 50, 60, 70, 80};
    p.CurrentDPILevelValue = 2;
    p.DPIOffOnFlagValue = 0x3F;
    p.lighting.Lighting1ModeValue[0] = 4;
    p.lighting.Lighting1Speed[4] = 2;
    p.lighting.Lighting1Brightness[4] = 3;
    // With mode 4 the colour sent is the one in row 6, low byte first: 0x332211 becomes 0x11,
    // 0x22, 0x33.
    p.lighting.Lighting1FixedColor[6][0] = 0x332211;
    // Accounts for packets 0 to 3: DPI for X and Y, colours, lighting. Polling, lift and debounce
    // are unchanged so far and are not sent.
    link.WritePerformance();
    p.keys[8].KeyFunctionCode = {0x70, 0x03, 0x04};
    link.WriteKeyMap();
    p.SetPowerDownTime(12);
    p.SetRgbOffTime(3);
    p.SetMoveLightingOnOffMode(0);
    link.WritePowerSaving();
    p.SetAngleSnap(1);
    p.SetMotionSync(0);
    p.SetRippleControl(1);
    link.WriteSensorOptions();
    p.PollingRateValue[0] = 2;
    p.SetLiftDetectionHeight(1);
    p.SetKeyDebounce(4);
    // Sends just the three settings changed since the first call, as packets 7 to 9; DPI and
    // lighting are not repeated.
    link.WritePerformance();
    EXPECT_EQ(link.SendFactoryReset(), FactoryResetResult::Acknowledged);

    // Pads the written-out head with zeros. A head longer than the packet would be cut off by
    // resize without notice.
    auto packet = [](Bytes head, size_t length = 32) {
        head.resize(length, 0);
        return head;
    };
    // Byte 1 is the command, byte 2 the sequence, byte 4 the low byte of the sum of the other
    // bytes, and the payload starts at byte 5. The debounce packet adds up to 9 + 9 + 0x19 + 1 + 4
    // = 0x30; the Y packet's sum is 0x141, which leaves 0x41.
    const std::vector<Bytes> expected = {
        packet({9, 0x02, 0x10, 0x02, 0x9A, 2, 0x3F, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 0x2C, 0x01}),
        packet({9, 0x02, 0x11, 0x12, 0x41, 2, 0x3F, 10, 0, 20, 0, 30, 0, 40, 0, 50, 0, 60, 0}),
        packet({9,    0x03, 0x12, 1, 0xB7, 0xFF, 0,    0, 0,    0xFF, 0,    0,    0,    0xFF, 0xFF,
                0x7F, 0x27, 0xFF, 0, 0xFF, 0xFF, 0xFF, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
        packet({9, 0x06, 0x13, 1, 0xD0, 0xFF, 4, 0x43, 1, 0x11, 0x22, 0x33}, 33),
        packet({9, 0x01, 0x14, 1, 0x0F, 0x10, 0x01, 0,    0x10, 0x02, 0,    0x10, 0x04, 0,    0x10, 0x08,
                0, 0x10, 0x10, 0, 0x40, 0x01, 0,    0x60, 0x04, 0,    0x30, 0x32, 0x03, 0x70, 0x03, 0x04}),
        packet({9, 0x07, 0x15, 1, 0x35, 12, 3, 0}),
        packet({9, 0x08, 0x16, 1, 0x2A, 1, 0, 1}),
        packet({9, 0x04, 0x17, 1, 0x27, 0x02}),
        packet({9, 0x05, 0x18, 1, 0x28, 1}),
        packet({9, 0x09, 0x19, 1, 0x30, 4}),
        packet({9, 0x0F, 0x1A, 1, 0x32, 0xFF}),
    };
    const auto commands = firmware->Commands();
    ASSERT_EQ(commands.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(commands[i].bytes, expected[i]) << "packet " << i;
    }
}

// One row of the builder table: change edits the profile in place, then build reads it. The name
// becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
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

// Wraps the single byte in a vector, so that one-byte payloads fit the same table as the array
// ones.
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

// Stores raw text, bypassing the numeric setters, so a case can hold text that is no number or
// does not fit a byte.
void SetPair(ProfileRecord& p, int pair, const char16_t* text)
{
    p.pairs[pair].value = text;
}

// Many rows sit at the edges of the input. Lift 3 and unreadable lift text both send 2, and
// polling index 200 sends the same 0x14 as index 6. Mode 200 goes out unchanged, with speed and
// brightness counted as 0: (0 + 1) << 4 | (0 + 1) is 0x11.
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
                        // 300 is 0x12C and keeps its low byte, 0x2C; text that is no number gives
                        // 0.
                        SetPair(p, ProfileRecord::PowerDownTime, u"300");
                        SetPair(p, ProfileRecord::RgbOffTime, u"abc");
                        SetPair(p, ProfileRecord::MoveLightingOnOffMode, u"0");
                    },
                    Power,
                    {0x2C, 0, 0}},
        PayloadCase{"keysThreeAndFourSwapped",
                    [](ProfileRecord& p) {
                        // The builder exchanges entries 3 and 4: the 0x10, 0x10 stored in keys[3]
                        // lands in the fifth triplet, and the 0x10, 0x08 from keys[4] in the
                        // fourth.
                        p.keys[3].KeyFunctionCode = {0x10, 0x10, 0};
                        p.keys[4].KeyFunctionCode = {0x10, 0x08, 0};
                        p.keys[8].KeyFunctionCode = {0x70, 0x03, 0x04};
                    },
                    Keys,
                    {0x10, 0x01, 0,    0x10, 0x02, 0,    0x10, 0x04, 0,    0x10, 0x08, 0,    0x10, 0x10,
                     0,    0x40, 0x01, 0,    0x60, 0x04, 0,    0x30, 0x32, 0x03, 0x70, 0x03, 0x04}},
        PayloadCase{"dpiStepPastTheTablesSendsZero",
                    [](ProfileRecord& p) {
                        // 520 is the first step past the table and 0xFFFF the largest possible
                        // one; both give register 0.
                        p.XYSettingValueX[0] = 520; // sensor 0x3395 has steps 0..519
                        p.XYSettingValueX[1] = 0xFFFF;
                        p.CurrentDPILevelValue = 3;
                        p.DPIOffOnFlagValue = 0x0F;
                    },
                    DpiX01,
                    {3, 0x0F, 0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
