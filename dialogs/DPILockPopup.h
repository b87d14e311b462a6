#pragma once

#include "dialogs/PopupList.h"

#include <cstdint>

/// The DPI-lock code of a row (1 to 11: 200 to 1200 DPI in steps of 100) for a sensor; 0 for a row
/// outside the table.
uint8_t DpiLockCode(uint16_t sensorId, int row);

/// The DPI-lock sub-list: 200 to 1200 DPI; the code is the current sensor's (type 0x50).
class CDPILockPopup : public CPopupList
{
public:
    CDPILockPopup(const QString& normal, const QString& hot, const QString& subNormal, const QString& subHot);

protected:
    void DrawItems(CDC* memDC, CRect rcClient) override;
    void InitItems() override;
    void OnItemClicked(const PopupItem& item) override;
};
