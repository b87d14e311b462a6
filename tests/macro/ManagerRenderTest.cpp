#include "MacroFixture.h"
#include "macro/ActionKeyModifyDlg.h"
#include "skin/ImageShowList.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace {

class ManagerRenderTest : public MacroFixture
{};

bool Near(QColor c, int r, int g, int b)
{
    return std::abs(c.red() - r) <= 2 && std::abs(c.green() - g) <= 2 && std::abs(c.blue() - b) <= 2;
}

} // namespace

TEST_F(ManagerRenderTest, RendersTheTwoPanesTheTreeAndTheSteps)
{
    g_MacroLibrary.AddFolderAtRoot(u"Games");
    g_MacroLibrary.AddMacroInFolder(u"Burst", 0);
    AddMacro(u"Mail", {Key('M'), Delay(120), Key('M', true), MacroAction::FromBytes(0xE5, 0, 0, 0xFB)});
    g_LanguageText[191] = u"Macros";
    g_LanguageText[192] = u"Steps";
    OpenManager();
    ClickTreeRow(1);
    ClickStepRow(1);
    const QImage frame = m_dlg->RenderFrame().copy();
    frame.save(QDir::temp().filePath(QStringLiteral("quellix-macro-manager.png")));
    // With the two edit boxes, as the user sees it.
    m_dlg->widget()->grab().save(QDir::temp().filePath(QStringLiteral("quellix-macro-manager-edits.png")));
    ASSERT_EQ(frame.size(), QSize(528, 365));
    // The pane's grey margin, the list's grey, and the selected rows in the list colour.
    EXPECT_TRUE(Near(frame.pixelColor(24, 60), 0x94, 0x94, 0x94));
    EXPECT_TRUE(Near(frame.pixelColor(100, 200), 0x4B, 0x4B, 0x4B));
    EXPECT_TRUE(Near(frame.pixelColor(150, 54 + 20 + 10), 0x35, 0xA0, 0xDE)) << "tree row 1 selected";
    EXPECT_TRUE(Near(frame.pixelColor(320, 54 + 20 + 3), 0x35, 0xA0, 0xDE)) << "step row 1 selected";
    EXPECT_EQ(m_dlg->Steps()->m_macro, m_dlg->CurrentMacro());
}

TEST_F(ManagerRenderTest, FixedDelayEditKeepsClearOfTheRightBorder)
{
    for (const std::u16string entry0 : {u"English", u"\u4E2D\u6587"}) {
        for (float scale : {1.0f, 1.5f, 2.0f}) {
            g_LanguageText[0] = entry0;
            g_DpiScale = scale;
            OpenManager();
            const QLineEdit* box = m_dlg->FixedDelayEdit()->lineEdit();
            const QRect edit(box->mapTo(m_dlg->widget(), QPoint(0, 0)), box->size());
            const int width = m_dlg->widget()->width();
            EXPECT_LE(edit.right() + 1, width - int(15 * scale)) << scale;
            const CRect caption = m_dlg->GetControl(CMacroManagerDlg::kFixedDelayCheck)->GetRect();
            EXPECT_GT(edit.left(), caption.right) << scale;
            m_dlg.reset();
        }
    }
}

TEST_F(ManagerRenderTest, KeyEditorShowsTheKeyInBlackOnTheWhiteBox)
{
    uint8_t key = 0x41;
    CActionKeyModifyDlg editor(&key);
    QImage frame;
    QTimer::singleShot(0, [&] {
        frame = editor.RenderFrame().copy();
        editor.EndDialog(IDCANCEL);
    });
    editor.DoModal();
    frame.save(QDir::temp().filePath(QStringLiteral("quellix-key-editor.png")));
    ASSERT_EQ(frame.size(), QSize(319, 102));
    EXPECT_TRUE(Near(frame.pixelColor(15, 45), 255, 255, 255)) << "the white box";
    int ink = 0;
    for (int y = 40; y < 62; ++y) {
        for (int x = 11; x < 306; ++x) {
            ink += Near(frame.pixelColor(x, y), 0, 0, 0) ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 10) << "the key's name";
}
