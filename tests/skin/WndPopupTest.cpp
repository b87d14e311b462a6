/*
 * Tests CWndPopup through a small three-row popup and two kinds of opener, a plain window and a
 * skin dialog with a combo. The popup sends a result message when a row is chosen and, for some
 * kinds, a closed message when it loses activation; it leaves the closing to its opener. Openers
 * write what they receive into a log, so the tests can check the order of events. Closing is
 * posted, not immediate, so a test waits until the count of destroyed popups reaches the expected
 * total.
 */
#include "skin/WndPopup.h"

#include "SkinTestDialog.h"
#include "skin/ComboButton.h"

#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr COLORREF kRow = RGB(40, 40, 40);
constexpr COLORREF kHot = RGB(200, 150, 0);
constexpr UINT kResult = WM_POLLING_POPUP_RESULT;
constexpr WPARAM kOpenerId = 3110;

// A list of three 22-pixel rows, 100 pixels wide.
class RowPopup : public CWndPopup
{
public:
    // The kind is a plain int so that tests can also pass numbers such as 4, 5 and 16. The counter
    // belongs to the opener and must outlive the popup, whose destructor writes to it.
    RowPopup(int* deletions, int kind) : m_deletions(deletions) { m_kind = PopupKind(kind); }
    ~RowPopup() override { ++*m_deletions; }

    // Rows are 22 pixels high: y 21 is row 0, y 22 is row 1 and y 65 is row 2. Points outside the
    // 100 by 66 area give -1.
    static int RowAt(int x, int y) { return x >= 0 && x < 100 && y >= 0 && y < 66 ? y / 22 : -1; }

    int m_hot = -1;
    KeyFunctionResult m_result;

protected:
    // Sets the real size of the popup. The rectangle given to Create supplies the corner, while
    // its width and height are replaced by 100 and 66.
    void InitItems() override { MoveWindow({m_left, m_top, m_left + 100, m_top + 66}); }
    void DrawItems(CDC* dc, CRect rc) override
    {
        for (int i = 0; i < 3; ++i) {
            // Each row is inset by one pixel on its four sides, so row 0 paints y 1..20. The
            // unpainted pixels leave the black border that the tests look for.
            dc->FillSolidRect({rc.left + 1, i * 22 + 1, rc.right - 1, (i + 1) * 22 - 1}, i == m_hot ? kHot : kRow);
        }
    }
    // Returns TRUE only when the hot row changed, which includes leaving the rows, so moves within
    // a row report nothing new.
    BOOL OnMouseMoveItems(int x, int y) override
    {
        const int row = RowAt(x, y);
        if (row == m_hot) {
            return FALSE;
        }
        m_hot = row;
        return TRUE;
    }
    // The hover does not move while the button is held, so m_hot is still the row that was
    // pressed. A release on that row sends the result and keeps the popup as it is; a release
    // elsewhere clears the hover and returns TRUE.
    BOOL OnLButtonUpItems(int x, int y) override
    {
        const int row = RowAt(x, y);
        if (m_hot >= 0 && row == m_hot) {
            // Kept in a member because the message carries its address, which the receiver reads
            // while it handles the message.
            m_result = {QString("Row %1").arg(row + 1), uint8_t(row + 1), 0x10, 0x20};
            SendToParent(m_resultMessage, m_resultWParam, reinterpret_cast<LPARAM>(&m_result));
            return FALSE;
        }
        m_hot = -1;
        return TRUE;
    }

private:
    int* m_deletions;
};

