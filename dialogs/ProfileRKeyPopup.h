#pragma once

#include "dialogs/PopupList.h"

/// The context list of one profile: import, export, edit, delete (the type byte is the action 0 to 3).
class CProfileRKeyPopup : public CPopupList
{
public:
    CProfileRKeyPopup(const QString& normal, const QString& hot, const QString& subNormal, const QString& subHot);

protected:
    void DrawItems(CDC* memDC, CRect rcClient) override;
    void InitItems() override;
    void OnItemClicked(const PopupItem& item) override;
};
