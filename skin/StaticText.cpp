/*
 * Draws a label in its own colour and puts back the font, text colour and background mode it
 * found, so that later drawing on the same DC is unaffected.
 */
#include "skin/StaticText.h"

CStaticText::CStaticText(HWND owner, int id, CRect rect, COLORREF colour, UINT format, const QString& caption,
                         BOOL visible, BOOL shown, BOOL disabled)
    : CControlBase(owner, id, rect, caption, visible, shown, disabled, TRUE), m_nFormat(format), m_crText(colour)
{
    SetDisabled(TRUE);
}

void CStaticText::SetLabel(const QString& label)
{
    m_strLabel = label;
}

void CStaticText::Draw(CDC* dc, CRect)
{
    CFont* oldFont = dc->SelectObject(&m_font);
    COLORREF oldColour = dc->SetTextColor(m_crText);
    int oldMode = dc->SetBkMode(TRANSPARENT);
    dc->DrawText(m_strLabel, m_rect, m_nFormat | DT_VCENTER | DT_WORD_ELLIPSIS);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColour);
    dc->SelectObject(oldFont);
}
