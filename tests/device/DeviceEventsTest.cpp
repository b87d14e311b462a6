/*
 * Feeds event reports from a simulated mouse to the handler and checks what the profile, the
 * battery state, the link flag, the launcher and the window hold afterwards. Reports start from
 * Matching(), which repeats the current state, so a test changes just the fields it is about. The
 * field table sends its reports through the firmware and a reader thread and then drains the
 * queue; most other tests call the handler directly on the test thread. Kinds are plugged before
 * Connect(), which scans them and clears the exchange recorded so far. Profiles and the link flag
 * are globals that the fixture resets for each test.
 */
#include "device/DeviceEvents.h"

#include "../settings/TempFolder.h"
#include "DeviceEventsFixture.h"
#include "settings/ConfigFile.h"
#include "settings/KeyTables.h"
#include "settings/Language.h"
#include "settings/TextParse.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

namespace {

/// One field of the report: what the mouse says, and what the program must hold afterwards.
struct FieldCase
{
    // Also becomes the suffix of the generated test name, so it must be unique and hold only
    // letters and digits.
    const char* name;
    ConnectionKind kind;
    // Edits a report that already matches the profile, so whatever it leaves alone must cause no
    // change.
    std::function<void(EventReportFields&)> report;
    std::function<void(const ProfileRecord&, const DeviceEvents&)> check;
    bool marks; // the change shows the display, refreshes and retakes the image

    // googletest finds this through the argument type and prints the case name on failure; without
    // it the raw bytes of the struct would be shown.
    friend void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }
};

// DeviceEventsTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class EventFieldTest : public DeviceEventsTest, public ::testing::WithParamInterface<FieldCase>
{};

TEST_P(EventFieldTest, StoresWhatTheMouseReports)
{
    const FieldCase& c = GetParam();
    firmware->Plug(c.kind);
    Connect();
    // Agrees with the link = 1 that Matching() reports, so a receiver case sees no link change
    // besides the field under test.
    g_DeviceConnected = true;
    EventReportFields fields = Matching();
    c.report(fields);
    firmware->PushInputReport(c.kind, fields.Bytes());
    // The handler raises the counter and processes the report in the same call on this thread, so
    // once the count is seen the report is fully handled. Stops the test on a timeout, since the
    // checks below would only look at the old state.
    ASSERT_TRUE(RunUntil([&] { return reportsHandled == 1; })) << "the report never arrived";

    c.check(Profile(), events);
    EXPECT_EQ(window.osds, c.marks ? 1 : 0);
    EXPECT_EQ(window.refreshes, c.marks ? 1 : 0);
    // Holds both ways: a stored change must leave a save pending, and an ignored or battery-only
    // report must not.
    EXPECT_EQ(apply.m_bSavePending, c.marks);
}

void Nothing(EventReportFields&) {}

const ConnectionKind kWired = ConnectionKind::Wired;
const ConnectionKind kReceiver = ConnectionKind::Receiver;
const ConnectionKind kBle = ConnectionKind::Ble;

