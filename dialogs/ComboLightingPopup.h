#pragma once

#include "dialogs/PopupList.h"

/// The lighting-mode list: modes 1 to 7 and off (the type byte is the mode, 0 for off).
class CComboLightingPopup : public CPopupList
{
public:
    CComboLightingPopup(const QString& normal, const QString& hot, const QString& subNormal, const QString& subHot);

protected:
    void DrawItems(CDC* memDC, CRect rcClient) override;
    void InitItems() override;
    BOOL OnLButtonDownItems(int x, int y) override;
    void OnItemClicked(const PopupItem& item) override;
};
