#include "dialogs/ParingDlg.h"

#include "device/DeviceGlobals.h"
#include "dialogs/DialogControls.h"
#include "dialogs/DialogMessages.h"
#include "platform/Scale.h"
#include "settings/Language.h"
#include "skin/DialogTitle.h"
#include "skin/ImageButton.h"
#include "skin/StaticText.h"

CImageButton* g_PairButton = nullptr;

namespace {
constexpr int kPairText = 277;
constexpr int kWaitText = 278; // 278, 279, 280 in turn while waiting
constexpr int kFailedText = 281;
constexpr int kDoneText = 282;
constexpr int kMessageText = 283;

// The button and the message follow the UI font: Tahoma at 20, else 微软雅黑 at 24 (not scaled).
void PairingFont(QString* face, int* height)
{
    if (g_UiFontName == u"Tahoma") {
        *face = QStringLiteral("Tahoma");
        *height = 20;
    } else {
        *face = QStringLiteral("微软雅黑");
        *height = 24;
    }
}
} // namespace

CParingDlg::CParingDlg(CWnd* mainWindow) : CDlgBase(152, mainWindow)
{
    m_nWidth = Sc(429);
    m_nHeight = Sc(200);
    MapSkeletonButtons();
    OnMessage(IDC_SKIN_OK, [this](WPARAM w, LPARAM l) { return OnPairClicked(w, l); });
    OnMessage(WM_TIMER, [this](WPARAM id, LPARAM) -> LRESULT {
        OnTimer(id);
        return 0;
    });
    OnMessage(WM_ERASEBKGND, [](WPARAM, LPARAM) -> LRESULT { return TRUE; });
}

CParingDlg::~CParingDlg()
{
    g_PairButton = nullptr;
    UnregisterOpenDialog();
}

BOOL CParingDlg::OnInitDialog()
{
    return OnInitSecondaryDialog();
}

void CParingDlg::DrawFrame(CDC* memDC, const CRect& rcClient)
{
    DrawPairingFrame(memDC, rcClient);
}

void CParingDlg::CreateControls(CRect rcClient)
{
    const float ox = float(rcClient.left);
    const float oy = float(rcClient.top);
    const HWND self = GetSafeHwnd();
    QString face;
    int height = 0;
    PairingFont(&face, &height);
    m_Groups[0].push_back(MakeDialogTitle(self, IDC_SKIN_TITLE, ox, oy, 429, DialogText(275)));
    m_Groups[0].push_back(MakeCloseButton(self, DesignRect(ox, oy, 405, 4, 420, 19)));

    // The right edge is 264.5 units: computed in double precision, then truncated.
    const double s = g_DpiScale;
    const CRect pairRect{ScaleCoord(ox, 161), ScaleCoord(oy, 160), int((ox + 161 + 103.5) * s),
                         int((oy + 160 + 30) * s)};
    CImageButton* pair = MakeTextButton(self, IDC_SKIN_OK, pairRect, kPairText);
    pair->SetFont(height, face);
    m_Groups[0].push_back(pair);
    g_PairButton = pair;

    CImageButton* cancel = MakeTextButton(self, IDC_SKIN_CANCEL, DesignRect(ox, oy, 350, 110, 419, 130), 5);
    cancel->SetShow(FALSE);
    m_Groups[0].push_back(cancel);
    m_Groups[0].push_back(MakeLabel(self, 3001, DesignRect(ox, oy, 20, 40, 409, 160), kTextGrey,
                                    DT_CENTER | DT_VCENTER | DT_WORDBREAK | DT_EDITCONTROL, DialogText(kMessageText),
                                    height, face));
    m_state = PAIRING_IDLE;
}

LRESULT CParingDlg::OnPairClicked(WPARAM wParam, LPARAM lParam)
{
    if (lParam != SCE_CLICKED) {
        return 0;
    }
    if (m_state == PAIRING_IDLE) {
        StartWaiting();
        if (CWnd* owner = GetParent(); owner != nullptr && IsWindow(owner->GetSafeHwnd())) {
            SendMessage(owner->GetSafeHwnd(), WM_START_PAIRING, wParam, 0);
        }
    } else if (m_state == PAIRING_FAILED) {
        StartWaiting(); // the receiver still listens: no second request
    }
    return 0;
}

void CParingDlg::StartWaiting()
{
    m_tickCount = 0;
    m_state = PAIRING_RUNNING;
    SetButtonText(kWaitText);
    SetTimer(TIMER_PAIRING_POLL, 1000);
}

void CParingDlg::OnTimer(UINT_PTR id)
{
    if (id != TIMER_PAIRING_POLL) {
        return;
    }
    if (g_DeviceConnected) {
        m_state = PAIRING_DONE;
        KillTimer(TIMER_PAIRING_POLL);
        SetButtonText(kDoneText);
        return;
    }
    ++m_tickCount;
    if (m_tickCount > kMaxTicks) {
        m_state = PAIRING_FAILED;
        KillTimer(TIMER_PAIRING_POLL);
        SetButtonText(kFailedText);
        return;
    }
    m_phase = m_tickCount % 3;
    SetButtonText(kWaitText + m_phase);
}

void CParingDlg::SetButtonText(int text)
{
    if (CControlBase* button = GetControl(IDC_SKIN_OK)) {
        button->SetText(DialogText(text));
        InvalidateControl(button);
    }
}

BOOL CParingDlg::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN) {
        switch (msg->wParam) {
        case VK_RETURN:
            return TRUE;
        case VK_ESCAPE:
            ReleaseControlImages();
            EndDialog(IDCANCEL);
            return TRUE;
        case VK_SPACE:
            OnPairClicked(0, SCE_CLICKED);
            return TRUE;
        default:
            break;
        }
    }
    if (msg->message == WM_CHAR && msg->wParam == VK_SPACE) {
        return TRUE; // the space already pressed the button
    }
    return CDlgBase::PreTranslateMessage(msg);
}
