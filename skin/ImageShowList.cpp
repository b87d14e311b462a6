/*
 * Lists the steps of the macro behind m_macro, decoding each packed four-byte action into a text
 * and an icon. Draw asks StepText and IconOf separately for each shown row, so both must sort the
 * action codes alike. Byte 0 holds the code: below 8 the step is a delay, otherwise a mouse
 * movement, a wheel turn or a key looked up by name. The macro is read through a borrowed pointer
 * and is not changed here.
 */
#include "skin/ImageShowList.h"

#include "platform/Scale.h"
#include "settings/KeyTables.h"
#include "skin/ListRows.h"
#include "skin/SkinMath.h"
#include "skin/StandardRelease.h"

CImageShowList::CImageShowList(HWND owner, CRect rect, QString caption, BOOL visible, BOOL shown, BOOL disabled)
    : CControlBase(owner, kId, rect, caption, visible, shown, disabled, TRUE)
{}

// The four loaders write one shared width and height, so all step icons need the same size.
BOOL CImageShowList::LoadImage(const QString& path)
{
    return LoadSkinImage(path, m_releaseImage, &m_iconWidth, &m_iconHeight);
}

BOOL CImageShowList::LoadPressImage(const QString& path)
{
    return LoadSkinImage(path, m_pressImage, &m_iconWidth, &m_iconHeight);
}

BOOL CImageShowList::LoadDelayImage(const QString& path)
{
    return LoadSkinImage(path, m_delayImage, &m_iconWidth, &m_iconHeight);
}

BOOL CImageShowList::LoadMoveImage(const QString& path)
{
    return LoadSkinImage(path, m_moveImage, &m_iconWidth, &m_iconHeight);
}

int CImageShowList::VisibleRows() const
{
    return skinmath::ListVisibleRows(m_rect.Height(), g_DpiScale);
}

QString CImageShowList::StepText(MacroAction action)
{
    const uint8_t code = action.Byte(0);
    if (code < 8) {
        // The delay is 24 bits wide, high byte first: bytes 1 to 3 of 0, 1, 244 give 256 + 244 =
        // 500, shown as "500ms".
        const unsigned ms = unsigned(action.Byte(1)) << 16 | unsigned(action.Byte(2)) << 8 | action.Byte(3);
        return QString::asprintf("%ums", ms);
    }
    // Byte 3 is a signed distance: 0xFB reads as -5, so a kMoveX step shows "Move Left 5". Held as
    // int, even -128 can be negated without overflow. Zero takes the right or down text.
    const int v = int8_t(action.Byte(3));
    switch (code) {
    case MacroAction::kMoveX:
        return v < 0 ? QString::asprintf("Move Left %d", -v) : QString::asprintf("Move Right %d", v);
    case MacroAction::kMoveY:
        return v < 0 ? QString::asprintf("Move Up %d", -v) : QString::asprintf("Move Down %d", v);
    case MacroAction::kWheel:
        return v < 0 ? QString::asprintf("Wheel Up %d", -v) : QString::asprintf("Wheel Down %d", v);
    default:
        return QString::fromStdU16String(g_VirtualKeyNames[code]);
    }
}

CImageShowList::StepIcon CImageShowList::IconOf(MacroAction action)
{
    const uint8_t code = action.Byte(0);
    if (code < 8) {
        return StepIcon::Delay;
    }
    // Moves are picked out before the release flag is looked at, so byte 1 has no say in their
    // icon. Wheel steps are not caught here and get the press or release icon by that flag.
    if (code == MacroAction::kMoveX || code == MacroAction::kMoveY) {
        return StepIcon::Move;
    }
    return (action.Byte(1) & MacroAction::kRelease) != 0 ? StepIcon::Release : StepIcon::Press;
}

void CImageShowList::Draw(CDC* dc, CRect /*rcUpdate*/)
{
    const float s = g_DpiScale;
    const int count = m_macro ? m_macro->ValidActionCount() : 0; // no macro: an empty list
    DrawListRows(dc, &m_font, m_rect, 17, m_firstRow, count, m_selectedRow, [&](int index, const CRect& row) {
        // The callback runs just for indexes below count, which is 0 without a macro, so m_macro
        // is not null here.
        const MacroAction action = m_macro->GetAction(uint32_t(index));
        const CRect text{row.left + int(kRowTextInset * s), row.top, row.right, row.bottom};
        dc->DrawText(StepText(action), text, DT_SINGLELINE | DT_VCENTER | DT_WORD_ELLIPSIS);
        const Gdiplus::Image* icon = nullptr;
        switch (IconOf(action)) {
        case StepIcon::Delay:
            icon = m_delayImage.get();
            break;
        case StepIcon::Release:
            icon = m_releaseImage.get();
            break;
        case StepIcon::Press:
            icon = m_pressImage.get();
            break;
        case StepIcon::Move:
            icon = m_moveImage.get();
            break;
        }
        if (icon) {
            // Rows start 17 units into the list, so going back 15 puts the icon 2 units from the
            // list's edge, left of the selection fill.
            dc->DrawImage(icon,
                          QRectF(float(row.left) - 15 * s, float(row.top) + 3 * s, m_iconWidth * s, m_iconHeight * s));
        }
    });
}

BOOL CImageShowList::OnMouseMove(UINT /*flags*/, int x, int y)
{
    return StandardMouseMove(m_state, x, y);
}

BOOL CImageShowList::OnLButtonDown(UINT /*flags*/, int x, int y)
{
    if (m_disabled || !m_rect.PtInRect({x, y})) {
        return FALSE;
    }
    m_state = STATE_PRESSED;
    const int index = m_firstRow + skinmath::ListRowFromY(y, m_rect.top, g_DpiScale);
    // A press below the last step keeps the former selection, whereas CEditShowList clears it.
    if (m_macro && index >= 0 && index < m_macro->ValidActionCount()) {
        m_selectedRow = index;
    }
    return TRUE;
}

BOOL CImageShowList::OnLButtonUp(UINT /*flags*/, int x, int y)
{
    return StandardLButtonUp(*this, m_state, x, y);
}

BOOL CImageShowList::OnLButtonDblClk(UINT /*flags*/, int x, int y)
{
    return ReleaseNotice(*this, m_state, x, y, kId, 0, SCE_DBLCLK);
}

void CImageShowList::ReleaseImages()
{
    m_releaseImage.reset();
    m_pressImage.reset();
    m_delayImage.reset();
    m_moveImage.reset();
}
