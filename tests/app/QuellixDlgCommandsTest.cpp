/*
 * Drives the main window through its buttons, tray messages and dialogs, then checks the outcome
 * in the window state, the profile records, the saved files and the commands the simulated mouse
 * recorded. Each test begins with Start, which plugs in the listed connections and gives back the
 * window. After that, Click and Send deliver events to the window's handlers. Work that finishes
 * later in the event loop is awaited with WaitFor. A click that opens a modal dialog returns only
 * once the dialog closes, so those tests set up a timer beforehand that finds and closes it.
 */
#include "AppFixture.h"

#include "dialogs/ParingDlg.h"
#include "dialogs/ProgressBarDlg.h"
#include "firmware/CheckFWDlg.h"
#include "skin/LinkButton.h"
#include "skin/StaticText.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <functional>

namespace {

using CommandsTest = AppTest;

CAttentionDlg* OpenModelessBox(const QString& text)
{
    // Create opens the box modeless and returns at once, so several boxes can be open together,
    // which a modal run would not allow.
    auto* box = new CAttentionDlg("t", text);
    box->Create(152);
    box->ShowWindow(SW_SHOWNORMAL);
    return box;
}

TEST_F(CommandsTest, ExitClosesTwoOpenDialogsSavesAndEnds)
{
    CQuellixDlg& dlg = Start({ConnectionKind::Wired});
    OpenModelessBox("a");
    OpenModelessBox("b");
    ASSERT_EQ(OpenBoxes().size(), 2u);
    // A first start stores 3 in this field, so reading 1 back from the file proves that the exit
    // wrote the change.
    CurrentProfileRecord().PollingRateValue = {1, 0, 0};
    dlg.Apply()->MarkDirty(DirtyGroup::Performance);

    Click(IDC_EXIT);
    // The window is hidden by the time the click returns, but the boxes and the window handle go
    // later in the event loop, hence the wait on the next line.
    EXPECT_FALSE(dlg.IsWindowVisible());
    ASSERT_TRUE(WaitFor([&] { return OpenBoxes().empty() && dlg.GetSafeHwnd() == nullptr; }));
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(SavedProfile(0).PollingRateValue[0], 1);
}

TEST_F(CommandsTest, TrayExitEndsAndOtherEventsOfTheExitButtonDoNot)
{
    CQuellixDlg& dlg = Start({ConnectionKind::Wired});
    // The control's id is the message and the event is its LPARAM, so a press reaches the same
    // handler as a click and must be ignored there.
    Send(IDC_EXIT, 0, SCE_PRESSED);
    EXPECT_TRUE(dlg.IsWindowVisible());
    Send(WM_COMMAND, ID_TRAY_EXIT, 0);
    ASSERT_TRUE(WaitFor([&] { return dlg.GetSafeHwnd() == nullptr; }));
    EXPECT_EQ(quits, 1);
}

TEST_F(CommandsTest, ShowBeforeTheMouseAnsweredOnlyAsksForItsStatus)
{
    // Start mode 2 starts the window hidden, so only a show request or an answering mouse can
    // bring it up.
    WriteStartMode(2);
    firmware->SetStatusSignatureBroken(true); // the replies are not the mouse's yet
    CQuellixDlg& dlg = Start({ConnectionKind::Wired});
    EXPECT_FALSE(dlg.IsWindowVisible());
    // The double click sends a status query, but its reply has a broken signature and does not
    // count as an answer, so the window stays hidden.
    Send(WM_TRAY_NOTIFY, kTrayIconId, WM_LBUTTONDBLCLK);
    EXPECT_FALSE(dlg.IsWindowVisible());

    firmware->SetStatusSignatureBroken(false);
    Send(WM_TRAY_NOTIFY, kTrayIconId, WM_LBUTTONDBLCLK); // this query's reply shows it
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_TRUE(dlg.Link()->m_bDeviceOnline);
}

TEST_F(CommandsTest, ShowRequestAndTrayShowBringAHiddenWindowBack)
{
    CQuellixDlg& dlg = Start({ConnectionKind::Wired});
    // As the test above shows, a show request leaves the window hidden until the mouse has
    // answered, so the flag is set before asking.
    g_DeviceConnected = true;
    for (auto show : {std::pair<UINT, WPARAM>{WM_SHOW_EXISTING_INSTANCE, 0}, {WM_COMMAND, ID_TRAY_SHOW}}) {
        // Hidden again in each round, so the second request cannot pass on the result of the
        // first.
        dlg.ShowWindow(SW_HIDE);
        Send(show.first, show.second, 0);
        EXPECT_TRUE(dlg.IsWindowVisible()) << show.first;
    }
}

TEST_F(CommandsTest, TrayNotifyOfAnotherIconIsNotOurs)
{
    Start({ConnectionKind::Wired});
    // Icon id 7 is not the program's: the handler returns 1 and opens no menu. With its own id it
    // returns 0 and the menu count rises to 1.
    EXPECT_EQ(Send(WM_TRAY_NOTIFY, 7, WM_RBUTTONUP), 1);
    EXPECT_EQ(tray->menus, 0);
    EXPECT_EQ(Send(WM_TRAY_NOTIFY, kTrayIconId, WM_RBUTTONUP), 0);
    EXPECT_EQ(tray->menus, 1);
}

TEST_F(CommandsTest, HideGoesToTheTrayOrMinimisesWithoutOne)
{
    CQuellixDlg& dlg = Start({ConnectionKind::Wired});
    Click(IDC_HIDE);
    EXPECT_FALSE(dlg.IsWindowVisible());

    dlg.ShowWindow(SW_SHOWNORMAL);
    // With no tray icon a hidden window could not be brought back from there, so the same request
    // minimises it. A minimised window still counts as visible, so both checks below hold.
    tray->available = false;
    Send(WM_HIDE_MAIN, 0, SCE_CLICKED);
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_TRUE(dlg.IsIconic());
}

TEST_F(CommandsTest, EnterAndEscapeNeitherCloseTheWindowNorReachAControl)
{
    CQuellixDlg& dlg = Start({ConnectionKind::Wired});
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        QTest::keyClick(dlg.widget(), key);
        // Flushes posted events, so that a close the key had queued would take effect before the
        // checks.
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(dlg.IsWindowVisible());
        EXPECT_NE(dlg.GetSafeHwnd(), nullptr);
    }
    EXPECT_EQ(quits, 0);
}

