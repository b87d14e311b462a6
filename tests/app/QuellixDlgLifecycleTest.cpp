/*
 * Takes the window, and then the whole program, from start to end, and checks what is shown, what
 * is written and that a changed setting reaches its file on every way out tested here. The first
 * tests run the window alone through Start. The later ones run CQuellixApp with simulated services
 * and a lock folder of their own, and call InitInstance before the termination handlers are
 * installed. Most of them follow one path: change the record, mark it dirty, leave at a chosen
 * moment, then read the saved profile. Signal handlers belong to the whole process, so tests that
 * install them restore the defaults at the end.
 */
#include "AppFixture.h"

#include "app/QuellixApp.h"
#include "skin/ControlBase.h"

#include <QApplication>
#include <QMetaMethod>
#include <QTimer>

#include <csignal>

namespace {

using LifecycleTest = AppTest;

TEST_F(LifecycleTest, FirstStartWritesTheSettingsAndShowsTheWindowCentred)
{
    CQuellixDlg& dlg = Start({ConnectionKind::Wired});
    EXPECT_TRUE(dlg.IsWindowVisible());
    CRect rect;
    dlg.GetWindowRect(&rect);
    // Centred on a screen of 1920 by 1050: (1920 - 1127) / 2 is 396.5, cut to 396, and (1050 -
    // 740) / 2 is 155.
    EXPECT_EQ(rect, CRect(396, 155, 396 + 1127, 155 + 740));
    // The language came from the program folder; the configuration and the profiles were made.
    EXPECT_EQ(LanguageText(155), u"#155");
    EXPECT_TRUE(std::filesystem::exists(ConfigPath("Lan_En.txt")));
    EXPECT_TRUE(std::filesystem::exists(ConfigPath("config.ini")));
    for (int p = 0; p < 5; ++p) {
        EXPECT_TRUE(std::filesystem::exists(ConfigPath("default" + std::to_string(p) + ".psf")));
    }
    EXPECT_EQ(dlg.TimerPeriod(TIMER_HIDE), 100u);
    EXPECT_EQ(dlg.TimerPeriod(TIMER_CONNECTION), 2000u); // replaced the scan's 1000 ms
    EXPECT_EQ(dlg.TimerPeriod(TIMER_BATTERY), 1000u);
    EXPECT_TRUE(dlg.GetControl(IDC_STATUS_WIRED)->IsShown());
    EXPECT_FALSE(dlg.GetControl(IDC_STATUS_RECEIVER)->IsShown());
    EXPECT_TRUE(tray->added);
    EXPECT_EQ(tray->tip, "KV518ZP Gaming Mouse");
    EXPECT_EQ(tray->menu, (std::vector<QString>{"#1", "#2"}));
    EXPECT_EQ(dlg.m_strVidText, "248a");
}

TEST_F(LifecycleTest, ScaleFollowsTheScreen)
{
    CQuellixDlg& dlg = Start({ConnectionKind::Wired}, {2560, 1400});
    EXPECT_FLOAT_EQ(g_DpiScale, 1.5f);
    CRect rect;
    dlg.GetWindowRect(&rect);
    // At scale 1.5 the width 1127 becomes 1690.5, cut to 1690, and the height 740 becomes 1110.
    // The left edge fits the uncut width: (2560 - 1690.5) / 2 is 434.75, cut to 434, where 1690
    // would give 435.
    EXPECT_EQ(rect, CRect(434, 145, 434 + 1690, 145 + 1110));
}

TEST_F(LifecycleTest, LanguageFileOfTheUserIsKept)
{
    // The folder and the file must exist before the start, which otherwise puts its own language
    // file there.
    std::filesystem::create_directories(m_data.Path() / "config");
    CStdioFileEx own;
    ASSERT_TRUE(own.Open(ConfigPath("Lan_En.txt"), CStdioFileEx::kWriteFlags));
    own.WriteString(u"[Setting]\n0=English\n1=Mine\n");
    // Closed before the start, so the text is on disk when the program reads it.
    own.Close();
    Start({});
    EXPECT_EQ(LanguageText(1), u"Mine");
}

// One start mode and the state expected after it. The online value is checked against both the
// link's flag and the global one, which have to agree.
struct StartModeCase
{
    const char* name;
    int mode;
    bool visible;
    bool iconic;
    bool online;
};

// GoogleTest finds this by argument lookup and prints the case name in failures instead of the raw
// bytes of the struct.
void PrintTo(const StartModeCase& c, std::ostream* os)
{
    *os << c.name;
}

class StartModeTest : public AppTest, public ::testing::WithParamInterface<StartModeCase>
{};

TEST_P(StartModeTest, DecidesHowTheWindowStarts)
{
    WriteStartMode(GetParam().mode);
    // No mouse is plugged in, so the outcome depends on the mode alone. Mode 0 reports the device
    // as online all the same.
    CQuellixDlg& dlg = Start({});
    EXPECT_EQ(bool(dlg.IsWindowVisible()), GetParam().visible);
    EXPECT_EQ(bool(dlg.IsIconic()), GetParam().iconic);
    EXPECT_EQ(dlg.Link()->m_bDeviceOnline, GetParam().online);
    EXPECT_EQ(g_DeviceConnected, GetParam().online);
    EXPECT_EQ(dlg.m_nStartMode, GetParam().mode);
}

// A minimised window is visible and iconic at once, a hidden one neither. The last argument turns
// the case name into the test's suffix, so names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(All, StartModeTest,
                         ::testing::Values(StartModeCase{"online", 0, true, false, true},
                                           StartModeCase{"minimised", 1, true, true, false},
                                           StartModeCase{"hidden", 2, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifecycleTest, HiddenStartIsShownByTheMouseAnswering)
{
    WriteStartMode(2);
    CQuellixDlg& dlg = Start({});
    Tick(TIMER_HIDE);
    EXPECT_FALSE(dlg.IsWindowVisible());
    firmware->Plug(ConnectionKind::Wired); // the hotplug scan asks the new mouse for its status
    EXPECT_TRUE(WaitFor([&] { return bool(dlg.IsWindowVisible()); }));
    EXPECT_TRUE(dlg.Link()->m_bDeviceOnline);
    // Once the mouse has answered, a further tick of the hide timer must not hide the window
    // again.
    Tick(TIMER_HIDE);
    EXPECT_TRUE(dlg.IsWindowVisible());
}

TEST_F(LifecycleTest, DestroySavesAnApplyMadeLessThanTenSecondsAgo)
{
    CQuellixDlg& dlg = Start({ConnectionKind::Wired});
    CurrentProfileRecord().PollingRateValue = {2, 0, 0};
    dlg.Apply()->MarkDirty(DirtyGroup::Performance);
    // The save timer at 10000 ms shows that the apply is over and the file is still to be written,
    // which is the gap this test is about.
    ASSERT_TRUE(WaitFor([&] { return dlg.TimerPeriod(TIMER_SAVE_FILES) == 10000u; }));
    EXPECT_EQ(SavedProfile(0).PollingRateValue[0], 3); // not saved yet
    dlg.DestroyWindow();
    EXPECT_EQ(SavedProfile(0).PollingRateValue[0], 2);
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(tray->added);
}

TEST_F(LifecycleTest, DestroySavesAChangeNotYetApplied)
{
    CQuellixDlg& dlg = Start({ConnectionKind::Wired});
    CurrentProfileRecord().PollingRateValue = {1, 0, 0};
    dlg.Apply()->MarkDirty(DirtyGroup::Performance);
    // Cleared right before the window goes, so any command found afterwards was sent by the
    // destruction itself.
    firmware->ClearRecord();
    dlg.DestroyWindow(); // before the 20 ms apply
    EXPECT_EQ(SavedProfile(0).PollingRateValue[0], 1);
    EXPECT_FALSE(firmware->Commands().empty()) << "the mouse gets what the file says it holds";
}

TEST_F(LifecycleTest, ExitWithTheMouseLinkDownSavesAndOpensNothing)
{
    // Set before the start, so the program never sees a working link to the mouse.
    firmware->SetReceiverLink(false);
    CQuellixDlg& dlg = Start({ConnectionKind::Receiver});
    CurrentProfileRecord().PollingRateValue = {1, 0, 0};
    dlg.Apply()->MarkDirty(DirtyGroup::Performance);
    firmware->ClearRecord();
    dlg.ExitProgram();
    // The second call must do no harm: still no box, no command to the mouse, and the change is in
    // the file.
    dlg.ExitProgram(); // a second way out while the first runs
    EXPECT_TRUE(OpenBoxes().empty()) << "no message box while the program ends";
    EXPECT_TRUE(firmware->Commands().empty());
    EXPECT_EQ(SavedProfile(0).PollingRateValue[0], 1);
    dlg.DestroyWindow();
    EXPECT_TRUE(OpenBoxes().empty());
}

TEST_F(LifecycleTest, NothingWaitingWritesNothing)
{
    CQuellixDlg& dlg = Start({ConnectionKind::Wired});
    const auto before = std::filesystem::last_write_time(ConfigPath("default0.psf"));
    // The missing file serves as a probe: any write of the settings on the way out would bring it
    // back. For the profile, an unchanged modification time shows the same.
    std::filesystem::remove(ConfigPath("config.ini"));
    dlg.DestroyWindow();
    EXPECT_FALSE(std::filesystem::exists(ConfigPath("config.ini")));
    EXPECT_EQ(std::filesystem::last_write_time(ConfigPath("default0.psf")), before);
}

TEST_F(LifecycleTest, LastMouseGoneSavesAndEnds)
{
    CQuellixDlg& dlg = Start({ConnectionKind::Wired});
    CurrentProfileRecord().PollingRateValue = {0, 0, 0};
    dlg.Apply()->MarkDirty(DirtyGroup::Performance);
    // A running save timer means the change has been applied but not saved, so the unplugging has
    // to trigger the save.
    ASSERT_TRUE(WaitFor([&] { return dlg.TimerPeriod(TIMER_SAVE_FILES) != 0; }));
    firmware->Unplug(ConnectionKind::Wired);
    ASSERT_TRUE(WaitFor([&] { return dlg.GetSafeHwnd() == nullptr; }));
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(SavedProfile(0).PollingRateValue[0], 0);
}

// Runs the real program object on simulated services. Members are destroyed in reverse order, so
// the program goes before the lock folder it was started with.
class ProgramTest : public AppTest
{
protected:
    // Ends the program while all the fixture's members still exist, also when a test stopped early
    // at a failed assertion.
    ~ProgramTest() override { program.ExitInstance(); }

    // Also plugs in the wired mouse, so a program started with these services finds one. The quit
    // callback captures the fixture, so the services must not be used after it is gone.
    AppServices Services()
    {
        firmware->Plug(ConnectionKind::Wired);
        AppServices services;
        services.clock = clock;
        services.backend = backend;
        services.shell = shell;
        services.tray = tray;
        services.programFolder = QString::fromStdString(m_program.Path().string());
        services.dataFolder = QString::fromStdString(m_data.Path().string());
        services.screenSize = {1920, 1050};
        services.quit = [this] { ++quits; };
        return services;
    }

    TempFolder m_lock;
    CQuellixApp program;
};

TEST_F(ProgramTest, TerminationSignalSavesAndEnds)
{
    ASSERT_TRUE(program.InitInstance(Services(), QString::fromStdString(m_lock.Path().string())));
    program.InstallTerminationHandlers();
    CQuellixDlg& dlg = *program.MainWindow();
    CurrentProfileRecord().PollingRateValue = {1, 0, 0};
    dlg.Apply()->MarkDirty(DirtyGroup::Performance);
    // raise returns once the signal handler has run, but the window closes later in the event
    // loop, hence the wait.
    std::raise(SIGTERM);
    ASSERT_TRUE(WaitFor([&] { return dlg.GetSafeHwnd() == nullptr; }));
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(SavedProfile(0).PollingRateValue[0], 1);
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGHUP, SIG_DFL);
}

/// A way out taken while the apply's progress box runs, the moment the change has left its dirty
/// flags but is not in its file yet.
struct WayOutCase
{
    const char* name;
    // Gets the mouse as well as the window, because one way out is to unplug it.
    std::function<void(CQuellixDlg&, MouseFirmware&)> leave;
    bool ends; // the program ends (a session end only saves: the session manager ends it)
};

void PrintTo(const WayOutCase& c, std::ostream* os)
{
    *os << c.name;
}

class WayOutDuringProgressTest : public ProgramTest, public ::testing::WithParamInterface<WayOutCase>
{};

void EndSession()
{
    // The session manager asks the program to keep its data; the handler takes no argument.
    const QMetaMethod signal = QMetaMethod::fromSignal(&QGuiApplication::commitDataRequest);
    void* manager = nullptr;
    void* argv[] = {nullptr, &manager};
    // activate expects the signal's index within its own class, so the methods inherited from base
    // classes are subtracted. In argv the first slot is for a return value and the second points
    // to the argument.
    QMetaObject::activate(qApp, &QGuiApplication::staticMetaObject,
                          signal.methodIndex() - QGuiApplication::staticMetaObject.methodOffset(), argv);
}

TEST_P(WayOutDuringProgressTest, SavesTheChange)
{
    ASSERT_TRUE(program.InitInstance(Services(), QString::fromStdString(m_lock.Path().string())));
    program.InstallTerminationHandlers();
    CQuellixDlg& dlg = *program.MainWindow();
    CurrentProfileRecord().PollingRateValue = {1, 0, 0};
    dlg.Apply()->MarkDirty(DirtyGroup::Performance);

    bool left = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // An active modal widget means the progress box is up. The flag is set before leaving,
        // because the way out may run the event loop and let this timer fire again.
        if (!left && QApplication::activeModalWidget() != nullptr) {
            left = true;
            GetParam().leave(dlg, *firmware);
        }
    });
    watch.start(5);
    ASSERT_TRUE(WaitFor([&] { return left; })) << "no progress box";
    // After a session end the window stays, so there is nothing to wait for and the change must
    // already be in the file.
    if (GetParam().ends) {
        ASSERT_TRUE(WaitFor([&] { return dlg.GetSafeHwnd() == nullptr; }));
        EXPECT_EQ(quits, 1);
    }
    EXPECT_EQ(SavedProfile(0).PollingRateValue[0], 1);
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        std::signal(sig, SIG_DFL);
    }
}

