#pragma once

#include "skin/ControlBase.h"
#include "skin/SkinMath.h"

#include <memory>
#include <vector>

/// The power-saving dial: a half circle of eight triangular sectors, position 1
/// (3 minutes) to 8 (10 minutes). The sectors are laid out once, from the
/// rectangle given at construction.
class CPowerManageButton : public CControlBase
{
public:
    static constexpr int kId = 3500;
    static constexpr int kPositions = 8;

    CPowerManageButton(HWND owner, CRect rect, QString caption, UINT format, BOOL visible, BOOL shown, BOOL disabled);

    BOOL LoadImage3Min(const QString& path);
    BOOL LoadImage4Min(const QString& path);
    BOOL LoadImage5Min(const QString& path);
    BOOL LoadImage6Min(const QString& path);
    BOOL LoadImage7Min(const QString& path);
    BOOL LoadImage8Min(const QString& path);
    BOOL LoadImage9Min(const QString& path);
    BOOL LoadImage10Min(const QString& path);

    /// The sector (1..8) under a point, or 0 for none.
    int SectorAt(int x, int y) const;

    void Draw(CDC* dc, CRect rcUpdate) override;
    BOOL OnMouseMove(UINT flags, int x, int y) override;
    BOOL OnLButtonDown(UINT flags, int x, int y) override;
    BOOL OnLButtonUp(UINT flags, int x, int y) override;
    void ReleaseImages() override;

    int m_position = 6;
    ControlState m_state = STATE_NORMAL;

private:
    BOOL LoadPositionImage(int position, const QString& path);

    SkinImage m_images[kPositions];
    int m_frameWidth = 0;
    int m_frameHeight = 0;
    UINT m_format;
    std::vector<skinmath::DialPoint> m_vertices; // P0..P8, then the centre
};
