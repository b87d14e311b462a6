#include "skin/EditShowList.h"

#include "NoticeRecorder.h"
#include "SyntheticImages.h"
#include "tests/settings/TempFolder.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kOpen = RGB(250, 120, 0);
constexpr COLORREF kClosed = RGB(120, 0, 250);
constexpr COLORREF kGrey = 0x4B4B4B;
constexpr COLORREF kSelection = 0xDEA035;

// The list is 200 x 260 at (10, 10): 13 rows of 20 pixels.
//   row 0  F1        open folder
//   row 1    F1a     open folder
//   row 2      m1
//   row 3      m2
//   row 4    m3
//   row 5  F2        closed folder (holds "hidden")
//   row 6  m4
struct TreeFixture : ::testing::Test
{
    void SetUp() override
    {
        g_MacroLibrary.DeleteAll();
        g_SelectedMacroLocation = MacroItemLocation::None();
        g_MacroLibrary.SetFolderItem(MacroItemLocation::AtStage0(0), u"F1", 1);
        g_MacroLibrary.SetFolderItem(MacroItemLocation::AtStage1(0, 0), u"F1a", 1);
        AddMacro(MacroItemLocation::AtStage2(0, 0, 0), u"m1");
        AddMacro(MacroItemLocation::AtStage2(0, 0, 1), u"m2");
        AddMacro(MacroItemLocation::AtStage1(0, 1), u"m3");
        g_MacroLibrary.SetFolderItem(MacroItemLocation::AtStage0(1), u"F2", 0);
        AddMacro(MacroItemLocation::AtStage1(1, 0), u"hidden");
        AddMacro(MacroItemLocation::AtStage0(2), u"m4");
        ASSERT_EQ(g_MacroLibrary.CountVisibleItems(), 7);
        ASSERT_TRUE(list.LoadOpenFolderImage(WriteSkinPng(folder.Path(), "open.png", 16, 16, {ToQColor(kOpen)})));
        ASSERT_TRUE(list.LoadClosedFolderImage(WriteSkinPng(folder.Path(), "close.png", 16, 16, {ToQColor(kClosed)})));
    }
    void TearDown() override
    {
        g_MacroLibrary.DeleteAll();
        g_SelectedMacroLocation = MacroItemLocation::None();
    }
    static void AddMacro(const MacroItemLocation& location, const char16_t* name)
    {
        g_MacroLibrary.SetMacroItem(location, name, std::make_unique<MacroKey>(name));
    }
    static int RowY(int row) { return 10 + row * 20 + 10; }
    void Click(int x, int row)
    {
        list.OnLButtonDown(MK_LBUTTON, x, RowY(row));
        list.OnLButtonUp(0, x, RowY(row));
    }
    std::unique_ptr<CMemDC> Render()
    {
        auto dc = std::make_unique<CMemDC>(220, 280);
        list.Draw(dc.get(), {0, 0, 220, 280});
        return dc;
    }

    TempFolder folder;
    NoticeRecorder owner;
    CEditShowList list{owner.Hwnd(), {10, 10, 210, 270}, "", TRUE, TRUE, FALSE};
};

} // namespace

TEST_F(TreeFixture, DrawsTheShownItemsWithFolderIconsAndTheSelection)
{
    EXPECT_EQ(list.VisibleRows(), 13);
    Click(150, 3); // m2
    auto dc = Render();
    for (int row = 0; row < 13; ++row) {
        EXPECT_EQ(PixelAt(*dc, 200, RowY(row)), row == 3 ? kSelection : kGrey) << row;
    }
    EXPECT_EQ(PixelAt(*dc, 208, RowY(3)),
              kGrey); // the selection keeps 2 pixels off the edges
    // Icons and names start 5 pixels into the list, 3 into the selection.
    EXPECT_EQ(PixelAt(*dc, 14, 17), kGrey);
    EXPECT_EQ(PixelAt(*dc, 16, 17), kOpen);    // F1 at stage 0
    EXPECT_EQ(PixelAt(*dc, 35, 37), kOpen);    // F1a indented one level (16 + 3)
    EXPECT_EQ(PixelAt(*dc, 16, 117), kClosed); // F2
    EXPECT_EQ(PixelAt(*dc, 35, 57), kGrey);    // m1 has no icon
}

TEST_F(TreeFixture, NamesKeepAMarginFromTheListAndTheSelection)
{
    for (float scale : {1.0f, 2.0f}) {
        g_DpiScale = scale;
        CEditShowList wide{owner.Hwnd(), {10, 10, 410, 530}, "", TRUE, TRUE, FALSE};
        wide.OnLButtonDown(MK_LBUTTON, 300, 10 + int(6.5f * 20 * scale)); // m4, at the root
        wide.OnLButtonUp(0, 300, 10 + int(6.5f * 20 * scale));
        CMemDC dc(420, 540);
        wide.Draw(&dc, {0, 0, 420, 540});
        const int top = 10 + int(6 * 20 * scale);
        int firstInk = -1;
        for (int x = 10; x < 410 && firstInk < 0; ++x) {
            for (int y = top; y < top + int(20 * scale); ++y) {
                const QColor c = dc.Image().pixelColor(x, y);
                if (c.red() > 200 && c.green() > 200 && c.blue() > 200) { // the white name
                    firstInk = x;
                    break;
                }
            }
        }
        ASSERT_GE(firstInk, 0) << scale;
        EXPECT_EQ(PixelAt(dc, 10 + int(2 * scale), top + 5), kSelection) << scale;
        EXPECT_GE(firstInk, 10 + int(5 * scale)) << scale; // 2 to the selection, 3 inside it
    }
    g_DpiScale = 1.0f;
}

