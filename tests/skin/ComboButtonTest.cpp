/*
 * Checks the notices, highlight and value text of the combo button without opening a popup. Mouse
 * calls go straight to the control, and a recorder acts as the owner and keeps the messages in
 * order. The combo uses two message numbers: a press comes under its id, while hover, leave and
 * click come under its notify message with the id in wParam. The text tests draw over a dark image
 * and find the glyphs by their green value.
 */
#include "skin/ComboButton.h"

#include "NoticeRecorder.h"
#include "SyntheticImages.h"
#include "tests/settings/TempFolder.h"

#include "platform/Scale.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace {

constexpr int kId = 3110;
// Its green part is 0, so the ink checks below can take a green value above 60 as text.
constexpr COLORREF kNormal = RGB(90, 0, 0);
constexpr COLORREF kHover = RGB(0, 90, 0);

struct ComboFixture : ::testing::Test
{
    NoticeRecorder owner;
    // Declared after owner, whose window it needs when it is constructed.
    CComboButton combo{owner.Hwnd(), WM_POLLING_COMBO_NOTIFY, kId, {0, 0, 100, 20}, "", DT_CENTER, TRUE, TRUE, FALSE,
                       "1000Hz"};

    void MoveInside(int times)
    {
        for (int i = 0; i < times; ++i) {
            // The remainder keeps x between 10 and 59, inside the 100 pixel width, while it still
            // changes from call to call.
            combo.OnMouseMove(0, 10 + i % 50, 10);
        }
    }
    int Count(LPARAM event) const
    {
        int n = 0;
        for (const auto& notice : owner.notices) {
            n += notice.lParam == event ? 1 : 0;
        }
        return n;
    }
};

} // namespace

TEST_F(ComboFixture, SendsFiveHoversThenOneLeaveUnderItsNotifyMessage)
{
    // Twenty moves yield only five hover notices, so the combo stops reporting while the pointer
    // stays.
    MoveInside(20);
    EXPECT_EQ(Count(SCE_HOVER), 5);
    combo.OnMouseMove(0, 150, 10);
    // Still outside, so this second move must not send another leave.
    combo.OnMouseMove(0, 160, 10);
    EXPECT_EQ(Count(SCE_LEAVE), 1);
    for (const auto& notice : owner.notices) {
        EXPECT_EQ(notice.msg, WM_POLLING_COMBO_NOTIFY);
        EXPECT_EQ(notice.wParam, WPARAM(kId));
    }
    // Coming back counts afresh.
    MoveInside(7);
    // The notices were not cleared: five from the first visit and five more from these seven
    // moves.
    EXPECT_EQ(Count(SCE_HOVER), 10);
}

TEST_F(ComboFixture, HeldHighlightKeepsTheHoverLookAndSendsNoLeave)
{
    TempFolder folder;
    ASSERT_TRUE(combo.LoadNormalImage(WriteSkinPng(folder.Path(), "n.png", 100, 20, {ToQColor(kNormal)})));
    ASSERT_TRUE(combo.LoadHoverImage(WriteSkinPng(folder.Path(), "h.png", 100, 20, {ToQColor(kHover)})));
    MoveInside(2);
    combo.m_highlightHeld = TRUE; // its popup opened
    combo.OnMouseMove(0, 150, 10);
    EXPECT_EQ(Count(SCE_LEAVE), 0);
    // The state is already normal; the held flag alone gives the hover look drawn below.
    EXPECT_EQ(combo.m_state, STATE_NORMAL);
    CMemDC dc(100, 20);
    combo.Draw(&dc, {0, 0, 100, 20});
    EXPECT_EQ(PixelAt(dc, 2, 2), kHover);

    combo.m_highlightHeld = FALSE; // its popup closed
    CMemDC dc2(100, 20);
    combo.Draw(&dc2, {0, 0, 100, 20});
    EXPECT_EQ(PixelAt(dc2, 2, 2), kNormal);
    // The leave was put off, not lost: the first outside move after the hold ends sends it.
    combo.OnMouseMove(0, 150, 10);
    EXPECT_EQ(Count(SCE_LEAVE), 1);
}

TEST_F(ComboFixture, PressGoesUnderTheIdAndTheClickUnderTheNotifyMessage)
{
    combo.OnMouseMove(0, 10, 10);
    // Removes the hover notice of the move, so just the press and the click remain.
    owner.notices.clear();
    combo.OnLButtonDown(MK_LBUTTON, 10, 10);
    combo.OnLButtonUp(0, 10, 10);
    ASSERT_EQ(owner.notices.size(), 2u);
    EXPECT_EQ(owner.notices[0], (NoticeRecorder::Notice{UINT(kId), 0, SCE_PRESSED}));
    EXPECT_EQ(owner.notices[1], (NoticeRecorder::Notice{WM_POLLING_COMBO_NOTIFY, WPARAM(kId), SCE_CLICKED}));
}

TEST_F(ComboFixture, ReleaseOutsideSendsNothing)
{
    combo.OnLButtonDown(MK_LBUTTON, 10, 10);
    owner.notices.clear();
    // x 300 lies beyond the 100 pixel width, so the press ends without a click.
    combo.OnLButtonUp(0, 300, 10);
    EXPECT_TRUE(owner.notices.empty());
    EXPECT_EQ(combo.m_state, STATE_NORMAL);
}

TEST_F(ComboFixture, SetValueTextRepaintsTheCombo)
{
    // Only the difference is checked, so earlier repaints do not matter.
    const int before = owner.InvalidateCount();
    combo.SetValueText("500Hz");
    EXPECT_EQ(combo.GetValueText(), "500Hz");
    EXPECT_EQ(owner.InvalidateCount(), before + 1);
}

