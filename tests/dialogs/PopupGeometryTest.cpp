#include "PopupHarness.h"
#include "dialogs/ComboActionInsertPopup.h"
#include "dialogs/ComboLightingPopup.h"
#include "dialogs/ComboPollingRatePopup.h"
#include "dialogs/ComboPopup.h"
#include "dialogs/ComboProfilePopup.h"
#include "dialogs/MacroListPopup.h"

#include <gtest/gtest.h>

namespace {

struct GeometryCase
{
    const char* name;
    std::function<CPopupList*()> make;
    float scale;
    CRect window;   // its size, as a rectangle at (0, 0)
    CRect firstRow; // client coordinates
};

std::function<CPopupList*()> Combo()
{
    return [] { return new CComboPopup({}, {}, {}, {}); };
}

std::function<CPopupList*()> Tree(int mode)
{
    return [mode] { return new CMacroListPopup({}, {}, {}, {}, mode); };
}

// clang-format off
const GeometryCase kCases[] = {
    {"Combo1x", Combo(), 1.0f, {0, 0, 162, 376}, {1, 1, 161, 23}},
    {"Combo15x", Combo(), 1.5f, {0, 0, 243, 563}, {1, 1, 241, 34}},
    {"Combo2x", Combo(), 2.0f, {0, 0, 324, 752}, {2, 2, 322, 46}},
    {"TreeNoItem", Tree(0), 1.0f, {0, 0, 162, 112}, {1, 1, 161, 23}},
    {"TreeMacro", Tree(1), 1.0f, {0, 0, 162, 178}, {1, 1, 161, 23}},
    {"Insert", [] { return new CComboActionInsertPopup({}, {}, {}, {}); }, 1.0f, {0, 0, 118, 200}, {1, 1, 117, 23}},
    {"Polling", [] { return new CComboPollingRatePopup(); }, 1.0f, {0, 0, 189, 90}, {1, 1, 188, 23}},
    {"Lighting15x", [] { return new CComboLightingPopup({}, {}, {}, {}); }, 1.5f, {0, 0, 283, 266}, {1, 1, 282, 34}},
    {"Profiles", [] { return new CComboProfilePopup({}); }, 1.0f, {0, 0, 230, 177}, {0, 1, 230, 26}},
};
// clang-format on

class PopupGeometryTest : public ::testing::TestWithParam<GeometryCase>
{
protected:
    LanguageFixture language;
};

} // namespace

TEST_P(PopupGeometryTest, TheWindowFitsItsRowsAtEachScale)
{
    const GeometryCase& c = GetParam();
    g_DpiScale = c.scale;
    PopupOpener opener{{}};
    CPopupList* popup = opener.Open(c.make(), 0, 0);
    CRect rect;
    popup->GetWindowRect(&rect);
    // The size only: a list taller than the test screen (752 pixels at 2x) is moved to stay on it.
    EXPECT_EQ(CRect(0, 0, rect.Width(), rect.Height()), c.window);
    EXPECT_EQ(popup->Items().front().rect, c.firstRow);
    // Rows follow each other without gaps.
    for (size_t i = 1; i < popup->Items().size(); ++i) {
        EXPECT_EQ(popup->Items()[i].rect.top, popup->Items()[i - 1].rect.bottom);
    }
}

INSTANTIATE_TEST_SUITE_P(All, PopupGeometryTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });
