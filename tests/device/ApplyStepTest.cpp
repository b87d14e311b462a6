/*
 * Drives the step that sends changed profile settings to the mouse, against simulated firmware and
 * a virtual clock. A test edits the profile, marks the matching group dirty, and lets the apply
 * run by timer or by direct call; it then compares the commands the firmware received, in order.
 * Much of it concerns what stays owed: groups remain dirty when the mouse is offline, unreachable
 * or does not acknowledge, and go out with a later apply. Device events in between retake the
 * image of the mouse's state and must not lose those changes.
 */
#include "device/ApplyStep.h"

#include "DeviceEventsFixture.h"
#include "device/CommandReport.h"
#include "device/DeviceGlobals.h"
#include "device/MacroUpload.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Commands = std::vector<std::pair<int, int>>;

// Adds virtual waiting, a wired connection and macro creation to the device event fixture. The
// applies counter covers those fired by the timer through Wait, not direct calls to
// ApplyPendingChanges.
class ApplyStepTest : public DeviceEventsTest
{
protected:
    /// A wired mouse that answers, with the image taken from the profile.
    void ConnectWired()
    {
        // The mouse must be plugged in before Connect can find it. The list of started timers is
        // cleared last, so that it holds what the test itself sets off.
        firmware->Plug(ConnectionKind::Wired);
        Connect();
        g_DeviceConnected = true;
        window.started.clear();
    }

    /// Moves virtual time on and fires the apply timer when it is due, as the window does.
    void Wait(uint32_t milliseconds)
    {
        // The whole step is added before the timer is checked, and one call fires at most one
        // apply. A test that cares about the exact moment has to split its waits, as 19 and then
        // 1.
        clock.Advance(milliseconds);
        if (window.TakeDueTimer(ApplyStepHost::TIMER_APPLY_SETTINGS)) {
            ++applies;
            apply.ApplyPendingChanges();
        }
    }

    // Returns the key index that a button stores in MacroKeyIndex to refer to this macro. The
    // actions get consecutive codes from 0x41, so two keys give 0x41 and 0x42.
    int32_t AddMacro(int keys)
    {
        auto macro = std::make_unique<MacroKey>(u"m");
        for (int i = 0; i < keys; ++i) {
            macro->InsertAction(macro->actionCount, MacroAction::FromBytes(static_cast<uint8_t>(0x41 + i), 0, 0, 0));
        }
        // The number of actions is kept apart from the list and has to be set to match it.
        macro->commandActionNum = static_cast<uint8_t>(keys);
        macro->keyIndex = g_MacroLibrary.nextMacroKeyIndex++;
        // Copied out before the macro is moved into the library, since the pointer is empty
        // afterwards.
        const int32_t keyIndex = macro->keyIndex;
        MacroItemLocation at = MacroItemLocation::AtStage0(0);
        // Takes the first unused place, so that several macros in one test do not replace each
        // other.
        while (g_MacroLibrary.ItemAt(at)->IsUsed()) {
            ++at.stage0Index;
        }
        g_MacroLibrary.SetMacroItem(at, u"macro", std::move(macro));
        return keyIndex;
    }

    int applies = 0;
};

// The changes come at 0, 5 and 15 ms and each one restarts the 20 ms delay, so the apply is due at
// 35: the wait of 19 ends at 34 and the last millisecond reaches it.
TEST_F(ApplyStepTest, BurstOfChangesGivesOneApply)
{
    ConnectWired();
    Profile().XYSettingValueX[1] = 20;
    apply.MarkDirty(DirtyGroup::Performance);
    Wait(5);
    Profile().SetPowerDownTime(12);
    apply.MarkDirty(DirtyGroup::Power);
    Wait(10);
    Profile().lighting.Lighting1ModeValue[0] = 2;
    apply.MarkDirty(DirtyGroup::Performance);
    Wait(19);
    EXPECT_EQ(applies, 0); // 20 ms after the last change, not the first
    Wait(1);
    EXPECT_EQ(applies, 1);
    // The marks came as performance, power, performance, yet each command goes out once and power
    // comes last. The DPI table takes two packets.
    EXPECT_EQ(CommandsSent(), (Commands{{DEVCMD_DPI_TABLE, 0x02},
                                        {DEVCMD_DPI_TABLE, 0x12},
                                        {DEVCMD_DPI_COLORS, 1},
                                        {DEVCMD_LIGHTING, 1},
                                        {DEVCMD_POWER, 1}}));
    EXPECT_EQ(window.progressDialogs, 1);
    EXPECT_FALSE(apply.AnyDirty());
    // The timer fires once per burst; more time without a change brings no second apply.
    Wait(100);
    EXPECT_EQ(applies, 1);
}

