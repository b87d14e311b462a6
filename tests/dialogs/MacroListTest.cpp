#include "PopupHarness.h"
#include "dialogs/ComboActionInsertPopup.h"
#include "dialogs/MacroListPopup.h"

#include <gtest/gtest.h>

namespace {

struct MacroModeCase
{
    const char* name;
    int mode;
    std::vector<std::string> clicks; // in shown order
};

// clang-format off
const MacroModeCase kModes[] = {
    {"NoItem", 0, {"1169 2036 {} 00 00 00", "1169 2036 {} 01 00 00", "1169 2036 {} 03 00 00",
                   "1169 2036 {} 06 00 00", "1169 2036 {} 07 00 00"}},
    {"Macro", 1, {"1169 2036 {} 00 00 00", "1169 2036 {} 01 00 00", "1169 2036 {} 02 00 00",
                  "1169 2036 {} 03 00 00", "1169 2036 {} 04 00 00", "1169 2036 {} 05 00 00",
                  "1169 2036 {} 06 00 00", "1169 2036 {} 07 00 00"}},
    {"Folder", 2, {"1169 2036 {} 00 00 00", "1169 2036 {} 01 00 00", "1169 2036 {} 03 00 00",
                   "1169 2036 {} 04 00 00", "1169 2036 {} 05 00 00", "1169 2036 {} 06 00 00",
                   "1169 2036 {} 07 00 00"}},
    {"OtherMode", 9, {"1169 2036 {} 00 00 00", "1169 2036 {} 01 00 00", "1169 2036 {} 02 00 00",
                      "1169 2036 {} 03 00 00", "1169 2036 {} 04 00 00", "1169 2036 {} 05 00 00",
                      "1169 2036 {} 06 00 00", "1169 2036 {} 07 00 00"}},
};
// clang-format on

class MacroListPopupTest : public ::testing::TestWithParam<MacroModeCase>
{
protected:
    LanguageFixture language;
};

} // namespace

TEST_P(MacroListPopupTest, ShowsTheRowsOfItsModeAndReturnsTheFullListsPlace)
{
    const MacroModeCase& c = GetParam();
    PopupOpener opener{{WM_TREE_MENU_SELECTED}};
    const PopupImagePaths p = PopupImagePaths::Standard();
    CPopupList* popup =
        opener.Open(new CMacroListPopup(p.normal, p.hot, p.subNormal, p.subHot, c.mode), WM_TREE_MENU_SELECTED, 2036);
    ASSERT_EQ(popup->Items().size(), c.clicks.size());
    for (size_t i = 0; i < c.clicks.size(); ++i) {
        const PopupItem& item = popup->Items()[i];
        EXPECT_EQ(item.text.toStdString(), "T" + std::to_string(244 + item.id));
        EXPECT_EQ(opener.ClickAt(Centre(item.rect)), std::vector<std::string>{c.clicks[i]}) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(All, MacroListPopupTest, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ComboActionInsertPopupTest, EachRowReturnsTheKindOfStep)
{
    LanguageFixture language;
    PopupOpener opener{{WM_INSERT_MENU_SELECTED}};
    const PopupImagePaths p = PopupImagePaths::Standard();
    CPopupList* popup =
        opener.Open(new CComboActionInsertPopup(p.normal, p.hot, p.subNormal, p.subHot), WM_INSERT_MENU_SELECTED, 2035);
    const char* captions[] = {"T20", "T21", "T22", "T205", "T206", "T207", "T208", "T209", "T210"};
    ASSERT_EQ(popup->Items().size(), 9u);
    for (size_t i = 0; i < 9; ++i) {
        char expected[64];
        std::snprintf(expected, sizeof expected, "1167 2035 {%s} %02X 00 00", captions[i], unsigned(i));
        EXPECT_EQ(opener.ClickAt(Centre(popup->Items()[i].rect)), std::vector<std::string>{expected}) << i;
    }
    opener.log.clear();
    ActivateWindow(&opener);
    EXPECT_EQ(Describe(opener.log), std::vector<std::string>{"1168 2035 14"});
}
