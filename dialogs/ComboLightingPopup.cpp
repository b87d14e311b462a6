/*
 * Offers the lighting modes in a popup list and passes the chosen one to SendResult. The captions
 * are loaded once, on construction, and InitItems turns eight of the ten into rows.
 */
#include "dialogs/ComboLightingPopup.h"

#include "settings/Language.h"

namespace {
constexpr int kFirstText = 100;
constexpr int kCopiedTexts = 10; // 100 to 109; 107 and 108 are not shown
constexpr int kOffRow = 10;
constexpr PopupLayout kLayout{1, 188, 22, 189};
} // namespace

CComboLightingPopup::CComboLightingPopup(const QString& normal, const QString& hot, const QString& subNormal,
                                         const QString& subHot)
    : CPopupList(PK_LIGHTING, kLayout)
{
    LoadRowImages(normal, hot, subNormal, subHot);
    for (int i = 0; i < kCopiedTexts; ++i) {
        m_captions.push_back(QString::fromStdU16String(LanguageText(kFirstText + i)));
    }
}

void CComboLightingPopup::InitItems()
{
    // Row id n takes caption n - 1, so id 7 shows text 106.
    for (int id = 1; id <= 7; ++id) {
        AddItem(m_captions[size_t(id - 1)], id);
    }
    // The off row takes caption index 9, which is text 109, and its id of 10 keeps it apart from
    // modes 1 to 7.
    AddItem(m_captions[size_t(kOffRow - 1)], kOffRow);
}

void CComboLightingPopup::DrawItems(CDC* memDC, CRect /*rcClient*/)
{
    DrawImageRows(memDC, 190);
}

BOOL CComboLightingPopup::OnLButtonDownItems(int x, int y)
{
    return ClearHotIfLeft(x, y);
}

void CComboLightingPopup::OnItemClicked(const PopupItem& item)
{
    // The type byte is the lighting mode; the off row is mode 0.
    SendResult(item.text, item.id == kOffRow ? 0 : uint8_t(item.id), 0, 0);
}
