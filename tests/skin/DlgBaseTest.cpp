/*
 * Drives a skinned dialog with simulated mouse input and checks how it picks the control under the
 * pointer, holds and loses the capture, paints its frame and background, and keeps its entry in
 * the table of open dialogs. A typical test adds controls in the create callback, opens the
 * dialog, and then reads the hot control, the notices or single pixels. Modal boxes are closed by
 * timers, because DoModal runs its own event loop and does not return until the box ends. Tests
 * that change the global scale put the old value back at the end.
 */
#include "SkinTestDialog.h"
#include "platform/Scale.h"
#include "skin/CheckButton.h"
#include "skin/ImageButton.h"
#include "skin/StaticText.h"

#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The normal image is red, which the last test relies on to tell that the hover look is gone. The
// button is not part of the dialog until the caller passes it to Add.
CImageButton* MakeButton(SkinTestDialog& d, int id, CRect rect, const ButtonSkins& skins)
{
    auto* button = new CImageButton(d.GetSafeHwnd(), id, rect, QString(), 0, TRUE, TRUE, FALSE);
    button->LoadNormalImage(skins.Path("nr.png"));
    button->LoadHoverImage(skins.Path("ov.png"));
    return button;
}

class DlgBaseTest : public ::testing::Test
{
protected:
    ButtonSkins skins;
    SkinTestDialog dlg;
    CImageButton* button = nullptr;
    void SetUp() override
    {
        // Must be set before Open: the callback runs while the dialog opens, and the test bodies
        // use the button right after that.
        dlg.create = [this](SkinTestDialog& d) {
            button = MakeButton(d, 2100, CRect(20, 20, 60, 50), skins);
            d.Add(button);
        };
        dlg.Open();
    }
    void TearDown() override { dlg.DestroyWindow(); }
};

} // namespace

TEST_F(DlgBaseTest, HoverPressReleaseSendsPressedThenClicked)
{
    dlg.Move(30, 30);
    EXPECT_EQ(dlg.GetHotControl(), button);
    EXPECT_EQ(button->GetState(), STATE_HOVER);
    dlg.Press(30, 30);
    EXPECT_EQ(button->GetState(), STATE_PRESSED);
    EXPECT_TRUE(dlg.IsCaptured());
    // One pixel away from the press but still inside the button, so it counts as a click. The
    // second value of the notice is 0 for the press and the button's id for the click.
    dlg.Release(31, 31);
    EXPECT_EQ(button->GetState(), STATE_HOVER);
    EXPECT_EQ(dlg.notices, (std::vector<Notice>{{2100, 0, SCE_PRESSED}, {2100, 2100, SCE_CLICKED}}));
    EXPECT_FALSE(dlg.IsButtonHeld());
    EXPECT_FALSE(dlg.IsCaptured());
}

TEST_F(DlgBaseTest, PressInsideReleaseOutsideSendsOnlyThePress)
{
    dlg.Move(30, 30);
    dlg.Press(30, 30);
    dlg.Move(200, 150); // the pressed button keeps the input, and its state, while the button is held
    EXPECT_EQ(button->GetState(), STATE_PRESSED);
    dlg.Release(200, 150);
    EXPECT_EQ(button->GetState(), STATE_NORMAL);
    EXPECT_EQ(dlg.notices, (std::vector<Notice>{{2100, 0, SCE_PRESSED}}));
    EXPECT_EQ(dlg.GetHotControl(), nullptr) << "released outside: no hot control";
    dlg.Move(30, 30);
    EXPECT_EQ(dlg.GetHotControl(), button) << "the next move finds it again";
}

TEST_F(DlgBaseTest, LeavingTheWindowReturnsTheHotControlToNormal)
{
    dlg.Move(30, 30);
    platform_test::PointerLeftApp();
    // Runs whatever the leave has posted, so that the checks see the settled state.
    QCoreApplication::processEvents();
    EXPECT_EQ(dlg.GetHotControl(), nullptr);
    EXPECT_EQ(button->GetState(), STATE_NORMAL);
}

