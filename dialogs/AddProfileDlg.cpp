/*
 * Asks for a profile name and, on OK, turns the caller's record into a fresh profile carrying it.
 * The constructor registers the click handler, CreateControls builds the title, buttons and edit
 * field, and Enter takes the same path as a click on OK. Nothing is changed until the name has
 * been accepted.
 */
#include "dialogs/AddProfileDlg.h"

#include "dialogs/DialogControls.h"
#include "dialogs/ProfileNameCheck.h"
#include "platform/Scale.h"
#include "settings/ConfigTable.h"
#include "settings/Language.h"
#include "settings/ProfileRecord.h"
#include "skin/DialogTitle.h"
#include "skin/ImageButton.h"
#include "skin/StaticText.h"

#include <algorithm>

namespace {
constexpr int kMaxShownProfiles = 5;
} // namespace

CAddProfileDlg::CAddProfileDlg(ProfileRecord* target, CWnd* parent) : CDlgBase(152, parent), m_pTarget(target)
{
    m_nWidth = Sc(429);
    m_nHeight = Sc(140);
    MapSkeletonButtons();
    OnMessage(IDC_SKIN_OK, [this](WPARAM w, LPARAM l) { return OnOkClicked(w, l); });
    // Claims the background as erased, so the system does not clear it before DrawFrame paints.
    OnMessage(WM_ERASEBKGND, [](WPARAM, LPARAM) -> LRESULT { return TRUE; });
}

CAddProfileDlg::~CAddProfileDlg()
{
    UnregisterOpenDialog();
}

BOOL CAddProfileDlg::OnInitDialog()
{
    return OnInitSecondaryDialog();
}

void CAddProfileDlg::DrawFrame(CDC* memDC, const CRect& rcClient)
{
    DrawCommonFrame(memDC, rcClient);
}

void CAddProfileDlg::CreateControls(CRect rcClient)
{
    const float ox = float(rcClient.left);
    const float oy = float(rcClient.top);
    const HWND self = GetSafeHwnd();
    m_Groups[0].push_back(MakeDialogTitle(self, 2012, ox, oy, 429, DialogText(141)));
    m_Groups[0].push_back(MakeCloseButton(self, DesignRect(ox, oy, 405, 4, 420, 19)));
    // Rectangles are edges in design units of the 429 by 140 window, not sizes: OK runs from 260
    // to 329 and is 69 wide.
    m_Groups[0].push_back(MakeTextButton(self, IDC_SKIN_OK, DesignRect(ox, oy, 260, 110, 329, 130), 4));
    m_Groups[0].push_back(MakeTextButton(self, IDC_SKIN_CANCEL, DesignRect(ox, oy, 350, 110, 419, 130), 5));
    CreateSkinEdit(ox + 15, oy + 65, ox + 415, oy + 87, QString());
}

LRESULT CAddProfileDlg::OnOkClicked(WPARAM, LPARAM lParam)
{
    if (lParam != SCE_CLICKED || m_pTarget == nullptr) {
        return 0;
    }
    // A missing edit field counts as an empty name. An empty result leaves the dialog open.
    const std::u16string name = TakeProfileName(GetSkinEdit() != nullptr ? GetSkinEdit()->GetWindowText() : QString());
    if (name.empty()) {
        return 0;
    }
    // Never more shown profiles than there are slots, even from a damaged count.
    const int shown = std::clamp(g_ConfigTable.GetProfileShowCount() + 1, 1, kMaxShownProfiles);
    // A count of 2 becomes 3, 5 stays 5 and -3 becomes 1.
    g_ConfigTable.SetProfileShowCount(shown);
    InitProfileDefaults(*m_pTarget, 0);
    // Must follow InitProfileDefaults, which resets the record.
    m_pTarget->pairs[ProfileRecord::ProfileName].SetValue(name);
    ReleaseControlImages();
    EndDialog(IDOK);
    return 0;
}

BOOL CAddProfileDlg::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN) {
        if (msg->wParam == VK_RETURN) {
            // Called directly with SCE_CLICKED, the only notification the handler acts on. The key
            // counts as handled even if the name was refused.
            OnOkClicked(IDC_SKIN_OK, SCE_CLICKED);
            return TRUE;
        }
        if (msg->wParam == VK_ESCAPE) {
            return TRUE;
        }
    }
    return CDlgBase::PreTranslateMessage(msg);
}
