/*
 * Drives the action list of a combo with real mouse events and checks the messages its opener
 * receives. A table gives the expected caption, hover message and click result of each row, and
 * one test walks it from top to bottom. The others cover the edges: a release on another row,
 * repeated clicks, the margin, missing images and lost activation. The opener's log is shared by
 * all steps of a test, so it is cleared before a step whose messages are compared.
 */
#include "dialogs/ComboPopup.h"

#include "PopupHarness.h"
#include "dialogs/DialogMessages.h"

#include <gtest/gtest.h>

namespace {

constexpr WPARAM kCombo = 2061; // the opener's combo id

// What one row has to show and send. The rows with a sub-list have an empty click list: entering
// them sends their message and a click adds nothing.
struct RowCase
{
    int id;
    const char* caption;
    BOOL hasSubList;
    std::string hover;              // what entering the row sends
    std::vector<std::string> click; // what a click on it sends (after the hover)
};

// Builds the text Describe gives for a hover message: message number, combo id, row id.
// Hover(1033, 8) is "1033 2061 8".
std::string Hover(UINT msg, int id)
{
    return std::to_string(msg) + " " + std::to_string(kCombo) + " " + std::to_string(id);
}

// clang-format off
const std::vector<RowCase> kRows = {
    {1, "T20", FALSE, Hover(1033, 1), {"1027 0 0", "1027 2061 {T20} 10 01 00"}},
    {2, "T21", FALSE, Hover(1033, 2), {"1027 0 0", "1027 2061 {T21} 10 02 00"}},
    {3, "T22", FALSE, Hover(1033, 3), {"1027 0 0", "1027 2061 {T22} 10 04 00"}},
    {4, "T23", FALSE, Hover(1033, 4), {"1027 0 0", "1027 2061 {T23} 10 10 00"}},
    {5, "T24", FALSE, Hover(1033, 5), {"1027 2061 {T24} 10 08 00"}},
    {6, "T25", TRUE,  Hover(1040, 6), {}},
    {7, "T26", FALSE, Hover(1033, 7), {"1062 2061 0"}},
    {8, "T27", FALSE, Hover(1033, 8), {"1027 2061 {T27} 30 32 03"}},
    {9, "T28", FALSE, Hover(1033, 9), {"1065 2061 0"}},
    {10, "T29", FALSE, Hover(1033, 10), {"1035 2061 0"}},
    {11, "T30", TRUE,  Hover(1043, 11), {}},
    {12, "T31", TRUE,  Hover(1160, 12), {}},
    {13, "T32", TRUE,  Hover(1157, 13), {}},
    {14, "T33", FALSE, Hover(1033, 14), {"1027 2061 {T33} 60 04 00"}},
    {15, "T36", TRUE,  Hover(1154, 15), {}},
    {16, "T39", FALSE, Hover(1033, 16), {"1037 2061 0"}},
    {17, "T34", FALSE, Hover(1033, 17), {"1027 2061 {T34} 00 00 00"}},
};
// clang-format on

class ComboPopupTest : public ::testing::Test
{
protected:
    LanguageFixture language;
    PopupOpener opener{{WM_ACTION_SELECTED}};

    // Opens the list with the standard images. A path passed in replaces all four images at once,
    // so a path that does not exist leaves the list with none.
    CComboPopup* Open(const QString& missing = QString())
    {
        const PopupImagePaths p = PopupImagePaths::Standard();
        if (!missing.isEmpty()) {
            return opener.Open(new CComboPopup(missing, missing, missing, missing), WM_ACTION_SELECTED, kCombo);
        }
        return opener.Open(new CComboPopup(p.normal, p.hot, p.subNormal, p.subHot), WM_ACTION_SELECTED, kCombo);
    }
};

} // namespace

TEST_F(ComboPopupTest, EachRowHasItsCaptionHoverMessageAndClickResult)
{
    CComboPopup* popup = Open();
    // Has to stop the test on a mismatch, since the loop indexes the items by the table's size.
    ASSERT_EQ(popup->Items().size(), kRows.size());
    for (size_t i = 0; i < kRows.size(); ++i) {
        const RowCase& row = kRows[i];
        const PopupItem& item = popup->Items()[i];
        SCOPED_TRACE(row.id);
        EXPECT_EQ(item.id, row.id);
        EXPECT_EQ(item.text.toStdString(), row.caption);
        EXPECT_EQ(item.hasSubList, row.hasSubList);

        // Walking down the list: entering the row sends its hover message once; moving inside it
        // sends nothing more.
        opener.log.clear();
        opener.MoveTo(Centre(item.rect));
        opener.MoveTo({item.rect.left + 5, item.rect.top + 3});
        EXPECT_EQ(Describe(opener.log), std::vector<std::string>{row.hover});
        // The hot item is an index from 0 while row ids start at 1, so row 8 is hot item 7.
        EXPECT_EQ(popup->GetHotItem(), int(i));

        opener.log.clear();
        // The pointer already rests on this row, so the cleared log receives only what the click
        // sends and no second hover message.
        opener.Click(Centre(item.rect));
        EXPECT_EQ(Describe(opener.log), row.click);
    }
}

