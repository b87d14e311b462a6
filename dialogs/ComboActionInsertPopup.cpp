#include "dialogs/ComboActionInsertPopup.h"

#include "settings/Language.h"

#include <array>

namespace {
// Left, right and middle click, delay, key, move left, right, up, down.
constexpr std::array<int, 9> kCaptionText = {20, 21, 22, 205, 206, 207, 208, 209, 210};
constexpr PopupLayout kLayout{1, 117, 22, 118};
} // namespace

CComboActionInsertPopup::CComboActionInsertPopup(const QString& normal, const QString& hot, const QString& subNormal,
                                                 const QString& subHot)
    : CPopupList(PK_INSERT_ACTION, kLayout)
{
    LoadRowImages(normal, hot, subNormal, subHot);
    for (const int n : kCaptionText) {
        m_captions.push_back(QString::fromStdU16String(LanguageText(n)));
    }
}

void CComboActionInsertPopup::InitItems()
{
    for (size_t i = 0; i < m_captions.size(); ++i) {
        AddItem(m_captions[i], int(i) + 1);
    }
}

void CComboActionInsertPopup::DrawItems(CDC* memDC, CRect /*rcClient*/)
{
    DrawImageRows(memDC, 116);
}

BOOL CComboActionInsertPopup::OnLButtonDownItems(int x, int y)
{
    return ClearHotIfLeft(x, y);
}

void CComboActionInsertPopup::OnItemClicked(const PopupItem& item)
{
    // The type byte is the kind of step to insert, 0 to 8.
    SendResult(item.text, uint8_t(item.id - 1), 0, 0);
}
