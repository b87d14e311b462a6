/*
 * Drives the attention box with Qt mouse and key events and checks its result codes, scaled
 * geometry, rendered pixels and lifetime. The modal tests queue a zero-delay timer before DoModal,
 * because DoModal returns only when the box has ended; the callback then acts on the open box from
 * inside its event loop. The modeless tests create the box on the heap and wait for it to delete
 * itself. The tests share the globals g_DpiScale and g_OpenDialogs, so the scale is restored after
 * a test and slot 0 must be empty once a box is gone.
 */
#include "skin/AttentionDlg.h"
#include "SkinTestDialog.h"
#include "platform/Scale.h"
#include "settings/Language.h"
#include "skin/StaticText.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The box's skins: frame dark grey, buttons by state as in the button tests.
struct BoxSkins : ButtonSkins
{
    // The base part is constructed first, so its files member can already take images here. The
    // text put in g_LanguageText[4] is global and stays after the fixture is gone.
    BoxSkins()
    {
        files.Solid(QStringLiteral("Frame_warning.bmp"), 319, 102, QColor(40, 40, 40));
        files.Solid(QStringLiteral("exit_nr.png"), 15, 15, QColor(255, 0, 0));
        files.Solid(QStringLiteral("exit_ov.png"), 15, 15, QColor(0, 255, 0));
        files.Solid(QStringLiteral("button2_nr.png"), 69, 20, QColor(255, 0, 0));
        files.Solid(QStringLiteral("button2_ov.png"), 69, 20, QColor(0, 255, 0));
        g_LanguageText[4] = u"OK";
    }
};

// The id must belong to a control of an open box, since the result of GetControl is used without a
// check.
QPoint CentreOf(CDlgBase& dlg, int id)
{
    CRect r = dlg.GetControl(id)->GetRect();
    return {r.CenterPoint().x, r.CenterPoint().y};
}

// The two moves go to different points, so at least one changes the pointer position even when it
// already rests on the control's centre.
void ClickControl(CDlgBase& dlg, int id)
{
    QWindow* w = dlg.widget()->windowHandle();
    QPoint p = CentreOf(dlg, id);
    QTest::mouseMove(w, p + QPoint(1, 0));
    QTest::mouseMove(w, p);
    QTest::mouseClick(w, Qt::LeftButton, {}, p);
}

class AttentionDlgTest : public ::testing::Test
{
protected:
    BoxSkins skins;
    // Read while the fixture is constructed, before a test body can change the scale.
    float savedScale = g_DpiScale;
    void TearDown() override
    {
        g_DpiScale = savedScale;
        // The pointer move that the end of the last box queued goes now, not to the next test's box.
        QCoreApplication::processEvents();
    }
};

} // namespace

TEST_F(AttentionDlgTest, ModalBoxEndsByEachOfItsWays)
{
    struct Way
    {
        const char* name;
        std::function<void(CAttentionDlg&)> act;
        INT_PTR expected;
    };
    // OK and Return must give IDOK, the close button and Escape IDCANCEL.
    const std::vector<Way> ways = {
        {"ok", [](CAttentionDlg& d) { ClickControl(d, IDC_SKIN_OK); }, IDOK},
        {"close", [](CAttentionDlg& d) { ClickControl(d, IDC_SKIN_CLOSE); }, IDCANCEL},
        {"enter", [](CAttentionDlg& d) { QTest::keyClick(d.widget(), Qt::Key_Return); }, IDOK},
        {"escape", [](CAttentionDlg& d) { QTest::keyClick(d.widget(), Qt::Key_Escape); }, IDCANCEL},
    };
    for (const Way& way : ways) {
        CAttentionDlg box(QStringLiteral("title"), QStringLiteral("message"), nullptr);
        bool listed = false;
        // The slot is read before the action, because the action ends the box and takes it out of
        // the table. The captures by reference hold because DoModal returns while they are still
        // in scope.
        QTimer::singleShot(0, [&] {
            listed = g_OpenDialogs[0] == box.GetSafeHwnd() && box.GetSafeHwnd() != nullptr;
            way.act(box);
        });
        EXPECT_EQ(box.DoModal(), way.expected) << way.name;
        EXPECT_TRUE(listed) << way.name;
    }
    // Four boxes have come and gone by now; one that stayed listed would show here.
    EXPECT_EQ(g_OpenDialogs[0], nullptr);
}

TEST_F(AttentionDlgTest, SizeAndControlsFollowTheScale)
{
    struct Case
    {
        float scale;
        CSize size;
        CRect ok;
    };
    // Scaled edges are cut, not rounded: at 1.5 the width 319 becomes 478.5 and is expected as
    // 478, and the right edge of OK, 309, becomes 463.5 and is expected as 463.
    for (Case c : {Case{1.0f, {319, 102}, {240, 70, 309, 90}}, Case{1.5f, {478, 153}, {360, 105, 463, 135}},
                   Case{2.0f, {638, 204}, {480, 140, 618, 180}}}) {
        g_DpiScale = c.scale;
        CAttentionDlg box(QString(), QStringLiteral("message"), nullptr);
        // Filled by the callback while the box is open and compared only after DoModal has
        // returned.
        QSize size;
        CRect ok;
        QTimer::singleShot(0, [&] {
            CRect client;
            box.GetClientRect(&client);
            size = QSize(client.Width(), client.Height());
            ok = box.GetControl(IDC_SKIN_OK)->GetRect();
            box.EndDialog(IDOK);
        });
        box.DoModal();
        EXPECT_EQ(size, QSize(c.size.cx, c.size.cy)) << c.scale;
        EXPECT_EQ(ok, c.ok) << c.scale;
    }
}

