/*
 * Checks the base behaviour of a skin control through two small helpers: an owner that logs each
 * message its WindowProc gets, and a control whose Draw does nothing. The control is built with
 * the owner's window handle, so what it sends or invalidates can be read back from the owner's log
 * and invalidate count. The image test needs neither and calls the static loader directly.
 */
#include "skin/ControlBase.h"

#include "SkinFiles.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// An owner that records the notifications it gets.
class RecordingOwner : public CMsgTarget
{
public:
    struct Note
    {
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Note> notes;
    // Returned for each message, so it decides what SendToParent reports: 1 gives TRUE, 0 gives
    // FALSE.
    LRESULT answer = 1;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        notes.push_back({msg, wParam, lParam});
        return answer;
    }
};

class PlainControl : public CControlBase
{
public:
    using CControlBase::CControlBase;
    void Draw(CDC*, CRect) override {}
};

} // namespace

TEST(ControlBaseTest, SetTextInvalidatesOnlyWhenTheTextChanges)
{
    RecordingOwner owner;
    PlainControl control(owner.GetSafeHwnd(), 2000, CRect(0, 0, 10, 10), QStringLiteral("a"), TRUE, TRUE, FALSE, TRUE);
    control.SetText(QStringLiteral("a"));
    EXPECT_EQ(owner.InvalidateCount(), 0);
    control.SetText(QStringLiteral("b"));
    EXPECT_EQ(owner.InvalidateCount(), 1);
    EXPECT_EQ(control.GetText(), QStringLiteral("b"));
}

TEST(ControlBaseTest, VisibleAndShownAreIndependent)
{
    PlainControl control(nullptr, 1, CRect(0, 0, 10, 10), {}, TRUE, TRUE, FALSE, TRUE);
    control.SetShow(FALSE);
    control.SetVisible(FALSE);
    control.SetVisible(TRUE); // the panel comes back, the hidden item does not
    EXPECT_FALSE(control.IsDisplayed());
    control.SetShow(TRUE);
    EXPECT_TRUE(control.IsDisplayed());
}

TEST(ControlBaseTest, SendToParentIsSynchronousAndReportsTheResult)
{
    RecordingOwner owner;
    PlainControl control(owner.GetSafeHwnd(), 2010, CRect(0, 0, 10, 10), {}, TRUE, TRUE, FALSE, TRUE);
    EXPECT_TRUE(control.SendToParent(2010, 7, SCE_CLICKED));
    ASSERT_EQ(owner.notes.size(), 1u);
    EXPECT_EQ(owner.notes[0].msg, 2010u);
    EXPECT_EQ(owner.notes[0].wParam, 7u);
    EXPECT_EQ(owner.notes[0].lParam, SCE_CLICKED);
    owner.answer = 0;
    EXPECT_FALSE(control.SendToParent(2010, 0, SCE_CLICKED));
}

TEST(ControlBaseTest, LoadSkinImageSetsTheFrameSizeOrFails)
{
    SkinFiles skins;
    skins.Solid(QStringLiteral("check_nr.png"), 17, 9, Qt::red);
    SkinImage slot;
    // Start values no image can have, so the 17 and 9 read below must come from the loader.
    int w = -1, h = -1;
    EXPECT_TRUE(CControlBase::LoadSkinImage(skins.Folder() + QStringLiteral("skins\\check_nr.png"), slot, &w, &h));
    EXPECT_EQ(w, 17);
    EXPECT_EQ(h, 9);
    EXPECT_FALSE(CControlBase::LoadSkinImage(skins.Path(QStringLiteral("missing.png")), slot, &w, &h));
    // The slot still held the first image when the second load began, so an empty slot shows that
    // a failure drops the old image.
    EXPECT_FALSE(slot);
    EXPECT_EQ(w, 17) << "a failed load keeps the size";
}
