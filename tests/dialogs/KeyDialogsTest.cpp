#include "DialogHarness.h"
#include "dialogs/DialogControls.h"
#include "dialogs/DialogMessages.h"
#include "dialogs/FireKeyDlg.h"
#include "dialogs/QuickLaunchDlg.h"
#include "dialogs/ShortcutDlg.h"
#include "platform/Scale.h"
#include "settings/KeyTables.h"
#include "skin/CheckButton.h"
#include "skin/StaticText.h"

#include <gtest/gtest.h>

namespace {

class KeyDialogsTest : public ::testing::Test
{
protected:
    LanguageFixture language;
    PopupOpener owner{{WM_SHORTCUT_SELECTED, WM_FIRE_KEY_SELECTED, WM_QUICK_LAUNCH_SELECTED}};
};

void Key(CDlgBase& dlg, UINT vk)
{
    SendMessage(dlg.GetSafeHwnd(), WM_KEYHOOK_EVENT, vk, 0);
}

struct ShortcutCase
{
    const char* name;
    std::vector<int> checks; // boxes clicked
    std::vector<UINT> keys;  // key events
    std::vector<std::string> sent;
};

// clang-format off
const ShortcutCase kShortcutCases[] = {
    {"CtrlAltA", {2006, 2007}, {'A'}, {"1036 2010 {Ctrl+Alt+A} 70 05 04"}},
    {"AllFourInOrder", {2009, 2007, 2008, 2006}, {'Z'}, {"1036 2010 {Ctrl+Shift+Alt+Win+Z} 70 0F 1D"}},
    {"ShiftAlone", {2008}, {}, {"1036 2010 {Shift} 70 02 00"}},
    {"KeyAlone", {}, {0x70}, {"1036 2010 {F1} 70 00 3A"}},
    {"Nothing", {}, {}, {}},
    {"ModifierKeysAreNotKeys", {}, {91, 92, 160, 161, 162, 163, 164, 165}, {}},
    {"EveryEventCounts", {}, {'A', 'B', 'A'}, {"1036 2010 {A} 70 00 04"}},
    {"CodesPastTheTableAreIgnored", {2006}, {'C', 256, 0x10000}, {"1036 2010 {Ctrl+C} 70 01 06"}},
    {"BoxClickedTwiceIsOff", {2006, 2006}, {'V'}, {"1036 2010 {V} 70 00 19"}},
    {"KeyWithoutUsageIsIgnored", {2009}, {'A', 0x7C}, {"1036 2010 {Win+A} 70 08 04"}},
    {"WinAndF13IsWinAlone", {2009}, {0x7C, 0x87}, {"1036 2010 {Win} 70 08 00"}},
};
// clang-format on

class ShortcutDlgTest : public KeyDialogsTest, public ::testing::WithParamInterface<ShortcutCase>
{};

} // namespace

TEST_P(ShortcutDlgTest, OkSendsTheCombination)
{
    const ShortcutCase& c = GetParam();
    CShortcutDlg dlg(&owner);
    EXPECT_EQ(RunModal(dlg,
                       [&] {
                           for (const int id : c.checks) {
                               ClickControl(dlg, id);
                           }
                           for (const UINT vk : c.keys) {
                               Key(dlg, vk);
                           }
                           ClickControl(dlg, IDC_SKIN_OK);
                       }),
              IDOK);
    EXPECT_EQ(Describe(owner.log), c.sent);
}

