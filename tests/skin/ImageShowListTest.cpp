/*
 * Checks how a macro's steps are turned into text and icons, and how the list that shows them
 * draws, selects and notifies. The first half is a table test that feeds four-byte steps straight
 * to the static StepText and IconOf. The second half uses a fixture whose list gets four
 * plain-coloured icons, so one pixel is enough to tell which was drawn. A test points the list at
 * the fixture's macro, sends mouse calls directly and then renders into a memory DC; until m_macro
 * is set the list behaves as empty.
 */
#include "skin/ImageShowList.h"

#include "NoticeRecorder.h"
#include "SyntheticImages.h"
#include "tests/settings/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// One distinct colour per icon image. They differ from the grey background and the selection
// colour too, so a pixel match cannot be accidental.
constexpr COLORREF kRelease = RGB(250, 0, 0);
constexpr COLORREF kPress = RGB(0, 250, 0);
constexpr COLORREF kDelay = RGB(0, 0, 250);
constexpr COLORREF kMove = RGB(250, 250, 0);
constexpr COLORREF kGrey = 0x4B4B4B;
// A COLORREF holds red in its lowest byte, so this is red 0x35, green 0xA0, blue 0xDE: a light
// blue.
constexpr COLORREF kSelection = 0xDEA035;

// Builds a step from its raw bytes. In the cases below b0 selects the key or kind of step, b1 set
// to 0x80 marks a release, and the later bytes carry a delay or a distance.
MacroAction Step(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3)
{
    return MacroAction::FromBytes(b0, b1, b2, b3);
}

} // namespace

struct StepTextCase
{
    const char* name;
    MacroAction action;
    const char* text;
    CImageShowList::StepIcon icon;
};
class StepTextTest : public ::testing::TestWithParam<StepTextCase>
{};

// Text and icon are checked from the same action, because a press and a release of one key share
// their text and differ in the icon alone.
TEST_P(StepTextTest, ShowsTheStep)
{
    EXPECT_EQ(CImageShowList::StepText(GetParam().action), QString(GetParam().text));
    EXPECT_EQ(CImageShowList::IconOf(GetParam().action), GetParam().icon);
}

