/*
 * Runs the main window's timers, mouse reports and saves against simulated mouse firmware and
 * checks the boxes, controls, files and device commands that follow. A test calls Start with the
 * attached devices, then either fires a timer at once with Tick or lets real events run in WaitFor
 * until a condition holds. A settings change takes one path: edit the current profile record, call
 * MarkDirty, let the short apply timer send it to the mouse, then let the long save timer write
 * the files. Whatever start-up itself has to meet, such as a dead receiver link or an existing
 * slot file, must be set up before Start.
 */
#include "AppFixture.h"

#include "settings/DpiTables.h"
#include "settings/Log.h"
#include "skin/Battery.h"
#include "skin/KeyFunctionResult.h"
#include "skin/StaticImage.h"
#include "skin/StaticText.h"

#include <QApplication>
#include <QTimer>

#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace {

using TimersTest = AppTest;

/// The event report that repeats what the profile holds, as the mouse sends it unprompted.
EventReportFields Matching(const ProfileRecord& p, int dpiLevel)
{
    // The profile stores an index and the mouse reports a code, so the order of this table
    // matters: index 2 (500 Hz) gives code 2, index 3 (1000 Hz) gives code 1.
    static constexpr uint8_t kPollingCodes[] = {8, 4, 2, 1, 0x20, 0x40, 0x80}; // 125 Hz .. 8000 Hz
    EventReportFields f;
    // Link 1 reports a reachable mouse. A test that wants the link lost sets the field to 0 on the
    // returned copy.
    f.link = 1;
    f.dpiLevel = uint8_t(dpiLevel);
    // An index above 6 takes the last entry instead of reading past the table.
    f.pollingCode = kPollingCodes[std::min<int>(p.PollingRateValue[0], 6)];
    f.battery = 80;
    f.lightingMode = p.lighting.Lighting1ModeValue[0];
    f.sensorCode = 0;
    f.movingLight = uint8_t(p.GetMoveLightingOnOffMode());
    f.powerDownTime = uint8_t(p.GetPowerDownTime());
    f.rgbOffTime = uint8_t(p.GetRgbOffTime());
    return f;
}

TEST_F(TimersTest, NoMouseOpensTheNoMouseBoxAfterTwoSeconds)
{
    // The empty list starts the window with no device attached.
    CQuellixDlg& dlg = Start({});
    EXPECT_EQ(dlg.TimerPeriod(TIMER_CONNECTION), 2000u);
    // Start only arms the timer. The box belongs to the tick, so none may be open yet.
    EXPECT_TRUE(OpenBoxes().empty());
    Tick(TIMER_CONNECTION);
    ASSERT_EQ(OpenBoxes().size(), 1u);
    EXPECT_EQ(OpenBoxes()[0]->GetTitle(), "#150");
    EXPECT_EQ(OpenBoxes()[0]->GetMessage(), "#155");
    EXPECT_EQ(dlg.TimerPeriod(TIMER_CONNECTION), 0u); // one-shot
    EXPECT_EQ(dlg.TimerPeriod(TIMER_BATTERY), 0u);    // no device: no battery
}

TEST_F(TimersTest, WiredMouseIsConnected)
{
    CQuellixDlg& dlg = Start({ConnectionKind::Wired});
    Tick(TIMER_CONNECTION);
    // State 1 stands for a mouse that can be reached. The receiver test expects 2 while the
    // receiver is there but its link is down.
    EXPECT_EQ(g_ConnectionState, 1);
    EXPECT_FALSE(dlg.GetControl(IDC_STATUS_TEXT)->IsShown());
    EXPECT_TRUE(OpenBoxes().empty());
}