TEST_F(CommandsTest, WebLinkAndMouseSettingsGoToTheDesktop)
{
    CQuellixDlg& dlg = Start({ConnectionKind::Wired});
    // Without an address from the build the link shows text 330 and opens the program's README.
    EXPECT_EQ(dlg.Control<CLinkButton>(IDC_WEB_LINK)->GetText(), QStringLiteral("#330"));
    Click(IDC_WEB_LINK);
    ASSERT_EQ(shell->urls.size(), 1u);
    const QUrl opened(shell->urls[0]);
    EXPECT_TRUE(opened.isLocalFile());
    // Both sides are made absolute, so different spellings of the folder do not matter. The file
    // name is appended directly, so g_ExeFolder has to end with a separator.
    EXPECT_EQ(QFileInfo(opened.toLocalFile()).absoluteFilePath(),
              QFileInfo(QString::fromStdU16String(g_ExeFolder) + QStringLiteral("README.md")).absoluteFilePath());
    Click(IDC_SYSTEM_MOUSE_SETTINGS);
    EXPECT_EQ(shell->mouseSettings, 1);
    // Only the click counts: the press must leave the counter at 1.
    Send(IDC_SYSTEM_MOUSE_SETTINGS, 0, SCE_PRESSED);
    EXPECT_EQ(shell->mouseSettings, 1);
}

TEST_F(CommandsTest, AWebLinkTheDesktopCannotOpenSaysSo)
{
    CQuellixDlg& dlg = Start({ConnectionKind::Wired});
    std::vector<int> boxes;
    // The hook stands in for the modal box, so the click returns at once and only the text number
    // is recorded.
    dlg.m_dialogs.messageBox = [&](int, int text) { boxes.push_back(text); };
    shell->opens = false;
    Click(IDC_WEB_LINK);
    EXPECT_EQ(boxes, std::vector<int>{331});
}

TEST_F(CommandsTest, FactoryResetWithoutAMouseChangesNothing)
{
    Start({}); // the start mode counts the mouse as connected although none is there
    ASSERT_TRUE(g_DeviceConnected);
    CurrentProfileRecord().PollingRateValue = {0, 0, 0};
    // A copy, because CurrentProfileRecord gives the live record, which would compare equal to
    // itself after any change.
    const ProfileRecord before = CurrentProfileRecord();
    Click(IDC_FACTORY_RESET);
    // The missing mouse is noticed before the user is asked, so there is no confirmation, only the
    // box with text 156.
    EXPECT_EQ(confirmations, 0);
    EXPECT_EQ(CurrentProfileRecord(), before);
    ASSERT_EQ(OpenBoxes().size(), 1u);
    EXPECT_EQ(OpenBoxes()[0]->GetMessage(), "#156");
}