TEST_F(DlgBaseTest, CaptureLossMidPressEndsThePressWithoutAClick)
{
    dlg.Move(30, 30);
    dlg.Press(30, 30);
    // If the button were not held here, the checks after the box would pass without any press
    // having been interrupted.
    ASSERT_TRUE(dlg.IsButtonHeld());
    CDialog modal(152, &dlg);
    // Has to be started before DoModal, which blocks; it fires inside the box's loop and ends it.
    QTimer::singleShot(0, [&] { modal.EndDialog(IDOK); });
    modal.DoModal(); // a box opened by a timer while the button is held
    EXPECT_FALSE(dlg.IsButtonHeld());
    EXPECT_FALSE(dlg.IsCaptured());
    EXPECT_EQ(button->GetState(), STATE_NORMAL);
    EXPECT_EQ(dlg.notices, (std::vector<Notice>{{2100, 0, SCE_PRESSED}}));
    dlg.Release(30, 30); // Qt still thinks the button is down
    // Cleared after the late release, so neither the old press nor anything that release might
    // send gets into the next comparison.
    dlg.notices.clear();
    dlg.Click(30, 30); // and the dialog works again
    EXPECT_EQ(dlg.notices, (std::vector<Notice>{{2100, 0, SCE_PRESSED}, {2100, 2100, SCE_CLICKED}}));
}

TEST(DlgBaseGroups, LaterGroupWinsTheMouseAndPaintsOnTopWhileGetControlFindsTheFirst)
{
    ButtonSkins skins;
    SkinTestDialog dlg;
    CImageButton* low = nullptr;
    CImageButton* high = nullptr;
    dlg.create = [&](SkinTestDialog& d) {
        low = MakeButton(d, 2200, CRect(10, 10, 80, 80), skins);
        high = new CImageButton(d.GetSafeHwnd(), 2200, CRect(40, 40, 120, 120), QString(), 0, TRUE, TRUE, FALSE);
        high->LoadNormalImage(skins.Path("dn.png"));
        high->LoadHoverImage(skins.Path("sh.png"));
        // The upper button is added first, so the outcome follows the group number and not the
        // order of adding. The two rectangles overlap from (40, 40) to (80, 80), and the test
        // point (60, 60) lies in both.
        d.Add(high, 3);
        d.Add(low, 0);
    };
    dlg.Open();
    // Both buttons have the id 2200; the lookup by id meets group 0 first, the opposite of the
    // mouse and the painting.
    EXPECT_EQ(dlg.GetControl(2200), low);
    EXPECT_TRUE(IsColour(dlg.PixelAt(60, 60), 0, 0, 255)) << "group 3 paints over group 0";
    dlg.Move(60, 60);
    EXPECT_EQ(dlg.GetHotControl(), high);
    // Yellow is the upper button's hover image and blue its normal one, so the colours tell both
    // which button is on top and which state it is in.
    EXPECT_TRUE(IsColour(dlg.PixelAt(60, 60), 255, 255, 0));
    dlg.DestroyWindow();
}

