#include "PopupHarness.h"
#include "dialogs/ComboLightingPopup.h"
#include "dialogs/ComboPollingRatePopup.h"
#include "dialogs/ComboProfilePopup.h"
#include "dialogs/ProfileRKeyPopup.h"
#include "platform/Images.h"

#include <gtest/gtest.h>

namespace {

struct PanelListCase
{
    const char* name;
    std::function<CPopupList*()> make;
    UINT resultMessage;
    WPARAM wParam;
    std::vector<std::string> clicks; // in row order
};

template <class Popup> std::function<CPopupList*()> WithImages()
{
    return [] {
        const PopupImagePaths p = PopupImagePaths::Standard();
        return new Popup(p.normal, p.hot, p.subNormal, p.subHot);
    };
}

// clang-format off
const PanelListCase kCases[] = {
    {"ProfileMenu", WithImages<CProfileRKeyPopup>(), WM_PROFILE_MENU_SELECTED, 2051,
     {"1164 2051 {T90} 00 00 00", "1164 2051 {T91} 01 00 00", "1164 2051 {T92} 02 00 00",
      "1164 2051 {T93} 03 00 00"}},
    {"PollingRate", [] { return new CComboPollingRatePopup(); }, WM_POLLING_POPUP_RESULT, 3110,
     {"1135 3110 {125Hz} 00 00 00", "1135 3110 {250Hz} 01 00 00", "1135 3110 {500Hz} 02 00 00",
      "1135 3110 {1000Hz} 03 00 00"}},
    {"Lighting", WithImages<CComboLightingPopup>(), WM_LIGHTING_POPUP_RESULT, 3120,
     {"1145 3120 {T100} 01 00 00", "1145 3120 {T101} 02 00 00", "1145 3120 {T102} 03 00 00",
      "1145 3120 {T103} 04 00 00", "1145 3120 {T104} 05 00 00", "1145 3120 {T105} 06 00 00",
      "1145 3120 {T106} 07 00 00", "1145 3120 {T109} 00 00 00"}},
};
// clang-format on

class PanelListTest : public ::testing::TestWithParam<PanelListCase>
{
protected:
    LanguageFixture language;
};

} // namespace