TEST_F(TimersTest, ReceiverWithItsLinkDownThenUp)
{
    // Set before Start, so that the window already finds the link down when it starts.
    firmware->SetReceiverLink(false);
    CQuellixDlg& dlg = Start({ConnectionKind::Receiver});
    EXPECT_TRUE(dlg.GetControl(IDC_STATUS_RECEIVER)->IsShown());
    Tick(TIMER_CONNECTION);
    EXPECT_EQ(g_ConnectionState, 2);
    EXPECT_TRUE(dlg.GetControl(IDC_STATUS_TEXT)->IsShown());
    EXPECT_TRUE(OpenBoxes().empty());

    // The mouse comes up: its next report starts the receiver's 100 ms check.
    firmware->SetReceiverLink(true);
    // The report repeats the profile's own values, so the change of connection state is all it
    // should cause.
    firmware->PushInputReport(ConnectionKind::Receiver,
                              Matching(CurrentProfileRecord(), CurrentProfileRecord().CurrentDpiLevel()).Bytes());
    // This check runs on its own timer, which the test does not tick, so it waits for the outcome.
    EXPECT_TRUE(WaitFor([&] { return g_ConnectionState == 1; }));
    EXPECT_FALSE(dlg.GetControl(IDC_STATUS_TEXT)->IsShown());
}

TEST_F(TimersTest, BatteryGaugeStepsAndShowsThePercentage)
{
    CQuellixDlg& dlg = Start({ConnectionKind::Wired});
    auto* gauge = dlg.Control<CBattery>(IDC_BATTERY);
    ASSERT_NE(gauge, nullptr);
    // Gives the animation a known start. Each charging tick adds 25, and after 100 it wraps to 25
    // and not to 0, which yields 50, 75, 100, 25, 50.
    gauge->m_chargingLevel = 25;
    // Percentage and charge state are set directly where a report would leave them; the battery
    // tick reads them from there.
    dlg.Events()->m_nBatteryPercent = 80;
    dlg.Events()->m_nChargeState = 1;
    std::vector<int> steps;
    for (int i = 0; i < 5; ++i) {
        Tick(TIMER_BATTERY);
        steps.push_back(gauge->m_chargingLevel);
    }
    EXPECT_EQ(steps, (std::vector<int>{50, 75, 100, 25, 50}));
    EXPECT_EQ(gauge->m_level, 80);
    EXPECT_EQ(gauge->m_mode, CBattery::ModeCharging);
    auto* text = dlg.Control<CStaticText>(IDC_BATTERY_TEXT);
    EXPECT_EQ(text->GetLabel(), "80%");
    EXPECT_TRUE(text->IsShown());

    // A percentage above 100 is shown as 0, not cut down to 100.
    dlg.Events()->m_nBatteryPercent = 130; // nonsense from the mouse
    Tick(TIMER_BATTERY);
    EXPECT_EQ(gauge->m_level, 0);
    EXPECT_EQ(text->GetLabel(), "0%");
}

TEST_F(TimersTest, IdleBatteryTicksRepaintNothing)
{
    CQuellixDlg& dlg = Start({ConnectionKind::Wired});
    Tick(TIMER_BATTERY);
    // Counted after a first tick, because that one may still repaint while the gauge takes over
    // its starting values.
    const int before = dlg.InvalidateCount();
    Tick(TIMER_BATTERY);
    Tick(TIMER_BATTERY);
    EXPECT_EQ(dlg.InvalidateCount(), before);
    dlg.Events()->m_nChargeState = 1; // charging: the gauge animates every second
    Tick(TIMER_BATTERY);
    Tick(TIMER_BATTERY);
    // Two charging ticks with one repaint each. The idle ticks before them added none.
    EXPECT_EQ(dlg.InvalidateCount(), before + 2);
}

TEST_F(TimersTest, ChangeIsAppliedAfterTwentyMillisecondsAndSavedAfterTenSeconds)
{
    CQuellixDlg& dlg = Start({ConnectionKind::Wired});
    // Forgets the commands sent during start-up, so that any command found later comes from this
    // change.
    firmware->ClearRecord();
    // The saved file holds rate 3, so 2 makes it possible to tell the old file from the new one.
    CurrentProfileRecord().PollingRateValue = {2, 0, 0};
    dlg.Apply()->MarkDirty(DirtyGroup::Performance);
    EXPECT_EQ(dlg.TimerPeriod(TIMER_APPLY_SETTINGS), 20u);
    // The save timer is armed once the apply has run, which makes it the sign that the mouse has
    // been served.
    ASSERT_TRUE(WaitFor([&] { return dlg.TimerPeriod(TIMER_SAVE_FILES) != 0; }));
    EXPECT_EQ(dlg.TimerPeriod(TIMER_APPLY_SETTINGS), 0u);
    EXPECT_EQ(dlg.TimerPeriod(TIMER_SAVE_FILES), 10000u);
    EXPECT_FALSE(firmware->Commands().empty()); // the mouse has it
    // Until the save timer fires, the change is in memory and in the mouse, but the file still has
    // the old rate.
    EXPECT_EQ(SavedProfile(0).PollingRateValue[0], 3);

    // Stands in for the ten seconds. The save must also stop its timer and clear the pending flag,
    // or the files would be written again and again.
    Tick(TIMER_SAVE_FILES);
    EXPECT_EQ(SavedProfile(0).PollingRateValue[0], 2);
    EXPECT_EQ(dlg.TimerPeriod(TIMER_SAVE_FILES), 0u);
    EXPECT_FALSE(dlg.Apply()->m_bSavePending);
}