TEST_F(ComboPopupTest, AReleaseOnAnotherRowChoosesNothingAndClearsTheHotRow)
{
    CComboPopup* popup = Open();
    const CRect row8 = popup->Items()[7].rect;
    const CRect row9 = popup->Items()[8].rect;
    opener.MoveTo(Centre(row8));
    opener.log.clear();
    QTest::mousePress(opener.PopupWindow(), Qt::LeftButton, {}, QPoint(Centre(row8).x, Centre(row8).y));
    opener.MoveTo(Centre(row9)); // a held button freezes the hot row
    EXPECT_EQ(popup->GetHotItem(), 7);
    // The press was on row 8 and the release is on row 9, so neither row counts as clicked.
    QTest::mouseRelease(opener.PopupWindow(), Qt::LeftButton, {}, QPoint(Centre(row9).x, Centre(row9).y));
    // The text after << is evaluated only when the check fails, and then the log has an entry 0 to
    // print.
    EXPECT_TRUE(opener.log.empty()) << Describe(opener.log)[0];
    EXPECT_EQ(popup->GetHotItem(), -1);
    // Repainted with no hot row: row 8 shows the normal image again.
    const QImage normal = popup->Frame();
    // Hovering row 8 again has to change its pixel at x 5. Had the release left the row painted
    // hot, both frames would be equal here.
    opener.MoveTo(Centre(row8));
    EXPECT_NE(popup->Frame().pixelColor(5, Centre(row8).y), normal.pixelColor(5, Centre(row8).y));
}

TEST_F(ComboPopupTest, ClickingARowTwiceSendsTheResultTwiceAndTheListStaysOpen)
{
    CComboPopup* popup = Open();
    const CPoint row8 = Centre(popup->Items()[7].rect);
    opener.MoveTo(row8);
    opener.log.clear();
    opener.Click(row8);
    // The list stays open after a choice and keeps no memory of it, so the second click sends the
    // same result again.
    opener.Click(row8);
    EXPECT_EQ(Describe(opener.log), (std::vector<std::string>{"1027 2061 {T27} 30 32 03", "1027 2061 {T27} 30 32 03"}));
    EXPECT_TRUE(popup->IsWindowVisible());
}

TEST_F(ComboPopupTest, TheMarginSendsNothingAndClearsTheHotRow)
{
    CComboPopup* popup = Open();
    opener.MoveTo(Centre(popup->Items()[2].rect));
    opener.log.clear();
    // The pointer leaves row 3 for the border, which belongs to no row: the hot item drops to -1
    // without a message.
    opener.MoveTo({80, 0}); // the one-pixel border above row 1
    EXPECT_TRUE(opener.log.empty());
    EXPECT_EQ(popup->GetHotItem(), -1);
    EXPECT_TRUE(opener.ClickAt({80, 0}).empty());
}

TEST_F(ComboPopupTest, MissingImagesLeaveTheRowsUndrawnButEveryChoiceWorks)
{
    CComboPopup* popup = Open(QStringLiteral("/nonexistent/menu.png"));
    // The rows keep their rectangles without images, so the click below still finds row 8.
    const CRect row8 = popup->Items()[7].rect;
    // Only the caption is drawn: the row's left end stays black.
    EXPECT_EQ(FromQColor(popup->Frame().pixelColor(3, Centre(row8).y)), RGB(0, 0, 0));
    EXPECT_EQ(opener.ClickAt(Centre(row8)), std::vector<std::string>{"1027 2061 {T27} 30 32 03"});
}

TEST_F(ComboPopupTest, LosingTheActivationTellsTheOpenerWithKindZero)
{
    Open();
    // Nothing is clicked or closed here; activating the opener takes the activation from the list,
    // and that alone sends the message.
    ActivateWindow(&opener);
    EXPECT_EQ(Describe(opener.log), std::vector<std::string>{"1029 2061 0"});
}
