#include "dialogs/WindowsManagePopup.h"

#include "settings/Language.h"

#include <array>

namespace {
struct Codes
{
    uint8_t type;
    uint8_t param1;
    uint8_t param2;
};
// By row id 1 to 6: local browser (consumer usage 0x0194), Alt+F4, Win+D, Win+R, Win+Down, Win+Up.
constexpr std::array<Codes, 6> kCodes = {{{0x80, 0x94, 0x01},
                                          {0x70, 0x04, 0x3D},
                                          {0x70, 0x08, 0x07},
                                          {0x70, 0x08, 0x15},
                                          {0x70, 0x08, 0x51},
                                          {0x70, 0x08, 0x52}}};
constexpr int kFirstText = 75;
} // namespace

CWindowsManagePopup::CWindowsManagePopup(const QString& normal, const QString& hot, const QString& subNormal,
                                         const QString& subHot)
    : CPopupList(PK_WINDOWS, PopupLayout{})
{
    LoadRowImages(normal, hot, subNormal, subHot);
    for (size_t i = 0; i < kCodes.size(); ++i) {
        m_captions.push_back(QString::fromStdU16String(LanguageText(kFirstText + int(i))));
    }
}

void CWindowsManagePopup::InitItems()
{
    for (size_t i = 0; i < m_captions.size(); ++i) {
        AddItem(m_captions[i], int(i) + 1);
    }
}

void CWindowsManagePopup::DrawItems(CDC* memDC, CRect /*rcClient*/)
{
    DrawImageRows(memDC, 190);
}

void CWindowsManagePopup::OnItemClicked(const PopupItem& item)
{
    if (item.id >= 1 && item.id <= int(kCodes.size())) {
        const Codes& c = kCodes[size_t(item.id - 1)];
        SendResult(item.text, c.type, c.param1, c.param2);
    }
}
