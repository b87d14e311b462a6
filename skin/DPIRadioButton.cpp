/*
 * Draws a DPI stage selector as a skin image with its DPI number over it, and turns a click into a
 * new selection. The selection lives in g_DpiRadioMask, shared by the stage radios, so one click
 * can change how several of them look; hover and press are kept per control in m_state. Draw reads
 * both, and the load methods fill the images it picks from.
 */
#include "skin/DPIRadioButton.h"

#include "platform/Scale.h"
#include "skin/SkinMath.h"
#include "skin/StandardRelease.h"

uint32_t g_DpiRadioMask = 2;

CDPIRadioButton::CDPIRadioButton(HWND owner, int id, CRect rect, QString caption, BOOL visible, BOOL shown,
                                 BOOL disabled)
    : CControlBase(owner, id, rect, caption, visible, shown, disabled, TRUE)
{}

BOOL CDPIRadioButton::LoadNormalImage(const QString& path)
{
    return LoadSkinImage(path, m_images[STATE_NORMAL], &m_frameWidth, &m_frameHeight);
}

BOOL CDPIRadioButton::LoadHoverImage(const QString& path)
{
    return LoadSkinImage(path, m_images[STATE_HOVER], &m_frameWidth, &m_frameHeight);
}

BOOL CDPIRadioButton::LoadDownImage(const QString& path)
{
    return LoadSkinImage(path, m_images[STATE_PRESSED], &m_frameWidth, &m_frameHeight);
}

bool CDPIRadioButton::IsSelected() const
{
    const int stage = m_id - kFirstId;
    // The range test comes first because a shift by a negative count is undefined. With the
    // starting mask 2, id 3291 is stage 1 and 2 >> 1 & 1 gives 1, selected; id 3290 is stage 0 and
    // gives 0.
    return stage >= 0 && stage < 8 && (g_DpiRadioMask >> stage & 1u) != 0;
}

void CDPIRadioButton::Draw(CDC* dc, CRect /*rcUpdate*/)
{
    // A selected stage shows the down image whatever m_state holds, so hovering does not change
    // its look.
    const int frame = IsSelected() ? 2 : int(m_state);
    if (m_images[frame]) {
        DrawStretched(dc, m_images[frame].get(), m_rect);
    }
    CFont* oldFont = dc->SelectObject(&m_font);
    const COLORREF oldColour = dc->SetTextColor(m_textColor);
    dc->SetBkMode(TRANSPARENT);
    const CRect band{m_rect.left, m_rect.top, m_rect.right, m_rect.top + Sc(11)};
    const QString text = QString::number(m_dpiStep * 50);
    // A value too wide for its box is drawn smaller rather than losing digits to an ellipsis.
    CFont fitted;
    if (m_font.IsCreated()) {
        const QFont& font = m_font.Font();
        if (const QFont smaller = FontFittedToWidth(font, text, band.Width()); smaller != font) {
            fitted.CreateFromQFont(smaller);
            dc->SelectObject(&fitted);
        }
    }
    dc->DrawText(text, band, DT_CENTER | DT_SINGLELINE | DT_WORD_ELLIPSIS);
    dc->SetTextColor(oldColour);
    // Also takes fitted out of the DC before it is destroyed on return.
    dc->SelectObject(oldFont);
}

BOOL CDPIRadioButton::OnMouseMove(UINT /*flags*/, int x, int y)
{
    return StandardMouseMove(m_state, x, y);
}

BOOL CDPIRadioButton::OnLButtonDown(UINT /*flags*/, int x, int y)
{
    return StandardLButtonDown(m_state, x, y);
}

BOOL CDPIRadioButton::OnLButtonUp(UINT /*flags*/, int x, int y)
{
    // The stage and all below it are selected before the owner hears of the click.
    const int stage = m_id - kFirstId;
    if (!m_disabled && Contains(x, y) && stage >= 0 && stage < 8) {
        // Replaces the low eight bits only and keeps the rest.
        g_DpiRadioMask = (g_DpiRadioMask & ~0xFFu) | skinmath::DpiRadioMaskUpTo(stage);
    }
    return StandardLButtonUp(*this, m_state, x, y);
}

void CDPIRadioButton::ReleaseImages()
{
    for (auto& image : m_images) {
        image.reset();
    }
}