// A dialog that opens the popup into its slot and closes it on the
// closed-message, as openers do.
class Opener : public CWnd
{
public:
    Opener()
    {
        OnMessage(kResult, [this](WPARAM wParam, LPARAM lParam) -> LRESULT {
            const auto* result = reinterpret_cast<const KeyFunctionResult*>(lParam);
            log.push_back("result " + std::to_string(wParam) + " " + result->text.toStdString() + " " +
                          std::to_string(result->type));
            return 0;
        });
        OnMessage(WM_LBUTTONDOWN, [this](WPARAM, LPARAM) -> LRESULT {
            log.push_back("down");
            return 0;
        });
        // Listens for the closed message of every kind from 0 to 16. PopupClosedMessage gives 0
        // for a kind without one, and such a kind gets no handler.
        for (int kind = 0; kind <= 16; ++kind) {
            if (const UINT closed = PopupClosedMessage(kind)) {
                OnMessage(closed, [this, closed](WPARAM wParam, LPARAM lParam) -> LRESULT {
                    // wParam is the opener id given to Create and lParam is the kind, so a polling
                    // popup logs "3110 8" after the message number.
                    log.push_back("closed " + std::to_string(closed) + " " + std::to_string(wParam) + " " +
                                  std::to_string(lParam));
                    ClosePopup();
                    return 0;
                });
            }
        }
        CreateEx(WindowKind::Dialog, nullptr, {100, 100, 500, 400});
        ShowWindow(SW_SHOW);
    }
    ~Opener() override { DestroyWindow(); } // while the log still exists
    // Creates the popup at screen position (150, 150). The slot owns nothing by itself: whoever
    // opens a popup must also end it through ClosePopup, or its deletion is never counted.
    void Open(int kind, CWnd* parent)
    {
        slot = new RowPopup(&deletions, kind);
        slot->Create(parent, {150, 150, 260, 160}, kResult, kOpenerId);
    }
    // WM_CLOSE is posted, because this can run inside a message the popup is still sending, and
    // destroying it there would pull it from under its own call. The slot is cleared at once, so a
    // second call does nothing.
    void ClosePopup()
    {
        if (slot != nullptr && IsWindow(slot->GetSafeHwnd())) {
            PostMessage(slot->GetSafeHwnd(), WM_CLOSE, 0, 0);
        }
        slot = nullptr;
    }
    // Takes the total since the opener was made, not the number of new deletions. The wait runs
    // the event loop, which is what lets the posted WM_CLOSE arrive, and gives false on a timeout.
    bool WaitForDeletions(int n)
    {
        return QTest::qWaitFor([&] { return deletions == n; });
    }

    RowPopup* slot = nullptr;
    int deletions = 0;
    std::vector<std::string> log;
};

// Qt drops a move to where the pointer already is (as a test before may have left it): step
// next to the point first.
void MoveTo(QWindow* window, QPoint p)
{
    QTest::mouseMove(window, p + QPoint(1, 1));
    QTest::mouseMove(window, p);
}

COLORREF FramePixel(const CWnd& wnd, int x, int y)
{
    return FromQColor(wnd.Frame().pixelColor(x, y));
}

} // namespace