// Reads in binary mode so that comparisons are byte for byte. A file that cannot be opened gives
// an empty string.
std::string FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// A profile action that saves the files at once: profile `target` leaves the shown list.
void DeleteShownProfile(CQuellixDlg& dlg, int target)
{
    KeyFunctionResult choice;
    // Type 3 is the menu choice that removes a profile; the dialog tests use type 2 to rename one.
    choice.type = 3;
    // The message carries a pointer to the local choice, which stays in scope through this message
    // and the timer message after it.
    SendMessage(dlg.GetSafeHwnd(), WM_PROFILE_MENU_SELECTED, WPARAM(IDC_PROFILE_TAB_FIRST + target),
                reinterpret_cast<LPARAM>(&choice));
    // The menu message only prepares the action and the timer carries it out, so the timer message
    // is sent right away instead of waited for.
    SendMessage(dlg.GetSafeHwnd(), WM_TIMER, TIMER_PROFILE_ACTION, 0);
}

// A save that fails says so once while the folder stays read-only, keeps the change owed and
// tries again; once the folder is writable the change lands, and the next failure says so again.
TEST_F(TimersTest, FailedSaveSaysSoOnceAndIsTriedAgain)
{
    CQuellixDlg& dlg = Start({ConnectionKind::Wired});
    CurrentProfileRecord().PollingRateValue = {2, 0, 0};
    dlg.Apply()->MarkDirty(DirtyGroup::Performance);
    ASSERT_TRUE(WaitFor([&] { return dlg.TimerPeriod(TIMER_SAVE_FILES) != 0; }));
    {
        // The folder is read-only for as long as this object lives, so the closing brace of the
        // block is what makes saving possible again.
        ReadOnlyConfig readOnly(m_data.Path() / "config");
        Tick(TIMER_SAVE_FILES);
        ASSERT_EQ(OpenBoxes().size(), 1u);
        EXPECT_EQ(OpenBoxes()[0]->GetTitle(), "#150");
        EXPECT_EQ(OpenBoxes()[0]->GetMessage(), "#157");
        // A failed save keeps the flag and arms the timer again. Without both, the change would be
        // lost at exit or never retried.
        EXPECT_TRUE(dlg.Apply()->m_bSavePending);
        EXPECT_EQ(dlg.TimerPeriod(TIMER_SAVE_FILES), 10000u);
        Tick(TIMER_SAVE_FILES);
        // Fails by another route, a save made at once by a profile action, which must share the
        // "already said" state with the timer's save.
        DeleteShownProfile(dlg, 2);
        EXPECT_EQ(OpenBoxes().size(), 1u) << "the folder is still read-only: said once";
    }
    // Checked after the block but before the next tick: the failed attempts left the old file
    // content in place.
    EXPECT_EQ(SavedProfile(0).PollingRateValue[0], 3);
    Tick(TIMER_SAVE_FILES);
    EXPECT_EQ(SavedProfile(0).PollingRateValue[0], 2);
    // The deletion made while the folder was read-only is owed too, so config.ini must catch up in
    // the same retry as the slot file.
    ConfigTable saved;
    ASSERT_TRUE(ParseConfigFile(ConfigPath("config.ini"), saved));
    EXPECT_EQ(saved.GetProfileShowCount(), 2);
    EXPECT_FALSE(dlg.Apply()->m_bSavePending);
    EXPECT_EQ(dlg.TimerPeriod(TIMER_SAVE_FILES), 0u);

    // Held until the end of the test, so the save made by ExitProgram fails as well.
    ReadOnlyConfig readOnly(m_data.Path() / "config");
    DeleteShownProfile(dlg, 1);
    // The first box was never closed, so the new failure makes two.
    EXPECT_EQ(OpenBoxes().size(), 2u) << "a failure after a save that went through";
    dlg.ExitProgram(); // closes the boxes; its own failed save only logs
    EXPECT_TRUE(WaitFor([] { return OpenBoxes().empty(); }));
}

