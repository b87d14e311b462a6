#include "dialogs/MultimediaPopup.h"

#include "settings/Language.h"

#include <array>

namespace {
// Consumer-page usages by row id 1 to 10: configuration, previous, next, stop, play/pause, mute,
// volume up, volume down, e-mail, calculator.
constexpr std::array<uint16_t, 10> kUsage = {0x0183, 0x00B6, 0x00B5, 0x00B7, 0x00CD,
                                             0x00E2, 0x00E9, 0x00EA, 0x018A, 0x0192};
constexpr int kFirstText = 45;
} // namespace

CMultimediaPopup::CMultimediaPopup(const QString& normal, const QString& hot, const QString& subNormal,
                                   const QString& subHot)
    : CPopupList(PK_MULTIMEDIA, PopupLayout{})
{
    LoadRowImages(normal, hot, subNormal, subHot);
    for (size_t i = 0; i < kUsage.size(); ++i) {
        m_captions.push_back(QString::fromStdU16String(LanguageText(kFirstText + int(i))));
    }
}

void CMultimediaPopup::InitItems()
{
    for (size_t i = 0; i < m_captions.size(); ++i) {
        AddItem(m_captions[i], int(i) + 1);
    }
}

void CMultimediaPopup::DrawItems(CDC* memDC, CRect /*rcClient*/)
{
    DrawImageRows(memDC, 190);
}

void CMultimediaPopup::OnItemClicked(const PopupItem& item)
{
    if (item.id >= 1 && item.id <= int(kUsage.size())) {
        const uint16_t usage = kUsage[size_t(item.id - 1)];
        SendResult(item.text, 0x80, uint8_t(usage & 0xFF), uint8_t(usage >> 8));
    }
}
