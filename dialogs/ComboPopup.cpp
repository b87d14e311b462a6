/*
 * Lists the functions that a button can be given. Constant tables indexed by row id decide what a
 * row does when the pointer enters it and when it is clicked. A click on a row with a sub-list
 * does nothing, a row with a request message sends that message, and the remaining rows return
 * their function as three bytes through SendResult.
 */
#include "dialogs/ComboPopup.h"

#include "dialogs/DialogMessages.h"
#include "settings/Language.h"

#include <array>

namespace {

// By row id 1 to 17 (index 0 unused).
// clang-format off
constexpr std::array<int, 18> kCaptionText = {0, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 36, 39, 34};
// True for rows 6, 11, 12, 13 and 15, the same rows that have a WM_OPEN_ message in kHoverMessage.
// Keep the two tables in step.
constexpr std::array<bool, 18> kHasSubList = {false, false, false, false, false, false, true, false, false, false,
                                              false, true, true, true, false, true, false, false};
constexpr std::array<uint32_t, 18> kHoverMessage = {
    0, WM_POPUPS_TO_FRONT, WM_POPUPS_TO_FRONT, WM_POPUPS_TO_FRONT, WM_POPUPS_TO_FRONT, WM_POPUPS_TO_FRONT,
    WM_OPEN_DPI_SUBMENU, WM_POPUPS_TO_FRONT, WM_POPUPS_TO_FRONT, WM_POPUPS_TO_FRONT, WM_POPUPS_TO_FRONT,
    WM_OPEN_MULTIMEDIA_SUBMENU, WM_OPEN_OFFICE_SUBMENU, WM_OPEN_WINDOWS_SUBMENU, WM_POPUPS_TO_FRONT,
    WM_OPEN_DPILOCK_SUBMENU, WM_POPUPS_TO_FRONT, WM_POPUPS_TO_FRONT};
// Rows that ask the opener for a dialog instead of returning a function.
constexpr std::array<uint32_t, 18> kRequestMessage = {0, 0, 0, 0, 0, 0, 0, WM_REQUEST_FIRE_KEY, 0,
                                                      WM_REQUEST_MACRO, WM_REQUEST_SHORTCUT, 0, 0, 0, 0, 0,
                                                      WM_REQUEST_QUICK_LAUNCH, 0};
// The three bytes of a result, read only for rows with neither a sub-list nor a request message.
// Row 8 returns 0x30, 0x32, 0x03. The zeros of row 17 are a real result, while those of rows such
// as 6 or 7 are fillers.
constexpr std::array<uint8_t, 18> kType   = {0, 0x10, 0x10, 0x10, 0x10, 0x10, 0, 0, 0x30, 0, 0, 0, 0, 0, 0x60, 0, 0, 0x00};
constexpr std::array<uint8_t, 18> kParam1 = {0, 0x01, 0x02, 0x04, 0x10, 0x08, 0, 0, 0x32, 0, 0, 0, 0, 0, 0x04, 0, 0, 0x00};
constexpr std::array<uint8_t, 18> kParam2 = {0, 0x00, 0x00, 0x00, 0x00, 0x00, 0, 0, 0x03, 0, 0, 0, 0, 0, 0x00, 0, 0, 0x00};
// clang-format on

bool ValidId(int id)
{
    // Keeps an id inside the 18-entry tables and off their unused slot 0.
    return id >= 1 && id <= CComboPopup::kRowCount;
}

} // namespace

CComboPopup::CComboPopup(const QString& normal, const QString& hot, const QString& subNormal, const QString& subHot)
    : CPopupList(PK_ACTION, PopupLayout{})
{
    LoadRowImages(normal, hot, subNormal, subHot);
    for (int id = 1; id <= kRowCount; ++id) {
        m_captions[id - 1] = QString::fromStdU16String(LanguageText(kCaptionText[size_t(id)]));
    }
}

void CComboPopup::InitItems()
{
    for (int id = 1; id <= kRowCount; ++id) {
        AddItem(m_captions[id - 1], id, kHasSubList[size_t(id)] ? TRUE : FALSE);
    }
}

void CComboPopup::DrawItems(CDC* memDC, CRect /*rcClient*/)
{
    DrawImageRows(memDC, 190);
}

BOOL CComboPopup::OnLButtonDownItems(int x, int y)
{
    if (m_hotItem < 0) {
        return FALSE;
    }
    // A press outside the hot row clears the highlight, so m_hotItem no longer names a row the
    // pointer has left.
    if (!InHotItem(x, y)) {
        m_hotItem = -1;
        return FALSE;
    }
    // A press on a mouse-button row brings the opener's sub-lists to the front.
    const int id = m_items[size_t(m_hotItem)].id;
    if (id >= 1 && id <= 4) {
        SendToParent(m_resultMessage, 0, 0);
    }
    return FALSE;
}

void CComboPopup::OnItemHot(const PopupItem& item)
{
    // The row id travels in lParam, and m_resultWParam is passed on unchanged, as in the dialog
    // requests below.
    if (ValidId(item.id)) {
        SendToParent(kHoverMessage[size_t(item.id)], m_resultWParam, LPARAM(item.id));
    }
}

void CComboPopup::OnItemClicked(const PopupItem& item)
{
    if (!ValidId(item.id) || item.hasSubList) {
        return;
    }
    const size_t id = size_t(item.id);
    // This test must come before SendResult, because request rows have only filler bytes in the
    // result tables.
    if (kRequestMessage[id] != 0) {
        SendToParent(kRequestMessage[id], m_resultWParam, 0);
        return;
    }
    SendResult(item.text, kType[id], kParam1[id], kParam2[id]);
}
