#pragma once

#include "dialogs/PopupList.h"

/// The button-function list beside a button-assignment combo: seventeen functions, five rows that
/// open a sub-list when the pointer enters them, and four rows that ask the opener for a dialog.
class CComboPopup : public CPopupList
{
public:
    static constexpr int kRowCount = 17;

    CComboPopup(const QString& normal, const QString& hot, const QString& subNormal, const QString& subHot);

protected:
    void DrawItems(CDC* memDC, CRect rcClient) override;
    void InitItems() override;
    BOOL OnLButtonDownItems(int x, int y) override;
    void OnItemHot(const PopupItem& item) override;
    void OnItemClicked(const PopupItem& item) override;

private:
    QString m_captions[kRowCount];
};
