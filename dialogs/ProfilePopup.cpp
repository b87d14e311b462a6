#include "dialogs/ProfilePopup.h"

namespace {
constexpr COLORREF kHotFill = 0xDEA035;
} // namespace

CProfilePopup::CProfilePopup() : CPopupList(PK_PROFILE_SUB, PopupLayout{}) {}

void CProfilePopup::InitItems()
{
    AddItem(QStringLiteral("Profile Cycle"), 18);
    AddItem(QStringLiteral("Profile Up"), 19);
    AddItem(QStringLiteral("Profile Down"), 20);
}

void CProfilePopup::DrawItems(CDC* memDC, CRect /*rcClient*/)
{
    const COLORREF oldColour = memDC->SetTextColor(kPopupTextHot);
    for (size_t i = 0; i < m_items.size(); ++i) {
        const PopupItem& item = m_items[i];
        if (int(i) == m_hotItem) {
            memDC->FillSolidRect(item.rect, kHotFill);
        }
        CRect text = item.rect;
        text.DeflateRect(2, 0, 2, 0);
        memDC->DrawText(item.text, &text, kPopupLeftText);
    }
    memDC->SetTextColor(oldColour);
}

void CProfilePopup::OnItemClicked(const PopupItem& item)
{
    SendResult(QString(), uint8_t(item.id - 2), 0, 0);
}