// A slot file a read error stopped at start is left as it is on purpose: no failure to tell.
TEST_F(TimersTest, SlotFileLeftUnreadIsNoFailedSave)
{
    // Start has not run yet, so the test makes the folder that the slot file goes into.
    std::filesystem::create_directories(m_data.Path() / "config");
    ProfileRecord earlier;
    InitProfileDefaults(earlier, 1);
    ASSERT_TRUE(WriteProfileRecord(earlier, ConfigPath("default1.psf")));
    const std::string bytes = FileBytes(ConfigPath("default1.psf"));
    // Must be in force before Start, which reads the slot files. The hook is reset straight after,
    // so just the start-up read is affected.
    CStdioFileEx::FailReadsForTest(ConfigPath("default1.psf"), 0);
    CQuellixDlg& dlg = Start({ConnectionKind::Wired});
    CStdioFileEx::FailReadsForTest({});
    CurrentProfileRecord().PollingRateValue = {2, 0, 0};
    dlg.Apply()->MarkDirty(DirtyGroup::Performance);
    ASSERT_TRUE(WaitFor([&] { return dlg.TimerPeriod(TIMER_SAVE_FILES) != 0; }));
    Tick(TIMER_SAVE_FILES);
    EXPECT_TRUE(OpenBoxes().empty());
    // The skipped slot must not count as a failure, otherwise the flag and the timer would stay on
    // and the save would be retried without end.
    EXPECT_FALSE(dlg.Apply()->m_bSavePending);
    EXPECT_EQ(dlg.TimerPeriod(TIMER_SAVE_FILES), 0u);
    // Slot 0 was read normally and is saved as usual; leaving slot 1 alone does not hold back the
    // others.
    EXPECT_EQ(SavedProfile(0).PollingRateValue[0], 2);
    // Compares raw bytes, so even rewriting the file with equal values in another form would be
    // noticed.
    EXPECT_EQ(FileBytes(ConfigPath("default1.psf")), bytes);
}

// The way out leaves such a file as it is too, and says nothing of a failed write.
TEST_F(TimersTest, SlotFileLeftUnreadIsNoFailedSaveOnTheWayOut)
{
    std::filesystem::create_directories(m_data.Path() / "config");
    ProfileRecord earlier;
    InitProfileDefaults(earlier, 1);
    ASSERT_TRUE(WriteProfileRecord(earlier, ConfigPath("default1.psf")));
    CStdioFileEx::FailReadsForTest(ConfigPath("default1.psf"), 0);
    CQuellixDlg& dlg = Start({ConnectionKind::Wired});
    CStdioFileEx::FailReadsForTest({});
    std::vector<std::string> warnings;
    // Installed after Start, so that messages about the read error at start-up are not collected.
    // The sink refers to a local vector and has to be removed before that goes out of scope.
    SetLogSink([&](LogLevel level, const std::string& message) {
        if (level >= LogLevel::Warning) {
            warnings.push_back(message);
        }
    });
    CurrentProfileRecord().PollingRateValue = {2, 0, 0};
    dlg.Apply()->MarkDirty(DirtyGroup::Performance);
    // Saves directly, without the apply or save timer, as the exit path needs.
    dlg.SavePendingChanges();
    SetLogSink({});
    EXPECT_EQ(SavedProfile(0).PollingRateValue[0], 2);
    // Other warnings are allowed; only the wording of a failed write is ruled out.
    for (const std::string& warning : warnings) {
        EXPECT_EQ(warning.find("could not be written"), std::string::npos) << warning;
    }
}

