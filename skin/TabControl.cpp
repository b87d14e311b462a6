/*
 * Draws a profile tab and switches the current profile on a click. The selection is not stored in
 * the tab: each tab compares its id with the shared g_CurrentProfile, so choosing one deselects
 * the others at their next repaint.
 */
#include "skin/TabControl.h"

#include "settings/ConfigTable.h"

namespace {
constexpr int kFirstProfileTab = 2049;
constexpr int kLastProfileTab = 2053;
} // namespace

CTabControl::CTabControl(HWND owner, int id, CRect rect, const QString& caption, UINT format, BOOL visible, BOOL shown,
                         BOOL disabled)
    : CControlBase(owner, id, rect, caption, visible, shown, disabled, TRUE), m_strTab(caption), m_nFormat(format)
{}

BOOL CTabControl::SetNormalImage(const QString& path)
{
    return LoadSkinImage(path, m_pImages[0], &m_nWidth, &m_nHeight);
}

BOOL CTabControl::SetHoverImage(const QString& path)
{
    return LoadSkinImage(path, m_pImages[1], &m_nWidth, &m_nHeight);
}

BOOL CTabControl::LoadSelectedImage(const QString& path)
{
    return LoadSkinImage(path, m_pImages[2], &m_nWidth, &m_nHeight);
}

BOOL CTabControl::LoadSelectedHoverImage(const QString& path)
{
    return LoadSkinImage(path, m_pImages[3], &m_nWidth, &m_nHeight);
}

void CTabControl::SetTextMargin(int left, int right)
{
    m_nMarginLeft = left;
    m_nMarginRight = right;
}

bool CTabControl::IsSelected() const
{
    // Id 2051 is selected while the current profile is 2; an id outside the range is never
    // selected.
    return m_id >= kFirstProfileTab && m_id <= kLastProfileTab && g_CurrentProfile == m_id - kFirstProfileTab;
}

int CTabControl::FrameIndex() const
{
    if (IsSelected()) {
        return m_state == STATE_HOVER ? 3 : 2;
    }
    // The state itself is the image index, so the order of the enum and of the images must agree.
    return int(m_state);
}

void CTabControl::Draw(CDC* dc, CRect)
{
    DrawStretched(dc, m_pImages[FrameIndex()].get(), m_rect);
    CRect textRect = m_rect;
    // The margins narrow only the caption; the image still covers the whole tab.
    textRect.DeflateRect(m_nMarginLeft, 0, m_nMarginRight, 0);
    DrawCaption(dc, m_strTab, textRect, kTextGrey, m_nFormat);
}

BOOL CTabControl::OnMouseMove(UINT, int x, int y)
{
    return StandardMouseMove(m_state, x, y);
}

BOOL CTabControl::OnLButtonDown(UINT, int x, int y)
{
    return StandardLButtonDown(m_state, x, y);
}

BOOL CTabControl::OnLButtonUp(UINT, int x, int y)
{
    if (m_disabled) {
        return FALSE;
    }
    ControlState old = m_state;
    if (Contains(x, y)) {
        m_state = STATE_HOVER;
        if (m_id >= kFirstProfileTab && m_id <= kLastProfileTab) {
            // Set before the notice, so that its handler already finds the new profile.
            g_CurrentProfile = m_id - kFirstProfileTab;
        }
        SendToParent(UINT(m_id), 0, SCE_CLICKED);
        // TRUE even if the state was hover before, since the click may have changed the selected
        // image.
        return TRUE;
    }
    m_state = STATE_NORMAL;
    return m_state != old ? TRUE : FALSE;
}

BOOL CTabControl::OnRButtonUp(UINT, int x, int y)
{
    if (!m_disabled && Contains(x, y)) {
        // A right click neither selects the profile nor changes the state, hence no repaint is
        // asked for.
        SendToParent(UINT(m_id), WPARAM(m_id), SCE_RCLICK);
    }
    return FALSE;
}

void CTabControl::ReleaseImages()
{
    for (SkinImage& image : m_pImages) {
        image.reset();
    }
}
