#pragma once

#include "dialogs/PopupList.h"

/// The office sub-list: nine key combinations (type 0x70, modifier bits, keyboard usage).
class COfficePopup : public CPopupList
{
public:
    COfficePopup(const QString& normal, const QString& hot, const QString& subNormal, const QString& subHot);

protected:
    void DrawItems(CDC* memDC, CRect rcClient) override;
    void InitItems() override;
    void OnItemClicked(const PopupItem& item) override;
};