TEST_F(AttentionDlgTest, RenderedBoxShowsFrameButtonsAndOneLineOfALongMessage)
{
    g_DpiScale = 1.0f;
    QString longText;
    // Thirty times five characters make 150, far more than one line of the box can take.
    for (int i = 0; i < 30; ++i) {
        longText += QStringLiteral("word ");
    }
    CAttentionDlg box(QString(), longText, nullptr);
    QImage frame;
    QTimer::singleShot(0, [&] {
        // The copy gives the test its own pixels, so they do not depend on the box after
        // EndDialog.
        frame = box.RenderFrame().copy();
        box.EndDialog(IDOK);
    });
    box.DoModal();
    // Kept in the temporary folder for a look by eye; a failed save does not fail the test.
    frame.save(QDir::temp().filePath(QStringLiteral("quellix-attention.png")));
    ASSERT_EQ(frame.size(), QSize(319, 102));
    EXPECT_TRUE(IsColour(frame.pixelColor(5, 5), 40, 40, 40)) << "frame";
    EXPECT_TRUE(IsColour(frame.pixelColor(301, 5), 255, 0, 0)) << "close button";
    // At scale 1 the OK button starts at (240, 70), so this is one pixel inside its corner. Red is
    // the normal image, as the pointer is not on it.
    EXPECT_TRUE(IsColour(frame.pixelColor(241, 71), 255, 0, 0)) << "OK button";
    // The message band is 20 pixels; the font's cell is 12: one whole line, the rest dropped.
    int firstInk = -1, lastInk = -1;
    // The scan stops at row 70, where the OK button begins. Only the first text pixel of a row
    // matters, hence the break.
    for (int y = 30; y < 70; ++y) {
        for (int x = 0; x < 319; ++x) {
            if (IsColour(frame.pixelColor(x, y), 0xB4, 0xB4, 0xB4)) {
                firstInk = firstInk < 0 ? y : firstInk;
                lastInk = y;
                break;
            }
        }
    }
    // With no text at all firstInk stays -1, so this also fails when nothing was drawn.
    ASSERT_GE(firstInk, 40);
    EXPECT_LT(lastInk, 40 + 12);
}

TEST_F(AttentionDlgTest, ModelessBoxIsDeletedAfterItsOkAndUnlisted)
{
    // Checks that the box still lives when its OK notice has been handled.
    struct ProbeBox : CAttentionDlg
    {
        using CAttentionDlg::CAttentionDlg;
        // Must be set before the click, as the OK notice writes through it. It points to a local
        // of the loop round, which outlasts the box because the round waits for the deletion.
        bool* aliveAfterOk = nullptr;
        LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
        {
            // Taken before the base handler runs, so the check uses the handle the window had when
            // the notice came.
            HWND self = GetSafeHwnd();
            LRESULT result = CAttentionDlg::WindowProc(msg, wParam, lParam);
            if (msg == IDC_SKIN_OK && lParam == SCE_CLICKED) {
                *aliveAfterOk = CMsgTarget::IsAlive(this) && IsWindow(self) && !IsWindowVisible();
            }
            return result;
        }
    };
    for (int i = 0; i < 11; ++i) { // more than the table holds
        bool aliveAfterOk = false;
        auto* box = new ProbeBox(QString(), QStringLiteral("no mouse"), nullptr);
        box->aliveAfterOk = &aliveAfterOk;
        ASSERT_TRUE(box->Create(152, nullptr));
        box->ShowWindow(SW_SHOWNORMAL);
        box->SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        // Slot 0 is expected in every round, so the box of the round before must have given it
        // back.
        EXPECT_EQ(g_OpenDialogs[0], box->GetSafeHwnd());
        HWND handle = box->GetSafeHwnd();
        // Kept only to ask IsAlive about this address; the object itself is not touched after the
        // click.
        CMsgTarget* object = box;
        ClickControl(*box, IDC_SKIN_OK);
        EXPECT_TRUE(aliveAfterOk) << "hidden at once, destroyed only after its button's notice";
        // The deletion comes later from the event loop, so the test runs that loop for up to two
        // seconds.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !CMsgTarget::IsAlive(object); }, 2000));
        EXPECT_FALSE(IsWindow(handle));
        EXPECT_EQ(g_OpenDialogs[0], nullptr);
    }
}

TEST_F(AttentionDlgTest, ModelessBoxClosedByTheMainWindowGoesToo)
{
    auto* box = new CAttentionDlg(QString(), QStringLiteral("no mouse"), nullptr);
    box->Create(152, nullptr);
    CMsgTarget* object = box;
    HWND listed[kOpenDialogSlots];
    // The loop walks a copy, so entries cleared as boxes close cannot change what it visits.
    std::copy(std::begin(g_OpenDialogs), std::end(g_OpenDialogs), listed);
    for (HWND h : listed) {
        if (h != nullptr) {
            PostMessage(h, WM_CLOSE);
        }
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return !CMsgTarget::IsAlive(object); }, 2000));
    EXPECT_EQ(g_OpenDialogs[0], nullptr);
}