TEST(WndPopupTest, OpensAtTheGivenPlaceWithTheSizeOfItsRows)
{
    Opener opener;
    opener.Open(PK_POLLING, &opener);
    RowPopup* popup = opener.slot;
    CRect rect;
    popup->GetWindowRect(&rect);
    // The asked rectangle was 110 by 10; its corner is kept and the size comes from InitItems: 150
    // + 100 and 150 + 66.
    EXPECT_EQ(rect, (CRect{150, 150, 250, 216}));
    EXPECT_TRUE(popup->IsWindowVisible());
    EXPECT_EQ(CWnd::GetActiveWindow(), popup);
    // Black border, rows inside.
    EXPECT_EQ(FramePixel(*popup, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(FramePixel(*popup, 99, 65), RGB(0, 0, 0));
    EXPECT_EQ(FramePixel(*popup, 50, 10), kRow);
    opener.ClosePopup();
    EXPECT_TRUE(opener.WaitForDeletions(1));
}

TEST(WndPopupTest, StaysWhollyOnTheScreenOfItsOpener)
{
    Opener opener;
    const CRect area = opener.GetMonitorWorkArea();
    ASSERT_FALSE(area.IsRectEmpty());
    // Places are worked out from the work area, so the cases do not depend on one screen size. For
    // example, 30 pixels above the bottom leaves too little room for 66 rows, so the popup moves
    // up to bottom - 66.
    struct Case
    {
        const char* name;
        CPoint asked;    // the popup is 100 x 66
        CPoint expected; // where it shows
    };
    const Case cases[] = {
        {"fits", {150, 150}, {150, 150}},
        {"belowTheBottom", {150, area.bottom - 30}, {150, area.bottom - 66}},
        {"pastTheRight", {area.right - 40, 150}, {area.right - 100, 150}},
        {"bottomRightCorner", {area.right - 1, area.bottom - 1}, {area.right - 100, area.bottom - 66}},
        {"aboveTheTop", {150, area.top - 20}, {150, area.top}},
        {"leftOfTheLeft", {area.left - 30, 150}, {area.left, 150}},
    };
    for (const Case& c : cases) {
        auto* popup = new RowPopup(&opener.deletions, PK_POLLING);
        opener.slot = popup;
        popup->Create(&opener, {c.asked.x, c.asked.y, c.asked.x + 10, c.asked.y + 10}, kResult, kOpenerId);
        CRect rect;
        popup->GetWindowRect(&rect);
        EXPECT_EQ(rect, (CRect{c.expected.x, c.expected.y, c.expected.x + 100, c.expected.y + 66})) << c.name;
        // The shift changes the window alone; GetLeft and GetTop still give the corner that was
        // asked for.
        EXPECT_EQ(CPoint(popup->GetLeft(), popup->GetTop()), c.asked) << c.name << ": the place asked for is kept";
        opener.ClosePopup();
        // The loop variable is a reference, so its distance from the array's start is the case
        // index, and index + 1 popups must be gone by now.
        ASSERT_TRUE(opener.WaitForDeletions(int(&c - cases) + 1));
    }
}

TEST(WndPopupTest, FollowsThePointerAndReportsEachClickOnARow)
{
    Opener opener;
    opener.Open(PK_POLLING, &opener);
    RowPopup* popup = opener.slot;
    QWindow* window = popup->widget()->windowHandle();
    ASSERT_NE(window, nullptr);

    // y 30 lies in row 1 (22..43) and y 50 in row 2 (44..65).
    MoveTo(window, QPoint(50, 30));
    EXPECT_EQ(popup->m_hot, 1);
    EXPECT_EQ(FramePixel(*popup, 50, 30), kHot);
    EXPECT_EQ(FramePixel(*popup, 50, 10), kRow);
    MoveTo(window, QPoint(50, 50));
    EXPECT_EQ(FramePixel(*popup, 50, 30), kRow);
    EXPECT_EQ(FramePixel(*popup, 50, 50), kHot);

    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(50, 50));
    // The row text and type count from 1, so row 2 reports "Row 3" and 3. Two clicks give two
    // results because this opener's handler does not close the popup.
    EXPECT_EQ(opener.log, (std::vector<std::string>{"result 3110 Row 3 3", "result 3110 Row 3 3"}));
    EXPECT_EQ(opener.slot, popup); // still open: only its opener closes it

    // A release away from the row it was pressed on chooses nothing and clears
    // the hover.
    MoveTo(window, QPoint(50, 10));
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(50, 10));
    // The held button keeps row 0 hot, so the release on row 1 does not match it.
    MoveTo(window, QPoint(50, 30));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(50, 30));
    EXPECT_EQ(opener.log.size(), 2u);
    EXPECT_EQ(popup->m_hot, -1);
    EXPECT_EQ(FramePixel(*popup, 50, 10), kRow);
    opener.ClosePopup();
    EXPECT_TRUE(opener.WaitForDeletions(1));
}

TEST(WndPopupTest, ClickOnTheOpenerTellsItBeforeTheClickAndTheOpenerClosesThePopup)
{
    Opener opener;
    opener.Open(PK_POLLING, &opener);
    // Taken before the click, because the closed message clears the slot.
    const HWND popupHandle = opener.slot->GetSafeHwnd();
    QWindow* openerWindow = opener.widget()->windowHandle();
    ASSERT_NE(openerWindow, nullptr);
    QTest::mouseClick(openerWindow, Qt::LeftButton, {}, QPoint(20, 20));
    ASSERT_GE(opener.log.size(), 2u) << opener.log[0];
    // The click first takes activation from the popup, and that notice must arrive before the
    // button message, so an opener has closed the old list by the time it handles the click.
    EXPECT_EQ(opener.log[0], "closed 1136 3110 8");
    EXPECT_EQ(opener.log[1], "down");
    EXPECT_TRUE(opener.WaitForDeletions(1));
    EXPECT_FALSE(IsWindow(popupHandle));
}