using Icon = CImageShowList::StepIcon;
// A delay is read big-endian from the last three bytes: 01 F4 is 500 and 01 00 00 is 65536.
// Movement is a signed last byte whose sign picks the direction: 0xFB is -5, hence "Move Left 5",
// and 0x80 is -128, hence "Wheel Up 128". Wheel steps use the press icon, not the move icon.
INSTANTIATE_TEST_SUITE_P(
    All, StepTextTest,
    ::testing::Values(StepTextCase{"delay", Step(0x03, 0x00, 0x01, 0xF4), "500ms", Icon::Delay},
                      StepTextCase{"longDelay", Step(0x03, 0x01, 0x00, 0x00), "65536ms", Icon::Delay},
                      StepTextCase{"lowCodesAreDelays", Step(0x07, 0x00, 0x00, 0x0A), "10ms", Icon::Delay},
                      StepTextCase{"moveLeft", Step(0xE5, 0x00, 0x00, 0xFB), "Move Left 5", Icon::Move},
                      StepTextCase{"moveRight", Step(0xE5, 0x00, 0x00, 0x05), "Move Right 5", Icon::Move},
                      StepTextCase{"moveUp", Step(0xE6, 0x00, 0x00, 0xFD), "Move Up 3", Icon::Move},
                      StepTextCase{"moveDown", Step(0xE6, 0x00, 0x00, 0x7F), "Move Down 127", Icon::Move},
                      StepTextCase{"wheelUp", Step(0xE7, 0x00, 0x00, 0x80), "Wheel Up 128", Icon::Press},
                      StepTextCase{"wheelDown", Step(0xE7, 0x00, 0x00, 0x01), "Wheel Down 1", Icon::Press},
                      StepTextCase{"keyPress", Step(0x41, 0x00, 0x00, 0x00), "A", Icon::Press},
                      StepTextCase{"keyRelease", Step(0x41, 0x80, 0x00, 0x00), "A", Icon::Release},
                      StepTextCase{"buttonRelease", Step(0xE0, 0x80, 0x00, 0x00), "L Key", Icon::Release},
                      StepTextCase{"unknownKey", Step(0xFF, 0x00, 0x00, 0x00), "Undefined", Icon::Press}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

struct StepListFixture : ::testing::Test
{
    void SetUp() override
    {
        // LoadImage supplies the icon for releases; the other three loaders are named for their
        // step kind.
        ASSERT_TRUE(list.LoadImage(WriteSkinPng(folder.Path(), "up.png", 12, 12, {ToQColor(kRelease)})));
        ASSERT_TRUE(list.LoadPressImage(WriteSkinPng(folder.Path(), "down.png", 12, 12, {ToQColor(kPress)})));
        ASSERT_TRUE(list.LoadDelayImage(WriteSkinPng(folder.Path(), "time.png", 12, 12, {ToQColor(kDelay)})));
        ASSERT_TRUE(list.LoadMoveImage(WriteSkinPng(folder.Path(), "move.png", 12, 12, {ToQColor(kMove)})));
        // Press A, wait 100 ms (0x64), release A: three steps, so rows 3 and up are blank unless a
        // test adds more.
        macro.InsertAction(0, Step(0x41, 0x00, 0, 0));
        macro.InsertAction(1, Step(0x03, 0x00, 0x00, 0x64));
        macro.InsertAction(2, Step(0x41, 0x80, 0, 0));
    }
    // The canvas is 10 pixels larger than the list on every side, so list coordinates can be used
    // on it unchanged.
    std::unique_ptr<CMemDC> Render()
    {
        auto dc = std::make_unique<CMemDC>(220, 280);
        list.Draw(dc.get(), {0, 0, 220, 280});
        return dc;
    }
    // Middle of a row at scale 1: 10 for the list's top, 20 per row, then half a row. Row 1 gives
    // 40.
    static int RowY(int row) { return 10 + row * 20 + 10; }

    TempFolder folder;
    // Declared before the list, which takes its window handle. Members are destroyed in reverse,
    // so the owner and the macro outlive the list that refers to them.
    NoticeRecorder owner;
    MacroKey macro{u"steps"};
    // The rectangle is 260 pixels high, which makes 13 rows of 20.
    CImageShowList list{owner.Hwnd(), {10, 10, 210, 270}, "", TRUE, TRUE, FALSE};
};

} // namespace

TEST_F(StepListFixture, DrawsAnIconPerStepAndTheSelection)
{
    macro.InsertAction(3, Step(0xE6, 0x00, 0x00, 0xFD)); // a mouse move
    list.m_macro = &macro;
    // The selection is made through the mouse path, not by setting m_selectedRow, so hit testing
    // is covered along with the drawing.
    list.OnLButtonDown(MK_LBUTTON, 150, RowY(1));
    list.OnLButtonUp(0, 150, RowY(1));
    EXPECT_EQ(list.m_selectedRow, 1);
    auto dc = Render();
    // Icons sit 15 pixels left of the row, which starts 17 pixels into the list.
    EXPECT_EQ(PixelAt(*dc, 14, 10 + 0 * 20 + 8), kPress);
    EXPECT_EQ(PixelAt(*dc, 14, 10 + 1 * 20 + 8), kDelay);
    EXPECT_EQ(PixelAt(*dc, 14, 10 + 2 * 20 + 8), kRelease);
    EXPECT_EQ(PixelAt(*dc, 14, 10 + 3 * 20 + 8), kMove);
    // Row 4 lies past the last step, so its icon place keeps the background.
    EXPECT_EQ(PixelAt(*dc, 14, 10 + 4 * 20 + 8), kGrey);
    // x = 200 is near the right edge, clear of icons and short texts, so it shows the row's fill.
    // Going through all 13 rows proves that the highlight does not spill onto a neighbour.
    for (int row = 0; row < 13; ++row) {
        EXPECT_EQ(PixelAt(*dc, 200, RowY(row)), row == 1 ? kSelection : kGrey) << row;
    }
}

// Looks for the leftmost near-white pixel in the selected row and requires it to be at least 3
// scaled units inside the highlight. At scale 2 the row starts at 10 + 34 = 44, so text may begin
// at 50 or later.
TEST_F(StepListFixture, StepTextsKeepAMarginInsideTheSelection)
{
    for (float scale : {1.0f, 2.0f}) {
        // Set before the list is built and drawn, so both happen at the same scale.
        g_DpiScale = scale;
        CImageShowList wide{owner.Hwnd(), {10, 10, 410, 530}, "", TRUE, TRUE, FALSE};
        wide.m_macro = &macro;
        wide.m_selectedRow = 2;
        CMemDC dc(420, 540);
        wide.Draw(&dc, {0, 0, 420, 540});
        const int top = 10 + int(2 * 20 * scale);
        const int rowLeft = 10 + int(17 * scale);
        int firstInk = -1;
        // Columns are the outer loop, so the first hit is the leftmost ink whatever its height.
        // The highlight's red is 53, far below the 200 limit, and cannot be taken for text.
        for (int x = rowLeft; x < 410 && firstInk < 0; ++x) {
            for (int y = top; y < top + int(20 * scale); ++y) {
                const QColor c = dc.Image().pixelColor(x, y);
                if (c.red() > 200 && c.green() > 200 && c.blue() > 200) { // the white key name
                    firstInk = x;
                    break;
                }
            }
        }
        // Without any ink the margin check below would be meaningless, so the test stops here.
        ASSERT_GE(firstInk, 0) << scale;
        EXPECT_EQ(PixelAt(dc, rowLeft, top + 3), kSelection) << scale;
        EXPECT_GE(firstInk, rowLeft + int(3 * scale)) << scale;
    }
    // RowY assumes 20-pixel rows, so the other tests need the global scale back at 1.
    g_DpiScale = 1.0f;
}

// Row 7 has no step behind it, so the press there leaves step 2 selected. The second part scrolls
// by two: row 0 plus first row 2 is step 2 again, while a hit test that ignored scrolling would
// select 0.
TEST_F(StepListFixture, PressBeyondTheStepsKeepsTheSelection)
{
    list.m_macro = &macro;
    list.OnLButtonDown(MK_LBUTTON, 150, RowY(2));
    list.OnLButtonDown(MK_LBUTTON, 150, RowY(7));
    EXPECT_EQ(list.m_selectedRow, 2);
    list.m_firstRow = 2; // scrolled: the top row is step 2
    list.OnLButtonDown(MK_LBUTTON, 150, RowY(0));
    EXPECT_EQ(list.m_selectedRow, 2);
    EXPECT_TRUE(owner.notices.empty()); // presses send nothing
}

// m_macro is left unset on purpose. A press must leave the selection at -1, and drawing must cope
// with having no steps.
TEST_F(StepListFixture, WithoutAMacroShowsAnEmptyList)
{
    list.OnLButtonDown(MK_LBUTTON, 150, RowY(0));
    EXPECT_EQ(list.m_selectedRow, -1);
    auto dc = Render();
    EXPECT_EQ(PixelAt(*dc, 14, 18), kGrey);
    EXPECT_EQ(PixelAt(*dc, 100, RowY(0)), kGrey);
}

// Two double clicks, one notice: the point at x = 500 is outside the list and must not reach the
// owner. Comparing the whole vector also catches extra notices.
TEST_F(StepListFixture, DoubleClickNotifies)
{
    list.m_macro = &macro;
    list.OnLButtonDblClk(MK_LBUTTON, 150, RowY(0));
    list.OnLButtonDblClk(MK_LBUTTON, 500, RowY(0)); // outside
    EXPECT_EQ(owner.notices, (std::vector<NoticeRecorder::Notice>{{2020, 0, SCE_DBLCLK}}));
    EXPECT_EQ(list.m_state, STATE_NORMAL);
}
