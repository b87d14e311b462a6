/*
 * Drives the macro manager dialog as a user would and checks how the steps of a macro change,
 * along with the small key, delay and move editors it opens. Most tests call Open, which puts one
 * macro in the tree and selects it, then act on the step list and compare the stored steps with a
 * literal list. The editors are modal and block their caller, so each answer is armed before the
 * call that opens the editor, or by a zero timer when a test runs an editor directly. The
 * recurring invariant is commandActionNum, which counts the steps that are not delays.
 */
#include "MacroFixture.h"
#include "macro/ActionKeyModifyDlg.h"
#include "macro/ActionTimeModifyDlg.h"
#include "macro/ActionXYModifyDlg.h"
#include "settings/KeyTables.h"
#include "skin/ImageShowList.h"
#include "skin/KeyFunctionResult.h"
#include "skin/PopupKind.h"

namespace {

// Press and release differ only in the second byte, where 0x80 marks the release.
constexpr MacroAction kLeftDown = MacroAction::FromBytes(0xE0, 0, 0, 0);
constexpr MacroAction kLeftUp = MacroAction::FromBytes(0xE0, 0x80, 0, 0);

class StepEditingTest : public MacroFixture
{
protected:
    // The macro has to exist before the manager opens, and row 0 is then the macro to select. The
    // reference returned is the dialog's current macro, so later edits show through it without
    // fetching it again. No step is selected yet.
    MacroKey& Open(std::vector<MacroAction> steps)
    {
        AddMacro(u"m", std::move(steps));
        OpenManager();
        ClickTreeRow(0);
        EXPECT_NE(m_dlg->CurrentMacro(), nullptr);
        return *m_dlg->CurrentMacro();
    }
    // Zero-based row in the step list, or -1 when no step is selected.
    int SelectedStep() const { return m_dlg->Steps()->m_selectedRow; }
    /// Answers the next delay or move editor with `text` and OK (or Cancel).
    template <class Editor> void AnswerEditor(const QString& text, bool ok = true) { AnswerPrompt<Editor>(text, ok); }
};

} // namespace

TEST_F(StepEditingTest, AClickWithNoStepSelectedLandsAtTheEnd)
{
    MacroKey& macro = Open({Key('A'), Delay(10), Key('A', true)});
    m_dlg->InsertAction(InsertLeftClick);
    // One click becomes three steps: press, a pause of 50, release. Only two of them count as
    // commands, so commandActionNum goes from 2 to 4, and the selection moves to the last step
    // added, row 5.
    EXPECT_EQ(StepsOf(macro),
              (std::vector<MacroAction>{Key('A'), Delay(10), Key('A', true), kLeftDown, Delay(50), kLeftUp}));
    EXPECT_EQ(macro.commandActionNum, 4);
    EXPECT_EQ(SelectedStep(), 5);
}

TEST_F(StepEditingTest, AnInsertChosenInTheListRunsAfterTheNextPaint)
{
    MacroKey& macro = Open({Key('A')});
    ClickStepRow(0);
    KeyFunctionResult choice{QString(), InsertRightClick, 0, 0};
    // The message carries the address of the choice. Handling it may only mark the insert as
    // pending, so the macro still has its single step afterwards.
    Send(WM_INSERT_MENU_SELECTED, CMacroManagerDlg::kInsertCombo, LPARAM(&choice));
    EXPECT_TRUE(m_dlg->IsInsertPending());
    EXPECT_EQ(macro.actionCount, 1) << "nothing inside the list's own message";
    m_dlg->RenderFrame();
    // The paint releases the insert, but it completes through the event loop, hence the wait. One
    // step plus press, pause and release makes four.
    ASSERT_TRUE(QTest::qWaitFor([&] { return macro.actionCount == 4; }, 2000));
    EXPECT_EQ(macro.GetAction(1), MacroAction::FromBytes(0xE1, 0, 0, 0)) << "after the selected step";
    EXPECT_FALSE(m_dlg->IsInsertPending());

    // Item 9 is no insert kind. The second message has a valid choice but 0 in place of the combo,
    // so each of the two fails for its own reason.
    KeyFunctionResult beyond{QString(), 9, 0, 0};
    Send(WM_INSERT_MENU_SELECTED, CMacroManagerDlg::kInsertCombo, LPARAM(&beyond));
    Send(WM_INSERT_MENU_SELECTED, 0, LPARAM(&choice));
    EXPECT_FALSE(m_dlg->IsInsertPending()) << "an unknown item and a missing combo are ignored";
}

