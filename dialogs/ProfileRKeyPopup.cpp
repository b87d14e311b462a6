#include "dialogs/ProfileRKeyPopup.h"

#include "settings/Language.h"

namespace {
constexpr int kFirstText = 90;
constexpr int kRows = 4;
} // namespace

CProfileRKeyPopup::CProfileRKeyPopup(const QString& normal, const QString& hot, const QString& subNormal,
                                     const QString& subHot)
    : CPopupList(PK_PROFILE_MENU, PopupLayout{})
{
    LoadRowImages(normal, hot, subNormal, subHot);
    for (int i = 0; i < kRows; ++i) {
        m_captions.push_back(QString::fromStdU16String(LanguageText(kFirstText + i)));
    }
}

void CProfileRKeyPopup::InitItems()
{
    for (size_t i = 0; i < m_captions.size(); ++i) {
        AddItem(m_captions[i], int(i) + 1);
    }
}

void CProfileRKeyPopup::DrawItems(CDC* memDC, CRect /*rcClient*/)
{
    DrawImageRows(memDC, 190);
}

void CProfileRKeyPopup::OnItemClicked(const PopupItem& item)
{
    // The type byte is the profile action: 0 import, 1 export, 2 edit, 3 delete.
    SendResult(item.text, uint8_t(item.id - 1), 0, 0);
}
