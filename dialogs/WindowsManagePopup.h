#pragma once

#include "dialogs/PopupList.h"

/// The window-management sub-list: one consumer usage and five Win or Alt combinations.
class CWindowsManagePopup : public CPopupList
{
public:
    CWindowsManagePopup(const QString& normal, const QString& hot, const QString& subNormal, const QString& subHot);

protected:
    void DrawItems(CDC* memDC, CRect rcClient) override;
    void InitItems() override;
    void OnItemClicked(const PopupItem& item) override;
};