TEST_F(CommandsTest, FactoryResetTheMouseDoesNotAcknowledgeChangesNothing)
{
    Start({ConnectionKind::Wired});
    firmware->SetNeverAcknowledge(true);
    CurrentProfileRecord().PollingRateValue = {0, 0, 0};
    const ProfileRecord before = CurrentProfileRecord();
    Click(IDC_FACTORY_RESET);
    // Here the mouse is present, so the user is asked first. The reset fails only when no
    // acknowledgement comes, and ends in the same box as without a mouse.
    EXPECT_EQ(confirmations, 1);
    EXPECT_EQ(CurrentProfileRecord(), before);
    ASSERT_EQ(OpenBoxes().size(), 1u);
    EXPECT_EQ(OpenBoxes()[0]->GetMessage(), "#156");
}

TEST_F(CommandsTest, FactoryResetCancelledSendsNothing)
{
    Start({ConnectionKind::Wired});
    confirmAnswer = false;
    Click(IDC_FACTORY_RESET);
    EXPECT_EQ(confirmations, 1);
    EXPECT_EQ(firmware->FactoryResets(), 0);
}

TEST_F(CommandsTest, FactoryResetKeepsTheNameAndTheOtherProfiles)
{
    Start({ConnectionKind::Wired});
    ProfileRecord& current = CurrentProfileRecord();
    current.pairs[ProfileRecord::ProfileName].value = u"Mine";
    current.PollingRateValue = {0, 0, 0};
    // A value that differs from the defaults, so a reset that spread to profile 1 would show in
    // the comparison at the end.
    g_Profiles[1].PollingRateValue = {1, 0, 0};
    const ProfileRecord other = g_Profiles[1];

    Click(IDC_FACTORY_RESET);
    EXPECT_EQ(firmware->FactoryResets(), 1);
    // The expected record is the defaults of profile 0 plus the kept name. Comparing whole records
    // also catches any field the reset left alone.
    ProfileRecord expected;
    InitProfileDefaults(expected, 0);
    expected.pairs[ProfileRecord::ProfileName].value = u"Mine";
    EXPECT_EQ(current, expected);
    EXPECT_EQ(SavedProfile(0).PollingRateValue, expected.PollingRateValue);
    EXPECT_EQ(SavedProfile(0).pairs[ProfileRecord::ProfileName].value, u"Mine");
    EXPECT_EQ(g_Profiles[1], other);
}

TEST_F(CommandsTest, FactoryResetThatCannotBeSavedSaysSoAndIsSavedLater)
{
    CQuellixDlg& dlg = Start({ConnectionKind::Wired});
    CurrentProfileRecord().PollingRateValue = {0, 0, 0};
    // Puts 0 in the file first, so the checks can tell the old content from the defaults the reset
    // should store.
    ASSERT_TRUE(SaveAllProfiles());
    {
        // The folder is read-only just for this block, and the timer tick after it must find it
        // writable again.
        ReadOnlyConfig readOnly(m_data.Path() / "config");
        Click(IDC_FACTORY_RESET);
        // The mouse did take the reset and only the saving failed, so the box shows text 157
        // instead of 156. The save stays pending and is tried again after 10000 ms.
        ASSERT_EQ(firmware->FactoryResets(), 1);
        ASSERT_EQ(OpenBoxes().size(), 1u);
        EXPECT_EQ(OpenBoxes()[0]->GetMessage(), "#157");
        EXPECT_TRUE(dlg.Apply()->m_bSavePending);
        EXPECT_EQ(dlg.TimerPeriod(TIMER_SAVE_FILES), 10000u);
    }
    // The file still holds the old 0, because nothing writes until the save timer ticks.
    EXPECT_EQ(SavedProfile(0).PollingRateValue[0], 0);
    Tick(TIMER_SAVE_FILES);
    ProfileRecord expected;
    InitProfileDefaults(expected, 0);
    EXPECT_EQ(SavedProfile(0).PollingRateValue, expected.PollingRateValue);
}

