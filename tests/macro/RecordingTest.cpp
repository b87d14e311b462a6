#include "MacroFixture.h"
#include "macro/ActionKeyModifyDlg.h"
#include "settings/MacroLibraryFile.h"
#include "skin/CheckButton.h"
#include "skin/ImageShowList.h"

namespace {

class RecordingTest : public MacroFixture
{
protected:
    MacroKey& StartOn(std::vector<MacroAction> oldSteps = {})
    {
        AddMacro(u"m", std::move(oldSteps));
        OpenManager();
        ClickTreeRow(0);
        EXPECT_NE(m_dlg->CurrentMacro(), nullptr);
        ClickRecord();
        EXPECT_TRUE(m_dlg->IsRecording());
        return *m_dlg->CurrentMacro();
    }
    void ClickRecord() { ClickAt(m_dlg->GetControl(CMacroManagerDlg::kRecordButton)->GetRect().CenterPoint()); }
};

} // namespace

TEST_F(RecordingTest, KeysThroughTheHookBecomeStepsWithTheMeasuredDelays)
{
    MacroKey& macro = StartOn({Key('X'), Delay(5), Key('X', true)});
    EXPECT_EQ(macro.actionCount, 0) << "starting empties the old steps";
    EXPECT_TRUE(m_dlg->Hook().IsRunning());

    KeyEvent(Qt::Key_A, false, 1000);
    KeyEvent(Qt::Key_A, false, 1040); // auto-repeat of the held key
    KeyEvent(Qt::Key_A, true, 1100);
    KeyEvent(Qt::Key_A, false, 1300); // the same key again
    KeyEvent(Qt::Key_Shift, false, 1350);
    KeyEvent(Qt::Key_A, true, 6400); // five seconds later
    Send(WM_KEYHOOK_EVENT, 0, 0);    // what a closing popup sends its parent
    Send(WM_KEYHOOK_EVENT, 1, 0);    // a mouse button code

    const std::vector<MacroAction> expected = {Key('A'),  Delay(100), Key('A', true), Delay(200),    Key('A'),
                                               Delay(50), Key(0xA0),  Delay(4095),    Key('A', true)};
    EXPECT_EQ(StepsOf(macro), expected);
    EXPECT_EQ(macro.commandActionNum, 5);
    EXPECT_EQ(m_dlg->Check(CMacroManagerDlg::kRecordButton)->IsChecked(), TRUE);
    EXPECT_TRUE(m_dlg->GetControl(CMacroManagerDlg::kNewMacroButton)->IsDisabled()) << "locked while recording";
    EXPECT_FALSE(m_dlg->GetControl(CMacroManagerDlg::kInsertCombo)->IsDisabled());

    ClickRecord();
    EXPECT_FALSE(m_dlg->IsRecording());
    EXPECT_FALSE(m_dlg->Hook().IsRunning());
    EXPECT_FALSE(m_dlg->GetControl(CMacroManagerDlg::kNewMacroButton)->IsDisabled());
    // The stop saved the library.
    g_MacroLibrary.DeleteAll();
    ASSERT_TRUE(LoadMacroLibrary());
    ASSERT_NE(g_MacroLibrary.ItemAt(MacroItemLocation::AtStage0(0))->macro, nullptr);
    EXPECT_EQ(StepsOf(*g_MacroLibrary.ItemAt(MacroItemLocation::AtStage0(0))->macro), expected);
    m_dlg.reset(); // its macro pointer went with the reload
}

TEST_F(RecordingTest, KeysTheMouseCannotSendAreNotRecorded)
{
    MacroKey& macro = StartOn();
    KeyEvent(Qt::Key_A, false, 1000);
    KeyEvent(Qt::Key_F13, false, 1020); // no HID usage: the mouse would play nothing
    KeyEvent(Qt::Key_F13, true, 1040);
    KeyEvent(Qt::Key_A, true, 1100);
    EXPECT_EQ(StepsOf(macro), (std::vector<MacroAction>{Key('A'), Delay(100), Key('A', true)}));
    EXPECT_EQ(macro.commandActionNum, 2);
}

TEST_F(RecordingTest, TheHookTakesTheKeysFromTheWindows)
{
    StartOn();
    m_dlg->FixedDelayEdit()->SetFocus();
    const QString before = m_dlg->FixedDelayEdit()->GetWindowText();
    QTest::keyClick(m_dlg->FixedDelayEdit()->lineEdit(), Qt::Key_5);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(m_dlg->FixedDelayEdit()->GetWindowText(), before);
    EXPECT_EQ(StepsOf(*m_dlg->CurrentMacro()), (std::vector<MacroAction>{Key('5'), Delay(0), Key('5', true)}));
    EXPECT_TRUE(messages.empty()) << "no digit warning from keys the hook took";
}

TEST_F(RecordingTest, TimeStampsThatWrapStillGiveTheShortDelay)
{
    MacroKey& macro = StartOn();
    KeyEvent(Qt::Key_B, false, 0x7FFFFFF0u);
    KeyEvent(Qt::Key_B, true, 0x80000010u); // the 31-bit stamp wrapped to 0x10
    EXPECT_EQ(StepsOf(macro), (std::vector<MacroAction>{Key('B'), Delay(0x20), Key('B', true)}));
}

