#pragma once

#include "dialogs/PopupList.h"

/// The multimedia sub-list: ten consumer-control usages (type 0x80, usage low byte, high byte).
class CMultimediaPopup : public CPopupList
{
public:
    CMultimediaPopup(const QString& normal, const QString& hot, const QString& subNormal, const QString& subHot);

protected:
    void DrawItems(CDC* memDC, CRect rcClient) override;
    void InitItems() override;
    void OnItemClicked(const PopupItem& item) override;
};
