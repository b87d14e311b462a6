/*
 * Tests what the dialog base gives to its dialogs: the standard buttons, the edit box, the
 * keyboard filter, repainting and the routing of right clicks. Controls are built in the create
 * callback, which runs when the dialog is opened. Modal tests queue their input on a zero timer
 * before DoModal, because that call does not return until the dialog ends. The others use Open,
 * click and then destroy the window. Tests that click tab headers put back the global current
 * profile.
 */
#include "SkinTestDialog.h"
#include "platform/Scale.h"
#include "settings/ConfigTable.h"
#include "skin/ImageButton.h"
#include "skin/TabControl.h"

#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A secondary dialog with the three standard buttons and an edit box, run modal.
struct InputDialog : SkinTestDialog
{
    // Has to be set before DoModal: the create callback reads the button image path through it.
    ButtonSkins* skins = nullptr;
    // Pairs of notification code and control id, taken from the high and low words of WM_COMMAND's
    // wParam.
    std::vector<std::pair<UINT, WPARAM>> commands;
    // Message numbers in the order the filter saw them, including those it swallowed.
    std::vector<UINT> filtered;
    bool swallowEscape = false;

    // Prepares the callbacks but creates no control yet. The buttons are 40 wide, start at x = 10,
    // 60 and 110 and span y from 150 to 180, so clicks at x = 20, 70 and 120 with y = 160 hit one
    // each.
    InputDialog()
    {
        MapSkeletonButtons();
        create = [this](SkinTestDialog& d) {
            for (auto [id, left] :
                 {std::pair{IDC_SKIN_CLOSE, 10}, std::pair{IDC_SKIN_OK, 60}, std::pair{IDC_SKIN_CANCEL, 110}}) {
                auto* b = new CImageButton(d.GetSafeHwnd(), id, CRect(left, 150, left + 40, 180), QString(), 0, TRUE,
                                           TRUE, FALSE);
                b->LoadNormalImage(skins->Path("nr.png"));
                d.Add(b);
            }
            CreateSkinEdit(20, 40, 200, 62, QStringLiteral("Profile 1"));
        };
        OnMessage(WM_COMMAND, [this](WPARAM w, LPARAM) {
            commands.push_back({UINT(HIWORD(w)), WPARAM(LOWORD(w))});
            return LRESULT(0);
        });
    }
    BOOL OnInitDialog() override { return OnInitSecondaryDialog(); }
    // Records first and decides afterwards, so a swallowed key still shows up in the list.
    // Returning true stops the message from going further.
    BOOL PreTranslateMessage(MSG* msg) override
    {
        filtered.push_back(msg->message);
        return swallowEscape && msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE;
    }
};

// Moves to the neighbouring pixel first, so that the move to p is a real change of position and
// the control sees the pointer arrive before the click.
void ClickAt(CDlgBase& dlg, QPoint p)
{
    QWindow* w = dlg.widget()->windowHandle();
    QTest::mouseMove(w, p + QPoint(1, 0));
    QTest::mouseMove(w, p);
    QTest::mouseClick(w, Qt::LeftButton, {}, p);
}

} // namespace

TEST(SkeletonTest, StandardButtonsEndTheDialog)
{
    ButtonSkins skins;
    // Close and Cancel both end the dialog with IDCANCEL. A fresh dialog is made per button since
    // each click ends its modal loop.
    for (auto [x, expected] : {std::pair{20, int(IDCANCEL)}, std::pair{70, int(IDOK)}, std::pair{120, int(IDCANCEL)}}) {
        InputDialog dlg;
        dlg.skins = &skins;
        QTimer::singleShot(0, [&] { ClickAt(dlg, QPoint(x, 160)); });
        EXPECT_EQ(dlg.DoModal(), expected) << x;
    }
    // Once the dialogs have ended, none may be left in the first slot of open dialogs.
    EXPECT_EQ(g_OpenDialogs[0], nullptr);
}