TEST_F(CommandsTest, FirmwareWithoutAWiredMouseIsRefused)
{
    CQuellixDlg& dlg = Start({ConnectionKind::Receiver});
    // The box is modal: answer it as soon as it is up.
    QTimer::singleShot(0, [] {
        for (HWND h : g_OpenDialogs) {
            if (auto* box = dynamic_cast<CAttentionDlg*>(CWnd::FromHandle(h))) {
                EXPECT_EQ(box->GetMessage(), "#291");
                SendMessage(h, WM_CLOSE, 0, 0);
            }
        }
    });
    Click(IDC_FIRMWARE_UPDATE);
    EXPECT_TRUE(dlg.IsWindowVisible());
}

TEST_F(CommandsTest, FirmwareWithAWiredMouseOpensTheUpdateDialogWhichWritesNothingWithoutAnImage)
{
    Start({ConnectionKind::Wired});
    // Drops what the start sent, so the loop at the end sees only reports sent from the click on.
    firmware->ClearRecord();
    bool seen = false;
    std::vector<std::string> boxes;
    QElapsedTimer open;
    QTimer closer;
    // A repeating timer, because two windows have to be closed: the update dialog and the error
    // box it raises.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (HWND h : g_OpenDialogs) {
            if (auto* box = dynamic_cast<CAttentionDlg*>(CWnd::FromHandle(h))) {
                boxes.push_back(box->GetMessage().toStdString());
                SendMessage(h, WM_CLOSE, 0, 0);
            } else if (dynamic_cast<CCheckFWDlg*>(CWnd::FromHandle(h)) != nullptr) {
                // The first sighting only starts the clock. Closing the dialog at once would end
                // it before its check could raise the error box.
                if (!seen) {
                    seen = true;
                    open.start();
                } else if (open.elapsed() > 300) { // past its first check
                    SendMessage(h, WM_CLOSE, 0, 0);
                }
            }
        }
    });
    closer.start(5);
    Click(IDC_FIRMWARE_UPDATE);
    closer.stop();
    EXPECT_TRUE(seen);
    EXPECT_EQ(boxes, std::vector<std::string>{"App File is Error!"});
    for (const FirmwareSet& set : firmware->Sets()) {
        // front() on an empty vector is undefined, so an empty report must stop the test here.
        ASSERT_FALSE(set.bytes.empty());
        EXPECT_NE(set.bytes.front(), 0xBF) << "no flash report without an image";
    }
}

TEST_F(CommandsTest, PairingButtonOpensThePairingDialog)
{
    Start({ConnectionKind::Receiver});
    bool seen = false;
    // Queued before the click, so it fires inside the dialog's own event loop. Its WM_CLOSE is
    // what lets Click return.
    QTimer::singleShot(0, [&] {
        for (HWND h : g_OpenDialogs) {
            if (dynamic_cast<CParingDlg*>(CWnd::FromHandle(h)) != nullptr) {
                seen = true;
                SendMessage(h, WM_CLOSE, 0, 0);
            }
        }
    });
    Click(IDC_PAIRING);
    EXPECT_TRUE(seen);
}

} // namespace

namespace {

// Both ways to the progress box: a change applied to the mouse, and the factory reset.
TEST_F(CommandsTest, ProgressBoxIsCaptionedSaving)
{
    struct Case
    {
        const char* name;
        std::function<void(CQuellixDlg&)> run;
    };
    const Case cases[] = {
        {"applied change",
         [](CQuellixDlg& dlg) {
             CurrentProfileRecord().PollingRateValue = {2, 0, 0};
             dlg.Apply()->MarkDirty(DirtyGroup::Performance);
         }},
        {"factory reset", [this](CQuellixDlg&) { Click(IDC_FACTORY_RESET); }},
    };
    CQuellixDlg& dlg = Start({ConnectionKind::Wired});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<QString> captions;
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            if (auto* box = dynamic_cast<CProgressBarDlg*>(CWnd::GetActiveWindow())) {
                auto* caption = dynamic_cast<CStaticText*>(box->GetControl(2012));
                captions.push_back(caption != nullptr ? caption->GetLabel() : QStringLiteral("<none>"));
            }
        });
        watcher.start(5);
        c.run(dlg);
        // Waits until the main window is active again, so the box of the first case is gone before
        // the second case starts.
        ASSERT_TRUE(WaitFor([&] { return !captions.empty() && CWnd::GetActiveWindow() == &dlg; }));
        watcher.stop();
        for (const QString& caption : captions) {
            EXPECT_EQ(caption, "#146");
        }
    }
}

} // namespace