TEST(WndPopupTest, EachKindSendsItsClosedMessageAndSomeSendNone)
{
    struct Case
    {
        int kind;
        const char* expected; // null: nothing
    };
    Opener opener;
    int opened = 0;
    // Covers kinds with a closed message of their own and three numbers without one. The expected
    // lParam is the kind's value: 0, 9 and 15.
    for (const Case c :
         {Case{PK_ACTION, "closed 1029 3110 0"}, Case{PK_LIGHTING, "closed 1146 3110 9"},
          Case{PK_MACRO_TREE, "closed 1170 3110 15"}, Case{4, nullptr}, Case{5, nullptr}, Case{16, nullptr}}) {
        opener.log.clear();
        opener.Open(c.kind, &opener);
        ++opened;
        RowPopup* popup = opener.slot;
        // Takes activation away without a click, so nothing but the closed message can reach the
        // log.
        ActivateWindow(&opener);
        if (c.expected != nullptr) {
            EXPECT_EQ(opener.log, (std::vector<std::string>{c.expected})) << c.kind;
        } else {
            EXPECT_TRUE(opener.log.empty()) << c.kind;
            EXPECT_EQ(opener.slot, popup);
            // No message told the opener to close this popup, so the test does it; otherwise the
            // deletion count would fall behind for the following cases.
            opener.ClosePopup();
        }
        EXPECT_TRUE(opener.WaitForDeletions(opened)) << c.kind;
    }
}

TEST(WndPopupTest, WithoutAParentNothingIsSent)
{
    Opener opener;
    // The opener still holds the popup in its slot, but the popup does not know it. A direct send,
    // a click on a row and a lost activation must then all leave the log empty.
    opener.Open(PK_POLLING, nullptr);
    RowPopup* popup = opener.slot;
    EXPECT_FALSE(popup->SendToParent(kResult, kOpenerId, 0));
    QWindow* window = popup->widget()->windowHandle();
    MoveTo(window, QPoint(50, 10));
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(50, 10));
    ActivateWindow(&opener);
    EXPECT_TRUE(opener.log.empty());
    opener.ClosePopup();
    EXPECT_TRUE(opener.WaitForDeletions(1));
}

TEST(WndPopupTest, LostCaptureForgetsThePress)
{
    Opener opener;
    opener.Open(PK_POLLING, &opener);
    RowPopup* popup = opener.slot;
    QWindow* window = popup->widget()->windowHandle();
    MoveTo(window, QPoint(50, 10));
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(50, 10));
    MoveTo(window, QPoint(50, 30));
    EXPECT_EQ(popup->m_hot, 0); // a held button freezes the hover
    // A modal window took the mouse: the release of this press never comes.
    SendMessage(popup->GetSafeHwnd(), WM_CANCELMODE, 0, 0);
    MoveTo(window, QPoint(50, 50));
    EXPECT_EQ(popup->m_hot, 2);
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(50, 30)); // let go of Qt's button state
    opener.ClosePopup();
    EXPECT_TRUE(opener.WaitForDeletions(1));
}

namespace {

// A skin dialog whose combo opens the popup into the dialog's slot; a choice or a lost activation
// closes it through the slot's closer.
class ComboDialog : public SkinTestDialog
{
public:
    ComboDialog()
    {
        // Runs when the dialog makes its controls, so combo is null until Open has been called.
        create = [this](SkinTestDialog& d) {
            combo = new CComboButton(d.GetSafeHwnd(), WM_POLLING_COMBO_NOTIFY, int(kOpenerId), {20, 20, 120, 40}, "",
                                     DT_CENTER, TRUE, TRUE, FALSE, "1000Hz");
            d.Add(combo);
        };
        OnMessage(WM_POLLING_COMBO_NOTIFY, [this](WPARAM, LPARAM event) -> LRESULT {
            // The list opens on the finished click, after the release; the combo's other notices
            // are ignored.
            if (event == SCE_CLICKED) {
                OpenList();
            }
            return 0;
        });
        OnMessage(kResult, [this](WPARAM, LPARAM lParam) -> LRESULT {
            log.push_back("result " + reinterpret_cast<const KeyFunctionResult*>(lParam)->text.toStdString());
            // A choice closes the list here, unlike in Opener, where the popup stays for further
            // clicks.
            CloseList();
            return 0;
        });
        OnMessage(WM_POLLING_POPUP_CLOSED, [this](WPARAM, LPARAM kind) -> LRESULT {
            log.push_back("closed " + std::to_string(kind));
            CloseList();
            return 0;
        });
    }
    ~ComboDialog() override { DestroyWindow(); }