TEST(DlgBaseGroups, HiddenAndMouseBlindControlsNeverBecomeHot)
{
    ButtonSkins skins;
    SkinTestDialog dlg;
    CImageButton* hidden = nullptr;
    CStaticText* blind = nullptr;
    dlg.create = [&](SkinTestDialog& d) {
        hidden = MakeButton(d, 2300, CRect(10, 10, 50, 50), skins);
        hidden->SetShow(FALSE);
        d.Add(hidden);
        blind =
            new CStaticText(d.GetSafeHwnd(), 2301, CRect(100, 10, 150, 50), kTextGrey, 0, QString(), TRUE, TRUE, FALSE);
        d.Add(blind);
    };
    dlg.Open();
    // The label is mouse-aware but disabled: it becomes hot and swallows the press (no window move).
    struct BlindControl : CControlBase
    {
        using CControlBase::CControlBase;
        // Counted separately from the hot control, so a move passed on without the control turning
        // hot would still be noticed.
        int moves = 0;
        void Draw(CDC*, CRect) override {}
        BOOL OnMouseMove(UINT, int, int) override
        {
            ++moves;
            return FALSE;
        }
    };
    // The final FALSE is what takes the control out of mouse handling; the three flags before it
    // are the same as for the label.
    auto* unaware =
        new BlindControl(dlg.GetSafeHwnd(), 2302, CRect(200, 10, 250, 50), QString(), TRUE, TRUE, FALSE, FALSE);
    dlg.Add(unaware);
    hidden->SetVisible(TRUE);
    dlg.Move(20, 20);
    EXPECT_EQ(dlg.GetHotControl(), nullptr) << "visible but not shown";
    // Black is the dialog without the button, whose normal image would give red.
    EXPECT_TRUE(IsColour(dlg.PixelAt(20, 20), 0, 0, 0)) << "and not drawn";
    dlg.Move(220, 20);
    EXPECT_EQ(dlg.GetHotControl(), nullptr);
    EXPECT_EQ(unaware->moves, 0) << "a control that is not mouse-aware gets no moves";
    dlg.Move(120, 20);
    EXPECT_EQ(dlg.GetHotControl(), blind);
    CRect before;
    dlg.GetWindowRect(&before);
    dlg.Press(120, 20);
    // The caption press that starts a window move is posted, so the queue is run here to let a
    // wrong move begin before the pointer travels.
    QCoreApplication::processEvents();
    dlg.Move(140, 40);
    dlg.Release(140, 40);
    CRect after;
    dlg.GetWindowRect(&after);
    EXPECT_EQ(after, before) << "a press on a disabled label does not move the window";
    EXPECT_TRUE(dlg.notices.empty());
    dlg.DestroyWindow();
}

TEST(DlgBaseGroups, PressOnTheBareFrameMovesTheWindow)
{
    SkinTestDialog dlg;
    dlg.Open();
    CRect before;
    dlg.GetWindowRect(&before);
    dlg.Move(150, 150);
    dlg.Press(150, 150);
    QCoreApplication::processEvents(); // the posted caption press
    // From the press at (150, 150) this is 20 right and 10 down, the distance the window must
    // follow.
    QTest::mouseMove(dlg.Window(), QPoint(170, 160));
    dlg.Release(150, 150); // the pointer moved with the window
    CRect after;
    dlg.GetWindowRect(&after);
    EXPECT_EQ(after.left - before.left, 20);
    EXPECT_EQ(after.top - before.top, 10);
    dlg.DestroyWindow();
}

TEST(DlgBaseRegistry, ElevenDialogsInARowLeaveTheTableEmpty)
{
    for (int i = 0; i < 11; ++i) {
        struct Secondary : SkinTestDialog
        {
            BOOL OnInitDialog() override { return OnInitSecondaryDialog(); }
        } dlg;
        dlg.Open();
        // Each round finds slot 0 free because the dialog before it gave up its entry; a leftover
        // entry would make this check fail in the next round.
        EXPECT_EQ(g_OpenDialogs[0], dlg.GetSafeHwnd());
        dlg.DestroyWindow();
    }
    EXPECT_EQ(g_OpenDialogs[0], nullptr);
}

TEST(DlgBaseRegistry, UnregisteringShiftsTheLaterEntriesDown)
{
    struct Secondary : SkinTestDialog
    {
        BOOL OnInitDialog() override { return OnInitSecondaryDialog(); }
    };
    auto a = std::make_unique<Secondary>();
    auto b = std::make_unique<Secondary>();
    auto c = std::make_unique<Secondary>();
    a->Open();
    b->Open();
    c->Open();
    // Kept so that the entry can be compared by handle after it has moved from slot 2 to slot 1.
    HWND hc = c->GetSafeHwnd();
    // Destroying the object has to unregister it, with no DestroyWindow call from the test. The
    // table goes from a, b, c to a, c, null.
    b.reset();
    EXPECT_EQ(g_OpenDialogs[0], a->GetSafeHwnd());
    EXPECT_EQ(g_OpenDialogs[1], hc);
    EXPECT_EQ(g_OpenDialogs[2], nullptr);
    // With a gone first, c has to move once more, from slot 1 to slot 0, before its own removal
    // empties the table.
    a.reset();
    c.reset();
    EXPECT_EQ(g_OpenDialogs[0], nullptr);
}

