#pragma once

#include "skin/ControlBase.h"

#include <cstdint>
#include <memory>

/// The battery gauge: a level, charging (a fill with the lightning over it) or
/// charged. It never reacts to the mouse. The owner writes mode and levels and
/// repaints.
class CBattery : public CControlBase
{
public:
    static constexpr int kId = 3406;
    enum Mode : int
    {
        ModeLevel = 0,
        ModeCharging = 1,
        ModeCharged = 2,
    };

    CBattery(HWND owner, CRect rect, QString caption, BOOL visible, BOOL shown, BOOL disabled);

    BOOL SetFullImage(const QString& path);
    BOOL SetEmptyImage(const QString& path);
    BOOL SetChargingImage(const QString& path);
    BOOL SetLightningImage(const QString& path);

    void Draw(CDC* dc, CRect rcUpdate) override;
    void ReleaseImages() override;

    int m_mode = ModeLevel;
    uint8_t m_level = 100;        // percent
    uint8_t m_chargingLevel = 25; // percent

private:
    void DrawFill(CDC* dc, const Gdiplus::Image* image, int level);

    SkinImage m_fullImage;
    SkinImage m_emptyImage;
    SkinImage m_chargingImage;
    SkinImage m_lightningImage;
    int m_imageWidth = 0;
    int m_imageHeight = 0;
};