// Escape must go no further than the filter, 5 must reach the edit box, and Return must end the
// dialog with IDOK. An Escape that slipped through would disturb both the result and the message
// list.
TEST(SkeletonTest, EditBoxHasItsTextColoursAndKeysPassTheFilterFirst)
{
    ButtonSkins skins;
    InputDialog dlg;
    dlg.skins = &skins;
    dlg.swallowEscape = true;
    QString text;
    QColor paper;
    bool focused = false;
    QTimer::singleShot(0, [&] {
        QLineEdit* edit = dlg.GetSkinEdit()->lineEdit();
        // Copied while the dialog is open and before any key is sent, so the text is still the
        // initial one.
        text = edit->text();
        paper = edit->palette().color(QPalette::Base);
        focused = dlg.widget()->focusWidget() == edit; // the focus once the window is active
        EXPECT_EQ(edit->cursorPosition(), text.size());
        EXPECT_EQ(dlg.GetSkinEdit()->GetDlgCtrlID(), UINT(IDC_SKIN_EDIT));
        QTest::keyClick(edit, Qt::Key_Escape); // swallowed by the dialog's filter
        QTest::keyClick(edit, Qt::Key_5);
        QTest::keyClick(edit, Qt::Key_Return); // no Enter rule of its own: OK
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(text, QStringLiteral("Profile 1"));
    EXPECT_EQ(paper, QColor(255, 255, 255));
    EXPECT_TRUE(focused);
    // Escape gives a key-down with no character because it was swallowed. The 5 gives a key-down
    // and a character, and Return gives the key-down that ends the dialog.
    EXPECT_EQ(dlg.filtered, (std::vector<UINT>{WM_KEYDOWN, WM_KEYDOWN, WM_CHAR, WM_KEYDOWN}));
    ASSERT_FALSE(dlg.commands.empty());
    EXPECT_EQ(dlg.commands.back(), (std::pair<UINT, WPARAM>{EN_CHANGE, IDC_SKIN_EDIT})) << "typing reports a change";
}

TEST(SkeletonTest, TabHeaderReleaseRepaintsTheWholeWindow)
{
    ButtonSkins skins;
    SkinTestDialog dlg;
    // Clicking the tab header changes this global, so the value is kept and restored for other
    // tests.
    int32_t saved = g_CurrentProfile;
    dlg.create = [&](SkinTestDialog& d) {
        d.Add(new CTabControl(d.GetSafeHwnd(), 2050, CRect(10, 10, 60, 30), QString(), 0, TRUE, TRUE, FALSE));
        d.Add(new CImageButton(d.GetSafeHwnd(), 2100, CRect(100, 10, 150, 30), QString(), 0, TRUE, TRUE, FALSE));
    };
    dlg.Open();
    // Taken after opening, so that repaints caused by the opening itself do not count.
    int whole = dlg.wholeInvalidates;
    dlg.Click(20, 20);
    EXPECT_EQ(dlg.wholeInvalidates, whole + 1) << "a tab header repaints everything";
    EXPECT_EQ(g_CurrentProfile, 1);
    dlg.Click(120, 20);
    EXPECT_EQ(dlg.wholeInvalidates, whole + 1) << "a plain button only itself";
    g_CurrentProfile = saved;
    dlg.DestroyWindow();
}

// Two tab headers differ in the group passed to Add: 0 and 4. Both are right-clicked, the one in
// group 4 first, and the single expected notice is from id 2049 in group 0.
TEST(SkeletonTest, RightClickReachesOnlyFrameGroupControls)
{
    ButtonSkins skins;
    SkinTestDialog dlg;
    int32_t saved = g_CurrentProfile;
    dlg.create = [&](SkinTestDialog& d) {
        d.Add(new CTabControl(d.GetSafeHwnd(), 2049, CRect(10, 10, 60, 30), QString(), 0, TRUE, TRUE, FALSE), 0);
        d.Add(new CTabControl(d.GetSafeHwnd(), 2052, CRect(10, 100, 60, 130), QString(), 0, TRUE, TRUE, FALSE), 4);
    };
    dlg.Open();
    for (QPoint p : {QPoint(20, 110), QPoint(20, 20)}) {
        // The pointer is moved onto the control first, so the right click meets a control that is
        // already under it.
        dlg.Move(p.x(), p.y());
        QTest::mouseClick(dlg.Window(), Qt::RightButton, {}, p);
    }
    EXPECT_EQ(dlg.notices, (std::vector<Notice>{{2049, 2049, SCE_RCLICK}}));
    g_CurrentProfile = saved;
    dlg.DestroyWindow();
}