// These three are shared by both suites below. Unplugging the mouse and ending the session are
// tested only during the progress box.
const WayOutCase kSignal{"signal", [](CQuellixDlg&, MouseFirmware&) { std::raise(SIGTERM); }, true};
const WayOutCase kExitButton{
    "exitButton", [](CQuellixDlg& dlg, MouseFirmware&) { SendMessage(dlg.GetSafeHwnd(), IDC_EXIT, 0, SCE_CLICKED); },
    true};
const WayOutCase kTrayExit{
    "trayExit", [](CQuellixDlg& dlg, MouseFirmware&) { SendMessage(dlg.GetSafeHwnd(), WM_COMMAND, ID_TRAY_EXIT, 0); },
    true};

INSTANTIATE_TEST_SUITE_P(
    All, WayOutDuringProgressTest,
    ::testing::Values(kSignal, WayOutCase{"sessionEnd", [](CQuellixDlg&, MouseFirmware&) { EndSession(); }, false},
                      kExitButton, kTrayExit,
                      WayOutCase{"lastMouseGone",
                                 [](CQuellixDlg&, MouseFirmware& mouse) { mouse.Unplug(ConnectionKind::Wired); },
                                 true}),
    [](const auto& info) { return std::string(info.param.name); });

/// A way out while the mouse owes a change: it stopped acknowledging, the apply gave up.
class WayOutWithACommandOwedTest : public ProgramTest, public ::testing::WithParamInterface<WayOutCase>
{};