TEST_F(RecordingTest, FixedDelayModeUsesTheEditsDelayWithinItsLimits)
{
    AddMacro(u"m");
    OpenManager();
    ClickTreeRow(0);
    ClickAt(m_dlg->GetControl(CMacroManagerDlg::kFixedDelayCheck)->GetRect().CenterPoint());
    EXPECT_TRUE(m_dlg->Check(CMacroManagerDlg::kFixedDelayCheck)->IsChecked());
    EXPECT_FALSE(m_dlg->Check(CMacroManagerDlg::kRealDelayCheck)->IsChecked());

    struct Typed
    {
        const char* text;
        const char* shown;
        int delay;
    };
    for (Typed t : {Typed{"5000", "4095", 4095}, Typed{"0", "1", 1}, Typed{"x", "1", 1}, Typed{"20", "20", 20}}) {
        m_dlg->FixedDelayEdit()->SetWindowText(QString::fromLatin1(t.text));
        EXPECT_EQ(m_dlg->FixedDelayEdit()->GetWindowText(), QString::fromLatin1(t.shown)) << t.text;
        EXPECT_EQ(m_dlg->FixedDelay(), t.delay) << t.text;
    }
    ClickRecord();
    KeyEvent(Qt::Key_C, false, 100);
    KeyEvent(Qt::Key_C, true, 3000);
    KeyEvent(Qt::Key_D, false, 3001);
    EXPECT_EQ(StepsOf(*m_dlg->CurrentMacro()),
              (std::vector<MacroAction>{Key('C'), Delay(20), Key('C', true), Delay(20), Key('D')}));
}

TEST_F(RecordingTest, StartingWithoutAMacroShowsTheWarningAndStaysIdle)
{
    g_MacroLibrary.AddFolderAtRoot(u"folder");
    OpenManager();
    for (int row : {-1, 0}) { // nothing, then the folder selected
        if (row >= 0) {
            ClickTreeRow(row);
        }
        messages.clear();
        ClickRecord();
        EXPECT_EQ(messages, std::vector<int>{234});
        EXPECT_FALSE(m_dlg->IsRecording());
        EXPECT_FALSE(m_dlg->Check(CMacroManagerDlg::kRecordButton)->IsChecked());
        EXPECT_FALSE(m_dlg->Hook().IsRunning());
    }
}

TEST_F(RecordingTest, The126thKeyStopsTheRecordingWith125KeysKept)
{
    MacroKey& macro = StartOn();
    uint32_t t = 10;
    for (int i = 0; i < 126; ++i) {
        KeyEvent(Qt::Key_E, i % 2 != 0, t += 10);
    }
    EXPECT_EQ(messages, std::vector<int>{235});
    EXPECT_EQ(macro.commandActionNum, 125);
    EXPECT_EQ(macro.actionCount, 249);
    EXPECT_FALSE(m_dlg->IsRecording());
    EXPECT_FALSE(m_dlg->Hook().IsRunning());
    EXPECT_FALSE(m_dlg->Check(CMacroManagerDlg::kRecordButton)->IsChecked());
    KeyEvent(Qt::Key_F, false, t += 10);
    EXPECT_EQ(macro.actionCount, 249) << "nothing after the stop";
    EXPECT_TRUE(std::filesystem::exists(LibraryFile()));
}

TEST_F(RecordingTest, TheNewestStepIsTheLastRowShown)
{
    MacroKey& macro = StartOn();
    uint32_t t = 0;
    for (int i = 0; i < 10; ++i) {
        KeyEvent(Qt::Key_G, i % 2 != 0, t += 10);
    }
    const CImageShowList* steps = m_dlg->Steps();
    EXPECT_EQ(macro.actionCount, 19);
    EXPECT_EQ(steps->m_firstRow, 19 - steps->VisibleRows());
}

TEST_F(RecordingTest, AKeyInsertedWhileRecordingGoesToTheEditorAloneAndRecordingResumes)
{
    MacroKey& macro = StartOn();
    KeyEvent(Qt::Key_A, false, 100);
    bool managerHookStopped = false;
    OnNextDialog<CActionKeyModifyDlg>([&](CActionKeyModifyDlg& editor) {
        managerHookStopped = !m_dlg->Hook().IsRunning();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier);
        QCoreApplication::sendEvent(editor.widget(), &press);
        QCoreApplication::sendPostedEvents();
        QTest::qWait(0);
        SendMessage(editor.GetSafeHwnd(), IDC_SKIN_OK, 0, SCE_CLICKED);
    });
    m_dlg->InsertAction(InsertKey);
    EXPECT_TRUE(managerHookStopped);
    EXPECT_TRUE(m_dlg->Hook().IsRunning()) << "recording goes on";
    EXPECT_EQ(StepsOf(macro), (std::vector<MacroAction>{Key('A'), Key('B'), Delay(50), Key('B', true)}));
    KeyEvent(Qt::Key_A, true, 300);
    EXPECT_EQ(macro.GetAction(4), Delay(200));
    EXPECT_EQ(macro.GetAction(5), Key('A', true));
}

TEST_F(RecordingTest, AStopWhoseSaveFailsSaysSoAndKeepsTheSteps)
{
    MacroKey& macro = StartOn();
    KeyEvent(Qt::Key_H, false, 10);
    std::filesystem::create_directories(LibraryFile()); // the file cannot be replaced
    ClickRecord();
    EXPECT_EQ(messages, std::vector<int>{kMacroSaveFailedText});
    EXPECT_FALSE(m_dlg->IsRecording());
    EXPECT_EQ(StepsOf(macro), std::vector<MacroAction>{Key('H')});
}
