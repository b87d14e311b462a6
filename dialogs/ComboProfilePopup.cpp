/*
 * Shows the profiles between a header row and an add row, and reports left and right clicks with
 * the id of the row. InitItems fixes the row order, and the drawing code relies on it: a row's
 * position is its id minus 1. Captions and the current row are set from outside, and an empty
 * caption makes a row that is painted plain and ignores clicks.
 */
#include "dialogs/ComboProfilePopup.h"

#include "settings/Globals.h"
#include "settings/Language.h"
#include "skin/ControlBase.h"

namespace {
constexpr PopupLayout kLayout{0, 230, 25, 230};
constexpr int kHeaderText = 10;
constexpr int kAddText = 200;
constexpr COLORREF kAddFill = 0x000049;
constexpr COLORREF kRowFill = 0x1F1F1F;
constexpr COLORREF kCurrentFill = 0x000078;
constexpr COLORREF kHotFill = 0x373737;
} // namespace

CComboProfilePopup::CComboProfilePopup(const QString& headerImage) : CPopupList(PK_PROFILE_LIST, kLayout)
{
    // Placeholder captions, defaultProfile1 to defaultProfile5, stand until SetProfileCaption
    // replaces them.
    for (int i = 0; i < kProfileRows; ++i) {
        m_profileCaptions[i] = QStringLiteral("defaultProfile%1").arg(i + 1);
    }
    m_header = Gdiplus::Image::FromFile(headerImage);
}

void CComboProfilePopup::SetProfileCaption(int place, const QString& caption)
{
    // A place outside 0 to 4 is ignored here, and GetProfileCaption answers it with an empty
    // string.
    if (place >= 0 && place < kProfileRows) {
        m_profileCaptions[place] = caption;
    }
}

QString CComboProfilePopup::GetProfileCaption(int place) const
{
    return place >= 0 && place < kProfileRows ? m_profileCaptions[place] : QString();
}

void CComboProfilePopup::InitItems()
{
    AddItem(QString::fromStdU16String(LanguageText(kHeaderText)), kHeaderId);
    for (int i = 0; i < kProfileRows; ++i) {
        // Place 0 gets id 2 and position 1, and place 4 gets id 6 and position 5. The add row then
        // lands at position 6, which is kAddId - 1. Changing kProfileRows means changing kAddId
        // too.
        AddItem(m_profileCaptions[i], i + 2);
    }
    AddItem(QString::fromStdU16String(LanguageText(kAddText)), kAddId);
}

void CComboProfilePopup::DrawItems(CDC* memDC, CRect /*rcClient*/)
{
    CFont* oldFont = memDC->SelectObject(&m_font);
    const COLORREF oldColour = memDC->GetTextColor();
    Gdiplus::Graphics graphics(memDC);
    const int captionIndent = int(10 * g_DpiScale);
    for (size_t i = 0; i < m_items.size(); ++i) {
        const PopupItem& item = m_items[i];
        const int index = int(i);
        if (index == 0) {
            // Without a header image the row still gets its caption.
            if (m_header) {
                const CRect& r = item.rect;
                // The source area is 230 by 25 image pixels, stretched to the row's rectangle
                // whatever the display scale.
                graphics.DrawImage(m_header.get(),
                                   Gdiplus::RectF(float(r.left), float(r.top), float(r.Width()), float(r.Height())), 0,
                                   0, 230, 25, Gdiplus::UnitPixel);
            }
            memDC->SetTextColor(kPopupTextNormal);
            CRect text = item.rect;
            text.left += captionIndent;
            memDC->DrawText(item.text, &text, kPopupLeftText);
        } else if (index == kAddId - 1) {
            // The add row keeps the same fill under the pointer; only its text colour changes.
            memDC->FillSolidRect(item.rect, kAddFill);
            memDC->SetTextColor(index == m_hotItem ? kPopupTextHot : kPopupTextNormal);
            CRect text = item.rect;
            text.left += captionIndent;
            memDC->DrawText(item.text, &text, kPopupLeftText);
        } else {
            DrawProfileRow(memDC, item, index);
        }
    }
    memDC->SelectObject(oldFont);
    memDC->SetTextColor(oldColour);
}

void CComboProfilePopup::DrawProfileRow(CDC* dc, const PopupItem& item, int index)
{
    // Tested first, so an empty row shows neither the current nor the hot colour.
    if (item.text.isEmpty()) {
        dc->FillSolidRect(item.rect, kRowFill);
        return;
    }
    // The current row is tested before the hot one, so it wins when a row is both.
    if (index == m_currentRow) {
        dc->FillSolidRect(item.rect, kCurrentFill); // stays dark red under the pointer
        dc->SetTextColor(kPopupTextNormal);
    } else if (index == m_hotItem) {
        dc->FillSolidRect(item.rect, kHotFill);
        dc->SetTextColor(kPopupTextHot);
    } else {
        dc->FillSolidRect(item.rect, kRowFill);
        dc->SetTextColor(kPopupTextNormal);
    }
    CRect text = item.rect;
    text.DeflateRect(2, 0, 2, 0);
    dc->DrawText(item.text, &text, kPopupCentredText);
}

BOOL CComboProfilePopup::OnLButtonDownItems(int x, int y)
{
    return ClearHotIfLeft(x, y);
}

void CComboProfilePopup::OnItemClicked(const PopupItem& item)
{
    // The add row passes this test and is told apart by its id, 7. The header never sends
    // anything.
    if (item.id != kHeaderId && !item.text.isEmpty()) {
        SendToParent(m_resultMessage, SCE_CLICKED, LPARAM(item.id));
    }
}

BOOL CComboProfilePopup::OnRButtonUpItems(int x, int y)
{
    if (m_hotItem < 0) {
        return FALSE;
    }
    // The hot row may be out of date, so the point is checked before the row is used.
    if (!InHotItem(x, y)) {
        m_hotItem = -1;
        return FALSE;
    }
    const PopupItem item = m_items[size_t(m_hotItem)];
    // Unlike a left click, a right click on the add row is ignored: only ids 2 to 6 with a caption
    // are reported.
    if (item.id != kHeaderId && item.id != kAddId && !item.text.isEmpty()) {
        SendToParent(m_resultMessage, SCE_RCLICK, LPARAM(item.id));
    }
    return FALSE;
}