TEST_F(ApplyStepTest, ApplyWritingNothingStillSchedulesTheSave)
{
    ConnectWired();
    apply.MarkDirty(DirtyGroup::Performance);
    apply.MarkDirty(DirtyGroup::MotionWakeup);
    apply.MarkDirty(DirtyGroup::Pointer);
    Profile().SetMotionWakeup(1);
    apply.ApplyPendingChanges();
    // Dirty groups alone send nothing: what goes out is what differs from the image of the mouse.
    // The files still have to be saved, 10000 ms after the apply, because the profile may have
    // changed without a command being due.
    EXPECT_TRUE(CommandsSent().empty());
    EXPECT_EQ(window.progressDialogs, 0);
    EXPECT_TRUE(apply.m_bSavePending);
    EXPECT_EQ(window.deadlines.count(ApplyStepHost::TIMER_SAVE_FILES), 1u);
    EXPECT_EQ(window.deadlines[ApplyStepHost::TIMER_SAVE_FILES], clock.NowMs() + 10000);
    EXPECT_EQ(window.refreshes, 1);
    EXPECT_FALSE(apply.AnyDirty());
}

TEST_F(ApplyStepTest, GroupsAreWrittenInOrder)
{
    ConnectWired();
    Profile().keys[8].KeyFunctionCode = {0x10, 0x04, 0};
    Profile().PollingRateValue[0] = 6;
    Profile().SetRgbOffTime(9);
    Profile().SetAngleSnap(1);
    // Marked in the reverse of the order in which they are written, so an apply that followed the
    // order of marking would fail here.
    for (DirtyGroup g : {DirtyGroup::Sensor, DirtyGroup::Power, DirtyGroup::Performance, DirtyGroup::Buttons}) {
        apply.MarkDirty(g);
    }
    apply.ApplyPendingChanges();
    EXPECT_EQ(CommandsSent(),
              (Commands{{DEVCMD_KEYS, 1}, {DEVCMD_POLLING, 1}, {DEVCMD_POWER, 1}, {DEVCMD_SENSOR_OPTIONS, 1}}));
}

TEST_F(ApplyStepTest, OfflineDeviceKeepsTheChanges)
{
    ConnectWired();
    link.m_bDeviceOnline = false;
    Profile().SetKeyDebounce(8);
    apply.MarkDirty(DirtyGroup::Performance);
    apply.ApplyPendingChanges();
    EXPECT_TRUE(CommandsSent().empty());
    // The flag must survive the failed attempt, because the second apply below gets no new
    // MarkDirty and relies on it.
    EXPECT_TRUE(apply.m_bDirtyPerformance);
    EXPECT_EQ(window.refreshes, 0);

    link.m_bDeviceOnline = true;
    apply.ApplyPendingChanges();
    EXPECT_EQ(CommandsSent(), (Commands{{DEVCMD_DEBOUNCE, 1}}));
}

TEST_F(ApplyStepTest, ReceiverWithoutItsMouseShowsTheMessageAndKeepsTheChanges)
{
    firmware->Plug(ConnectionKind::Receiver);
    Connect();
    // The receiver answers but the mouse behind it is not linked. This differs from the offline
    // case, where no message is expected.
    g_DeviceConnected = false;
    Profile().PollingRateValue[0] = 0;
    apply.MarkDirty(DirtyGroup::Performance);
    apply.ApplyPendingChanges();
    apply.ApplyPendingChanges();
    EXPECT_EQ(window.noLinkMessages, 2); // on every attempt
    EXPECT_TRUE(CommandsSent().empty());

    // The link comes up; the next change applies the earlier one too.
    g_DeviceConnected = true;
    Profile().SetPowerDownTime(3);
    apply.MarkDirty(DirtyGroup::Power);
    apply.ApplyPendingChanges();
    // One mark was made for each group, at different times; the polling change left over from the
    // failed attempts goes out together with the power change.
    EXPECT_EQ(CommandsSent(), (Commands{{DEVCMD_POLLING, 1}, {DEVCMD_POWER, 1}}));
}

