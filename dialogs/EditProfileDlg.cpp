#include "dialogs/EditProfileDlg.h"

#include "dialogs/DialogControls.h"
#include "dialogs/ProfileNameCheck.h"
#include "platform/Scale.h"
#include "settings/Language.h"
#include "settings/ProfileRecord.h"
#include "skin/DialogTitle.h"
#include "skin/ImageButton.h"
#include "skin/StaticText.h"

CEditProfileDlg::CEditProfileDlg(ProfileRecord* target, CWnd* parent) : CDlgBase(152, parent), m_pTarget(target)
{
    m_nWidth = Sc(429);
    m_nHeight = Sc(140);
    MapSkeletonButtons();
    OnMessage(IDC_SKIN_OK, [this](WPARAM w, LPARAM l) { return OnOkClicked(w, l); });
    OnMessage(WM_ERASEBKGND, [](WPARAM, LPARAM) -> LRESULT { return TRUE; });
}

CEditProfileDlg::~CEditProfileDlg()
{
    UnregisterOpenDialog();
}

BOOL CEditProfileDlg::OnInitDialog()
{
    return OnInitSecondaryDialog();
}

void CEditProfileDlg::DrawFrame(CDC* memDC, const CRect& rcClient)
{
    DrawCommonFrame(memDC, rcClient);
}

void CEditProfileDlg::CreateControls(CRect rcClient)
{
    const float ox = float(rcClient.left);
    const float oy = float(rcClient.top);
    const HWND self = GetSafeHwnd();
    m_Groups[0].push_back(MakeCloseButton(self, DesignRect(ox, oy, 405, 4, 420, 19)));
    m_Groups[0].push_back(MakeTextButton(self, IDC_SKIN_OK, DesignRect(ox, oy, 260, 110, 329, 130), 4));
    m_Groups[0].push_back(MakeTextButton(self, IDC_SKIN_CANCEL, DesignRect(ox, oy, 350, 110, 419, 130), 5));
    m_Groups[0].push_back(MakeDialogTitle(self, 2012, ox, oy, 429, DialogText(144)));
    const QString current = m_pTarget != nullptr
                                ? QString::fromStdU16String(m_pTarget->pairs[ProfileRecord::ProfileName].GetValue())
                                : QString();
    CreateSkinEdit(ox + 11, oy + 40, ox + 306, oy + 62, current);
}

LRESULT CEditProfileDlg::OnOkClicked(WPARAM, LPARAM lParam)
{
    if (lParam != SCE_CLICKED || m_pTarget == nullptr) {
        return 0;
    }
    const std::u16string name = TakeProfileName(GetSkinEdit() != nullptr ? GetSkinEdit()->GetWindowText() : QString());
    if (name.empty()) {
        return 0;
    }
    m_pTarget->pairs[ProfileRecord::ProfileName].SetValue(name);
    ReleaseControlImages();
    EndDialog(IDOK);
    return 0;
}

BOOL CEditProfileDlg::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN) {
        if (msg->wParam == VK_RETURN) {
            OnOkClicked(IDC_SKIN_OK, SCE_CLICKED);
            return TRUE;
        }
        if (msg->wParam == VK_ESCAPE) {
            return TRUE;
        }
    }
    return CDlgBase::PreTranslateMessage(msg);
}
