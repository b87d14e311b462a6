#pragma once

#include "skin/ControlBase.h"

#include <memory>

// The combos' own notify messages (wParam = the combo's id, lParam = the
// event).
constexpr UINT WM_KEY_COMBO_NOTIFY = 1028;
constexpr UINT WM_PROFILE_COMBO_NOTIFY = 1124;
constexpr UINT WM_POLLING_COMBO_NOTIFY = 1134;
constexpr UINT WM_LIGHTING_COMBO_NOTIFY = 1144;
constexpr UINT WM_INSERT_COMBO_CLICKED = 1166;

/// The drop-down look-alike that opens a popup list. Its hover, leave and click
/// notices go out under its notify message with wParam = its id; only the press
/// goes under its id. The owner holds the highlight while the combo's popup is
/// open.
class CComboButton : public CControlBase
{
public:
    static constexpr float kTextGap = 4;          // design units
    static constexpr double kSmallestText = 0.75; // a long value shrinks to fit down to this, or is cut
    CComboButton(HWND owner, UINT notifyMessage, int id, CRect rect, QString caption, UINT format, BOOL visible,
                 BOOL shown, BOOL disabled, QString valueText);

    BOOL LoadNormalImage(const QString& path);
    BOOL LoadHoverImage(const QString& path);
    /// Stores the text shown and repaints the combo.
    void SetValueText(const QString& text);
    const QString& GetValueText() const { return m_valueText; }
    void SetTextMargin(int left, int right);
    /// Where the value text goes: left of the drop-down arrow, at least kTextGap units clear of it
    /// and of the left border (or the margins, when wider). A text a little too wide is drawn
    /// smaller; a longer one ends in an ellipsis.
    CRect GetTextRect() const;

    void Draw(CDC* dc, CRect rcUpdate) override;
    BOOL OnMouseMove(UINT flags, int x, int y) override;
    BOOL OnLButtonDown(UINT flags, int x, int y) override;
    BOOL OnLButtonUp(UINT flags, int x, int y) override;
    void ReleaseImages() override;

    BOOL m_highlightHeld = FALSE;
    ControlState m_state = STATE_NORMAL;

private:
    QString m_valueText;
    UINT m_notifyMessage;
    SkinImage m_normalImage;
    SkinImage m_hoverImage;
    int m_frameWidth = 0;
    int m_frameHeight = 0;
    int m_hoverCount = 0;
    BOOL m_hoverSaturated = FALSE;
    BOOL m_leaveSent = TRUE;
    UINT m_format;
    int m_marginLeft = 0;
    int m_marginRight = 0;
};
