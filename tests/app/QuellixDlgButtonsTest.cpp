// Button assignment on the started window: the function list, its sub-lists, the dialog
// chains and the left-click rule.
#include "HandlerFixture.h"

#include "settings/MacroLibrary.h"
#include "settings/MacroLibraryFile.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>

namespace {

// Builds what a list or dialog sends back. type, p1 and p2 are the three bytes Code reads from the
// profile later: 0x10, 0x02 with p2 left out ends up as 10 02 00.
KeyFunctionResult Function(const char* text, uint8_t type, uint8_t p1, uint8_t p2 = 0)
{
    KeyFunctionResult r;
    r.text = QString::fromLatin1(text);
    r.type = type;
    r.param1 = p1;
    r.param2 = p2;
    return r;
}

// Adds short forms for the messages and lookups used here. Combo ids run beside the key indexes:
// 2013 belongs to keys[0], 2014 to keys[1], 2019 to keys[6].
class ButtonHandlerTest : public HandlerTest
{
protected:
    // Passes the address, not a copy, so the result has to outlive the handling of the message;
    // the tests keep it in a local variable while Send runs.
    LPARAM Ptr(const KeyFunctionResult& r) { return reinterpret_cast<LPARAM>(&r); }
    CComboButton* Combo(int id) { return m_dlg->Control<CComboButton>(id); }
    std::array<uint8_t, 3> Code(int key) { return Current().keys[size_t(key)].KeyFunctionCode; }
};

TEST_F(ButtonHandlerTest, TheLastLeftClickIsTakenBackWithAWarning)
{
    CQuellixDlg& dlg = Open();
    // The rule applies because this is the last left click; the loop relies on it, since each path
    // tries to replace it with a right click.
    ASSERT_EQ(Code(0), (std::array<uint8_t, 3>{0x10, 0x01, 0x00})) << "the default first button clicks left";
    const KeyFunctionResult right = Function("Right", 0x10, 0x02);

    // Every path that assigns a function keeps the rule: the list, a sub-list, the dialogs.
    const std::vector<std::pair<const char*, std::function<void()>>> paths = {
        {"list", [&] { Send(WM_ACTION_SELECTED, 2013, Ptr(right)); }},
        {"DPI sub-list", [&] { Send(WM_DPI_SUBMENU_SELECTED, 2013, Ptr(right)); }},
        {"key combination",
         [&] {
             // The selected message carries IDC_SKIN_OK and no combo id, so the request has to
             // come first; it is what names 2013. The fire key path works the same way.
             Send(WM_REQUEST_SHORTCUT, 2013, 0);
             Send(WM_SHORTCUT_SELECTED, IDC_SKIN_OK, Ptr(right));
         }},
        {"fire key",
         [&] {
             Send(WM_REQUEST_FIRE_KEY, 2013, 0);
             Send(WM_FIRE_KEY_SELECTED, IDC_SKIN_OK, Ptr(right));
         }},
    };
    for (const auto& [name, assign] : paths) {
        Settle();
        // Without this a timer started by the path before would satisfy the period check below.
        dlg.KillMainTimer(TIMER_LEFT_CLICK_WARNING);
        assign();
        EXPECT_EQ(Code(0), (std::array<uint8_t, 3>{0x10, 0x01, 0x00})) << name;
        EXPECT_EQ(Current().keys[0].name, u"#20") << name;
        EXPECT_EQ(Combo(2013)->GetValueText(), QStringLiteral("#20")) << name;
        EXPECT_EQ(dlg.TimerPeriod(TIMER_LEFT_CLICK_WARNING), 100u) << name;
        EXPECT_TRUE(Dirty().empty()) << name;
        EXPECT_FALSE(ApplyPending()) << name;
    }
    QCoreApplication::sendPostedEvents();
}

TEST_F(ButtonHandlerTest, WithASecondLeftClickTheAssignmentIsApplied)
{
    CQuellixDlg& dlg = Open();
    const KeyFunctionResult left = Function("Left", 0x10, 0x01);
    // Gives the second button a left click as well, so the first may lose its own.
    Send(WM_ACTION_SELECTED, 2014, Ptr(left));
    // Clears the first assignment's pending work, so that Dirty and ApplyPending below speak for
    // the second one.
    Settle();
    const KeyFunctionResult right = Function("Right", 0x10, 0x02);
    Send(WM_ACTION_SELECTED, 2013, Ptr(right));
    EXPECT_EQ(Code(0), (std::array<uint8_t, 3>{0x10, 0x02, 0x00}));
    EXPECT_EQ(Combo(2013)->GetValueText(), QStringLiteral("Right"));
    EXPECT_EQ(Dirty(), std::set<DirtyGroup>{DirtyGroup::Buttons});
    EXPECT_TRUE(ApplyPending());
    EXPECT_EQ(dlg.TimerPeriod(TIMER_LEFT_CLICK_WARNING), 0u);
}

// Walks one list through its life: main list open, DPI sub-list opened, swapped for the multimedia
// one, closed, opened again and closed for good. The order matters, as each step starts from the
// popups the previous one left.
TEST_F(ButtonHandlerTest, FunctionListAndSubLists)
{
    CQuellixDlg& dlg = Open();
    Send(WM_KEY_COMBO_NOTIFY, 2015, SCE_CLICKED);
    CWnd* list = PopupSlots::Main(dlg);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(Combo(2015)->m_highlightHeld);

    // Not moved: the list opens 20 units above the combo's bottom, 161 to the right of its left.
    const CRect r = Combo(2015)->GetRect();
    CPoint expected(r.left + 161, r.bottom - 20);
    dlg.ClientToScreen(&expected);
    auto* popup = static_cast<CWndPopup*>(list);
    EXPECT_EQ(popup->GetLeft(), expected.x);
    EXPECT_EQ(popup->GetTop(), expected.y);

    Send(WM_OPEN_DPI_SUBMENU, 2015, 6);
    CWnd* dpi = PopupSlots::Dpi(dlg);
    ASSERT_NE(dpi, nullptr);
    Send(WM_OPEN_DPI_SUBMENU, 2015, 6);
    EXPECT_EQ(PopupSlots::Dpi(dlg), dpi) << "an open sub-list is not opened again";
    // 102 below the combo's bottom, while the main list starts 20 above it, so the sub-list is 122
    // below the main list's top.
    CPoint sub(r.right + 161, r.bottom + 102);
    dlg.ClientToScreen(&sub);
    EXPECT_EQ(static_cast<CWndPopup*>(dpi)->GetTop(), sub.y);

    // Closing notices name a kind. This one is ignored because a sub-list is open, the next
    // because the open DPI list is not of the kind it names.
    Send(WM_ACTION_POPUP_CLOSED, 2015, PK_ACTION);
    EXPECT_EQ(PopupSlots::Main(dlg), list) << "the sub-list took the activation; the main list stays";
    Send(WM_DPI_SUBMENU_CLOSED, 2015, PK_MULTIMEDIA);
    EXPECT_EQ(PopupSlots::Dpi(dlg), dpi) << "another kind";

    Send(WM_OPEN_MULTIMEDIA_SUBMENU, 2015, 11);
    EXPECT_EQ(PopupSlots::Dpi(dlg), nullptr) << "one sub-list at a time";
    ASSERT_NE(PopupSlots::Multimedia(dlg), nullptr);
    Send(WM_POPUPS_TO_FRONT, 2015, 3);
    EXPECT_EQ(PopupSlots::Multimedia(dlg), nullptr);
    EXPECT_EQ(PopupSlots::Main(dlg), list);

    // Opened again so that a sub-list closes with its own kind, the step that takes the main list
    // and the combo's highlight with it.
    Send(WM_OPEN_DPI_SUBMENU, 2015, 6);
    ASSERT_NE(PopupSlots::Dpi(dlg), nullptr);
    Send(WM_DPI_SUBMENU_CLOSED, 2015, PK_DPI);
    EXPECT_EQ(PopupSlots::Dpi(dlg), nullptr);
    EXPECT_EQ(PopupSlots::Main(dlg), nullptr) << "no sub-list left: the main list closes too";
    EXPECT_FALSE(Combo(2015)->m_highlightHeld);
    QCoreApplication::sendPostedEvents();
}

TEST_F(ButtonHandlerTest, ListsOfTheLastButtonStayOnTheScreenWithTheWindowAtItsBottom)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    CQuellixDlg& dlg = Start({ConnectionKind::Wired}, area.size());
    // The window low on the screen: button 9's combo ends 10 pixels above the screen's bottom.
    const CRect r = Combo(2021)->GetRect();
    // QRect's bottom is its last row, so bottom() + 1 is the screen's edge. On an area of rows 0
    // to 1079 with r.bottom at 400, the window's top goes to 670 and the combo ends at 1070.
    dlg.SetWindowPos(nullptr, area.left(), area.bottom() + 1 - 10 - r.bottom, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    QCoreApplication::processEvents();
    const CRect screen = CRect::FromQRect(area);
    // A rectangle lies wholly on the screen when its common part with the screen is the rectangle
    // itself; with no overlap IntersectRect returns false.
    auto onScreen = [&](const CRect& rect) {
        CRect common;
        return common.IntersectRect(rect, screen) && common == rect;
    };

    Send(WM_KEY_COMBO_NOTIFY, 2021, SCE_CLICKED);
    auto* list = static_cast<CWndPopup*>(PopupSlots::Main(dlg));
    ASSERT_NE(list, nullptr);
    CRect listRect;
    list->GetWindowRect(&listRect);
    // The full height shows that the list was moved and not cut to fit.
    EXPECT_EQ(listRect.Height(), 376) << "all seventeen rows";
    EXPECT_TRUE(onScreen(listRect)) << ::testing::PrintToString(listRect);
    EXPECT_EQ(listRect.bottom, screen.bottom) << "moved up by what ran off, no more";

    // A sub-list keeps its place beside its row, and stays on the screen too.
    Send(WM_OPEN_DPI_SUBMENU, 2021, 6);
    auto* dpi = static_cast<CWndPopup*>(PopupSlots::Dpi(dlg));
    ASSERT_NE(dpi, nullptr);
    CRect dpiRect;
    dpi->GetWindowRect(&dpiRect);
    EXPECT_TRUE(onScreen(dpiRect)) << ::testing::PrintToString(dpiRect);
    EXPECT_EQ(dpiRect.top - listRect.top, 118);
    QCoreApplication::sendPostedEvents();
}

TEST_F(ButtonHandlerTest, ListsOpenBesideTheirButtonOnAScreenBelowTheOneTheProgramStartedOn)
{
    // Two screens stacked: the program started on a low one above, the window is on this one now.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The start screen is 300 high and ends where this one begins. Lists held to the start screen
    // would be pushed above this screen, away from their button.
    CQuellixDlg& dlg = Start({ConnectionKind::Wired}, {1920, 300}, area.topLeft() - QPoint(0, 300));
    dlg.SetWindowPos(nullptr, area.left(), area.top(), 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    QCoreApplication::processEvents();
    const CRect r = Combo(2013)->GetRect();
    auto topOf = [](CWnd* list) {
        CRect rect;
        list->GetWindowRect(&rect);
        return rect.top;
    };

    Send(WM_KEY_COMBO_NOTIFY, 2013, SCE_CLICKED);
    ASSERT_NE(PopupSlots::Main(dlg), nullptr);
    // The window's top was put at area.top(), so adding the combo's place in the window gives the
    // screen position.
    EXPECT_EQ(topOf(PopupSlots::Main(dlg)), area.top() + r.bottom - 20) << "this screen has room below the button";
    Send(WM_OPEN_DPI_SUBMENU, 2013, 6);
    ASSERT_NE(PopupSlots::Dpi(dlg), nullptr);
    EXPECT_EQ(topOf(PopupSlots::Dpi(dlg)), area.top() + r.bottom + 102);
    QCoreApplication::sendPostedEvents();
}

TEST_F(ButtonHandlerTest, TheExitWhileAListAndItsSubListAreOpenEndsTheWindowAndBothLists)
{
    CQuellixDlg& dlg = Open();
    Send(WM_KEY_COMBO_NOTIFY, 2021, SCE_CLICKED);
    Send(WM_OPEN_DPI_SUBMENU, 2021, 6);
    CWnd* list = PopupSlots::Main(dlg);
    CWnd* dpi = PopupSlots::Dpi(dlg);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(dpi, nullptr);
    // The exit has to arrive while the sub-list holds the activation, with two popups to end
    // beside the window.
    ASSERT_EQ(CWnd::GetActiveWindow(), dpi);
    // The handles are copied because the list pointers must not be used once the windows are gone.
    const HWND lists[] = {list->GetSafeHwnd(), dpi->GetSafeHwnd()};
    // The pointer rests on the list, and a move there is on its way: a box has just gone.
    QTest::mouseMove(list->widget()->windowHandle(), QPoint(20, 10));
    QEvent unblocked(QEvent::WindowUnblocked);
    QCoreApplication::sendEvent(list->widget(), &unblocked);

    Send(WM_COMMAND, ID_TRAY_EXIT, 0);
    ASSERT_TRUE(WaitFor([&] { return dlg.GetSafeHwnd() == nullptr; }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(IsWindow(lists[0]));
    EXPECT_FALSE(IsWindow(lists[1]));
    // One exit command asks the program to quit once, even with two lists closing on the way.
    EXPECT_EQ(quits, 1);
}

TEST_F(ButtonHandlerTest, AListClosedByTheDesktopIsNotReadWhenItsSubListCloses)
{
    CQuellixDlg& dlg = Open();
    Send(WM_KEY_COMBO_NOTIFY, 2021, SCE_CLICKED);
    Send(WM_OPEN_DPI_SUBMENU, 2021, 6);
    ASSERT_NE(PopupSlots::Dpi(dlg), nullptr);
    PopupSlots::Main(dlg)->widget()->close(); // the list's window goes, its slot still set
    // Deferred deletions run now, before the sub-list reports its closing; a handler reading the
    // main list after that could use an object already deleted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    dlg.SetForegroundWindow(); // the sub-list loses the activation and says so
    EXPECT_EQ(PopupSlots::Dpi(dlg), nullptr);
    EXPECT_EQ(PopupSlots::Main(dlg), nullptr);
    EXPECT_FALSE(Combo(2021)->m_highlightHeld);
    QCoreApplication::sendPostedEvents();
}

TEST_F(ButtonHandlerTest, DialogRequestsCloseTheListBeforeTheDialogOpens)
{
    CQuellixDlg& dlg = Open();
    std::vector<UINT> opened;
    // Starts as true so that it turns false through the hook alone, after the list has gone.
    bool listOpenAtDialog = true;
    dlg.m_dialogs.keyDialog = [&](UINT open) {
        opened.push_back(open);
        listOpenAtDialog = PopupSlots::Main(dlg) != nullptr;
    };
    const std::pair<UINT, UINT> requests[] = {{WM_REQUEST_SHORTCUT, WM_OPEN_SHORTCUT_DLG},
                                              {WM_REQUEST_FIRE_KEY, WM_OPEN_FIRE_KEY_DLG},
                                              {WM_REQUEST_MACRO, WM_OPEN_MACRO_SELECT_DLG},
                                              {WM_REQUEST_QUICK_LAUNCH, WM_OPEN_QUICK_LAUNCH_DLG}};
    for (const auto& [request, open] : requests) {
        opened.clear();
        Send(WM_KEY_COMBO_NOTIFY, 2017, SCE_CLICKED);
        Send(request, 2017, 0);
        EXPECT_TRUE(opened.empty()) << "posted, not run inside the list's message";
        EXPECT_FALSE(Combo(2017)->m_highlightHeld);
        EXPECT_TRUE(WaitFor([&] { return !opened.empty(); }));
        EXPECT_EQ(opened, std::vector<UINT>{open});
        EXPECT_FALSE(listOpenAtDialog);
    }
    // The shortcut and fire key dialogs share one remembered combo; macro and quick launch have
    // their own.
    EXPECT_EQ(dlg.m_nKeyDialogComboId, 2017);
    EXPECT_EQ(dlg.m_nMacroComboId, 2017);
    EXPECT_EQ(dlg.m_nLaunchComboId, 2017);
}

TEST_F(ButtonHandlerTest, MacroAndQuickLaunchResults)
{
    Open();
    Send(WM_REQUEST_MACRO, 2018, 0);
    // An empty location stands for a macro that is not there; accepting it disables the button and
    // is applied like any change.
    g_SelectedMacroLocation = {};
    Send(WM_MACRO_SELECTED, IDC_SKIN_OK, 0);
    EXPECT_EQ(Current().keys[5].name, u"#34") << "no macro at the location: disabled";
    EXPECT_EQ(Code(5), (std::array<uint8_t, 3>{0x00, 0x00, 0x00}));
    EXPECT_TRUE(ApplyPending());

    const std::filesystem::path program = m_data.Path() / "tool";
    {
        QFile f(QString::fromStdString(program.string()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
    }
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    // Exists but has no execute permission, unlike the tool above.
    const std::filesystem::path plain = m_data.Path() / "notes.txt";
    QFile(QString::fromStdString(plain.string())).open(QIODevice::WriteOnly);

    Send(WM_REQUEST_QUICK_LAUNCH, 2019, 0);
    const KeyFunctionResult launch = Function("tool", 0x60, 0x05);
    const auto before = Current().keys[6];
    // No choice, a name without a path, a file that cannot be executed and a path that does not
    // exist. Each has to leave the button's code alone; the empty one does so without a message
    // box.
    for (const QString& bad : {QString(), QStringLiteral("tool"), QString::fromStdString(plain.string()),
                               QStringLiteral("/no/such/program")}) {
        Settle();
        boxes.clear();
        Send(WM_QUICK_LAUNCH_SELECTED, reinterpret_cast<WPARAM>(&bad), Ptr(launch));
        EXPECT_EQ(Current().keys[6].KeyFunctionCode, before.KeyFunctionCode) << bad.toStdString();
        EXPECT_FALSE(ApplyPending()) << bad.toStdString();
        const std::vector<std::pair<int, int>> told = {{150, 159}};
        EXPECT_EQ(boxes, bad.isEmpty() ? decltype(told){} : told)
            << bad.toStdString() << ": a choice that is no program is told";
    }
    const QString good = QString::fromStdString(program.string());
    Send(WM_QUICK_LAUNCH_SELECTED, reinterpret_cast<WPARAM>(&good), Ptr(launch));
    EXPECT_EQ(Code(6), (std::array<uint8_t, 3>{0x60, 0x05, 0x00}));
    EXPECT_EQ(Current().keys[6].url, good.toStdU16String());
    EXPECT_EQ(Current().keys[6].name, u"tool");
    EXPECT_TRUE(ApplyPending());
}

TEST_F(ButtonHandlerTest, MacroManagerButton)
{
    CQuellixDlg& dlg = Open();
    int runs = 0;
    dlg.m_dialogs.macroManager = [&] { ++runs; };
    // The button reports hovering through the same message, so the notice code decides whether the
    // manager runs.
    Send(IDC_MACRO_MANAGER, 0, SCE_HOVER);
    EXPECT_EQ(runs, 0);
    Send(IDC_MACRO_MANAGER, 0, SCE_CLICKED);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(dlg.Apply()->m_bMacroLibraryEdited) << "no macro button: nothing applied, the flag waits";
    EXPECT_FALSE(dlg.Apply()->m_bDirtyButtons);
}

TEST_F(ButtonHandlerTest, ARenamedMacroIsRenamedOnEveryButtonWhenTheManagerCloses)
{
    CQuellixDlg& dlg = Open();
    g_MacroLibrary.DeleteAll();
    const MacroItemLocation at = g_MacroLibrary.AddMacroAtRoot(u"old");
    const MacroItemLocation other = g_MacroLibrary.AddMacroAtRoot(u"other");
    ASSERT_TRUE(WriteMacroLibraryFile(MacroLibraryFilePath(), MacroItemLocation::None()));
    Send(WM_REQUEST_MACRO, 2014, 0);
    g_SelectedMacroLocation = at;
    Send(WM_MACRO_SELECTED, IDC_SKIN_OK, 0);
    ASSERT_EQ(Current().keys[1].name, u"#190old");
    // Another of the five profiles, wrapping from 4 to 0.
    const int otherProfile = (g_ConfigTable.CurrentProfileIndex() + 1) % 5;
    KeyMapEntry& elsewhere = g_Profiles[size_t(otherProfile)].keys[2];
    // keys[2] of that profile points to the same macro and has to follow the rename. keys[3]
    // starts as a copy but gets the other macro's index and name, to catch a rename that spreads
    // to all macro buttons.
    elsewhere = Current().keys[1];
    g_Profiles[size_t(otherProfile)].keys[3] = Current().keys[1];
    g_Profiles[size_t(otherProfile)].keys[3].MacroKeyIndex = g_MacroLibrary.ItemAt(other)->macro->keyIndex;
    g_Profiles[size_t(otherProfile)].keys[3].SetName(u"#190other");

    // The manager renames "old" and saves the library, as its exit does.
    dlg.m_dialogs.macroManager = [&] {
        g_MacroLibrary.ItemAt(at)->name = u"new";
        ASSERT_TRUE(WriteMacroLibraryFile(MacroLibraryFilePath(), MacroItemLocation::None()));
    };
    Send(IDC_MACRO_MANAGER, 0, SCE_CLICKED);
    EXPECT_EQ(Current().keys[1].name, u"#190new");
    EXPECT_EQ(Combo(2014)->GetValueText(), QStringLiteral("#190new")) << "the button shows it at once";
    EXPECT_EQ(g_Profiles[size_t(otherProfile)].keys[2].name, u"#190new") << "in every profile";
    EXPECT_EQ(g_Profiles[size_t(otherProfile)].keys[3].name, u"#190other");
    // Read back from the file, since a profile that is not current could be changed in memory and
    // not saved.
    EXPECT_EQ(SavedProfile(otherProfile).keys[2].name, u"#190new") << "and in its file";
}

} // namespace
