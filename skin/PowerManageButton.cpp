/*
 * Shows one of eight dial pictures and lets a click choose the position. The constructor lays out
 * the sector corners, SectorAt finds the triangle under a point, and a release stores that sector
 * in m_position, which picks the picture Draw paints.
 */
#include "skin/PowerManageButton.h"

#include "platform/Scale.h"

CPowerManageButton::CPowerManageButton(HWND owner, CRect rect, QString caption, UINT format, BOOL visible, BOOL shown,
                                       BOOL disabled)
    : CControlBase(owner, kId, rect, caption, visible, shown, disabled, TRUE), m_format(format),
      m_vertices(skinmath::PowerDialVertices(rect.left, rect.top, g_DpiScale))
{}

// Positions count from 1 and the array from 0. The range is not checked here, so callers must pass
// 1 to kPositions.
BOOL CPowerManageButton::LoadPositionImage(int position, const QString& path)
{
    return LoadSkinImage(path, m_images[position - 1], &m_frameWidth, &m_frameHeight);
}

// In these loaders the position is the number of minutes less 2: 3 minutes is position 1 and 10
// minutes is position 8.
BOOL CPowerManageButton::LoadImage3Min(const QString& path)
{
    return LoadPositionImage(1, path);
}
BOOL CPowerManageButton::LoadImage4Min(const QString& path)
{
    return LoadPositionImage(2, path);
}
BOOL CPowerManageButton::LoadImage5Min(const QString& path)
{
    return LoadPositionImage(3, path);
}
BOOL CPowerManageButton::LoadImage6Min(const QString& path)
{
    return LoadPositionImage(4, path);
}
BOOL CPowerManageButton::LoadImage7Min(const QString& path)
{
    return LoadPositionImage(5, path);
}
BOOL CPowerManageButton::LoadImage8Min(const QString& path)
{
    return LoadPositionImage(6, path);
}
BOOL CPowerManageButton::LoadImage9Min(const QString& path)
{
    return LoadPositionImage(7, path);
}
BOOL CPowerManageButton::LoadImage10Min(const QString& path)
{
    return LoadPositionImage(8, path);
}

int CPowerManageButton::SectorAt(int x, int y) const
{
    // The corners P0 to P8 take indexes 0 to 8, which puts the centre at 9. Sector k is the
    // triangle of P(k-1), P(k) and the centre, so sector 8 uses P7 and P8. The search stops at the
    // first hit, so the lower number wins if two sectors claim a point.
    const skinmath::DialPoint& centre = m_vertices[kPositions + 1];
    for (int k = 1; k <= kPositions; ++k) {
        if (skinmath::PolygonContains({m_vertices[k - 1], m_vertices[k], centre}, x, y)) {
            return k;
        }
    }
    return 0;
}

void CPowerManageButton::Draw(CDC* dc, CRect /*rcUpdate*/)
{
    // A position outside 1 to 8 would index past the images, so nothing is painted for it.
    if (m_position < 1 || m_position > kPositions) {
        return;
    }
    if (const Gdiplus::Image* image = m_images[m_position - 1].get()) {
        DrawStretched(dc, image, m_rect);
    }
}

BOOL CPowerManageButton::OnMouseMove(UINT /*flags*/, int x, int y)
{
    return StandardMouseMove(m_state, x, y);
}

BOOL CPowerManageButton::OnLButtonDown(UINT /*flags*/, int x, int y)
{
    return StandardLButtonDown(m_state, x, y);
}

BOOL CPowerManageButton::OnLButtonUp(UINT /*flags*/, int x, int y)
{
    if (m_disabled) {
        return FALSE;
    }
    const ControlState old = m_state;
    if (m_rect.PtInRect({x, y})) {
        // A release between the sectors (below the centre line) changes nothing.
        if (const int sector = SectorAt(x, y)) {
            m_state = STATE_HOVER;
            // Stored before the send, because the message carries no position and the receiver has
            // to read it from m_position.
            m_position = sector;
            SendToParent(kId, 0, SCE_CLICKED);
        }
    } else {
        m_state = STATE_NORMAL;
    }
    return m_state != old;
}

void CPowerManageButton::ReleaseImages()
{
    for (auto& image : m_images) {
        image.reset();
    }
}