INSTANTIATE_TEST_SUITE_P(All, ShortcutDlgTest, ::testing::ValuesIn(kShortcutCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyDialogsTest, ShortcutRunsTheKeyboardHookWhileItIsOpen)
{
    std::vector<std::string> calls;
    CShortcutDlg::s_startHook = [&](HWND target) { calls.push_back(target != nullptr ? "start" : "start null"); };
    CShortcutDlg::s_stopHook = [&] { calls.push_back("stop"); };
    {
        CShortcutDlg dlg(&owner);
        RunModal(dlg, [&] {
            EXPECT_EQ(calls, std::vector<std::string>{"start"});
            // The hook posts its events; a release (bit 31) counts like a press.
            PostMessage(dlg.GetSafeHwnd(), WM_KEYHOOK_EVENT, 'Q', LPARAM(0x80000000u));
            EXPECT_TRUE(QTest::qWaitFor([&] { return dlg.GetResult().text == "Q"; }));
            ClickControl(dlg, IDC_SKIN_OK);
        });
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "stop"}));
    EXPECT_EQ(Describe(owner.log), std::vector<std::string>{"1036 2010 {Q} 70 00 14"});
    CShortcutDlg::s_startHook = nullptr;
    CShortcutDlg::s_stopHook = nullptr;
}

TEST_F(KeyDialogsTest, ShortcutShowsTheKeyNameAndCloseCancelEnterEscSendNothing)
{
    const auto keyName = [](CShortcutDlg& d) {
        return static_cast<CStaticText*>(d.GetControl(2012))->GetLabel().toStdString();
    };
    struct Way
    {
        const char* name;
        std::function<void(CShortcutDlg&)> end;
    };
    const Way ways[] = {
        {"close", [](CShortcutDlg& d) { ClickControl(d, IDC_SKIN_CLOSE); }},
        {"cancel", [](CShortcutDlg& d) { ClickControl(d, IDC_SKIN_CANCEL); }},
        {"enter", [](CShortcutDlg& d) { PressKey(d, Qt::Key_Return); }},
        {"escape", [](CShortcutDlg& d) { PressKey(d, Qt::Key_Escape); }},
    };
    for (const Way& way : ways) {
        CShortcutDlg dlg(&owner);
        RunModal(dlg, [&] {
            EXPECT_EQ(keyName(dlg), "");
            ClickControl(dlg, 2006);
            Key(dlg, 'K');
            EXPECT_EQ(keyName(dlg), "K") << way.name;
            EXPECT_FALSE(dlg.GetControl(2005)->IsDisplayed()); // the no-modifier box stays hidden
            way.end(dlg);
        });
        EXPECT_TRUE(owner.log.empty()) << way.name;
    }
    EXPECT_EQ(g_OpenDialogs[0], nullptr);
}

namespace {

struct FireKeyCase
{
    const char* name;
    QString first;
    QString second;
    std::vector<std::string> sent;
    std::vector<std::string> boxes;
};

// clang-format off
const FireKeyCase kFireKeyCases[] = {
    {"Lowest", "5", "0", {"1063 2010 {T26} 30 05 00"}, {}},
    {"Highest", "255", "255", {"1063 2010 {T26} 30 FF FF"}, {}},
    {"EmptySecondIsZero", "50", "", {"1063 2010 {T26} 30 32 00"}, {}},
    {"DigitsThenALetter", "5x", "3", {"1063 2010 {T26} 30 05 03"}, {}},
    {"FirstTooLarge", "300", "1", {"1063 2010 {T26} 30 FF 01"}, {"T174"}},
    {"SecondTooLarge", "9", "1000", {"1063 2010 {T26} 30 09 FF"}, {"T176"}},
    {"NegativeSecondIsZero", "9", "-5", {"1063 2010 {T26} 30 09 00"}, {}},
    {"HugeFirst", "99999999999", "0", {"1063 2010 {T26} 30 FF 00"}, {"T174"}},
};
// clang-format on

class FireKeyDlgTest : public KeyDialogsTest, public ::testing::WithParamInterface<FireKeyCase>
{
protected:
    void SetUp() override { g_LanguageText[26] = u"T26+"; }
};

} // namespace

