#include "dialogs/OfficePopup.h"

#include "settings/Language.h"

#include <array>

namespace {
struct Combination
{
    uint8_t modifiers; // Ctrl 1, Shift 2, Alt 4, Win 8
    uint8_t usage;     // keyboard usage of the key
};
// By row id 1 to 9: copy, paste, cut, select all, new, save, print, explorer (Win+E), undo.
constexpr std::array<Combination, 9> kCombination = {{{0x01, 0x06},
                                                      {0x01, 0x19},
                                                      {0x01, 0x1B},
                                                      {0x01, 0x04},
                                                      {0x01, 0x11},
                                                      {0x01, 0x16},
                                                      {0x01, 0x13},
                                                      {0x08, 0x08},
                                                      {0x01, 0x1D}}};
constexpr int kFirstText = 60;
} // namespace

COfficePopup::COfficePopup(const QString& normal, const QString& hot, const QString& subNormal, const QString& subHot)
    : CPopupList(PK_OFFICE, PopupLayout{})
{
    LoadRowImages(normal, hot, subNormal, subHot);
    for (size_t i = 0; i < kCombination.size(); ++i) {
        m_captions.push_back(QString::fromStdU16String(LanguageText(kFirstText + int(i))));
    }
}

void COfficePopup::InitItems()
{
    for (size_t i = 0; i < m_captions.size(); ++i) {
        AddItem(m_captions[i], int(i) + 1);
    }
}

void COfficePopup::DrawItems(CDC* memDC, CRect /*rcClient*/)
{
    DrawImageRows(memDC, 190);
}

void COfficePopup::OnItemClicked(const PopupItem& item)
{
    if (item.id >= 1 && item.id <= int(kCombination.size())) {
        const Combination& c = kCombination[size_t(item.id - 1)];
        SendResult(item.text, 0x70, c.modifiers, c.usage);
    }
}