TEST_F(ApplyStepTest, NoCommandHandleKeepsTheChanges)
{
    firmware->Plug(ConnectionKind::Wired);
    Connect();
    g_DeviceConnected = true;
    firmware->Unplug(ConnectionKind::Wired);
    // The scan notices that the mouse is gone and closes the handle, while g_DeviceConnected stays
    // true, so it is the missing handle that has to stop the apply.
    link.ScanDevices(); // the handle is closed
    ASSERT_EQ(link.CommandHandle(), nullptr);
    Profile().SetRippleControl(1);
    apply.MarkDirty(DirtyGroup::Sensor);
    apply.m_bMacroLibraryEdited = true;
    apply.ApplyPendingChanges();
    EXPECT_TRUE(apply.m_bDirtySensor);
    EXPECT_TRUE(apply.m_bMacroLibraryEdited);

    firmware->Plug(ConnectionKind::Wired);
    link.ScanDevices();
    apply.ApplyPendingChanges();
    EXPECT_EQ(CommandsSent(), (Commands{{DEVCMD_SENSOR_OPTIONS, 1}}));
}

TEST_F(ApplyStepTest, DeviceEventBetweenChangeAndApplyLosesNothing)
{
    ConnectWired();
    // Both edits are in the profile before the event arrives. Retaking the image must not make
    // them look as if they had already been sent.
    Profile().XYSettingValueX[0] = 30;
    Profile().SetPowerDownTime(17);
    apply.MarkDirty(DirtyGroup::Performance);
    apply.MarkDirty(DirtyGroup::Power);
    // The mouse reports another DPI level before the timer fires.
    EventReportFields fields = Matching();
    fields.dpiLevel = 3;
    firmware->PushInputReport(ConnectionKind::Wired, fields.Bytes());
    ASSERT_TRUE(RunUntil([&] { return reportsHandled == 1; }));
    ASSERT_EQ(window.refreshes, 1); // the report was taken and the image retaken
    Wait(20);
    // The argument 0x02 picks the first of the two DPI packets. Byte 0 holds the current level,
    // and bytes 2 and 3 hold the register value of the first step, low byte first.
    const auto x = firmware->CommandPayload(DEVCMD_DPI_TABLE, 0x02);
    ASSERT_TRUE(x);
    EXPECT_EQ((*x)[0], 3);                                    // the level the mouse reported
    EXPECT_EQ((*x)[2] | (*x)[3] << 8, DpiRegisterOfStep(30)); // and the change made before
    const auto power = firmware->CommandPayload(DEVCMD_POWER);
    ASSERT_TRUE(power);
    EXPECT_EQ((*power)[0], 17);
}

TEST_F(ApplyStepTest, RetakeKeepsTheLibraryFlagAndPendingMacros)
{
    ConnectWired();
    const int32_t key = AddMacro(2);
    Profile().keys[3].KeyFunctionCode = {KEYFN_MACRO, 0, 0};
    Profile().keys[3].MacroKeyIndex = key;
    apply.m_bMacroLibraryEdited = true;
    apply.MarkDirty(DirtyGroup::Buttons);
    // The macro manager edits the macro; a device event arrives meanwhile.
    g_MacroLibrary.ItemAt(MacroItemLocation::AtStage0(0))
        ->macro->InsertAction(2, MacroAction::FromBytes(0x5A, 0, 0, 0));
    // InsertAction is followed by setting the count by hand, as in AddMacro, so that the upload
    // covers the third action.
    g_MacroLibrary.ItemAt(MacroItemLocation::AtStage0(0))->macro->commandActionNum = 3;
    EventReportFields fields = Matching();
    fields.lightingMode = 5;
    Handle(ConnectionKind::Wired, fields);
    EXPECT_TRUE(apply.m_bMacroLibraryEdited);

    apply.ApplyPendingChanges();
    EXPECT_FALSE(apply.m_bMacroLibraryEdited);
    // Three bytes for each action, ending in the USB HID usage of the key: 0x41 becomes 0x04, 0x42
    // becomes 0x05, and 0x5A, 25 letters further than 0x41, becomes 0x04 + 25 = 0x1D. The last
    // triple proves that the edit made after marking was sent.
    EXPECT_EQ(firmware->MacroData(1), (std::vector<uint8_t>{0x30, 0, 0x04, 0x30, 0, 0x05, 0x30, 0, 0x1D}));
}