TEST_P(FireKeyDlgTest, OkSendsBothValuesAsBytes)
{
    const FireKeyCase& c = GetParam();
    CFireKeyDlg dlg(&owner);
    MessageBoxAnswerer boxes;
    EXPECT_EQ(RunModal(dlg,
                       [&] {
                           // Set straight into the boxes: OK comes before the 100 ms check can run.
                           dlg.GetFirstEdit()->SetWindowText(c.first);
                           dlg.GetSecondEdit()->SetWindowText(c.second);
                           ClickControl(dlg, IDC_SKIN_OK);
                       }),
              IDOK);
    EXPECT_EQ(Describe(owner.log), c.sent);
    EXPECT_EQ(boxes.messages, c.boxes);
}

INSTANTIATE_TEST_SUITE_P(All, FireKeyDlgTest, ::testing::ValuesIn(kFireKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyDialogsTest, FireKeyRefusesAFirstValueBelowFiveAndIgnoresEnterAndEsc)
{
    g_LanguageText[26] = u"T26+";
    CFireKeyDlg dlg(&owner);
    MessageBoxAnswerer boxes;
    EXPECT_EQ(RunModal(dlg,
                       [&] {
                           EXPECT_EQ(dlg.GetFirstEdit()->GetWindowText(), "50");
                           EXPECT_EQ(dlg.GetSecondEdit()->GetWindowText(), "0");
                           for (const char* refused : {"4", "", "abc"}) {
                               dlg.GetFirstEdit()->SetWindowText(QString::fromLatin1(refused));
                               ClickControl(dlg, IDC_SKIN_OK);
                               EXPECT_TRUE(dlg.IsWindowVisible()) << refused;
                           }
                           PressKey(dlg, Qt::Key_Return);
                           PressKey(dlg, Qt::Key_Escape);
                           EXPECT_TRUE(dlg.IsWindowVisible());
                           ClickControl(dlg, IDC_SKIN_CLOSE);
                       }),
              IDCANCEL);
    EXPECT_TRUE(owner.log.empty());
    EXPECT_EQ(boxes.messages, (std::vector<std::string>{"T174", "T174", "T174"}));
}

TEST_F(KeyDialogsTest, FireKeyWarnsAboutATypedLetterButKeepsItAndTheCheckClampsWithinATick)
{
    CFireKeyDlg dlg(&owner);
    MessageBoxAnswerer boxes;
    RunModal(dlg, [&] {
        CEdit* first = dlg.GetFirstEdit();
        first->SetWindowText(QString());
        QTest::keyClicks(first->lineEdit(), QStringLiteral("5a"));
        EXPECT_EQ(first->GetWindowText(), "5a");
        first->SetWindowText(QStringLiteral("300"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return first->GetWindowText() == "255"; }));
        ClickControl(dlg, IDC_SKIN_CLOSE);
    });
    ASSERT_GE(boxes.messages.size(), 2u);
    EXPECT_EQ(boxes.messages[0], "T175");
    EXPECT_EQ(boxes.messages[1], "T174");
}

namespace {

class QuickLaunchDlgTest : public KeyDialogsTest
{
protected:
    QuickLaunchDlgTest()
    {
        CQuickLaunchDlg::s_chooseProgram = [this](CWnd*, const QString&) { return nextChoice; };
    }
    ~QuickLaunchDlgTest() override { CQuickLaunchDlg::s_chooseProgram = saved; }

    CQuickLaunchDlg::ProgramChooser saved = CQuickLaunchDlg::s_chooseProgram;
    QString nextChoice;
};

} // namespace