TEST_F(TimersTest, ChangeTheMouseDoesNotTakeSaysSo)
{
    CQuellixDlg& dlg = Start({ConnectionKind::Wired});
    // Switched on after Start, so the exchange at start-up still gets its answers.
    firmware->SetNeverAcknowledge(true);
    CurrentProfileRecord().PollingRateValue = {2, 0, 0};
    dlg.Apply()->MarkDirty(DirtyGroup::Performance);
    ASSERT_TRUE(WaitFor([&] { return !OpenBoxes().empty(); }));
    EXPECT_EQ(OpenBoxes()[0]->GetTitle(), "#150");
    EXPECT_EQ(OpenBoxes()[0]->GetMessage(), "#315");
    // The group stays dirty, so the change is still owed to the mouse and goes out with a later
    // apply.
    EXPECT_TRUE(dlg.Apply()->IsDirty(DirtyGroup::Performance));
}

/// What happens while the progress box of an apply the mouse did not take runs.
struct NotTakenCase
{
    const char* name;
    ConnectionKind kind;
    // Called once from a timer while the progress box is up, that is, from inside the apply.
    std::function<void(CQuellixDlg&, MouseFirmware&)> meanwhile;
    // Number of message boxes expected when the apply is over.
    size_t boxes;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the raw bytes of the struct.
void PrintTo(const NotTakenCase& c, std::ostream* os)
{
    *os << c.name;
}

class NotTakenTest : public TimersTest, public ::testing::WithParamInterface<NotTakenCase>
{};

// One box for the whole apply, and only while the window stays with a link to the mouse.
TEST_P(NotTakenTest, SaysSoOnceWhileTheLinkStays)
{
    CQuellixDlg& dlg = Start({GetParam().kind});
    firmware->SetNeverAcknowledge(true);
    CurrentProfileRecord().PollingRateValue = {2, 0, 0};
    // A second change in the same apply: two settings that are not taken must still lead to a
    // single box.
    CurrentProfileRecord().DPILevelIndication[1] = 0x00FF00;
    dlg.Apply()->MarkDirty(DirtyGroup::Performance);
    bool ran = false;
    QTimer watch;
    // The progress box runs its own event loop inside WaitFor, so code after WaitFor cannot act
    // while it is up. A polling timer can, and the ran flag keeps it to one call.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!ran && QApplication::activeModalWidget() != nullptr) {
            ran = true;
            GetParam().meanwhile(dlg, *firmware);
        }
    });
    watch.start(5);
    ASSERT_TRUE(WaitFor([&] { return ran; })) << "no progress box";
    // The flag is set inside the nested loop, so by the time WaitFor returns, the apply has
    // finished and its box, if any, is open.
    ASSERT_EQ(OpenBoxes().size(), GetParam().boxes);
    if (GetParam().boxes != 0) {
        EXPECT_EQ(OpenBoxes()[0]->GetMessage(), "#315");
    }
}