TEST_F(ApplyStepTest, SwitchingProfileSendsEverythingThatDiffers)
{
    ConnectWired();
    g_Profiles[1].SetPowerDownTime(22);
    g_Profiles[1].SetRippleControl(1);
    g_Profiles[1].SetKeyDebounce(6);
    // The image still describes the mouse as profile 0 left it, so marking everything dirty makes
    // the apply compare profile 1 with that.
    g_CurrentProfile = 1;
    apply.MarkAllDirty();
    EXPECT_EQ(window.started.back(), (std::pair{ApplyStepHost::TIMER_APPLY_SETTINGS, 20}));
    apply.ApplyPendingChanges();
    // The default profiles share their buttons and DPI: only what differs goes out.
    EXPECT_EQ(CommandsSent(), (Commands{{DEVCMD_DEBOUNCE, 1}, {DEVCMD_POWER, 1}, {DEVCMD_SENSOR_OPTIONS, 1}}));
}

TEST_F(ApplyStepTest, ApplyButtonAndApplyAndHide)
{
    ConnectWired();
    Profile().keys[2].KeyFunctionCode = {0x10, 0x08, 0};
    // The second argument is the notification: 2 is a click, and 1 must have no effect although a
    // change is waiting.
    apply.OnApplyButton(2047, 1); // not a click
    EXPECT_TRUE(CommandsSent().empty());
    apply.OnApplyButton(2047, 2);
    EXPECT_EQ(CommandsSent(), (Commands{{DEVCMD_KEYS, 1}}));

    apply.OnApplyAndHide(0, 1);
    EXPECT_EQ(window.hides, 0);
    // Hides the window even though the previous apply has left no key change to send.
    apply.OnApplyAndHide(0, 2);
    EXPECT_EQ(window.hides, 1);
}

TEST_F(ApplyStepTest, ChangedButtonsResendEveryMacro)
{
    ConnectWired();
    Profile().keys[1].KeyFunctionCode = {KEYFN_MACRO, 0, 0};
    Profile().keys[1].MacroKeyIndex = AddMacro(3);
    Profile().keys[6].KeyFunctionCode = {KEYFN_MACRO, 0, 0};
    Profile().keys[6].MacroKeyIndex = AddMacro(20);
    apply.m_bMacroLibraryEdited = true;
    apply.MarkDirty(DirtyGroup::Buttons);
    apply.ApplyPendingChanges();
    // Drops the commands recorded so far, so that the list below holds the second apply alone.
    Forget();

    Profile().keys[8].KeyFunctionCode = {0x10, 0x10, 0};
    apply.MarkDirty(DirtyGroup::Buttons);
    apply.ApplyPendingChanges();
    // Just one plain key changed, but both macros follow the key table. In the packet numbers the
    // low digit is the count and the high digit the position from 0: 3 actions make 9 bytes and
    // one packet, 0x01; 20 actions make 60 bytes and three packets, 0x03, 0x13 and 0x23.
    EXPECT_EQ(CommandsSent(), (Commands{{DEVCMD_KEYS, 1},
                                        {DEVCMD_MACRO_BEGIN, 1},
                                        {DEVCMD_MACRO_DATA, 0x01},
                                        {DEVCMD_MACRO_DATA, 0x03},
                                        {DEVCMD_MACRO_DATA, 0x13},
                                        {DEVCMD_MACRO_DATA, 0x23}}));
}