TEST_F(TreeFixture, FirstRowAboveTheStartLeavesTheRowsBeforeTheListGrey)
{
    // An owner that clamps its scroll to range - page of a short list may set a first row below 0.
    list.m_firstRow = -2;
    auto dc = Render();
    EXPECT_EQ(PixelAt(*dc, 200, RowY(0)), kGrey);
    EXPECT_EQ(PixelAt(*dc, 200, RowY(1)), kGrey);    // index -1 is no selection
    EXPECT_EQ(PixelAt(*dc, 16, RowY(2) - 3), kOpen); // F1 follows
}

TEST_F(TreeFixture, PressSelectsTheRowAndAnEmptyRowClearsTheSelection)
{
    Click(150, 2);
    EXPECT_EQ(list.m_selectedRow, 2);
    EXPECT_EQ(g_SelectedMacroLocation, MacroItemLocation::AtStage2(0, 0, 0));
    EXPECT_EQ(owner.notices, (std::vector<NoticeRecorder::Notice>{{2015, 0, SCE_CLICKED}})); // nothing on the press
    Click(150, 9);
    EXPECT_EQ(list.m_selectedRow, -1);
    EXPECT_EQ(g_SelectedMacroLocation.stage, -1);
}

TEST_F(TreeFixture, PressOnAFolderIconOpensOrClosesIt)
{
    Click(60, 5); // on the name: F2 stays closed
    EXPECT_EQ(g_MacroLibrary.CountVisibleItems(), 7);
    Click(14, 5); // on the icon
    EXPECT_EQ(g_MacroLibrary.CountVisibleItems(), 8);
    EXPECT_EQ(g_MacroLibrary.ItemFromRow(6), MacroItemLocation::AtStage1(1, 0));
    Click(35, 1); // F1a's zone reaches two icon widths at stage 1
    EXPECT_EQ(g_MacroLibrary.CountVisibleItems(), 6);
    Click(14, 2); // on a macro: nothing to toggle
    EXPECT_EQ(g_MacroLibrary.CountVisibleItems(), 6);
}

TEST_F(TreeFixture, DoubleClickTogglesAFolderAndNotifies)
{
    // Down, up, double click, up on F1's name.
    list.OnLButtonDown(MK_LBUTTON, 100, RowY(0));
    list.OnLButtonUp(0, 100, RowY(0));
    list.OnLButtonDblClk(MK_LBUTTON, 100, RowY(0));
    list.OnLButtonUp(0, 100, RowY(0));
    EXPECT_EQ(owner.Events(), (std::vector<LPARAM>{SCE_CLICKED, SCE_DBLCLK, SCE_CLICKED}));
    EXPECT_EQ(g_MacroLibrary.CountVisibleItems(), 3); // F1, F2, m4
    EXPECT_EQ(list.m_selectedRow, 0);
}

TEST_F(TreeFixture, DoubleClickOnAMacroOnlyNotifies)
{
    list.OnLButtonDblClk(MK_LBUTTON, 100, RowY(6));
    EXPECT_EQ(owner.Events(), (std::vector<LPARAM>{SCE_DBLCLK}));
    EXPECT_EQ(g_MacroLibrary.CountVisibleItems(), 7);
    EXPECT_EQ(list.m_selectedRow, 6);
    owner.notices.clear();
    list.OnLButtonDblClk(MK_LBUTTON, 100, RowY(10)); // an empty row
    EXPECT_TRUE(owner.notices.empty());
}

TEST_F(TreeFixture, RightClickSelectsAndHandsTheClickPoint)
{
    CPoint seen;
    owner.onNotice = [&](const NoticeRecorder::Notice& n) {
        if (n.lParam == SCE_RCLICK) {
            seen = *reinterpret_cast<const CPoint*>(n.wParam);
        }
    };
    list.OnRButtonUp(0, 77, RowY(4));
    EXPECT_EQ(seen, (CPoint{77, RowY(4)}));
    EXPECT_EQ(g_SelectedMacroLocation, MacroItemLocation::AtStage1(0, 1));
    EXPECT_EQ(g_MacroLibrary.CountVisibleItems(), 7);
    list.OnRButtonUp(0, 300, RowY(4)); // outside
    EXPECT_EQ(owner.notices.size(), 1u);
}

TEST_F(TreeFixture, EnsureSelectionVisibleScrollsDownToTheSelection)
{
    for (int i = 3; i < 30; ++i) {
        AddMacro(MacroItemLocation::AtStage0(i), u"x");
    }
    list.m_selectedRow = 20;
    list.EnsureSelectionVisible();
    EXPECT_EQ(list.m_firstRow, 8);
    // Scrolled, a press selects by the shown index.
    Click(150, 0);
    EXPECT_EQ(list.m_selectedRow, 8);
}