TEST_F(StepEditingTest, ADelayAfterADelayEditsItInstead)
{
    MacroKey& macro = Open({Key('A'), Delay(10), Key('A', true)});
    // The selected step is itself a delay, so the editor changes it in place and the macro keeps
    // its three steps.
    ClickStepRow(1);
    AnswerEditor<CActionTimeModifyDlg>(QStringLiteral("250"));
    m_dlg->InsertAction(InsertDelay);
    EXPECT_EQ(StepsOf(macro), (std::vector<MacroAction>{Key('A'), Delay(250), Key('A', true)}));

    // Here a key is selected, so a new delay goes in right behind it even though the next step is
    // already a delay. The macro then holds four steps: A, 4095, 250, A released.
    ClickStepRow(0);
    AnswerEditor<CActionTimeModifyDlg>(QStringLiteral("20000000"));
    m_dlg->InsertAction(InsertDelay);
    EXPECT_EQ(macro.GetAction(1), Delay(4095)) << "the longest pause the mouse plays";
    EXPECT_EQ(SelectedStep(), 1);

    ClickStepRow(2);
    AnswerEditor<CActionTimeModifyDlg>(QStringLiteral("5"), false);
    m_dlg->InsertAction(InsertDelay);
    EXPECT_EQ(macro.actionCount, 4) << "a cancelled new delay is taken back";
}

TEST_F(StepEditingTest, TheKeyEditorTakesTheKeyFromTheHookAndCancelLeavesTheMacro)
{
    MacroKey& macro = Open({Key('A'), Delay(10), Key('A', true)});
    const std::vector<MacroAction> before = StepsOf(macro);
    // The handler runs inside the editor's modal loop, and the hook has to be running for as long
    // as the editor is open.
    OnNextDialog<CActionKeyModifyDlg>([](CActionKeyModifyDlg& editor) {
        EXPECT_TRUE(editor.IsHookRunning());
        SendMessage(editor.GetSafeHwnd(), IDC_SKIN_CANCEL, 0, SCE_CLICKED);
    });
    m_dlg->InsertAction(InsertKey);
    EXPECT_EQ(StepsOf(macro), before);
    EXPECT_EQ(macro.commandActionNum, 2);

    QString shown;
    OnNextDialog<CActionKeyModifyDlg>([&](CActionKeyModifyDlg& editor) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
        QCoreApplication::sendEvent(editor.widget(), &press);
        // Drain the queue before reading the text and pressing OK, so that a key event which was
        // queued instead of delivered at once has reached the editor.
        QCoreApplication::sendPostedEvents();
        QTest::qWait(0);
        shown = editor.KeyText();
        SendMessage(editor.GetSafeHwnd(), IDC_SKIN_OK, 0, SCE_CLICKED);
    });
    m_dlg->InsertAction(InsertKey);
    EXPECT_EQ(shown, QString::fromStdU16String(g_VirtualKeyNames[0x74]));
    // 0x74 is the virtual key code of F5. With no step selected, the press, the pause of 50 and
    // the release go to the end, as they do for a mouse click.
    EXPECT_EQ(StepsOf(macro),
              (std::vector<MacroAction>{Key('A'), Delay(10), Key('A', true), Key(0x74), Delay(50), Key(0x74, true)}));
    EXPECT_EQ(macro.commandActionNum, 4);
    EXPECT_EQ(SelectedStep(), 5);
}

