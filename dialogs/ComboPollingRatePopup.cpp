/*
 * Lists the polling rates and reports the chosen one by its index. It paints its rows with plain
 * fills and text, so it loads no row images.
 */
#include "dialogs/ComboPollingRatePopup.h"

#include "settings/KeyTables.h"

namespace {
constexpr PopupLayout kLayout{1, 188, 22, 189};
constexpr int kRates = 4; // 2000 to 8000 Hz are not offered
constexpr COLORREF kHotFill = 0x004B53;
} // namespace

CComboPollingRatePopup::CComboPollingRatePopup() : CPopupList(PK_POLLING, kLayout) {}

void CComboPollingRatePopup::InitItems()
{
    for (int i = 0; i < kRates; ++i) {
        // Ids start at 1, and OnItemClicked subtracts 1 to get the index back: the first row has
        // id 1 and sends 0.
        AddItem(QString::fromStdU16String(g_PollingRateNames[size_t(i)]), i + 1);
    }
}

void CComboPollingRatePopup::DrawItems(CDC* memDC, CRect /*rcClient*/)
{
    CFont* oldFont = memDC->SelectObject(&m_font);
    const COLORREF oldColour = memDC->GetTextColor();
    for (size_t i = 0; i < m_items.size(); ++i) {
        const PopupItem& item = m_items[i];
        // m_hotItem is a position in m_items, not a row id.
        if (int(i) == m_hotItem) {
            memDC->FillSolidRect(item.rect, kHotFill);
            memDC->SetTextColor(kPopupTextHot);
        } else {
            memDC->SetTextColor(kPopupTextNormal);
        }
        // The inset is made on a copy, so the row's own rectangle stays whole.
        CRect text = item.rect;
        text.DeflateRect(2, 0, 2, 0);
        memDC->DrawText(item.text, &text, kPopupCentredText);
    }
    // The caller's font and text colour go back into memDC, so m_font is not left selected there.
    memDC->SelectObject(oldFont);
    memDC->SetTextColor(oldColour);
}

BOOL CComboPollingRatePopup::OnLButtonDownItems(int x, int y)
{
    return ClearHotIfLeft(x, y);
}

void CComboPollingRatePopup::OnItemClicked(const PopupItem& item)
{
    SendResult(item.text, uint8_t(item.id - 1), 0, 0);
}
