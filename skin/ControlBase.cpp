/*
 * Supplies what the windowless controls share: rectangle and flags, image loading, caption drawing
 * and the standard hover and press steps. A derived control keeps its own ControlState and passes
 * it by reference to those steps. Results travel two ways: a TRUE return tells the dialog that the
 * look changed, while SendToParent runs the owner's handler at once.
 */
#include "skin/ControlBase.h"

#include "platform/Images.h"
#include "settings/Language.h"

CControlBase::CControlBase(HWND owner, int id, CRect rect, const QString& caption, BOOL visible, BOOL shown,
                           BOOL disabled, BOOL mouseAware)
    : m_id(id), m_rect(rect), m_visible(visible), m_shown(shown), m_disabled(disabled), m_mouseAware(mouseAware),
      m_caption(caption), m_owner(owner)
{
    // The font globals are read once, here; a later change to them reaches the control only
    // through SetFont.
    m_font.CreateFont(g_UiFontHeight, QString::fromStdU16String(g_UiFontName), FW_DONTCARE, g_UiFontCharset);
}

CControlBase::~CControlBase() = default;

BOOL CControlBase::OnFocusLost(BOOL)
{
    return FALSE;
}

void CControlBase::SetRect(CRect rect)
{
    m_rect = rect;
}

CRect CControlBase::GetRect() const
{
    return m_rect;
}

void CControlBase::SetText(const QString& text)
{
    if (text == m_caption) {
        return;
    }
    m_caption = text;
    InvalidateOwner(m_rect);
}

QString CControlBase::GetText() const
{
    return m_caption;
}

void CControlBase::SetVisible(BOOL visible)
{
    m_visible = visible;
}

void CControlBase::SetShow(BOOL shown)
{
    m_shown = shown;
}

// The default mouse handlers report no change, so a control overrides just the events it reacts
// to.
BOOL CControlBase::OnMouseMove(UINT, int, int)
{
    return FALSE;
}

BOOL CControlBase::OnLButtonDown(UINT, int, int)
{
    return FALSE;
}

BOOL CControlBase::OnLButtonUp(UINT, int, int)
{
    return FALSE;
}

BOOL CControlBase::OnRButtonUp(UINT, int, int)
{
    return FALSE;
}

BOOL CControlBase::OnLButtonDblClk(UINT, int, int)
{
    return FALSE;
}

void CControlBase::ReleaseImages() {}

void CControlBase::SetFont(int height, const QString& face)
{
    // The same CFont object is refilled, so pointers handed out by GetFont see the new font.
    m_font.DeleteObject();
    m_font.CreateFont(height, face, FW_DONTCARE, g_UiFontCharset);
}

void CControlBase::SetDisabled(BOOL disabled)
{
    m_disabled = disabled;
}

BOOL CControlBase::SendToParent(UINT msg, WPARAM wParam, LPARAM lParam)
{
    return SendMessage(m_owner, msg, wParam, lParam) != 0 ? TRUE : FALSE;
}

BOOL CControlBase::LoadSkinImage(const QString& path, SkinImage& slot, int* width, int* height)
{
    // The assignment drops the old image even when the load fails. `width` and `height` then keep
    // their former values, since they are written only after a success.
    slot = Gdiplus::Image::FromFile(NativePath(path));
    if (!slot) {
        return FALSE;
    }
    if (width != nullptr) {
        *width = int(slot->GetWidth());
    }
    if (height != nullptr) {
        *height = int(slot->GetHeight());
    }
    return TRUE;
}

void CControlBase::DrawStretched(CDC* dc, const Gdiplus::Image* image, const CRect& rect)
{
    if (image != nullptr) {
        Gdiplus::Graphics graphics(dc);
        graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQuality);
        // Half-pixel offset samples at pixel centres, which keeps a stretched image from shifting
        // against its rectangle.
        graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
        graphics.DrawImage(
            image, Gdiplus::RectF(float(rect.left), float(rect.top), float(rect.Width()), float(rect.Height())));
    }
}

BOOL CControlBase::StandardMouseMove(ControlState& state, int x, int y) const
{
    // A pressed control stays pressed wherever the pointer goes; the release handler ends that
    // state.
    if (m_disabled || state == STATE_PRESSED) {
        return FALSE;
    }
    ControlState old = state;
    state = Contains(x, y) ? STATE_HOVER : STATE_NORMAL;
    return state != old ? TRUE : FALSE;
}

BOOL CControlBase::StandardLButtonDown(ControlState& state, int x, int y)
{
    if (m_disabled || !Contains(x, y)) {
        return FALSE;
    }
    ControlState old = state;
    // The state is set before the notice, so the owner's handler already sees a pressed control.
    // `state` refers to the caller's member, so a change made by that handler counts in the
    // comparison below.
    state = STATE_PRESSED;
    SendToParent(UINT(m_id), 0, SCE_PRESSED);
    return state != old ? TRUE : FALSE;
}

void CControlBase::DrawCaption(CDC* dc, const QString& text, const CRect& rect, COLORREF colour, UINT format,
                               CFont* font)
{
    CFont* oldFont = dc->SelectObject(font != nullptr ? font : &m_font);
    COLORREF oldColour = dc->SetTextColor(colour);
    int oldMode = dc->SetBkMode(TRANSPARENT);
    // DT_VCENTER works only together with DT_SINGLELINE, so both are added whatever the caller's
    // format.
    dc->DrawText(text, rect, format | DT_SINGLELINE | DT_VCENTER | DT_WORD_ELLIPSIS);
    // Everything selected above is put back. This matters most for the font, because
    // DrawFittedCaption passes a local one that is destroyed soon after this returns.
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColour);
    dc->SelectObject(oldFont);
}

void CControlBase::DrawFittedCaption(CDC* dc, const QString& text, const CRect& rect, COLORREF colour, UINT format,
                                     double smallest)
{
    // Without a font or any width there is nothing to fit, so the plain drawing takes over.
    if (!m_font.IsCreated() || rect.Width() <= 0) {
        DrawCaption(dc, text, rect, colour, format);
        return;
    }
    const QFont& font = m_font.Font();
    const QFont fitted = FontFittedToWidth(font, text, rect.Width());
    // Fits as it is, or too long to fit even small: full size (cut with an ellipsis).
    if (fitted.pixelSize() == font.pixelSize() || fitted.pixelSize() < font.pixelSize() * smallest) {
        DrawCaption(dc, text, rect, colour, format);
        return;
    }
    // With a 12 pixel font and `smallest` at 0.75 the limit is 9 pixels: a text that fits at 9 is
    // drawn here, one that needs 8 took the full-size path above.
    CFont smaller;
    smaller.CreateFromQFont(fitted);
    DrawCaption(dc, text, rect, colour, format, &smaller);
}

void CControlBase::InvalidateOwner(const CRect& rect) const
{
    // The owner is looked up by handle each time; when none is found, the request is dropped.
    if (CMsgTarget* owner = CMsgTarget::FromHandle(m_owner)) {
        owner->InvalidateRect(&rect, TRUE);
    }
}
