/*
 * Checks which commands the link sends when a profile is applied, how it frames and retries them,
 * and what it remembers afterwards. The link compares the profile with its image of the mouse and
 * sends the parts that differ; an acknowledged part enters the image, while one given up stays
 * different and goes out at the next write. Tests change the profile, call a write method, then
 * look at the packets the simulated firmware recorded and the pauses the virtual clock counted.
 * ClearRecord between two writes keeps the first one's packets out of the second check.
 */
#include "DeviceLinkFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Sent = std::vector<std::pair<int, int>>;

// Starts with the wired mouse connected and the image equal to the profile, so what a test sees
// sent comes from its own change. The mouse must be plugged before Connect, or there would be no
// handle to write through.
class SettingsCommandsTest : public DeviceLinkTest
{
protected:
    SettingsCommandsTest()
    {
        firmware->Plug(ConnectionKind::Wired);
        Connect();
    }

    // The call order here fixes the order of commands that FreshImageSendsEveryCommandInOrder
    // expects.
    void WriteAll()
    {
        link.WriteKeyMap();
        link.WritePerformance();
        link.WritePowerSaving();
        link.WriteSensorOptions();
    }
};

TEST_F(SettingsCommandsTest, IdenticalProfileSendsNothing)
{
    WriteAll();
    EXPECT_TRUE(firmware->Sets().empty());
    EXPECT_FALSE(link.m_bDeviceWritten);
    EXPECT_EQ(clock.TotalSleptMs(), 0u);
}

TEST_F(SettingsCommandsTest, FreshImageSendsEveryCommandInOrder)
{
    // With the remembered state wiped, the unchanged profile differs from the image in each part,
    // which forces a full write.
    link.Image() = DeviceImage{};
    WriteAll();
    EXPECT_EQ(CommandsSent(), (Sent{{DEVCMD_KEYS, 1},
                                    {DEVCMD_DPI_TABLE, 0x02},
                                    {DEVCMD_DPI_TABLE, 0x12},
                                    {DEVCMD_DPI_COLORS, 1},
                                    {DEVCMD_POLLING, 1},
                                    {DEVCMD_LIFT, 1},
                                    {DEVCMD_DEBOUNCE, 1},
                                    {DEVCMD_LIGHTING, 1},
                                    {DEVCMD_POWER, 1},
                                    {DEVCMD_SENSOR_OPTIONS, 1}}));
    EXPECT_TRUE(link.m_bDeviceWritten);
    // Each acknowledged at once: one 60 ms pause per command.
    EXPECT_EQ(clock.Sleeps(), std::vector<uint32_t>(10, 60));
    // The mouse holds what the profile says.
    EXPECT_EQ((*firmware->CommandPayload(DEVCMD_POLLING))[0], 0x01);
    EXPECT_EQ((*firmware->CommandPayload(DEVCMD_POWER))[0], 5);
}

TEST_F(SettingsCommandsTest, PacketsCarryTheFrameAndConsecutiveSequence)
{
    // Starting at 254 lets two commands cover the last two values of the one-byte counter and its
    // wrap to 0.
    link.SetSequence(254);
    Profile().PollingRateValue[0] = 0;
    Profile().SetKeyDebounce(4);
    link.WritePerformance();
    const auto commands = firmware->Commands();
    ASSERT_EQ(commands.size(), 2u);
    std::vector<uint8_t> polling(32, 0);
    polling[0] = 9;
    polling[1] = DEVCMD_POLLING;
    polling[2] = 254;
    polling[3] = 1;
    polling[5] = 0x08;
    // Filled in last, because it depends on the other bytes. Byte 4 is still zero here, while
    // other tests compute it over a finished packet, so the sum must not depend on byte 4 itself.
    polling[4] = CommandReport::Checksum(polling);
    EXPECT_EQ(commands[0].bytes, polling);
    EXPECT_EQ(commands[1].bytes[2], 255);
    EXPECT_EQ(commands[1].bytes[5], 4);
    EXPECT_EQ(link.Sequence(), 0); // wrapped from 255
}

