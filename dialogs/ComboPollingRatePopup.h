#pragma once

#include "dialogs/PopupList.h"

/// The polling-rate list: 125 to 1000 Hz; the type byte of a result is the rate index 0 to 3.
/// Drawn without images: the hot row on a teal fill.
class CComboPollingRatePopup : public CPopupList
{
public:
    CComboPollingRatePopup();

protected:
    void DrawItems(CDC* memDC, CRect rcClient) override;
    void InitItems() override;
    BOOL OnLButtonDownItems(int x, int y) override;
    void OnItemClicked(const PopupItem& item) override;
};