TEST(DlgBaseFrame, MissingFrameFileLeavesTheFillColourUnderTheControls)
{
    ButtonSkins skins; // holds no Frame_warning.bmp
    struct Warning : SkinTestDialog
    {
        void DrawFrame(CDC* dc, const CRect& rc) override { DrawWarningFrame(dc, rc); }
    } dlg;
    dlg.Open();
    EXPECT_TRUE(IsColour(dlg.PixelAt(5, 5), 0xBA, 0xE2, 0xEF)) << "0xEFE2BA is blue EF, green E2, red BA";
    dlg.DestroyWindow();
}

TEST(DlgBaseFrame, FramePaintersStretchTheFrameByTheScale)
{
    ButtonSkins skins;
    skins.files.Halves(QStringLiteral("Frame_common.bmp"), 429, 140, QColor(10, 20, 30), QColor(200, 100, 50));
    float saved = g_DpiScale;
    // Set before the dialog is constructed, since the constructor already calls Sc: 429 * 1.5 =
    // 643.5 is cut to 643, and 140 * 1.5 = 210.
    g_DpiScale = 1.5f;
    struct Common : SkinTestDialog
    {
        Common() : SkinTestDialog(Sc(429), Sc(140)) {}
        void DrawFrame(CDC* dc, const CRect& rc) override { DrawCommonFrame(dc, rc); }
    } dlg;
    dlg.Open();
    const QImage& frame = dlg.RenderFrame();
    EXPECT_EQ(frame.size(), QSize(643, 210));
    EXPECT_TRUE(IsColour(frame.pixelColor(300, 100), 10, 20, 30));
    EXPECT_TRUE(IsColour(frame.pixelColor(330, 100), 200, 100, 50)) << "the halves meet at 214.5 * 1.5";
    // The last pixel of the frame, so the stretched image must reach the far corner and leave no
    // uncovered edge.
    EXPECT_TRUE(IsColour(frame.pixelColor(642, 209), 200, 100, 50));
    // A repaint uses the frame decoded before instead of reading the file again.
    QFile::remove(skins.files.Path(QStringLiteral("Frame_common.bmp")));
    EXPECT_TRUE(IsColour(dlg.RenderFrame().pixelColor(300, 100), 10, 20, 30));
    dlg.DestroyWindow();
    g_DpiScale = saved;
}