// One send and three resends, with a new sequence number for each attempt: 253, 254, 255, then 0.
// A failed attempt costs two pauses of 60 ms, the last one included, so four of them make 8 * 60 =
// 480 ms.
TEST_F(SettingsCommandsTest, NeverAcknowledgedIsSentFourTimesAndStaysOwed)
{
    firmware->SetNeverAcknowledge(true);
    link.SetSequence(253);
    Profile().SetPowerDownTime(10);
    EXPECT_FALSE(link.WritePowerSaving());
    const auto commands = firmware->Commands();
    ASSERT_EQ(commands.size(), 4u);
    const uint8_t expectedSequences[] = {253, 254, 255, 0};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(commands[i].bytes[1], DEVCMD_POWER);
        EXPECT_EQ(commands[i].bytes[2], expectedSequences[i]);
        EXPECT_EQ(commands[i].bytes[4], CommandReport::Checksum(commands[i].bytes));
        EXPECT_EQ(commands[i].bytes[5], 10);
    }
    EXPECT_EQ(clock.Sleeps(), std::vector<uint32_t>(8, 60)); // 480 ms
    EXPECT_EQ(link.Image().power[0], 5);                     // what the mouse still holds

    firmware->SetNeverAcknowledge(false);
    firmware->ClearRecord();
    // The profile has not changed since the failed write. The command goes out again only because
    // the image still holds 5 against the profile's 10.
    EXPECT_TRUE(link.WritePowerSaving());
    EXPECT_EQ(CommandsSent(), (Sent{{DEVCMD_POWER, 1}}));
    EXPECT_EQ((*firmware->CommandPayload(DEVCMD_POWER))[0], 10);
}

// What the mouse answers after a write that failed belongs to the command before: it is never
// taken as this one's acknowledge.
struct FailedTransferCase
{
    const char* name;
    std::function<void(MouseFirmware&)> fault;
    // Attempts the firmware recorded, including those whose write it failed.
    size_t sends;
    bool taken;      // acknowledged: the image holds the new payload
    // Can differ from taken: when each read of the answer fails, the mouse has the new value but
    // the link must still treat it as owed.
    bool mouseHolds; // the mouse got the payload, acknowledged or not
};