namespace {

struct ComboTextCase
{
    const char* name;
    float scale;
    const char* text;
    UINT format;
};

class ComboTextTest : public ::testing::TestWithParam<ComboTextCase>
{};

// The value is drawn in the part left of the drop-down arrow, clear of it and of the border,
// whatever its length: the nine button combos, 162 x 21 units with their 162 x 21 images.
TEST_P(ComboTextTest, StaysLeftOfTheArrowAndInsideTheBorder)
{
    const ComboTextCase& c = GetParam();
    const float saved = g_DpiScale;
    // Set before the Sc calls below, so the rectangle, the font and the limits all belong to the
    // same scale.
    g_DpiScale = c.scale;
    TempFolder folder;
    NoticeRecorder owner;
    const CRect rect(Sc(82), Sc(111), Sc(244), Sc(132));
    CComboButton combo(owner.Hwnd(), WM_KEY_COMBO_NOTIFY, 2014, rect, "", c.format, TRUE, TRUE, FALSE,
                       QString::fromUtf8(c.text));
    combo.SetFont(Sc(16), QStringLiteral("Tahoma"));
    ASSERT_TRUE(combo.LoadNormalImage(WriteSkinPng(folder.Path(), "n.png", 162, 21, {ToQColor(kNormal)})));
    CMemDC dc(Sc(300), Sc(150));
    combo.Draw(&dc, rect);
    // Ink: the grey text over the dark image.
    int first = INT_MAX, last = INT_MIN;
    for (int x = rect.left; x < rect.right; ++x) {
        for (int y = rect.top; y < rect.bottom; ++y) {
            if (GetGValue(PixelAt(dc, x, y)) > 60) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    // first keeps its start value when no pixel counts as ink; without this check an empty picture
    // would pass the two limits.
    ASSERT_NE(first, INT_MAX) << "the text is drawn";
    EXPECT_GE(first, rect.left + Sc(4)) << "clear of the left border";
    // At scale 1 the right edge is 244, so the ink must end before 244 - 21 - 4 = 219.
    EXPECT_LT(last, rect.right - Sc(21) - Sc(4)) << "clear of the arrow's part";
    g_DpiScale = saved;
}

// The name field becomes part of the test name, so names must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    All, ComboTextTest,
    ::testing::Values(ComboTextCase{"shortCentred", 1.0f, "Left Click", DT_CENTER},
                      ComboTextCase{"macroName", 1.0f, "Macro: Test macro one with a long name", DT_CENTER},
                      ComboTextCase{"keyCombination", 1.5f, "Ctrl+Shift+Alt+Win+Z", DT_CENTER},
                      ComboTextCase{"programName", 2.0f, "averyveryverylongprogramname", DT_CENTER},
                      ComboTextCase{"leftAligned", 2.0f, "Macro: Test macro one with a long name", DT_LEFT}),
    [](const auto& info) { return std::string(info.param.name); });

/// The rows from the first to the last that hold text ink (grey on the dark image).
int InkHeight(CMemDC& dc, const CRect& rect)
{
    // Both bounds are inclusive, so ink in rows 5 to 14 gives 14 - 5 + 1 = 10. With no ink top
    // never changes and the result is 0.
    int top = INT_MAX, bottom = INT_MIN;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            if (GetGValue(PixelAt(dc, x, y)) > 60) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return top == INT_MAX ? 0 : bottom - top + 1;
}

TEST(ComboText, ALittleTooWideIsDrawnSmallerAndWhole)
{
    // A key combination a fifth too wide keeps its key: it is drawn smaller, not cut.
    NoticeRecorder owner;
    TempFolder folder;
    const CRect rect(0, 0, 162, 21);
    CComboButton combo(owner.Hwnd(), WM_KEY_COMBO_NOTIFY, 2014, rect, "", DT_CENTER, TRUE, TRUE, FALSE, "");
    combo.SetFont(16, QStringLiteral("Tahoma"));
    ASSERT_TRUE(combo.LoadNormalImage(WriteSkinPng(folder.Path(), "n.png", 162, 21, {ToQColor(kNormal)})));
    const CRect field = combo.GetTextRect();
    // The same size and face as the combo's font, so the widths measured here are those of the
    // text before it is made smaller.
    CFont full;
    full.CreateFont(16, QStringLiteral("Tahoma"));
    const QFontMetrics metrics(full.Font());
    QString text = QStringLiteral("Ctrl+Shift+Alt+Win+");
    // Stops when one more Z would reach six fifths of the field: for a field of 100 the text ends
    // just under 120, before the bar is added.
    while (metrics.horizontalAdvance(text + u'Z') < field.Width() * 6 / 5) {
        text += u'Z';
    }
    text += QStringLiteral("|"); // a tall last glyph: cut, it would leave no ink that tall
    combo.SetValueText(text);
    CMemDC drawn(162, 21, kNormal);
    combo.Draw(&drawn, rect);
    // 400 pixels leave room for the whole text at full size; the height of 21 matches the combo,
    // so the ink heights can be compared.
    CMemDC fullSize(400, 21, kNormal);
    fullSize.SelectObject(&full);
    fullSize.SetTextColor(kTextGrey);
    fullSize.DrawText(text, CRect(0, 0, 400, 21), DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    // Without this check a combo that drew nothing would count as smaller and pass.
    EXPECT_GT(InkHeight(drawn, rect), 0);
    EXPECT_LT(InkHeight(drawn, rect), InkHeight(fullSize, CRect(0, 0, 400, 21))) << "drawn smaller";
}

} // namespace