TEST_P(PanelListTest, EachRowReturnsItsValue)
{
    const PanelListCase& c = GetParam();
    PopupOpener opener{{c.resultMessage}};
    CPopupList* popup = opener.Open(c.make(), c.resultMessage, c.wParam);
    ASSERT_EQ(popup->Items().size(), c.clicks.size());
    for (size_t i = 0; i < c.clicks.size(); ++i) {
        EXPECT_EQ(opener.ClickAt(Centre(popup->Items()[i].rect)), std::vector<std::string>{c.clicks[i]}) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(All, PanelListTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ComboPollingRatePopupTest, OnlyTheHotRowIsFilled)
{
    LanguageFixture language;
    PopupOpener opener{{WM_POLLING_POPUP_RESULT}};
    CPopupList* popup = opener.Open(new CComboPollingRatePopup(), WM_POLLING_POPUP_RESULT, 3110);
    const CRect hot = popup->Items()[2].rect;
    opener.MoveTo(Centre(hot));
    EXPECT_EQ(FromQColor(popup->Frame().pixelColor(4, hot.top + 2)), COLORREF(0x004B53));
    EXPECT_EQ(FromQColor(popup->Frame().pixelColor(4, popup->Items()[0].rect.top + 2)), RGB(0, 0, 0));
}

namespace {

class ComboProfilePopupTest : public ::testing::Test
{
protected:
    LanguageFixture language;
    PopupOpener opener{{}};

    // Three profiles listed, the second one current.
    CComboProfilePopup* Open()
    {
        auto* popup = new CComboProfilePopup(SkinPath(QStringLiteral("header_nr.png")));
        popup->SetProfileCaption(0, QStringLiteral("Work"));
        popup->SetProfileCaption(1, QStringLiteral("Game"));
        popup->SetProfileCaption(2, QStringLiteral("Paint"));
        popup->SetProfileCaption(3, QString());
        popup->SetProfileCaption(4, QString());
        popup->SetCurrentRow(2);
        return opener.Open(popup, WM_PROFILE_POPUP_RESULT, 2040);
    }
    COLORREF Fill(CComboProfilePopup* popup, int row) const
    {
        return FromQColor(popup->Frame().pixelColor(4, popup->Items()[size_t(row)].rect.top + 2));
    }
};

} // namespace

TEST_F(ComboProfilePopupTest, StartsWithTheDefaultCaptions)
{
    CComboProfilePopup popup{QString()};
    EXPECT_EQ(popup.GetProfileCaption(0), "defaultProfile1");
    EXPECT_EQ(popup.GetProfileCaption(4), "defaultProfile5");
    EXPECT_EQ(popup.GetCurrentRow(), 1);
}

TEST_F(ComboProfilePopupTest, LeftAndRightClicksOfEachRow)
{
    CComboProfilePopup* popup = Open();
    ASSERT_EQ(popup->Items().size(), 7u);
    EXPECT_EQ(popup->Items()[0].text, "T10");
    EXPECT_EQ(popup->Items()[6].text, "T200");
    struct RowCase
    {
        int row;
        std::vector<std::string> left;
        std::vector<std::string> right;
    };
    // clang-format off
    const RowCase rows[] = {
        {0, {}, {}},                             // the header
        {1, {"1125 2 2"}, {"1125 11 2"}},
        {2, {"1125 2 3"}, {"1125 11 3"}},        // the current profile is sent like any other
        {3, {"1125 2 4"}, {"1125 11 4"}},
        {4, {}, {}},                             // empty places take no click
        {5, {}, {}},
        {6, {"1125 2 7"}, {}},                   // the add row: left only
    };
    // clang-format on
    for (const RowCase& r : rows) {
        const CPoint p = Centre(popup->Items()[size_t(r.row)].rect);
        EXPECT_EQ(opener.ClickAt(p), r.left) << r.row;
        EXPECT_EQ(opener.ClickAt(p, Qt::RightButton), r.right) << r.row;
    }
}

TEST_F(ComboProfilePopupTest, RowsAreFilledByWhatTheyShow)
{
    CComboProfilePopup* popup = Open();
    EXPECT_EQ(Fill(popup, 1), COLORREF(0x1F1F1F));
    EXPECT_EQ(Fill(popup, 2), COLORREF(0x000078)); // current
    EXPECT_EQ(Fill(popup, 4), COLORREF(0x1F1F1F)); // empty
    EXPECT_EQ(Fill(popup, 6), COLORREF(0x000049)); // add
    opener.MoveTo(Centre(popup->Items()[1].rect));
    EXPECT_EQ(Fill(popup, 1), COLORREF(0x373737));
    opener.MoveTo(Centre(popup->Items()[2].rect));
    EXPECT_EQ(Fill(popup, 2), COLORREF(0x000078)); // keeps its fill under the pointer
    EXPECT_EQ(Fill(popup, 1), COLORREF(0x1F1F1F));
}

TEST_F(ComboProfilePopupTest, AReleaseOffThePressedRowSendsNothing)
{
    CComboProfilePopup* popup = Open();
    const CPoint row1 = Centre(popup->Items()[1].rect);
    const CPoint row3 = Centre(popup->Items()[3].rect);
    opener.MoveTo(row1);
    opener.log.clear();
    QTest::mousePress(opener.PopupWindow(), Qt::LeftButton, {}, QPoint(row1.x, row1.y));
    opener.MoveTo(row3);
    QTest::mouseRelease(opener.PopupWindow(), Qt::LeftButton, {}, QPoint(row3.x, row3.y));
    EXPECT_TRUE(opener.log.empty());
    EXPECT_EQ(popup->GetHotItem(), -1);
}