// GoogleTest finds this by argument lookup and prints the name; without it a failure would show
// the struct as raw bytes.
void PrintTo(const FailedTransferCase& c, std::ostream* os)
{
    *os << c.name;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second Test base
// beside the fixture's own.
class FailedTransferTest : public SettingsCommandsTest, public ::testing::WithParamInterface<FailedTransferCase>
{};

TEST_P(FailedTransferTest, IsNoAcknowledge)
{
    Profile().SetAngleSnap(1);
    // Leaves an acknowledge for a different command in the mouse. If the link read it after a
    // failed power write and accepted it, taken would wrongly come out true.
    ASSERT_TRUE(link.WriteSensorOptions()); // the mouse's last acknowledge is for this one
    firmware->ClearRecord();
    GetParam().fault(*firmware);
    Profile().SetPowerDownTime(10);
    EXPECT_EQ(link.WritePowerSaving(), GetParam().taken);
    EXPECT_EQ(firmware->Commands().size(), GetParam().sends);
    const auto held = firmware->CommandPayload(DEVCMD_POWER);
    // Tests that a payload exists before reading it, since a command whose writes all failed may
    // have left none.
    EXPECT_EQ(held && (*held)[0] == 10, GetParam().mouseHolds);
    EXPECT_EQ(link.Image().power[0], GetParam().taken ? 10 : 5);
}

// Four is the full number of attempts, so failing four transfers exhausts the retries, while
// failing one leaves the second attempt to succeed.
INSTANTIATE_TEST_SUITE_P(
    All, FailedTransferTest,
    ::testing::Values(
        FailedTransferCase{"writeFailsOnce", [](MouseFirmware& f) { f.FailNextSets(1); }, 2, true, true},
        FailedTransferCase{"writeFailsEveryTime", [](MouseFirmware& f) { f.FailNextSets(4); }, 4, false, false},
        FailedTransferCase{"readFailsOnce", [](MouseFirmware& f) { f.FailNextGets(1); }, 2, true, true},
        FailedTransferCase{"readFailsEveryTime", [](MouseFirmware& f) { f.FailNextGets(4); }, 4, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsCommandsTest, OnlyThePartsTheMouseDidNotTakeAreSentAgain)
{
    Profile().DPILevelIndication[2] = 0x00FF00;
    Profile().PollingRateValue[0] = 0;
    // The second argument lets that many acknowledges through before the four drops begin. Four
    // drops use up all attempts of the polling command.
    firmware->DropAcknowledges(4, 1); // the colours are taken, the polling rate never
    EXPECT_FALSE(link.WritePerformance());
    EXPECT_EQ(CommandsSent(), (Sent{{DEVCMD_DPI_COLORS, 1},
                                    {DEVCMD_POLLING, 1},
                                    {DEVCMD_POLLING, 1},
                                    {DEVCMD_POLLING, 1},
                                    {DEVCMD_POLLING, 1}}));
    firmware->ClearRecord();
    EXPECT_TRUE(link.WritePerformance());
    EXPECT_EQ(CommandsSent(), (Sent{{DEVCMD_POLLING, 1}}));
    EXPECT_EQ((*firmware->CommandPayload(DEVCMD_POLLING))[0], 0x08);
}

// The colours go after every new DPI table, changed or not: given up there, they are still owed.
TEST_F(SettingsCommandsTest, ColoursGivenUpAfterANewDpiTableAreSentAgain)
{
    // Only the table changes; the colours equal those the mouse already had. Comparing colours
    // alone would find nothing to resend, so the link has to remember that they are owed.
    Profile().XYSettingValueX[2] = 100;
    firmware->DropAcknowledges(4, 2); // both table packets are taken, the colours never
    EXPECT_FALSE(link.WritePerformance());
    firmware->ClearRecord();
    EXPECT_TRUE(link.WritePerformance());
    EXPECT_EQ(CommandsSent(), (Sent{{DEVCMD_DPI_COLORS, 1}}));
    firmware->ClearRecord();
    EXPECT_TRUE(link.WritePerformance()); // nothing is owed any more
    EXPECT_TRUE(firmware->Sets().empty());
}

TEST_F(SettingsCommandsTest, LateAcknowledgeIsRetriedWithTheNextSequence)
{
    firmware->DropAcknowledges(2);
    const uint8_t first = link.Sequence();
    Profile().SetAngleSnap(1);
    link.WriteSensorOptions();
    const auto commands = firmware->Commands();
    ASSERT_EQ(commands.size(), 3u);
    // The cast matters because the addition is done in int: if first were 254, the sum would be
    // 256 but the packet byte 0.
    EXPECT_EQ(commands[2].bytes[2], static_cast<uint8_t>(first + 2));
    // Two failed attempts take two pauses each and the successful third takes one, 2 + 2 + 1 = 5.
    EXPECT_EQ(clock.Sleeps(), (std::vector<uint32_t>{60, 60, 60, 60, 60}));
    EXPECT_EQ((*firmware->CommandPayload(DEVCMD_SENSOR_OPTIONS))[0], 1);
}

TEST_F(SettingsCommandsTest, AcknowledgeReadWaitsTheFullPause)
{
    // A mouse that needs 60 ms before it can acknowledge: the pause after the send covers it.
    firmware->SetAcknowledgeDelay(60);
    // If the link read the answer before 60 ms had passed, it would miss the acknowledge and
    // resend, and a second debounce entry would appear.
    Profile().SetKeyDebounce(8);
    link.WritePerformance();
    EXPECT_EQ(CommandsSent(), (Sent{{DEVCMD_DEBOUNCE, 1}}));
}

// One edit to a profile that matches the image, with the exact commands it should cause; an empty
// list means the edit must stay silent.
struct ChangeCase
{
    const char* name;
    std::function<void(ProfileRecord&)> change;
    Sent expected;
};

class PerformanceChangeTest : public SettingsCommandsTest, public ::testing::WithParamInterface<ChangeCase>
{};

TEST_P(PerformanceChangeTest, SendsOnlyWhatChanged)
{
    GetParam().change(Profile());
    link.WritePerformance();
    EXPECT_EQ(CommandsSent(), GetParam().expected);
}

// What counts is whether the bytes to be sent change, not whether a profile field does. Lift
// height 1 causes a command but 3 does not, and the speed at index 1 is sent while the one at
// index 2 is not. A DPI value or level resends both table packets and the colours, while a colour
// alone sends just the colours.
INSTANTIATE_TEST_SUITE_P(
    All, PerformanceChangeTest,
    ::testing::Values(
        ChangeCase{"dpiValue",
                   [](ProfileRecord& p) { p.XYSettingValueX[2] = 100; },
                   {{DEVCMD_DPI_TABLE, 0x02}, {DEVCMD_DPI_TABLE, 0x12}, {DEVCMD_DPI_COLORS, 1}}},
        ChangeCase{"dpiLevel",
                   [](ProfileRecord& p) { p.CurrentDPILevelValue = 4; },
                   {{DEVCMD_DPI_TABLE, 0x02}, {DEVCMD_DPI_TABLE, 0x12}, {DEVCMD_DPI_COLORS, 1}}},
        ChangeCase{"dpiColour", [](ProfileRecord& p) { p.DPILevelIndication[7] = 0x123456; }, {{DEVCMD_DPI_COLORS, 1}}},
        ChangeCase{"dpiLevelSixStep", [](ProfileRecord& p) { p.XYSettingValueX[6] = 3; }, {}},
        ChangeCase{"liftOneToThree", [](ProfileRecord& p) { p.SetLiftDetectionHeight(1); }, {{DEVCMD_LIFT, 1}}},
        ChangeCase{"liftTwoToThree", [](ProfileRecord& p) { p.SetLiftDetectionHeight(3); }, {}},
        ChangeCase{"polling", [](ProfileRecord& p) { p.PollingRateValue[0] = 5; }, {{DEVCMD_POLLING, 1}}},
        ChangeCase{
            "pollingSixToOutOfRange", [](ProfileRecord& p) { p.PollingRateValue[0] = 9; }, {{DEVCMD_POLLING, 1}}},
        ChangeCase{"lightingSpeed", [](ProfileRecord& p) { p.lighting.Lighting1Speed[1] = 0; }, {{DEVCMD_LIGHTING, 1}}},
        ChangeCase{"otherModesSpeed", [](ProfileRecord& p) { p.lighting.Lighting1Speed[2] = 0; }, {}},
        ChangeCase{"motionWakeupReachesNoCommand", [](ProfileRecord& p) { p.SetMotionWakeup(0); }, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsCommandsTest, LightingIsWrittenWithThirtyThreeBytes)
{
    Profile().lighting.Lighting1ModeValue[0] = 3;
    link.WritePerformance();
    const auto commands = firmware->Commands();
    ASSERT_EQ(commands.size(), 1u);
    // One byte more than the 32 of the polling packet; the extra last byte stays zero. The mode
    // sits at byte 6, the second byte of the payload.
    EXPECT_EQ(commands[0].bytes.size(), 33u);
    EXPECT_EQ(commands[0].bytes[32], 0);
    EXPECT_EQ(commands[0].bytes[6], 3);
}

// For other settings a retake makes the image match the profile and silences the next write. These
// two modes are the exception: the lighting command must go out again even right after
// SyncDeviceImage.
TEST_F(SettingsCommandsTest, LightingModeEightOrNineIsResentAfterEveryRetake)
{
    for (uint8_t mode : {8, 9}) {
        Profile().lighting.Lighting1ModeValue[0] = mode;
        link.SyncDeviceImage();
        for (int round = 0; round < 2; ++round) {
            firmware->ClearRecord();
            link.WritePerformance();
            EXPECT_EQ(CommandsSent(), (Sent{{DEVCMD_LIGHTING, 1}})) << "mode " << int(mode) << " round " << round;
            // Lets round 1 start from a freshly taken image too, so the second send cannot be a
            // leftover of the first.
            link.SyncDeviceImage();
        }
    }
}

// Changing the level normally sends both table packets and the colours. Taking the image again
// first makes the link regard the level as already on the mouse, so it is not echoed back.
TEST_F(SettingsCommandsTest, RetakeAfterDeviceReportedLevelSendsNoDpiTable)
{
    Profile().CurrentDPILevelValue = 5; // as a reader stores what the mouse reported
    link.SyncDeviceImage();
    link.WritePerformance();
    EXPECT_TRUE(firmware->Sets().empty());
}

TEST_F(SettingsCommandsTest, KeyMapWriteEmptiesTheMacroCaches)
{
    // Any nonzero value would do; it shows that the caches are cleared even when no key command is
    // needed.
    link.Image().macroCaches[3][0] = 9;
    link.WriteKeyMap();
    EXPECT_EQ(link.Image().macroCaches[3][0], 0);
    EXPECT_TRUE(firmware->Sets().empty()); // the keys themselves did not change
}

// The reset uses the same retry scheme as the settings, four attempts at most, but leaves
// m_bDeviceWritten unset even when acknowledged.
TEST_F(SettingsCommandsTest, FactoryReset)
{
    EXPECT_EQ(link.SendFactoryReset(), FactoryResetResult::Acknowledged);
    EXPECT_EQ(firmware->FactoryResets(), 1);
    EXPECT_EQ(CommandsSent(), (Sent{{DEVCMD_FACTORY_RESET, 1}}));
    EXPECT_EQ(firmware->Commands()[0].bytes[5], 0xFF);
    EXPECT_FALSE(link.m_bDeviceWritten);

    firmware->SetNeverAcknowledge(true);
    firmware->ClearRecord();
    EXPECT_EQ(link.SendFactoryReset(), FactoryResetResult::NotAcknowledged);
    EXPECT_EQ(firmware->Commands().size(), 4u);
    EXPECT_FALSE(link.m_bDeviceWritten);
}

// Uses the base fixture, because SettingsCommandsTest would already have plugged the mouse. Were
// the image updated without a handle, the changes would count as sent and be lost.
TEST_F(DeviceLinkTest, WithoutAHandleNothingIsComparedOrSent)
{
    Connect(); // nothing plugged
    const DeviceImage before = link.Image();
    Profile().SetPowerDownTime(20);
    Profile().PollingRateValue[0] = 0;
    link.WritePowerSaving();
    link.WritePerformance();
    link.WriteKeyMap();
    link.WriteSensorOptions();
    EXPECT_EQ(link.Image(), before); // still owed at the next apply
    EXPECT_FALSE(link.m_bDeviceWritten);

    EXPECT_EQ(link.SendFactoryReset(), FactoryResetResult::NoHandle);
    EXPECT_EQ(clock.TotalSleptMs(), 0u);
    EXPECT_TRUE(firmware->Sets().empty());
}

// The wired mouse stays plugged in the second half, so the receiver is chosen although another
// kind is present too.
TEST_F(DeviceLinkTest, PairingGoesToTheReceiverOnly)
{
    firmware->Plug(ConnectionKind::Wired);
    Connect();
    EXPECT_EQ(link.OnStartPairing(), 0);
    EXPECT_TRUE(firmware->Sets().empty());

    firmware->Plug(ConnectionKind::Receiver);
    // The link has to open the newly plugged receiver before it can send to it.
    link.ScanDevices();
    Forget();
    link.OnStartPairing();
    const auto sets = firmware->Sets();
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].kind, ConnectionKind::Receiver);
    // The request is a bare eight-byte report with id 0xBC, without the sequence and checksum of
    // the settings commands, and it is sent without a pause.
    EXPECT_EQ(sets[0].bytes, (std::vector<uint8_t>{0xBC, 0x03, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(clock.TotalSleptMs(), 0u);
    EXPECT_EQ(firmware->PairingRequests(), 1);
}

} // namespace
