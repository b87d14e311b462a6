#pragma once

#include "dialogs/PopupList.h"

/// The macro editor's insert list: the kind of step to insert (the type byte, 0 to 8).
class CComboActionInsertPopup : public CPopupList
{
public:
    CComboActionInsertPopup(const QString& normal, const QString& hot, const QString& subNormal, const QString& subHot);

protected:
    void DrawItems(CDC* memDC, CRect rcClient) override;
    void InitItems() override;
    BOOL OnLButtonDownItems(int x, int y) override;
    void OnItemClicked(const PopupItem& item) override;
};
