#pragma once

#include "skin/ControlBase.h"

/// A label. It draws its label (SetLabel), not the base caption, with the creator's format plus
/// DT_VCENTER and DT_WORD_ELLIPSIS; without DT_SINGLELINE in the format the text is multi-line and
/// therefore top-aligned, as DrawText does. Disabled: it never reacts to the mouse.
class CStaticText : public CControlBase
{
public:
    CStaticText(HWND owner, int id, CRect rect, COLORREF colour, UINT format, const QString& caption, BOOL visible,
                BOOL shown, BOOL disabled);

    /// Stores the label; the owner repaints.
    void SetLabel(const QString& label);
    QString GetLabel() const { return m_strLabel; }
    void SetTextColor(COLORREF colour) { m_crText = colour; }
    COLORREF GetTextColor() const { return m_crText; }

    void Draw(CDC* dc, CRect rcUpdate) override;

private:
    QString m_strLabel;
    UINT m_nFormat;
    COLORREF m_crText;
};