TEST_F(ApplyStepTest, MacrosTheMouseDidNotTakeGoWithTheNextApply)
{
    ConnectWired();
    Profile().keys[4].KeyFunctionCode = {KEYFN_MACRO, 0, 0};
    Profile().keys[4].MacroKeyIndex = AddMacro(12);
    apply.m_bMacroLibraryEdited = true;
    apply.MarkDirty(DirtyGroup::Buttons);
    // Four lost acknowledgements use up all four tries of the first data packet, so the upload is
    // given up there.
    firmware->DropAcknowledges(4, 2); // the keys and the begin are taken, the first packet is not
    apply.ApplyPendingChanges();
    // The mouse reports a DPI level meanwhile: the image is retaken from the profile.
    EventReportFields report = Matching();
    report.dpiLevel = 4;
    Handle(ConnectionKind::Wired, report);
    Forget();

    Profile().SetPowerDownTime(9);
    apply.MarkDirty(DirtyGroup::Power);
    apply.ApplyPendingChanges();
    // The keys were acknowledged and are not repeated. The macro upload starts over with its begin
    // command instead of resuming at the lost packet, and it runs although only the power group
    // was marked; 12 actions make 36 bytes, hence two packets.
    EXPECT_EQ(
        CommandsSent(),
        (Commands{{DEVCMD_POWER, 1}, {DEVCMD_MACRO_BEGIN, 1}, {DEVCMD_MACRO_DATA, 0x02}, {DEVCMD_MACRO_DATA, 0x12}}));
}

TEST_F(ApplyStepTest, CommandTheMouseNeverAcknowledgedGoesWithTheNextApply)
{
    ConnectWired();
    firmware->SetNeverAcknowledge(true);
    Profile().SetPowerDownTime(10);
    apply.MarkDirty(DirtyGroup::Power);
    Wait(20);
    ASSERT_EQ(CommandsSent(), (Commands(4, {DEVCMD_POWER, 1}))); // tried four times, then given up
    // A command given up keeps its group dirty, and the user is told once for the apply, not once
    // per try.
    EXPECT_TRUE(apply.IsDirty(DirtyGroup::Power));
    EXPECT_EQ(window.notTakenMessages, 1);
    firmware->SetNeverAcknowledge(false);
    // The mouse reports a DPI level meanwhile: the retake keeps the power part owed.
    EventReportFields report = Matching();
    report.dpiLevel = 4;
    Handle(ConnectionKind::Wired, report);
    Forget();

    // The next apply, for a change of another group, sends it along.
    Profile().SetAngleSnap(1);
    // The power group is not marked again here; it is sent because the failed apply left it dirty.
    apply.MarkDirty(DirtyGroup::Sensor);
    Wait(20);
    EXPECT_EQ(CommandsSent(), (Commands{{DEVCMD_POWER, 1}, {DEVCMD_SENSOR_OPTIONS, 1}}));
    EXPECT_EQ((*firmware->CommandPayload(DEVCMD_POWER))[0], 10);
    EXPECT_FALSE(apply.AnyDirty());
    // Still the one message from the failed apply: a successful one adds none.
    EXPECT_EQ(window.notTakenMessages, 1);
}

// Each way out asks (the exit, then the window's end): the mouse that did not take a command gets
// its four tries once, and a change made after that goes with the next way out.
TEST_F(ApplyStepTest, WayOutTriesWhatTheMouseOwesOnceUntilTheNextChange)
{
    ConnectWired();
    firmware->SetNeverAcknowledge(true);
    Profile().SetPowerDownTime(10);
    apply.SetDirty(DirtyGroup::Power);
    apply.WritePendingOnExit();
    apply.WritePendingOnExit();
    // Two calls but four commands in total, so the second way out did not repeat the tries and
    // does not hold up the exit again.
    EXPECT_EQ(CommandsSent(), (Commands(4, {DEVCMD_POWER, 1})));
    EXPECT_TRUE(apply.IsDirty(DirtyGroup::Power));
    Forget();

    firmware->SetNeverAcknowledge(false);
    Profile().SetAngleSnap(1);
    // A new change lifts the block, and the power setting that was given up goes out ahead of it,
    // in the usual group order.
    apply.SetDirty(DirtyGroup::Sensor);
    apply.WritePendingOnExit();
    EXPECT_EQ(CommandsSent(), (Commands{{DEVCMD_POWER, 1}, {DEVCMD_SENSOR_OPTIONS, 1}}));
}

} // namespace