    void OpenList()
    {
        // The lower left corner of the combo at (20, 20, 120, 40), turned into screen coordinates
        // because Create places the popup on the screen.
        CPoint corner{20, 40};
        ClientToScreen(&corner);
        combo->m_highlightHeld = TRUE;
        popup = new RowPopup(&deletions, PK_POLLING);
        // ClosePopupMain and ListOpen work on this slot, so it must hold the popup for the list to
        // be closed later.
        m_pPopupMain = popup;
        popup->Create(this, {corner.x, corner.y, corner.x + 100, corner.y + 10}, kResult, kOpenerId);
    }
    // Undoes OpenList: closes the popup through the dialog's slot and lets go of the combo's
    // highlight. The popup member keeps its old value, so use it only while ListOpen() is true.
    void CloseList()
    {
        ClosePopupMain();
        combo->m_highlightHeld = FALSE;
    }
    bool ListOpen() const { return m_pPopupMain != nullptr; }

    CComboButton* combo = nullptr;
    RowPopup* popup = nullptr;
    int deletions = 0;
    std::vector<std::string> log;

protected:
    void OnLButtonDown(UINT flags, CPoint point) override
    {
        log.push_back("down");
        // The base call passes the press on to the controls; without it the combo could not be
        // clicked.
        SkinTestDialog::OnLButtonDown(flags, point);
    }
};

} // namespace

TEST(WndPopupTest, ADialogsComboOpensTheListAndClosesItOnAChoiceOrALostActivation)
{
    ComboDialog dialog;
    dialog.Open();
    dialog.Click(60, 30);
    ASSERT_TRUE(dialog.ListOpen());
    CRect rect;
    dialog.popup->GetWindowRect(&rect);
    CPoint corner{20, 40};
    dialog.ClientToScreen(&corner);
    EXPECT_EQ(rect, (CRect{corner.x, corner.y, corner.x + 100, corner.y + 66}));
    EXPECT_EQ(CWnd::GetActiveWindow(), dialog.popup);

    QWindow* window = dialog.popup->widget()->windowHandle();
    MoveTo(window, QPoint(50, 30));
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(50, 30));
    ASSERT_GE(dialog.log.size(), 2u);
    // This entry comes from the click on the combo that opened the list; the click on the row went
    // to the popup's own window.
    EXPECT_EQ(dialog.log[0], "down");
    EXPECT_EQ(dialog.log[1], "result Row 2");
    // The slot is empty at once, while the popup itself goes away later, hence the wait below.
    EXPECT_FALSE(dialog.ListOpen());
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.deletions == 1; }));
    EXPECT_FALSE(dialog.combo->m_highlightHeld);

    // Open it again, then click the dialog beside it.
    dialog.log.clear();
    dialog.Click(60, 30);
    ASSERT_TRUE(dialog.ListOpen());
    // (250, 150) is beside both the combo and the list, which covers 20..119 by 40..105 in the
    // dialog, so the click can only take activation away.
    dialog.Move(250, 150);
    dialog.Press(250, 150);
    dialog.Release(250, 150);
    // Entry 0 is again the press that opened the list, so the two entries of interest start at 1.
    ASSERT_GE(dialog.log.size(), 3u);
    EXPECT_EQ(dialog.log[1], "closed 8"); // told before the dialog sees the click
    EXPECT_EQ(dialog.log[2], "down");
    EXPECT_FALSE(dialog.ListOpen());
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.deletions == 2; }));
}
