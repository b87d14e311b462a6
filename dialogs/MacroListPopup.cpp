#include "dialogs/MacroListPopup.h"

#include "settings/Language.h"

#include <vector>

namespace {
constexpr int kTextBase = 244; // row k shows text 244 + k
constexpr int kRowCount = 8;

std::vector<int> RowsOfMode(int mode)
{
    switch (mode) {
    case 0: // nothing under the pointer
        return {1, 2, 4, 7, 8};
    case 2: // a folder: everything but export macro
        return {1, 2, 4, 5, 6, 7, 8};
    default: // a macro
        return {1, 2, 3, 4, 5, 6, 7, 8};
    }
}
} // namespace

CMacroListPopup::CMacroListPopup(const QString& normal, const QString& hot, const QString& subNormal,
                                 const QString& subHot, int mode)
    : CPopupList(PK_MACRO_TREE, PopupLayout{}), m_mode(mode)
{
    LoadRowImages(normal, hot, subNormal, subHot);
    for (int k = 1; k <= kRowCount; ++k) {
        m_captions.push_back(QString::fromStdU16String(LanguageText(kTextBase + k)));
    }
}

void CMacroListPopup::InitItems()
{
    for (const int id : RowsOfMode(m_mode)) {
        AddItem(m_captions[size_t(id - 1)], id);
    }
}

void CMacroListPopup::DrawItems(CDC* memDC, CRect /*rcClient*/)
{
    DrawImageRows(memDC, 190);
}

void CMacroListPopup::OnItemClicked(const PopupItem& item)
{
    SendResult(QString(), uint8_t(item.id - 1), 0, 0);
}
