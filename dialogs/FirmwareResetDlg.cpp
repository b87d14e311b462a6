#include "dialogs/FirmwareResetDlg.h"

#include "dialogs/DialogControls.h"
#include "platform/Scale.h"
#include "settings/Language.h"
#include "skin/DialogTitle.h"
#include "skin/ImageButton.h"
#include "skin/StaticText.h"

CFirmwareResetDlg::CFirmwareResetDlg(CWnd* mainWindow) : CDlgBase(152, mainWindow)
{
    m_nWidth = Sc(429);
    m_nHeight = Sc(140);
    MapSkeletonButtons();
    OnMessage(WM_ERASEBKGND, [](WPARAM, LPARAM) -> LRESULT { return TRUE; });
}

CFirmwareResetDlg::~CFirmwareResetDlg()
{
    UnregisterOpenDialog();
}

BOOL CFirmwareResetDlg::OnInitDialog()
{
    return OnInitSecondaryDialog();
}

void CFirmwareResetDlg::DrawFrame(CDC* memDC, const CRect& rcClient)
{
    DrawCommonFrame(memDC, rcClient);
}

void CFirmwareResetDlg::CreateControls(CRect rcClient)
{
    const float ox = float(rcClient.left);
    const float oy = float(rcClient.top);
    const HWND self = GetSafeHwnd();
    m_Groups[0].push_back(MakeDialogTitle(self, IDC_SKIN_TITLE, ox, oy, 429, DialogText(7)));
    m_Groups[0].push_back(MakeCloseButton(self, DesignRect(ox, oy, 405, 4, 420, 19)));
    m_Groups[0].push_back(MakeTextButton(self, IDC_SKIN_OK, DesignRect(ox, oy, 260, 110, 329, 130), 4));
    m_Groups[0].push_back(MakeTextButton(self, IDC_SKIN_CANCEL, DesignRect(ox, oy, 350, 110, 419, 130), 5));
    m_Groups[0].push_back(MakeUiLabel(self, 3001, DesignRect(ox, oy, 0, 60, 429, 108), kTextGrey,
                                      DT_CENTER | DT_VCENTER | DT_WORDBREAK | DT_EDITCONTROL, DialogText(140),
                                      g_UiFontHeight));
}

BOOL CFirmwareResetDlg::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN) {
        if (msg->wParam == VK_RETURN) {
            ReleaseControlImages();
            EndDialog(IDOK);
            return TRUE;
        }
        if (msg->wParam == VK_ESCAPE) {
            return TRUE;
        }
    }
    return CDlgBase::PreTranslateMessage(msg);
}