TEST_P(WayOutWithACommandOwedTest, SendsItOnceMoreAndSaves)
{
    ASSERT_TRUE(program.InitInstance(Services(), QString::fromStdString(m_lock.Path().string())));
    program.InstallTerminationHandlers();
    CQuellixDlg& dlg = *program.MainWindow();
    // Set after the start, so the program comes up with a mouse that answers and loses only the
    // acknowledgements that follow.
    firmware->SetNeverAcknowledge(true);
    CurrentProfileRecord().PollingRateValue = {1, 0, 0};
    dlg.Apply()->MarkDirty(DirtyGroup::Performance);
    ASSERT_TRUE(WaitFor([&] { return !OpenBoxes().empty(); })) << "no box for the change not taken";
    // The apply tried one command four times before it gave up and opened the box. The first try
    // is kept as the pattern for the comparison below.
    ASSERT_EQ(firmware->Commands().size(), 4u);
    const std::vector<uint8_t> owed = firmware->Commands()[0].bytes;
    // From here on the record holds only what the way out sends: four tries of one command, where
    // a second round would make eight.
    firmware->ClearRecord();

    GetParam().leave(dlg, *firmware);
    ASSERT_TRUE(WaitFor([&] { return dlg.GetSafeHwnd() == nullptr; }));
    EXPECT_EQ(quits, 1);
    const std::vector<FirmwareSet> sent = firmware->Commands();
    EXPECT_EQ(sent.size(), 4u) << "the way out tries the owed command four times, once";
    // Each try is the same command but for its sequence number and checksum.
    const auto body = [](std::vector<uint8_t> bytes) {
        // Clears bytes 2 and 4, the two that differ between tries, so the rest can be compared as
        // a whole.
        bytes[2] = bytes[4] = 0;
        return bytes;
    };
    for (const FirmwareSet& s : sent) {
        EXPECT_EQ(body(s.bytes), body(owed));
    }
    EXPECT_EQ(SavedProfile(0).PollingRateValue[0], 1);
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        std::signal(sig, SIG_DFL);
    }
}

INSTANTIATE_TEST_SUITE_P(All, WayOutWithACommandOwedTest, ::testing::Values(kSignal, kExitButton, kTrayExit),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramTest, SecondStartAsksTheFirstToShowItselfAndEnds)
{
    const QString lockFolder = QString::fromStdString(m_lock.Path().string());
    WriteStartMode(0);
    ASSERT_TRUE(program.InitInstance(Services(), lockFolder));
    CQuellixDlg& dlg = *program.MainWindow();
    // The window starts visible in mode 0, so it is hidden here to make the later request show an
    // effect.
    dlg.ShowWindow(SW_HIDE);
    g_DeviceConnected = true;

    CQuellixApp second;
    // The same lock folder makes this the second instance: it returns false and creates no window.
    // Its request reaches the first program through the event loop, so the window is waited for.
    EXPECT_FALSE(second.InitInstance(Services(), lockFolder));
    EXPECT_EQ(second.MainWindow(), nullptr);
    EXPECT_TRUE(WaitFor([&] { return bool(dlg.IsWindowVisible()); }));
}

} // namespace