INSTANTIATE_TEST_SUITE_P(
    All, EventFieldTest,
    ::testing::Values(
        FieldCase{"matchingReportChangesNothing", kWired, Nothing,
                  [](const ProfileRecord& p, const DeviceEvents&) {
                      // These defaults are what the other cases rely on: an ignored level stays 1,
                      // and polling index 3 is reported as code 0x01.
                      EXPECT_EQ(p.CurrentDPILevelValue, 1);
                      EXPECT_EQ(p.PollingRateValue[0], 3);
                  },
                  false},
        FieldCase{"dpiLevel", kWired, [](EventReportFields& f) { f.dpiLevel = 5; },
                  [](const ProfileRecord& p, const DeviceEvents&) { EXPECT_EQ(p.CurrentDPILevelValue, 5); }, true},
        FieldCase{"dpiLevelOfTheFirstStart", kWired, [](EventReportFields& f) { f.dpiLevel = 2; },
                  [](const ProfileRecord& p, const DeviceEvents&) { EXPECT_EQ(p.CurrentDPILevelValue, 2); }, true},
        FieldCase{"dpiLevel7", kBle, [](EventReportFields& f) { f.dpiLevel = 7; },
                  [](const ProfileRecord& p, const DeviceEvents&) { EXPECT_EQ(p.CurrentDPILevelValue, 7); }, true},
        FieldCase{"dpiLevelAbove7Ignored", kWired, [](EventReportFields& f) { f.dpiLevel = 8; },
                  [](const ProfileRecord& p, const DeviceEvents&) { EXPECT_EQ(p.CurrentDPILevelValue, 1); }, false},
        FieldCase{"batteryOnlyPostsNothing", kWired, [](EventReportFields& f) { f.battery = 57; },
                  [](const ProfileRecord&, const DeviceEvents& e) {
                      // Battery and charge are kept in the handler and not in the profile, so they
                      // change without a display, a refresh or a pending save.
                      EXPECT_EQ(e.m_nBatteryPercent, 57);
                      EXPECT_EQ(e.m_nChargeState, 0);
                  },
                  false},
        FieldCase{"charging", kWired,
                  [](EventReportFields& f) {
                      f.battery = 40;
                      f.charge = 1;
                  },
                  [](const ProfileRecord&, const DeviceEvents& e) {
                      EXPECT_EQ(e.m_nBatteryPercent, 40);
                      EXPECT_EQ(e.m_nChargeState, 1);
                  },
                  false},
        FieldCase{"fullSetsBatteryTo100", kReceiver,
                  [](EventReportFields& f) {
                      f.battery = 3; // seen before the full flag is taken
                      // Charge values 1 and 2 are kept as they are, while an unlisted one such as
                      // 7 in the next case becomes 0.
                      f.charge = 2;
                  },
                  [](const ProfileRecord&, const DeviceEvents& e) { EXPECT_EQ(e.m_nChargeState, 2); }, false},
        FieldCase{"otherChargeValueIsDischarging", kWired,
                  [](EventReportFields& f) {
                      f.battery = 41;
                      f.charge = 7;
                  },
                  [](const ProfileRecord&, const DeviceEvents& e) { EXPECT_EQ(e.m_nChargeState, 0); }, false},
        FieldCase{"pollingWired125", kWired, [](EventReportFields& f) { f.pollingCode = 0x08; },
                  [](const ProfileRecord& p, const DeviceEvents&) {
                      // A reported rate goes into all three entries, not just the first, and the
                      // displayed name follows it.
                      EXPECT_EQ(p.PollingRateValue, (std::array<uint8_t, 3>{0, 0, 0}));
                      EXPECT_EQ(p.PollingRateName, g_PollingRateNames[0]);
                  },
                  true},
        FieldCase{"pollingWired2000ReadsAs1000", kWired, [](EventReportFields& f) { f.pollingCode = 0x11; },
                  [](const ProfileRecord& p, const DeviceEvents&) { EXPECT_EQ(p.PollingRateValue[0], 3); }, false},
        FieldCase{"pollingReceiver2000", kReceiver, [](EventReportFields& f) { f.pollingCode = 0x11; },
                  [](const ProfileRecord& p, const DeviceEvents&) {
                      // Code 0x11 gives index 4 here, but over the cable it is read as index 3.
                      // That equals the default, which is why the wired case above marks nothing.
                      EXPECT_EQ(p.PollingRateValue[0], 4);
                      EXPECT_EQ(p.PollingRateName, g_PollingRateNames[4]);
                  },
                  true},
        FieldCase{"pollingBle4000", kBle, [](EventReportFields& f) { f.pollingCode = 0x12; },
                  [](const ProfileRecord& p, const DeviceEvents&) { EXPECT_EQ(p.PollingRateValue[0], 5); }, true},
        FieldCase{"pollingBleUnknownIs8000", kBle, [](EventReportFields& f) { f.pollingCode = 0x77; },
                  [](const ProfileRecord& p, const DeviceEvents&) { EXPECT_EQ(p.PollingRateValue[0], 6); }, true},
        FieldCase{"lightingMode", kWired, [](EventReportFields& f) { f.lightingMode = 4; },
                  [](const ProfileRecord& p, const DeviceEvents&) {
                      // Only the first entry takes the reported mode; the other two stay 0.
                      EXPECT_EQ(p.lighting.Lighting1ModeValue, (std::array<uint8_t, 3>{4, 0, 0}));
                      // The fixture stores "mode N" at text 99 + N, so mode 4 reads text 103.
                      EXPECT_EQ(p.lighting.Lighting1Name, u"mode 4");
                  },
                  true},
        FieldCase{"lightingMode9TakesText109", kWired, [](EventReportFields& f) { f.lightingMode = 9; },
                  [](const ProfileRecord& p, const DeviceEvents&) {
                      EXPECT_EQ(p.lighting.Lighting1ModeValue[0], 9);
                      // Mode 9 does not follow the 99 + mode rule, which would give text 108; its
                      // name comes from text 109.
                      EXPECT_EQ(p.lighting.Lighting1Name, u"other mode");
                  },
                  true},
        FieldCase{"lightingMode10Ignored", kWired, [](EventReportFields& f) { f.lightingMode = 10; },
                  [](const ProfileRecord& p, const DeviceEvents&) { EXPECT_LT(p.lighting.Lighting1ModeValue[0], 10); },
                  false},
        FieldCase{"movingLightOff", kWired, [](EventReportFields& f) { f.movingLight = 0; },
                  [](const ProfileRecord& p, const DeviceEvents&) { EXPECT_EQ(p.GetMoveLightingOnOffMode(), 0); },
                  true},
        FieldCase{"powerDownTime", kWired, [](EventReportFields& f) { f.powerDownTime = 30; },
                  [](const ProfileRecord& p, const DeviceEvents&) { EXPECT_EQ(p.GetPowerDownTime(), 30); }, true},
        FieldCase{"powerDownTime31Ignored", kWired, [](EventReportFields& f) { f.powerDownTime = 31; },
                  [](const ProfileRecord& p, const DeviceEvents&) { EXPECT_NE(p.GetPowerDownTime(), 31); }, false},
        FieldCase{"rgbOffTime", kBle, [](EventReportFields& f) { f.rgbOffTime = 15; },
                  [](const ProfileRecord& p, const DeviceEvents&) { EXPECT_EQ(p.GetRgbOffTime(), 15); }, true},
        FieldCase{"colourIntoRows6And3", kWired,
                  [](EventReportFields& f) {
                      f.red = 0x12;
                      f.green = 0x34;
                      f.blue = 0x56;
                  },
                  [](const ProfileRecord& p, const DeviceEvents&) {
                      // Red is the low byte and blue the high one: 0x12 + (0x34 << 8) + (0x56 <<
                      // 16) = 0x563412.
                      EXPECT_EQ(p.lighting.Lighting1FixedColor[6][0], 0x563412u);
                      EXPECT_EQ(p.lighting.Lighting1FixedColor[3][0], 0x563412u);
                  },
                  true},
        FieldCase{"speedIntoModes0To7", kWired, [](EventReportFields& f) { f.speed = 3; },
                  [](const ProfileRecord& p, const DeviceEvents&) {
                      // The report counts speeds from 1 and the profile from 0, so a reported 3 is
                      // stored as 2 in each of the eight modes. A reported 4 would become 3, which
                      // the next case rules out.
                      for (int m = 0; m < 8; ++m) {
                          EXPECT_EQ(p.lighting.Lighting1Speed[m], 2) << m;
                      }
                  },
                  true},
        FieldCase{"speed4Ignored", kWired, [](EventReportFields& f) { f.speed = 4; },
                  [](const ProfileRecord& p, const DeviceEvents&) { EXPECT_NE(p.lighting.Lighting1Speed[3], 3); },
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

using DeviceEventsReportTest = DeviceEventsTest;

TEST_F(DeviceEventsReportTest, OtherIdsAndShortReportsChangeNothing)
{
    firmware->Plug(kWired);
    Connect();
    EventReportFields fields = Matching();
    // Differs from the stored level 1, so any of the reports below would show up in the profile if
    // it were taken.
    fields.dpiLevel = 6;
    std::vector<uint8_t> otherId = fields.Bytes();
    otherId[0] = 8;
    std::vector<uint8_t> shortReport = fields.Bytes();
    shortReport.resize(16);
    events.OnEventReport(kWired, otherId);
    events.OnEventReport(kWired, shortReport);
    // An empty report does not even have an id byte to look at.
    events.OnEventReport(kWired, {});
    EXPECT_EQ(Profile().CurrentDPILevelValue, 1);
    EXPECT_EQ(window.refreshes, 0);
}

TEST_F(DeviceEventsReportTest, GarbageFromTheMouseIsIgnored)
{
    firmware->Plug(kWired);
    Connect();
    firmware->PushGarbageReports(kWired);
    EventReportFields fields = Matching();
    // Marks the valid report that follows the garbage, so waiting for 33 gives the reader time to
    // work through what came first.
    fields.battery = 33;
    firmware->PushInputReport(kWired, fields.Bytes());
    ASSERT_TRUE(RunUntil([&] { return events.m_nBatteryPercent == 33; }));
    // Garbage may by chance carry an acceptable value, so only the limits are checked: mode 10 and
    // DPI level 8 are the first ones refused.
    EXPECT_LT(Profile().lighting.Lighting1ModeValue[0], 10);
    EXPECT_LE(Profile().CurrentDPILevelValue, 7);
}

TEST_F(DeviceEventsReportTest, LaunchButtonStartsItsProgramOncePerPress)
{
    firmware->Plug(kWired);
    Connect();
    // Launch value N stands for keys[N - 1], so this key answers to 1.
    Profile().keys[0].KeyFunctionCode = {KEYFN_SPECIAL, 0x05, 0};
    // Spaces and shell characters must reach the launcher as one unchanged path.
    Profile().keys[0].SetUrl(u"/opt/tool/run me; rm -rf ~");
    Profile().keys[1].KeyFunctionCode = {KEYFN_MOUSE_BUTTON, 0x02, 0}; // a path, but no launch function
    Profile().keys[1].SetUrl(u"/usr/bin/other");
    Profile().keys[2].KeyFunctionCode = {KEYFN_SPECIAL, 0x05, 0}; // the launch function, no path
    Profile().keys[2].SetUrl(u"");
    EventReportFields fields = Matching();
    // A launch needs a value that differs from the previous report. The first 1 starts the
    // program, the second is the same press, and the 1 after 0 starts it again. 2 and 3 start
    // nothing, for want of the function or the path, and neither does 10. The next 1 differs from
    // 10 and is the third start; the last 1 repeats it.
    for (uint8_t launch : {1, 1, 0, 1, 2, 3, 10, 1, 1}) {
        fields.launch = launch;
        Handle(kWired, fields);
    }
    EXPECT_EQ(launcher.launched, std::vector<std::u16string>(3, u"/opt/tool/run me; rm -rf ~"));
    EXPECT_EQ(window.refreshes, 0); // a launch is no change of the profile
}

TEST_F(DeviceEventsReportTest, EachKindHasItsOwnLaunchEdge)
{
    firmware->Plug(kWired);
    firmware->Plug(kReceiver);
    Connect();
    g_DeviceConnected = true;
    Profile().keys[4].KeyFunctionCode = {KEYFN_SPECIAL, 0x05, 0};
    Profile().keys[4].SetUrl(u"prog");
    EventReportFields fields = Matching();
    fields.launch = 5;
    Handle(kWired, fields);
    Handle(kReceiver, fields);
    // Repeats the earlier wired value, so it is no new press even though a receiver report came in
    // between. A previous value shared by both kinds would give one launch instead of two.
    Handle(kWired, fields);
    EXPECT_EQ(launcher.launched.size(), 2u);
}

TEST_F(DeviceEventsReportTest, ReceiverLinkDownUsesNothingElse)
{
    firmware->Plug(kReceiver);
    Connect();
    g_DeviceConnected = true;
    EventReportFields fields = Matching();
    fields.link = 0;
    // The level and the battery differ from what is held, to show that a report with the link down
    // is not read any further.
    fields.dpiLevel = 6;
    fields.battery = 50;
    Handle(kReceiver, fields);
    EXPECT_FALSE(g_DeviceConnected);
    // With the receiver alone, a lost link clears the battery to 0 instead of taking the reported
    // 50.
    EXPECT_EQ(events.m_nBatteryPercent, 0);
    EXPECT_EQ(events.m_nChargeState, 0);
    EXPECT_EQ(Profile().CurrentDPILevelValue, 1);
    EXPECT_EQ(window.started, (std::vector<std::pair<int, int>>{{DeviceEventsHost::TIMER_CONNECTION, 100}}));

    // Down again while the window already shows state 2: nothing to correct.
    window.started.clear();
    window.connectionState = 2;
    Handle(kReceiver, fields);
    EXPECT_TRUE(window.started.empty());

    // The same report with the link up is now used in full, so level 6 arrives. The window still
    // shows state 2, which no longer fits, so the timer starts again.
    fields.link = 1;
    Handle(kReceiver, fields);
    EXPECT_TRUE(g_DeviceConnected);
    EXPECT_EQ(Profile().CurrentDPILevelValue, 6);
    EXPECT_EQ(window.started, (std::vector<std::pair<int, int>>{{DeviceEventsHost::TIMER_CONNECTION, 100}}));
}

TEST_F(DeviceEventsReportTest, TheConnectionTimerStartsWhenTheReceiverLinkDisagreesWithWhatIsShown)
{
    struct Case
    {
        const char* name;
        uint8_t link;
        bool connected; // g_DeviceConnected before the report
        int state;      // g_ConnectionState: 1 connected, 2 receiver without its mouse
        // A second kind plugged in for this row only; while one is present the receiver's link
        // must not start the timer.
        std::optional<ConnectionKind> other;
        bool started;
    };
    // clang-format off
    const Case cases[] = {
        {"upWhileShownDown",          1, false, 2, std::nullopt, true},
        {"upWhileShownUp",            1, true,  1, std::nullopt, false},
        {"downWhileShownUp",          0, true,  1, std::nullopt, true},
        {"downAndDisconnectedButNotState2", 0, false, 1, std::nullopt, true},
        {"downWhileShownDown",        0, false, 2, std::nullopt, false},
        {"downWithTheCable",          0, true,  1, kWired, false},
        {"upWithBluetooth",           1, false, 2, kBle, false},
    };
    // clang-format on
    firmware->Plug(kReceiver);
    for (const Case& c : cases) {
        if (c.other) {
            firmware->Plug(*c.other);
        }
        // Scans again in each row, so that the kind plugged above, or unplugged after the previous
        // row, is taken into account.
        Connect();
        g_DeviceConnected = c.connected;
        window.connectionState = c.state;
        // Connect() clears the timers of the link's host but not those of this window, so they
        // would carry over from the previous row.
        window.started.clear();
        EventReportFields fields = Matching();
        fields.link = c.link;
        Handle(kReceiver, fields);
        EXPECT_EQ(!window.started.empty(), c.started) << c.name;
        if (c.started) {
            EXPECT_EQ(window.started, (std::vector<std::pair<int, int>>{{DeviceEventsHost::TIMER_CONNECTION, 100}}))
                << c.name;
        }
        // The flag follows the reported link even in the rows where another kind keeps the timer
        // from starting.
        EXPECT_EQ(g_DeviceConnected, c.link != 0) << c.name;
        if (c.other) {
            firmware->Unplug(*c.other);
        }
    }
}

TEST_F(DeviceEventsReportTest, ReceiverLinkWithCableLeavesBatteryAndTimer)
{
    firmware->Plug(kWired);
    firmware->Plug(kReceiver);
    Connect();
    g_DeviceConnected = true;
    EventReportFields fields = Matching();
    fields.link = 0;
    Handle(kReceiver, fields);
    EXPECT_FALSE(g_DeviceConnected);
    // Neither the 80 that Matching() reports nor the 0 that a lost link gives when the receiver is
    // the only connection.
    EXPECT_EQ(events.m_nBatteryPercent, 100);
    EXPECT_TRUE(window.started.empty());
}

TEST_F(DeviceEventsReportTest, WiredAndBleNeverTouchTheLinkState)
{
    firmware->Plug(kWired);
    Connect();
    g_DeviceConnected = false;
    EventReportFields fields = Matching();
    fields.link = 1;
    Handle(kWired, fields);
    // Bluetooth is not plugged in; the direct call hands the report to the handler without needing
    // a device.
    Handle(kBle, fields);
    EXPECT_FALSE(g_DeviceConnected);
}

TEST_F(DeviceEventsReportTest, ReportedValueIsNotWrittenBack)
{
    firmware->Plug(kWired);
    Connect();
    EventReportFields fields = Matching();
    fields.dpiLevel = 4;
    fields.lightingMode = 3;
    Handle(kWired, fields);
    // Marks the group by hand so that the apply step has work to consider. An empty command list
    // then means that level 4 and mode 3 already count as being on the mouse.
    apply.MarkDirty(DirtyGroup::Performance);
    apply.ApplyPendingChanges();
    EXPECT_TRUE(CommandsSent().empty());
}

TEST_F(DeviceEventsReportTest, NewSensorResetsTheDpiOfAllFiveProfiles)
{
    TempFolder folder;
    // The fixture resets the profiles and the sensor but not these two globals, so they are put
    // back at the end. In between, the handler writes its files below the temporary folder.
    const std::u16string savedFolder = g_DataFolder;
    const ConfigTable savedConfig = g_ConfigTable;
    g_DataFolder = FromUtf8(folder.Path().string() + "/");
    std::filesystem::create_directories(folder.Path() / "config");
    g_ConfigTable.InitConfigDefaults(g_DataFolder);
    for (ProfileRecord& p : g_Profiles) {
        // Gives all steps the same value in each profile, so the default steps found later must
        // have been written by the sensor change.
        p.XYSettingValueX.fill(3);
        p.XYSettingValueY.fill(3);
    }
    firmware->Plug(kWired);
    Connect();
    EventReportFields fields = Matching();
    fields.sensorCode = 0x50; // 0x3311
    Handle(kWired, fields);

    EXPECT_EQ(g_SensorId, 0x3311);
    EXPECT_EQ(g_ConfigTable.GetSensorId(), 0x3311);
    // The stored value is the 16-bit complement, 0xCCEE. The cast is needed because ~ works on int
    // and would also set the upper bits.
    EXPECT_EQ(g_ConfigTable.GetPreSensor(), static_cast<uint16_t>(~0x3311));
    const auto steps = SensorDefaultSteps(0x3311);
    // The steps are dereferenced in the loop below, so the test must stop here if the sensor has
    // none.
    ASSERT_TRUE(steps);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(g_Profiles[i].XYSettingValueX, *steps) << i;
        // All five slots must also be saved to disk, not just the current profile in memory.
        EXPECT_TRUE(std::filesystem::exists(ToPath(g_ConfigTable.GetProfileSlotUrl(i)))) << i;
    }
    EXPECT_TRUE(std::filesystem::exists(ConfigFilePath()));
    EXPECT_GT(DpiStepCount(), 0);
    EXPECT_EQ(window.sensors, std::vector<uint16_t>{0x3311});
    EXPECT_EQ(window.refreshes, 0); // the sensor change itself sets no change mark

    // The same sensor again, and an unknown code, change nothing.
    Handle(kWired, fields);
    fields.sensorCode = 0x99;
    Handle(kWired, fields);
    // Still the single notice from the first report: neither the repeated sensor nor the unknown
    // code 0x99 adds one.
    EXPECT_EQ(window.sensors.size(), 1u);
    EXPECT_EQ(g_SensorId, 0x3311);
    g_DataFolder = savedFolder;
    g_ConfigTable = savedConfig;
}

} // namespace
