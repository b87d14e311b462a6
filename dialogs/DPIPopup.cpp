/*
 * Offers three DPI functions as a sub-list and returns the chosen one as type 0x40 with a
 * parameter byte. That byte does not follow the row order, so it comes from a table.
 */
#include "dialogs/DPIPopup.h"

#include "settings/Language.h"

#include <array>

namespace {
constexpr std::array<int, 3> kCaptionText = {40, 41, 42};
// By row id 1 to 3: up, down, cycle.
constexpr std::array<uint8_t, 3> kParam1 = {2, 3, 1};
} // namespace

CDPIPopup::CDPIPopup(const QString& normal, const QString& hot, const QString& subNormal, const QString& subHot)
    : CPopupList(PK_DPI, PopupLayout{})
{
    LoadRowImages(normal, hot, subNormal, subHot);
    for (const int n : kCaptionText) {
        m_captions.push_back(QString::fromStdU16String(LanguageText(n)));
    }
}

void CDPIPopup::InitItems()
{
    for (size_t i = 0; i < m_captions.size(); ++i) {
        AddItem(m_captions[i], int(i) + 1);
    }
}

void CDPIPopup::DrawItems(CDC* memDC, CRect /*rcClient*/)
{
    DrawImageRows(memDC, 190);
}

void CDPIPopup::OnItemClicked(const PopupItem& item)
{
    // The range test protects the table lookup. Row 1 sends 2, row 2 sends 3 and row 3 sends 1.
    if (item.id >= 1 && item.id <= int(kParam1.size())) {
        SendResult(item.text, 0x40, kParam1[size_t(item.id - 1)], 0);
    }
}
