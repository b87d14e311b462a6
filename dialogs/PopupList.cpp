#include "dialogs/PopupList.h"

#include "platform/Images.h"
#include "settings/Globals.h"

CPopupList::CPopupList(PopupKind kind, PopupLayout layout) : m_layout(layout)
{
    m_kind = kind;
}

void CPopupList::LoadRowImages(const QString& normal, const QString& hot, const QString& subNormal,
                               const QString& subHot)
{
    m_images[ImageNormal] = Gdiplus::Image::FromFile(normal);
    m_images[ImageHot] = Gdiplus::Image::FromFile(hot);
    m_images[ImageSubNormal] = Gdiplus::Image::FromFile(subNormal);
    m_images[ImageSubHot] = Gdiplus::Image::FromFile(subHot);
}

int CPopupList::AddItem(const QString& text, int id, BOOL hasSubList)
{
    m_items.push_back({id, text, {}, hasSubList});
    LayoutItems();
    return int(m_items.size());
}

void CPopupList::LayoutItems()
{
    const float s = g_DpiScale;
    int y = int(s);
    for (PopupItem& item : m_items) {
        const int bottom = int(float(y) + m_layout.rowHeight * s);
        item.rect = {int(m_layout.rowLeft * s), y, int(m_layout.rowRight * s), bottom};
        y = bottom;
    }
    const int width = int(m_layout.windowWidth * s);
    const int height = int(float(y) + s);
    if (GetSafeHwnd() != nullptr) {
        CRect rect;
        GetWindowRect(&rect);
        MoveWindow({rect.left, rect.top, rect.left + width, rect.top + height});
    }
}

BOOL CPopupList::OnMouseMoveItems(int x, int y)
{
    if (InHotItem(x, y)) {
        return FALSE;
    }
    const bool cleared = m_hotItem >= 0;
    m_hotItem = -1;
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].rect.PtInRect({x, y})) {
            m_hotItem = int(i);
            const PopupItem item = m_items[i]; // the handler may add rows
            OnItemHot(item);
            return TRUE;
        }
    }
    return cleared ? TRUE : FALSE;
}

BOOL CPopupList::OnLButtonUpItems(int x, int y)
{
    if (m_hotItem < 0) {
        return FALSE;
    }
    if (!InHotItem(x, y)) {
        m_hotItem = -1;
        return TRUE;
    }
    const PopupItem item = m_items[size_t(m_hotItem)];
    OnItemClicked(item);
    return FALSE;
}

void CPopupList::OnItemHot(const PopupItem& /*item*/) {}

void CPopupList::OnItemClicked(const PopupItem& /*item*/) {}

BOOL CPopupList::ClearHotIfLeft(int x, int y)
{
    if (m_hotItem >= 0 && !InHotItem(x, y)) {
        m_hotItem = -1;
    }
    return FALSE;
}

bool CPopupList::InHotItem(int x, int y) const
{
    return m_hotItem >= 0 && size_t(m_hotItem) < m_items.size() && m_items[size_t(m_hotItem)].rect.PtInRect({x, y});
}

void CPopupList::DrawImageRows(CDC* dc, float sourceWidth)
{
    CFont* oldFont = dc->SelectObject(&m_font);
    const COLORREF oldColour = dc->SetTextColor(kPopupTextHot);
    Gdiplus::Graphics graphics(dc);
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQuality);
    graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    for (size_t i = 0; i < m_items.size(); ++i) {
        const PopupItem& item = m_items[i];
        const Gdiplus::Image* image = nullptr;
        if (int(i) == m_hotItem) {
            dc->SetTextColor(kPopupTextHot);
            image = m_images[item.hasSubList ? ImageSubHot : ImageHot].get();
        } else {
            image = m_images[item.hasSubList ? ImageSubNormal : ImageNormal].get();
            dc->SetTextColor(kPopupTextNormal);
        }
        if (image != nullptr) {
            const CRect& r = item.rect;
            graphics.DrawImage(image, Gdiplus::RectF(float(r.left), float(r.top), float(r.Width()), float(r.Height())),
                               0, 0, sourceWidth, 22, Gdiplus::UnitPixel);
        }
        CRect text = item.rect;
        text.DeflateRect(2, 0, 2, 0);
        dc->DrawText(item.text, &text, kPopupCentredText);
    }
    dc->SelectObject(oldFont);
    dc->SetTextColor(oldColour);
}

void CPopupList::SendResult(const QString& text, uint8_t type, uint8_t param1, uint8_t param2)
{
    m_result = {text, type, param1, param2};
    SendToParent(m_resultMessage, m_resultWParam, reinterpret_cast<LPARAM>(&m_result));
}

PopupImagePaths PopupImagePaths::Standard()
{
    return {SkinPath(QStringLiteral("menu_nr.png")), SkinPath(QStringLiteral("menu_ov.png")),
            SkinPath(QStringLiteral("menusub_nr.png")), SkinPath(QStringLiteral("menusub_ov.png"))};
}
