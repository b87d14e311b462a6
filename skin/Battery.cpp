/*
 * Paints the battery gauge from four images, with the mode choosing which ones and in what order.
 * The owner loads the images, writes mode and levels and repaints; nothing here invalidates.
 */
#include "skin/Battery.h"

#include "platform/Scale.h"
#include "skin/SkinMath.h"

CBattery::CBattery(HWND owner, CRect rect, QString caption, BOOL visible, BOOL shown, BOOL disabled)
    : CControlBase(owner, kId, rect, caption, visible, shown, disabled, TRUE)
{
    // Whatever the caller passed as `disabled`, the gauge ends up disabled.
    SetDisabled(TRUE); // a gauge only
}

BOOL CBattery::SetFullImage(const QString& path)
{
    // The four loaders share one pair of size fields, so the last successful load sets the size
    // DrawFill crops by. The full and charging images must therefore have equal sizes.
    return LoadSkinImage(path, m_fullImage, &m_imageWidth, &m_imageHeight);
}

BOOL CBattery::SetEmptyImage(const QString& path)
{
    return LoadSkinImage(path, m_emptyImage, &m_imageWidth, &m_imageHeight);
}

BOOL CBattery::SetChargingImage(const QString& path)
{
    return LoadSkinImage(path, m_chargingImage, &m_imageWidth, &m_imageHeight);
}

BOOL CBattery::SetLightningImage(const QString& path)
{
    return LoadSkinImage(path, m_lightningImage, &m_imageWidth, &m_imageHeight);
}

void CBattery::DrawFill(CDC* dc, const Gdiplus::Image* image, int level)
{
    if (!image) {
        return;
    }
    const float s = g_DpiScale;
    // `cut` counts the image rows left out at the top. With a 40-row image, a cut of 10 and a
    // scale of 1.5, rows 10 to 40 are drawn 45 pixels high from bar.y.
    const skinmath::BarFill bar = skinmath::BatteryFill(m_rect.top, m_rect.bottom, level, m_imageHeight, s);
    dc->DrawImage(image, QRectF(m_rect.left, bar.y, m_imageWidth * s, (m_imageHeight - bar.cut) * s), 0, float(bar.cut),
                  float(m_imageWidth), float(m_imageHeight - bar.cut));
}

void CBattery::Draw(CDC* dc, CRect /*rcUpdate*/)
{
    switch (m_mode) {
    case ModeLevel:
        DrawStretched(dc, m_emptyImage.get(), m_rect);
        DrawFill(dc, m_fullImage.get(), m_level);
        break;
    case ModeCharging:
        // The lightning comes second, or the fill would cover it.
        DrawFill(dc, m_chargingImage.get(), m_chargingLevel);
        DrawStretched(dc, m_lightningImage.get(), m_rect);
        break;
    case ModeCharged:
        DrawStretched(dc, m_fullImage.get(), m_rect);
        DrawStretched(dc, m_lightningImage.get(), m_rect);
        break;
    default:
        break;
    }
}

void CBattery::ReleaseImages()
{
    m_fullImage.reset();
    m_emptyImage.reset();
    m_chargingImage.reset();
    m_lightningImage.reset();
}