TEST_F(QuickLaunchDlgTest, ChoosingAProgramShowsItsPathAndOkReturnsItsName)
{
    CQuickLaunchDlg dlg(&owner);
    EXPECT_EQ(RunModal(dlg,
                       [&] {
                           nextChoice = QStringLiteral("/opt/games/launcher.exe");
                           ClickControl(dlg, 2012);
                           EXPECT_EQ(static_cast<CStaticText*>(dlg.GetControl(2013))->GetLabel(),
                                     "/opt/games/launcher.exe");
                           nextChoice.clear(); // a cancelled second browse changes nothing
                           ClickControl(dlg, 2012);
                           ClickControl(dlg, IDC_SKIN_OK);
                       }),
              IDOK);
    ASSERT_EQ(owner.log.size(), 1u);
    EXPECT_EQ(owner.log[0].msg, WM_QUICK_LAUNCH_SELECTED);
    EXPECT_EQ(owner.log[0].result.text, "launcher.exe");
    EXPECT_EQ(owner.log[0].result.type, 0x60);
    EXPECT_EQ(owner.log[0].result.param1, 0x05);
    EXPECT_EQ(owner.log[0].result.param2, 0x00);
    EXPECT_EQ(dlg.GetPath(), "/opt/games/launcher.exe");
    EXPECT_EQ(reinterpret_cast<const QString*>(owner.log[0].wParam), &dlg.GetPathRef()); // the full path
}

TEST_F(QuickLaunchDlgTest, NothingIsSentWithoutAProgramOrByCloseCancelEnterEsc)
{
    struct Way
    {
        const char* name;
        std::function<void(CQuickLaunchDlg&)> end;
        INT_PTR expected;
    };
    const Way ways[] = {
        {"okWithoutProgram", [](CQuickLaunchDlg& d) { ClickControl(d, IDC_SKIN_OK); }, IDOK},
        {"close", [](CQuickLaunchDlg& d) { ClickControl(d, IDC_SKIN_CLOSE); }, IDCANCEL},
        {"cancel", [](CQuickLaunchDlg& d) { ClickControl(d, IDC_SKIN_CANCEL); }, IDCANCEL},
        {"enter", [](CQuickLaunchDlg& d) { PressKey(d, Qt::Key_Return); }, IDOK},
        {"escape", [](CQuickLaunchDlg& d) { PressKey(d, Qt::Key_Escape); }, IDCANCEL},
    };
    for (const Way& way : ways) {
        CQuickLaunchDlg dlg(&owner);
        nextChoice = QString::fromLatin1(std::string_view(way.name) == "okWithoutProgram" ? "" : "/bin/x.exe");
        EXPECT_EQ(RunModal(dlg,
                           [&] {
                               ClickControl(dlg, 2012);
                               way.end(dlg);
                           }),
                  way.expected)
            << way.name;
        EXPECT_TRUE(owner.log.empty()) << way.name;
    }
}

TEST_F(QuickLaunchDlgTest, ALongPathKeepsTheProgramsName)
{
    const QString path =
        QStringLiteral("/home/someone/.local/share/games/steamapps/common/MyGame/bin/x64/mygame-launcher");
    CQuickLaunchDlg dlg(&owner);
    QImage empty, shown;
    RunModal(dlg, [&] {
        empty = dlg.RenderFrame().copy();
        nextChoice = path;
        ClickControl(dlg, 2012);
        shown = dlg.RenderFrame().copy();
        ClickControl(dlg, IDC_SKIN_CANCEL);
    });
    // The path label as the path would be drawn with its folders cut in the middle, or its end cut.
    const CRect label = DesignRect(0, 0, 20, 70, 370, 94);
    const auto drawn = [&](UINT ellipsis) {
        QImage canvas = empty.copy();
        CDC dc(&canvas);
        CFont font;
        font.CreateFont(Sc(18), DialogUiFace());
        dc.SelectObject(&font);
        dc.SetTextColor(kTextWhite);
        dc.SetBkMode(TRANSPARENT);
        dc.DrawText(path, label, DT_LEFT | DT_SINGLELINE | DT_VCENTER | ellipsis);
        dc.SelectObject(static_cast<CBitmap*>(nullptr));
        return canvas.copy(label.ToQRect());
    };
    const QImage text = shown.copy(label.ToQRect());
    EXPECT_EQ(text, drawn(DT_PATH_ELLIPSIS)) << "the name stays, the folders give way";
    EXPECT_NE(text, drawn(DT_WORD_ELLIPSIS));
}