TEST(DlgBaseFrame, FrameDrawnForTheScaleIsCopiedAndAnyOtherScaledSmoothly)
{
    struct Common : SkinTestDialog
    {
        Common() : SkinTestDialog(Sc(429), Sc(140)) {}
        void DrawFrame(CDC* dc, const CRect& rc) override { DrawCommonFrame(dc, rc); }
    };
    const float saved = g_DpiScale;
    g_DpiScale = 2.0f;
    ButtonSkins skins;
    // Stripes one unit wide: stretching without smoothing would keep only the two colours.
    QImage stripes(429, 140, QImage::Format_RGB32);
    for (int x = 0; x < 429; ++x) {
        for (int y = 0; y < 140; ++y) {
            stripes.setPixelColor(x, y, x % 2 != 0 ? QColor(255, 255, 255) : QColor(0, 0, 0));
        }
    }
    ASSERT_TRUE(stripes.save(skins.files.Path(QStringLiteral("Frame_common.bmp"))));
    {
        Common dlg;
        dlg.Open();
        // The stripes run from top to bottom, so a single row is enough; its 400 pixels cover 200
        // stripes at scale 2.
        const QImage frame = dlg.RenderFrame().copy(0, 40, 400, 1);
        bool blended = false;
        for (int x = 0; x < frame.width(); ++x) {
            const int grey = qRed(frame.pixel(x, 0));
            // Unmixed stripes give 0 or 255, so a value from 21 to 234 shows that neighbouring
            // columns were blended. The red channel will do, as the image is grey.
            blended = blended || (grey > 20 && grey < 235);
        }
        EXPECT_TRUE(blended) << "no version for 2.0: scaled smoothly";
        dlg.DestroyWindow();
    }
    // 858 x 280 is 429 x 140 doubled, the exact frame size at scale 2. The striped bitmap is still
    // in the folder, so a new dialog has to prefer this file to it.
    const QImage version = BandedImage(858, 280, {QColor(200, 0, 0), QColor(0, 0, 200), QColor(0, 200, 0)});
    ASSERT_TRUE(version.save(skins.files.Path(QStringLiteral("Frame_common@2x.png"))));
    {
        Common dlg;
        dlg.Open();
        const QImage& frame = dlg.RenderFrame();
        ASSERT_EQ(frame.size(), version.size());
        int differing = 0;
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x) {
                // The mask drops the alpha byte, so only colour differences are counted.
                differing += (frame.pixel(x, y) & 0xFFFFFF) != (version.pixel(x, y) & 0xFFFFFF) ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0) << "the version is copied pixel for pixel";
        dlg.DestroyWindow();
    }
    g_DpiScale = saved;
}

TEST(DlgBaseFrame, BackgroundImageGivesItsAverageAsTheFillColour)
{
    ButtonSkins skins;
    QString path = skins.files.Halves(QStringLiteral("bg.png"), 1127, 740, QColor(255, 0, 0), QColor(0, 0, 255));
    struct Background : SkinTestDialog
    {
        Background() : SkinTestDialog(1127, 740) {}
        // ButtonSkins brings no warning frame, so nothing covers the background image.
        void DrawFrame(CDC* dc, const CRect& rc) override { DrawWarningFrame(dc, rc); }
    } dlg;
    dlg.SetBackgroundImage(path);
    // Known before Open, so the average is taken when the image is set. An odd width cannot be
    // halved evenly: 564 columns against 563 would give 127.6 and 127.4, and both are cut to 127.
    EXPECT_EQ(dlg.GetFillColor(), RGB(127, 0, 127));
    dlg.Open();
    EXPECT_TRUE(IsColour(dlg.PixelAt(10, 10), 255, 0, 0)) << "the background is copied at (0, 0)";
    EXPECT_TRUE(IsColour(dlg.PixelAt(1000, 700), 0, 0, 255));
    dlg.DestroyWindow();
}

TEST(DlgBaseFrame, MissingBackgroundKeepsTheDefaultFill)
{
    ButtonSkins skins;
    SkinTestDialog dlg;
    dlg.SetBackgroundImage(skins.Path("none.png"));
    // A failed load has to leave the fill colour alone.
    EXPECT_EQ(dlg.GetFillColor(), 0xEFE2BAu);
}

TEST_F(DlgBaseTest, AModalOpenedByThePressLeavesNoCaptureBehind)
{
    // Set from inside the press notice, so the ASSERT after the press proves that the box really
    // ran while the press was being handled.
    bool opened = false;
    dlg.onNotice = [&](const Notice& n) {
        if (n.lParam == SCE_PRESSED && !opened) {
            opened = true;
            CDialog modal(152, &dlg);
            QTimer::singleShot(0, [&] { modal.EndDialog(IDOK); });
            modal.DoModal(); // the modal takes the press and its release
        }
    };
    dlg.Move(30, 30);
    dlg.Press(30, 30);
    ASSERT_TRUE(opened);
    // When the box closes, control returns into the press that is still being handled; the dialog
    // must come out of it with neither the button held nor the mouse captured.
    EXPECT_FALSE(dlg.IsButtonHeld());
    EXPECT_FALSE(dlg.IsCaptured()) << "no capture without a press behind it";
    dlg.Release(30, 30);
    // The callback refers to a local of this test, while the dialog belongs to the fixture and
    // lives on into TearDown, so it is detached here.
    dlg.onNotice = nullptr;
    dlg.notices.clear();
    dlg.Click(30, 30);
    EXPECT_EQ(dlg.notices, (std::vector<Notice>{{2100, 0, SCE_PRESSED}, {2100, 2100, SCE_CLICKED}}));
}

