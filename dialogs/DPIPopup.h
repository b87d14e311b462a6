#pragma once

#include "dialogs/PopupList.h"

/// The DPI-function sub-list: DPI up, DPI down and DPI cycle (type 0x40).
class CDPIPopup : public CPopupList
{
public:
    CDPIPopup(const QString& normal, const QString& hot, const QString& subNormal, const QString& subHot);

protected:
    void DrawItems(CDC* memDC, CRect rcClient) override;
    void InitItems() override;
    void OnItemClicked(const PopupItem& item) override;
};
