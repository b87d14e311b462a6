#pragma once

#include "dialogs/PopupList.h"

/// The profile-cycling sub-list: cycle, up, down (result type 0x10, 0x11, 0x12). Drawn without
/// images in the context's default font.
class CProfilePopup : public CPopupList
{
public:
    CProfilePopup();

protected:
    void DrawItems(CDC* memDC, CRect rcClient) override;
    void InitItems() override;
    void OnItemClicked(const PopupItem& item) override;
};
