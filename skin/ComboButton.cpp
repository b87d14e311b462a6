/*
 * Draws a closed drop-down box with its value text and turns pointer movement into hover and leave
 * notices for the owner. The owner's m_highlightHeld keeps the box lit and holds back the leave
 * notice. A counter limits the hover notices of one visit, and the leave step rearms it.
 */
#include "skin/ComboButton.h"

#include "platform/Scale.h"
#include "skin/StandardRelease.h"

#include <algorithm>
#include <cmath>

CComboButton::CComboButton(HWND owner, UINT notifyMessage, int id, CRect rect, QString caption, UINT format,
                           BOOL visible, BOOL shown, BOOL disabled, QString valueText)
    : CControlBase(owner, id, rect, caption, visible, shown, disabled, TRUE), m_valueText(std::move(valueText)),
      m_notifyMessage(notifyMessage), m_format(format)
{}

BOOL CComboButton::LoadNormalImage(const QString& path)
{
    return LoadSkinImage(path, m_normalImage, &m_frameWidth, &m_frameHeight);
}

BOOL CComboButton::LoadHoverImage(const QString& path)
{
    return LoadSkinImage(path, m_hoverImage, &m_frameWidth, &m_frameHeight);
}

void CComboButton::SetValueText(const QString& text)
{
    m_valueText = text;
    InvalidateOwner(m_rect);
}

void CComboButton::SetTextMargin(int left, int right)
{
    m_marginLeft = left;
    m_marginRight = right;
}

CRect CComboButton::GetTextRect() const
{
    CRect r{m_rect.left + m_marginLeft, m_rect.top, m_rect.right - m_marginRight, m_rect.bottom};
    // Without the art there is no arrow to keep clear of, so the margins alone count. The width
    // test also guards the division below.
    if (!m_normalImage || m_frameWidth <= 0 || m_frameHeight <= 0) {
        return r;
    }
    // The drop-down part of the art is a square of the image's height at its right end, stretched
    // with the image.
    const int arrow = int(std::lround(double(m_frameHeight) * m_rect.Width() / m_frameWidth));
    const int gap = Sc(kTextGap);
    // A 100 x 20 image on a control 150 pixels wide gives an arrow of 20 * 150 / 100 = 30 pixels.
    // With a gap of 4 and no margins, the text keeps 4 pixels from the left edge and 34 from the
    // right.
    r.left = m_rect.left + std::max(m_marginLeft, gap);
    r.right = m_rect.right - std::max(m_marginRight, arrow + gap);
    return r;
}

void CComboButton::Draw(CDC* dc, CRect /*rcUpdate*/)
{
    if (!m_normalImage) {
        DrawFittedCaption(dc, m_valueText, GetTextRect(), dc->GetTextColor(), m_format, kSmallestText);
        return;
    }
    // A pressed combo uses the hover image too; it has no down image.
    const bool lit = m_highlightHeld || m_state != STATE_NORMAL;
    const Gdiplus::Image* image = lit ? m_hoverImage.get() : m_normalImage.get();
    DrawStretched(dc, image, m_rect);
    DrawFittedCaption(dc, m_valueText, GetTextRect(), lit ? kTextWhite : kTextGrey, m_format, kSmallestText);
}

BOOL CComboButton::OnMouseMove(UINT /*flags*/, int x, int y)
{
    // A pressed combo ignores moves until the release, so dragging off it sends no leave notice.
    if (m_disabled || m_state == STATE_PRESSED) {
        return FALSE;
    }
    const ControlState old = m_state;
    if (m_rect.PtInRect({x, y})) {
        m_state = STATE_HOVER;
        if (!m_hoverSaturated) {
            // The first five moves inside tell the owner; later ones do not.
            if (m_hoverCount > 3) {
                // Four moves raise the count from 0 to 4; the fifth finds 4, sets this flag and
                // still sends its notice below.
                m_hoverSaturated = TRUE;
            } else {
                ++m_hoverCount;
            }
            m_leaveSent = FALSE;
            SendToParent(m_notifyMessage, WPARAM(m_id), SCE_HOVER);
        }
    } else {
        m_state = STATE_NORMAL;
        // One leave notice per visit: m_leaveSent starts TRUE, so moves outside before any hover
        // send nothing. A held highlight only postpones the notice, as the first outside move
        // handled after the owner lets go sends it. The flags are reset before the synchronous
        // send, so the owner's handler finds them settled.
        if (!m_leaveSent && !m_highlightHeld) {
            m_hoverSaturated = FALSE;
            m_hoverCount = 0;
            m_leaveSent = TRUE;
            SendToParent(m_notifyMessage, WPARAM(m_id), SCE_LEAVE);
        }
    }
    return m_state != old;
}

BOOL CComboButton::OnLButtonDown(UINT /*flags*/, int x, int y)
{
    return StandardLButtonDown(m_state, x, y); // the press goes under the id
}

BOOL CComboButton::OnLButtonUp(UINT /*flags*/, int x, int y)
{
    return ReleaseNotice(*this, m_state, x, y, m_notifyMessage, WPARAM(m_id), SCE_CLICKED);
}

void CComboButton::ReleaseImages()
{
    m_normalImage.reset();
    m_hoverImage.reset();
}