// One edit of a key step. The row is zero-based in the starting steps, and the typed codes are
// virtual keys sent in order before OK.
struct KeyEditCase
{
    const char* name;
    std::vector<MacroAction> steps;
    int row;
    std::vector<UINT> typed; // key events in the editor
    std::vector<MacroAction> expected;
    // Lets googletest print the case name in a failure instead of the raw bytes of the structure.
    friend void PrintTo(const KeyEditCase& c, std::ostream* os) { *os << c.name; }
};

class KeyEditTest : public StepEditingTest, public ::testing::WithParamInterface<KeyEditCase>
{};

// Editing either half of a key pair changes the other half too. A press pairs with the next
// release of the same key, a release with the last press before it. With A down, A up, A down, A
// up, editing row 1 to Q changes rows 0 and 1 and leaves rows 2 and 3. A press with only an
// earlier release changes alone.
TEST_P(KeyEditTest, ThePressAndItsReleaseChangeTogether)
{
    const KeyEditCase& c = GetParam();
    MacroKey& macro = Open(c.steps);
    ClickStepRow(c.row);
    OnNextDialog<CActionKeyModifyDlg>([&](CActionKeyModifyDlg& editor) {
        for (UINT key : c.typed) {
            SendMessage(editor.GetSafeHwnd(), WM_KEYHOOK_EVENT, key, 0);
        }
        SendMessage(editor.GetSafeHwnd(), IDC_SKIN_OK, 0, SCE_CLICKED);
    });
    Click(CMacroManagerDlg::kModifyStepButton);
    EXPECT_EQ(StepsOf(macro), c.expected);
    // An edit replaces keys but adds or removes no step, so the expected count comes from the
    // starting steps: three steps with one delay give 2.
    EXPECT_EQ(macro.commandActionNum,
              c.steps.size() - std::count_if(c.steps.begin(), c.steps.end(), [](auto a) { return a.IsDelay(); }));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(All, KeyEditTest, ::testing::Values(
    KeyEditCase{"pressTakesItsRelease", {Key('B'), Delay(10), Key('B', true)}, 0, {'C'},
                {Key('C'), Delay(10), Key('C', true)}},
    KeyEditCase{"releaseTakesItsPress", {Key('B'), Delay(10), Key('B', true)}, 2, {'C'},
                {Key('C'), Delay(10), Key('C', true)}},
    KeyEditCase{"otherKeysBetweenStay", {Key('A'), Key('B'), Key('A', true), Key('B', true)}, 1, {'Z'},
                {Key('A'), Key('Z'), Key('A', true), Key('Z', true)}},
    KeyEditCase{"onlyTheNextRelease", {Key('A'), Key('A', true), Key('A'), Key('A', true)}, 2, {'Q'},
                {Key('A'), Key('A', true), Key('Q'), Key('Q', true)}},
    KeyEditCase{"onlyTheLastPressBefore", {Key('A'), Key('A', true), Key('A'), Key('A', true)}, 1, {'Q'},
                {Key('Q'), Key('Q', true), Key('A'), Key('A', true)}},
    KeyEditCase{"aLonePressAlone", {Key('A', true), Key('A'), Delay(5)}, 1, {'W'},
                {Key('A', true), Key('W'), Delay(5)}},
    KeyEditCase{"keysWithoutUsageIgnored", {Key('B'), Key('B', true)}, 0, {'C', 0x7C, 0x87},
                {Key('C'), Key('C', true)}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(StepEditingTest, TheKeyEditorShowsOnlyKeysTheMouseCanSend)
{
    // The editor starts from this byte and writes its result back through the pointer on OK.
    uint8_t key = 'A';
    CActionKeyModifyDlg editor(&key);
    QString shown;
    // DoModal blocks, so the zero timer is set first and fires once the modal loop is running.
    QTimer::singleShot(0, [&] {
        SendMessage(editor.GetSafeHwnd(), WM_KEYHOOK_EVENT, 0x7D, 0); // F14
        shown = editor.KeyText();
        SendMessage(editor.GetSafeHwnd(), IDC_SKIN_OK, 0, SCE_CLICKED);
    });
    EXPECT_EQ(editor.DoModal(), IDOK);
    EXPECT_EQ(shown, QString::fromStdU16String(g_VirtualKeyNames['A']));
    EXPECT_EQ(key, 'A');
}

TEST_F(StepEditingTest, MouseStepsOpenNoEditor)
{
    // The last step, row 3, is a mouse press, which has neither a key nor a duration to edit.
    Open({Key('A'), Delay(10), Key('A', true), kLeftDown});
    ClickStepRow(3);
    int opened = 0;
    // Both watchers close whatever they catch. Without that, an editor opened by mistake would sit
    // in its modal loop and hang the test instead of failing it.
    QTimer* keyWatch = OnNextDialog<CActionKeyModifyDlg>([&](CActionKeyModifyDlg& d) {
        ++opened;
        d.EndDialog(IDCANCEL);
    });
    QTimer* delayWatch = OnNextDialog<CActionTimeModifyDlg>([&](CActionTimeModifyDlg& d) {
        ++opened;
        d.EndDialog(IDCANCEL);
    });
    Send(CMacroManagerDlg::kSteps, 0, SCE_DBLCLK);
    // Gives the watchers time to notice a dialog before the count is read.
    QTest::qWait(20);
    // Neither watcher is expected to have fired, and both refer to the local counter, so they have
    // to go before it does.
    delete keyWatch;
    delete delayWatch;
    EXPECT_EQ(opened, 0);
}

TEST_F(StepEditingTest, LimitsOfNonDelaySteps)
{
    std::vector<MacroAction> steps;
    for (int i = 0; i < 124; ++i) {
        // Even rows press the key and odd rows release it, so all 124 steps count as commands and
        // none is a delay.
        steps.push_back(Key('K', i % 2 != 0));
    }
    MacroKey& macro = Open(steps);
    ASSERT_EQ(macro.commandActionNum, 124);
    // A click needs two more commands, 126 in all, and is refused as a whole: no part of it is
    // left in the macro. A move needs one and still fits, as 125.
    m_dlg->InsertAction(InsertLeftClick);
    EXPECT_EQ(messages, std::vector<int>{237});
    EXPECT_EQ(macro.actionCount, 124);

    AnswerEditor<CActionXYModifyDlg>(QStringLiteral("5"));
    m_dlg->InsertAction(InsertMoveLeft);
    EXPECT_EQ(macro.actionCount, 125);
    // Movement to the left is stored as a negative signed byte, so 5 becomes 0xFB in the last
    // byte.
    EXPECT_EQ(macro.GetAction(124), MacroAction::FromBytes(0xE5, 0, 0, uint8_t(-5)));
    EXPECT_EQ(macro.commandActionNum, 125);
}

TEST_F(StepEditingTest, AFullMacroTakesNoInsertAndKeepsItsCount)
{
    // 249 delays and one key fill all 250 steps while the command count is just 1, so a refusal
    // here can only come from the number of steps.
    std::vector<MacroAction> steps(249, Delay(1));
    steps.push_back(Key('Q'));
    MacroKey& macro = Open(steps);
    // No editor answer is armed, so the warning has to come before an editor opens. With no step
    // selected, the delay item also counts as an insert and not as an edit.
    for (uint8_t item : {uint8_t(InsertLeftClick), uint8_t(InsertKey), uint8_t(InsertMoveUp), uint8_t(InsertDelay)}) {
        messages.clear();
        m_dlg->InsertAction(item);
        EXPECT_EQ(messages, std::vector<int>{kMacroFullText}) << int(item) << ": the steps ran out, not the keys";
    }
    EXPECT_EQ(macro.actionCount, 250);
    EXPECT_EQ(macro.commandActionNum, 1);
}

TEST_F(StepEditingTest, InsertWithoutAMacroWarns)
{
    OpenManager();
    m_dlg->InsertAction(InsertDelay);
    EXPECT_EQ(messages, std::vector<int>{236});
}

TEST_F(StepEditingTest, MoveEditorClampsAndSignsTheDistance)
{
    struct Case
    {
        uint8_t kind;
        const char* typed;
        MacroAction expected;
    };
    // The kind picks both axis and sign: 0xE5 is horizontal and 0xE6 vertical, with left and up
    // negative. The distance is held between 1 and 127, so 0 typed for left gives -1, or 0xFF, and
    // text that is no number gives 1.
    for (Case c : {Case{InsertMoveLeft, "0", MacroAction::FromBytes(0xE5, 0, 0, 0xFF)},
                   Case{InsertMoveRight, "500", MacroAction::FromBytes(0xE5, 0, 0, 127)},
                   Case{InsertMoveUp, "12", MacroAction::FromBytes(0xE6, 0, 0, uint8_t(-12))},
                   Case{InsertMoveDown, "abc", MacroAction::FromBytes(0xE6, 0, 0, 1)}}) {
        MacroAction step = MacroAction::FromBytes(0xE5, 0, 0, 0xFD); // shown as its magnitude, 3
        CActionXYModifyDlg editor(&step, c.kind);
        QString initial;
        QTimer::singleShot(0, [&] {
            initial = editor.GetSkinEdit()->GetWindowText();
            editor.GetSkinEdit()->SetWindowText(QString::fromLatin1(c.typed));
            SendMessage(editor.GetSafeHwnd(), IDC_SKIN_OK, 0, SCE_CLICKED);
        });
        EXPECT_EQ(editor.DoModal(), IDOK);
        EXPECT_EQ(step, c.expected) << c.typed;
        // The stored byte 0xFD is -3 when read as signed. Left and up show its magnitude, while
        // right and down show the unsigned value, 253.
        EXPECT_EQ(initial,
                  c.kind == InsertMoveLeft || c.kind == InsertMoveUp ? QStringLiteral("3") : QStringLiteral("253"));
    }
}

TEST_F(StepEditingTest, DelayEditorTakesEnterAsOkAndANegativeNumberAsNoDelay)
{
    MacroAction step = Delay(500);
    CActionTimeModifyDlg editor(&step);
    QString initial;
    QTimer::singleShot(0, [&] {
        initial = editor.GetSkinEdit()->GetWindowText();
        editor.GetSkinEdit()->SetWindowText(QStringLiteral("-5"));
        // The key goes to the inner Qt line edit, where real typing arrives, so this also covers
        // the path from there to the dialog's OK.
        QTest::keyClick(editor.GetSkinEdit()->lineEdit(), Qt::Key_Return);
    });
    EXPECT_EQ(editor.DoModal(), IDOK);
    EXPECT_EQ(initial, QStringLiteral("500"));
    EXPECT_EQ(step, Delay(0));
}

TEST_F(StepEditingTest, DelayEditorSetsATooLongDelayBackAsItIsTyped)
{
    MacroAction step = Delay(15300000); // from an older file
    CActionTimeModifyDlg editor(&step);
    std::vector<QString> shown;
    QTimer::singleShot(0, [&] {
        CEdit* edit = editor.GetSkinEdit();
        shown.push_back(edit->GetWindowText());
        // Each text is corrected within SetWindowText, so it can be read back at once. The
        // eleven-digit number does not fit 32 bits and still has to end at 4095. The first entry
        // of the result is the text shown on opening.
        for (const char* typed : {"409", "4096", "99999999999", "-7", "12"}) {
            edit->SetWindowText(QString::fromLatin1(typed));
            shown.push_back(edit->GetWindowText());
        }
        SendMessage(editor.GetSafeHwnd(), IDC_SKIN_OK, 0, SCE_CLICKED);
    });
    EXPECT_EQ(editor.DoModal(), IDOK);
    EXPECT_EQ(shown, (std::vector<QString>{"4095", "409", "4095", "4095", "0", "12"}));
    EXPECT_EQ(step, Delay(12));
}

TEST_F(StepEditingTest, TypingALetterWarnsAndStillReachesTheEdit)
{
    MacroAction step = Delay(7);
    CActionTimeModifyDlg editor(&step);
    QString text;
    QTimer::singleShot(0, [&] {
        editor.GetSkinEdit()->SetFocus();
        QTest::keyClick(editor.GetSkinEdit()->lineEdit(), Qt::Key_X, Qt::NoModifier);
        text = editor.GetSkinEdit()->GetWindowText();
        QTest::keyClick(editor.GetSkinEdit()->lineEdit(), Qt::Key_Escape);
        // Ends the modal loop even if Escape has not closed the editor.
        editor.EndDialog(IDCANCEL);
    });
    editor.DoModal();
    EXPECT_EQ(messages, std::vector<int>{175});
    EXPECT_TRUE(text.endsWith(QLatin1Char('x'))) << text.toStdString();
}

TEST_F(StepEditingTest, DeletingMovesTheSelectionAsTheUserExpects)
{
    MacroKey& macro = Open({Key('A'), Delay(10), Key('A', true)});
    // Deleting removes just the selected step. The release goes, its press stays, and the command
    // count drops from 2 to 1.
    ClickStepRow(2);
    Click(CMacroManagerDlg::kDeleteStepButton);
    EXPECT_EQ(macro.actionCount, 2);
    EXPECT_EQ(macro.commandActionNum, 1);
    EXPECT_EQ(SelectedStep(), 1) << "the last went: the one before";
    ClickStepRow(0);
    Click(CMacroManagerDlg::kDeleteStepButton);
    EXPECT_EQ(StepsOf(macro), std::vector<MacroAction>{Delay(10)});
    EXPECT_EQ(SelectedStep(), 0) << "the same row, now the next step";
    EXPECT_EQ(macro.commandActionNum, 0);
    // The selection stayed on row 0 after the last delete, so the button works again without
    // another click in the list.
    Click(CMacroManagerDlg::kDeleteStepButton);
    EXPECT_EQ(SelectedStep(), -1);
    Click(CMacroManagerDlg::kDeleteStepButton); // nothing selected: nothing happens
    EXPECT_EQ(macro.actionCount, 0);
}

TEST_F(StepEditingTest, LoopSettingsFollowTheRadiosAndTheCountStaysWithinItsRange)
{
    MacroKey& macro = Open({Key('A')});
    EXPECT_TRUE(m_dlg->IsLoopCountEditShown()) << "a new macro repeats a counted number of times";
    ClickAt(m_dlg->GetControl(CMacroManagerDlg::kLoopRadio4)->GetRect().CenterPoint());
    EXPECT_EQ(macro.loopType, MacroLoopMode4);
    EXPECT_FALSE(m_dlg->IsLoopCountEditShown());
    ClickAt(m_dlg->GetControl(CMacroManagerDlg::kLoopRadioRepeat)->GetRect().CenterPoint());
    EXPECT_EQ(macro.loopType, MacroLoopRepeat);
    EXPECT_TRUE(m_dlg->IsLoopCountEditShown());
    // The limits are 1 and 255. Both the visible text and loopNum follow each change of the edit
    // at once, with no confirming step.
    for (auto [typed, shown, value] :
         {std::tuple{"0", "1", 1}, std::tuple{"300", "255", 255}, std::tuple{"7", "7", 7}}) {
        m_dlg->LoopCountEdit()->SetWindowText(QString::fromLatin1(typed));
        EXPECT_EQ(m_dlg->LoopCountEdit()->GetWindowText(), QString::fromLatin1(shown));
        EXPECT_EQ(macro.loopNum, value);
    }
}
