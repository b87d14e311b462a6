#pragma once

#include "dialogs/PopupList.h"

/// The context list of the macro library tree. Its rows follow what lies under the pointer:
/// mode 0 no item, 2 a folder, 1 (or any other value) a macro. The type byte of a result is the
/// command's place in the full list (0 new macro … 7 export bundle), its text always empty.
class CMacroListPopup : public CPopupList
{
public:
    CMacroListPopup(const QString& normal, const QString& hot, const QString& subNormal, const QString& subHot,
                    int mode);

protected:
    void DrawItems(CDC* memDC, CRect rcClient) override;
    void InitItems() override;
    void OnItemClicked(const PopupItem& item) override;

private:
    int m_mode;
};
