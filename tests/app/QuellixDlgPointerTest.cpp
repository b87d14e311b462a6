// The main window's pointer handling: a slider drag that leaves the slider, and the number
// picture of a hovered button combo.
#include "HandlerFixture.h"

#include "app/PanelRules.h"

#include <QImage>

namespace {

// Feeds raw mouse messages to the main window to check how it follows a slider whose pointer has
// left it. A followed drag updates the slider, the text and the record and sets m_bSliderDragged;
// the next move without the plain left button turns that flag into an apply. Drag tests open the
// window through OpenWithThumbs(), so that there is a thumb to press. The last test checks the
// button number kept while a combo is hovered.
class PointerDragTest : public HandlerTest
{
protected:
    CQuellixDlg& OpenWithThumbs()
    {
        // The picture is saved before Open(), so it is already in the skins folder when the window
        // starts. The thumb's rectangle is what the drag helper aims at.
        const std::filesystem::path path = m_program.Path() / "skins" / "Slider_Circle.png";
        std::filesystem::create_directories(path.parent_path());
        QImage thumb(13, 13, QImage::Format_ARGB32);
        thumb.fill(0xFFFFFFFF);
        EXPECT_TRUE(thumb.save(QString::fromStdString(path.string())));
        return Open();
    }

    // Packs the point into lParam as the platform does, with x in the low word and y in the high
    // word.
    void Mouse(UINT msg, UINT flags, CPoint p) { Send(msg, flags, MAKELPARAM(p.x, p.y)); }

    /// Presses the power-down slider's thumb and drags it to the right end, then 40 pixels below
    /// the slider, with these flags held.
    CSliderControl* DragOutOfPowerSlider(UINT heldFlags)
    {
        auto* slider = m_dlg->Control<CSliderControl>(IDC_POWER_DOWN_SLIDER);
        EXPECT_NE(slider, nullptr);
        const CRect thumb = slider->ThumbRect();
        const CPoint press((thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2);
        // The move comes before the press, as with a real pointer. Settle() follows the press, so
        // whatever is dirty later comes from the drag alone.
        Mouse(WM_MOUSEMOVE, 0, press);
        Mouse(WM_LBUTTONDOWN, MK_LBUTTON, press);
        EXPECT_TRUE(slider->IsDragging());
        Settle();
        Mouse(WM_MOUSEMOVE, heldFlags, CPoint(slider->GetRect().right - 2, press.y + 40));
        return slider;
    }
};

TEST_F(PointerDragTest, ADragReleasedOutsideItsSliderAppliesAtTheNextMove)
{
    CQuellixDlg& dlg = OpenWithThumbs();
    CSliderControl* slider = DragOutOfPowerSlider(MK_LBUTTON);
    // Positions start at 0 but the stored time starts at 1. With ten steps the right end would be
    // position 9, and both text and record would hold 10.
    const int last = slider->StepCount() - 1;
    EXPECT_EQ(slider->m_stepIndex, last) << "the slider followed the pointer outside it";
    EXPECT_EQ(LabelOf(IDC_POWER_DOWN_TEXT), QString::fromStdU16String(PowerSliderText(u"#266", last + 1, u"#267")));
    EXPECT_EQ(Current().pairs[ProfileRecord::PowerDownTime].value, ToDecimal(last + 1));
    EXPECT_TRUE(dlg.m_bSliderDragged);
    EXPECT_EQ(Dirty(), std::set<DirtyGroup>{DirtyGroup::Power});
    EXPECT_FALSE(ApplyPending()) << "no apply while dragging";

    const CPoint outside(slider->GetRect().right - 2, slider->GetRect().bottom + 40);
    Mouse(WM_LBUTTONUP, 0, outside);
    EXPECT_FALSE(ApplyPending()) << "a release outside the slider sends no click";
    // This move carries no button flag while the drag flag is still set. That is how the window
    // learns that the drag has ended, since the release itself reached no slider.
    Mouse(WM_MOUSEMOVE, 0, outside);
    EXPECT_TRUE(ApplyPending());
    EXPECT_FALSE(dlg.m_bSliderDragged);
}

TEST_F(PointerDragTest, AMoveWithCtrlHeldFollowsNoSlider)
{
    CQuellixDlg& dlg = OpenWithThumbs();
    CSliderControl* slider = DragOutOfPowerSlider(MK_LBUTTON | MK_CONTROL);
    EXPECT_FALSE(dlg.m_bSliderDragged);
    EXPECT_TRUE(Dirty().empty());
    // The record stores the position plus one, so 1 is taken off to compare it with the thumb.
    EXPECT_EQ(slider->m_stepIndex, ParseDecimal(Current().pairs[ProfileRecord::PowerDownTime].value) - 1)
        << "the thumb stays where the profile put it";

    // A drag already followed is applied by such a move.
    dlg.m_bSliderDragged = TRUE;
    // Flag and dirty group are set by hand, because the drag above was not followed and left
    // nothing to apply.
    dlg.Apply()->m_bDirtyPower = true;
    Mouse(WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, CPoint(0, 0));
    EXPECT_TRUE(ApplyPending());
    EXPECT_FALSE(dlg.m_bSliderDragged);
}

TEST_F(PointerDragTest, ClosedPanelsSlidersAreNotFollowed)
{
    CQuellixDlg& dlg = OpenWithThumbs();
    auto* header = dlg.Control<CCheckButton>(IDC_HEADER_POINTER);
    // The test only means something while the panel is closed. The point below lies on the
    // slider's right edge, where a followed slider would move.
    ASSERT_FALSE(header->IsChecked());
    auto* pointer = dlg.Control<CSliderControl>(IDC_POINTER_SPEED_SLIDER);
    const int before = pointer->m_stepIndex;
    Mouse(WM_MOUSEMOVE, MK_LBUTTON, CPoint(pointer->GetRect().right - 1, pointer->GetRect().top));
    EXPECT_EQ(pointer->m_stepIndex, before);
    EXPECT_FALSE(dlg.m_bSliderDragged);
}

TEST_F(PointerDragTest, HoveredComboShowsItsButtonNumber)
{
    CQuellixDlg& dlg = Open();
    Send(WM_KEY_COMBO_NOTIFY, 2016, SCE_HOVER);
    // Control 2016 stands for button 4. Leaving it sets the number back to 0, which means that no
    // button is hovered.
    EXPECT_EQ(dlg.m_nHoverButton, 4);
    Send(WM_KEY_COMBO_NOTIFY, 2016, SCE_LEAVE);
    EXPECT_EQ(dlg.m_nHoverButton, 0);
    Send(WM_PROFILE_COMBO_NOTIFY, IDC_PROFILE_COMBO, SCE_HOVER);
    EXPECT_EQ(dlg.m_nHoverButton, 0) << "the profile combo has no number";
}

} // namespace
