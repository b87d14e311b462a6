/*
 * Hovering a button combo draws its number's picture over the mouse; the tests put a plain magenta
 * square into the skin, open the window and look for that colour in a rendered frame.
 */
#include "MainWindowFixture.h"

namespace {

constexpr QRgb kMagenta = 0xFFFF00FF;

class OverlayTest : public MainWindowFixture, public ::testing::WithParamInterface<float>
{};

TEST_P(OverlayTest, AHoveredComboShowsItsNumberOnTheMouse)
{
    const float s = GetParam();
    Prepare(s, 0x3395);
    WriteSkin("mouse/number4.png", 20, 20, kMagenta);
    CQuellixDlg& dlg = Open();
    // Ten design units inside the picture's corner, each term truncated by itself: at 1.5 that is
    // 706 + 15 = 721 across.
    const QPoint inside(int(471 * s) + int(10 * s), int(350 * s) + int(10 * s));

    dlg.SetHoverButton(2016);
    EXPECT_EQ(dlg.m_nHoverButton, 4);
    EXPECT_EQ(dlg.RenderFrame().pixel(inside), kMagenta);
    // Two pixels outside the corner, so a picture drawn too far up or left shows.
    EXPECT_NE(dlg.RenderFrame().pixel(QPoint(int(471 * s) - 2, int(350 * s) - 2)), kMagenta);

    dlg.SetHoverButton(0);
    EXPECT_NE(dlg.RenderFrame().pixel(inside), kMagenta);
}

INSTANTIATE_TEST_SUITE_P(Scales, OverlayTest, ::testing::Values(1.0f, 1.5f, 2.0f),
                         [](const auto& info) { return "x" + std::to_string(int(info.param * 10)); });

TEST_F(MainWindowFixture, OnlyTheButtonCombosHaveNumbers)
{
    WriteSkin("mouse/number4.png", 20, 20, kMagenta);
    CQuellixDlg& dlg = Open();
    dlg.SetHoverButton(3100); // the profile combo
    EXPECT_EQ(dlg.m_nHoverButton, 0);
    dlg.SetHoverButton(2025);
    EXPECT_EQ(dlg.m_nHoverButton, 13); // no picture: nothing drawn, nothing read
    dlg.RenderFrame();
    // The repaint request must also work for a number without a picture.
    const int before = dlg.InvalidateCount();
    dlg.InvalidateMousePicture();
    EXPECT_GT(dlg.InvalidateCount(), before);
}

} // namespace