// The last argument turns the case names into test names, so they must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    All, NotTakenTest,
    ::testing::Values(NotTakenCase{"nothing", ConnectionKind::Wired, [](CQuellixDlg&, MouseFirmware&) {}, 1},
                      NotTakenCase{"receiverLinkDown", ConnectionKind::Receiver,
                                   [](CQuellixDlg& dlg, MouseFirmware& mouse) {
                                       // The firmware drops the link and the window is told by a
                                       // report handed over directly, so the loss is known before
                                       // the apply gives up. With no link there is nothing to
                                       // complain about, hence 0 boxes.
                                       mouse.SetReceiverLink(false);
                                       EventReportFields report = Matching(CurrentProfileRecord(), 1);
                                       report.link = 0;
                                       dlg.Events()->OnEventReport(ConnectionKind::Receiver, report.Bytes());
                                   },
                                   0},
                      NotTakenCase{"exit", ConnectionKind::Wired,
                                   [](CQuellixDlg& dlg, MouseFirmware&) { dlg.ExitProgram(); }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimersTest, AFirstReportOfTheLevelThePanelShowsChangesNothing)
{
    CQuellixDlg& dlg = Start({ConnectionKind::Wired});
    const ProfileRecord& profile = CurrentProfileRecord();
    // Precondition: panel and profile agree on the level, so the report brings nothing new.
    ASSERT_EQ(dlg.m_nCurDpiLevel, profile.CurrentDPILevelValue);
    EventReportFields fields = Matching(profile, profile.CurrentDPILevelValue);
    fields.battery = 57; // seen once the report is handled
    firmware->PushInputReport(ConnectionKind::Wired, fields.Bytes());
    ASSERT_TRUE(WaitFor([&] { return dlg.Events()->m_nBatteryPercent == 57; }));
    // Delivers whatever the report handler has posted, so a display opened by a posted message
    // would be there for the next check.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(dlg.Osd(), nullptr);
    EXPECT_FALSE(dlg.Apply()->m_bSavePending);
}

TEST_F(TimersTest, TheMouseDpiButtonFirstThingAfterTheStartIsFollowedAndKept)
{
    CQuellixDlg& dlg = Start({ConnectionKind::Wired});
    // A reference, not a copy: the report handler changes this same record, and the checks below
    // read the new level through it.
    ProfileRecord& profile = CurrentProfileRecord();
    const int up = profile.CurrentDPILevelValue + 1;
    firmware->PushInputReport(ConnectionKind::Wired, Matching(profile, up).Bytes());
    ASSERT_TRUE(WaitFor([&] { return dlg.Osd() != nullptr; }, 3000));
    EXPECT_EQ(profile.CurrentDPILevelValue, up);
    EXPECT_EQ(dlg.m_nCurDpiLevel, up);
    EXPECT_TRUE(dlg.Apply()->m_bSavePending);

    // The next DPI table the user's changes write keeps the mouse at that level.
    firmware->ClearRecord();
    // Any DPI edit will do; it only makes the next apply write the DPI table.
    profile.XYSettingValueX[0] = uint16_t(profile.XYSettingValueX[0] + 1);
    dlg.Apply()->MarkDirty(DirtyGroup::Performance);
    dlg.Apply()->ApplyPendingChanges();
    const auto table = firmware->CommandPayload(DEVCMD_DPI_TABLE, 0x02);
    ASSERT_TRUE(table.has_value());
    // The first byte of the table carries the level. With the old level there, the user's edit
    // would throw the mouse back from the level chosen on its button.
    EXPECT_EQ((*table)[0], up);
}

TEST_F(TimersTest, EventReportUpdatesThePanelAndShowsTheDisplayWithoutWritingBack)
{
    CQuellixDlg& dlg = Start({ConnectionKind::Wired});
    // Needed for the last check, which expects that not one command follows the report.
    firmware->ClearRecord();
    ProfileRecord& profile = CurrentProfileRecord();
    firmware->PushInputReport(ConnectionKind::Wired, Matching(profile, 3).Bytes());
    ASSERT_TRUE(WaitFor([&] { return dlg.Osd() != nullptr; }));
    EXPECT_EQ(profile.CurrentDPILevelValue, 3);
    EXPECT_EQ(dlg.m_nCurDpiLevel, 3);
    const OsdTexts texts = dlg.Osd()->Texts();
    // Levels count from 0 and the display counts from 1, so level 3 reads DPI-4.
    EXPECT_EQ(texts.stage, "DPI-4");
    EXPECT_EQ(texts.value, QString::number(DpiOfStep(profile.XYSettingValueX[3])));
    EXPECT_EQ(dlg.TimerPeriod(TIMER_OSD), 300u);

    // The level came from the mouse, so it marks nothing dirty and an apply has nothing to send.
    dlg.Apply()->ApplyPendingChanges();
    EXPECT_TRUE(firmware->Commands().empty());
}

TEST_F(TimersTest, ReportedSensorChangesTheLayoutAndThePictures)
{
    CQuellixDlg& dlg = Start({ConnectionKind::Wired});
    ASSERT_FALSE(dlg.m_bSensor3205Variant);
    EventReportFields fields = Matching(CurrentProfileRecord(), CurrentProfileRecord().CurrentDpiLevel());
    fields.sensorCode = 0x10; // 0x3205: the layout without the lighting panel
    firmware->PushInputReport(ConnectionKind::Wired, fields.Bytes());
    ASSERT_TRUE(WaitFor([&] { return g_SensorId == 0x3205; }));
    EXPECT_TRUE(dlg.m_bSensor3205Variant);
    EXPECT_FALSE(g_MousePictureA->IsVisible());
    EXPECT_TRUE(g_MousePictureB->IsVisible());

    // A second report switches back, which shows that the layout follows the latest sensor and is
    // not fixed by the first.
    fields.sensorCode = 0x51; // 0x3395 has its own picture
    firmware->PushInputReport(ConnectionKind::Wired, fields.Bytes());
    ASSERT_TRUE(WaitFor([&] { return g_SensorId == 0x3395; }));
    EXPECT_FALSE(dlg.m_bSensor3205Variant);
    EXPECT_TRUE(g_MousePictureA->IsVisible());
    EXPECT_FALSE(g_MousePictureB->IsVisible());
}

TEST_F(TimersTest, DisplayClosesOnTheSixthTickAfterItsLastUpdate)
{
    CQuellixDlg& dlg = Start({ConnectionKind::Wired});
    // With a first parameter of 0 the message opens nothing; with 1 it opens the display.
    Send(WM_SHOW_DPI_OSD, 0, 0);
    EXPECT_EQ(dlg.Osd(), nullptr);
    Send(WM_SHOW_DPI_OSD, 1, 0);
    ASSERT_NE(dlg.Osd(), nullptr);
    Tick(TIMER_OSD);
    Tick(TIMER_OSD);
    Tick(TIMER_OSD);
    dlg.ShowOsd("DPI-1", "800", "125Hz"); // a second report: the countdown starts again
    EXPECT_EQ(dlg.Osd()->Texts(), (OsdTexts{"DPI-1", "800", "125Hz"}));
    // Three ticks were used up before the update. Five more leave the display open only because
    // the count began again; the sixth closes it, at 300 ms a tick 1.8 seconds after the update.
    for (int i = 0; i < 5; ++i) {
        Tick(TIMER_OSD);
        ASSERT_NE(dlg.Osd(), nullptr) << i;
    }
    Tick(TIMER_OSD);
    EXPECT_EQ(dlg.Osd(), nullptr);
    EXPECT_EQ(dlg.TimerPeriod(TIMER_OSD), 0u);
}

struct OsdPlaceCase
{
    const char* name;
    // Size of the work area given to Start. It also decides the scale at which the window is
    // drawn.
    QSize screen;
    CRect expected;
};

void PrintTo(const OsdPlaceCase& c, std::ostream* os)
{
    *os << c.name;
}

class OsdPlaceTest : public AppTest, public ::testing::WithParamInterface<OsdPlaceCase>
{};

TEST_P(OsdPlaceTest, SitsAtTheBottomRightOfTheWorkArea)
{
    CQuellixDlg& dlg = Start({ConnectionKind::Wired}, GetParam().screen);
    Send(WM_SHOW_DPI_OSD, 1, 0);
    ASSERT_NE(dlg.Osd(), nullptr);
    CRect rect;
    dlg.Osd()->GetWindowRect(&rect);
    EXPECT_EQ(rect, GetParam().expected);
    EXPECT_TRUE(dlg.Osd()->IsWindowVisible());
}

// The display's right and bottom edges meet those of the work area. It is 180 by 140 at scale 1
// (1920 - 1740, 1050 - 910) and 270 by 210 at scale 1.5.
INSTANTIATE_TEST_SUITE_P(All, OsdPlaceTest,
                         ::testing::Values(OsdPlaceCase{"scale1", {1920, 1050}, {1740, 910, 1920, 1050}},
                                           OsdPlaceCase{"scale15", {2560, 1400}, {2290, 1190, 2560, 1400}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimersTest, HideTimerKeepsAnOfflineWindowHidden)
{
    CQuellixDlg& dlg = Start({ConnectionKind::Wired});
    // While the device is online the tick leaves the window alone.
    Tick(TIMER_HIDE);
    EXPECT_TRUE(dlg.IsWindowVisible());
    dlg.Link()->m_bDeviceOnline = false;
    Tick(TIMER_HIDE);
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(dlg.TimerPeriod(TIMER_HIDE), 100u); // never stopped
}

} // namespace