namespace {

// A box run modal while the dialog is open, as the apply step's progress box and the confirmations
// are. `during` runs inside its loop.
void RunBox(CWnd& owner, const std::function<void(SkinTestDialog&)>& during)
{
    SkinTestDialog box(100, 60, &owner); // centred on the screen, over the middle of the dialog
    // The first timer runs `during` once the box's loop is up; the second starts after that and
    // leaves 10 ms for the resulting events before it ends the box. Capturing by reference works
    // because DoModal keeps this function's locals alive until then.
    QTimer::singleShot(0, [&] {
        during(box);
        QTimer::singleShot(10, [&] { box.EndDialog(IDOK); });
    });
    box.DoModal();
    // Lets the owner handle what closing the box has posted before the caller goes on.
    QCoreApplication::processEvents();
}

// What the window system does to the window under the pointer when a modal window blocks it.
void TakePointerFrom(CWnd& wnd)
{
    QEvent leave(QEvent::Leave);
    // sendEvent delivers before it returns, so the event can live on the stack.
    QCoreApplication::sendEvent(wnd.widget(), &leave);
}

} // namespace

TEST(DlgBaseModal, AClickAfterABoxReachesTheControlUnderThePointerWithoutAMove)
{
    SkinTestDialog dlg;
    CCheckButton* check = nullptr;
    dlg.create = [&](SkinTestDialog& d) {
        check = new CCheckButton(d.GetSafeHwnd(), 2501, CRect(20, 20, 60, 50), QString(), 0, TRUE, TRUE, FALSE);
        d.Add(check);
    };
    dlg.Open();
    dlg.Click(30, 30);
    ASSERT_TRUE(check->IsChecked());
    // The leave arrives while the box is open, so the dialog can no longer count on a control
    // remembered from the last move. The press that follows has to find the check box from its own
    // coordinates.
    RunBox(dlg, [&](SkinTestDialog&) { TakePointerFrom(dlg); }); // the change is applied under a progress box
    dlg.Press(30, 30);                                           // the pointer has not moved
    dlg.Release(30, 30);
    EXPECT_FALSE(check->IsChecked()) << "the second click reached the check box";
    // Counting the notices catches a toggle that was not reported. The check box sends 0 as the
    // second value of its click, where the image button sends its id.
    EXPECT_EQ(std::count(dlg.notices.begin(), dlg.notices.end(), Notice{2501, 0, SCE_CLICKED}), 2);
    dlg.DestroyWindow();
}

TEST_F(DlgBaseTest, AButtonWhoseClickOpenedABoxIsNotLeftHoveredWhenThePointerEndsElsewhere)
{
    dlg.onNotice = [&](const Notice& n) {
        if (n.lParam == SCE_CLICKED) {
            // The user moves to the box's button and clicks it.
            RunBox(dlg, [](SkinTestDialog& box) { QTest::mouseMove(box.Window(), QPoint(50, 30)); });
        }
    };
    // The box runs inside the click notice, so the release is still being handled when the pointer
    // is already elsewhere; going back to the hover state at that point would leave the button
    // lit.
    dlg.Click(30, 30);
    EXPECT_EQ(button->GetState(), STATE_NORMAL) << "the pointer is over the middle of the dialog, off the button";
    EXPECT_EQ(dlg.GetHotControl(), nullptr);
    // Red is the normal image, so the button must have been repainted too, not just had its state
    // reset.
    EXPECT_TRUE(IsColour(dlg.PixelAt(30, 30), 255, 0, 0));
}
