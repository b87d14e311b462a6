#include "dialogs/FireKeyDlg.h"

#include "dialogs/DialogControls.h"
#include "dialogs/DialogMessages.h"
#include "platform/Scale.h"
#include "settings/Language.h"
#include "settings/TextParse.h"
#include "skin/AttentionDlg.h"
#include "skin/DialogTitle.h"
#include "skin/ImageButton.h"
#include "skin/StaticText.h"

#include <algorithm>

namespace {

constexpr int kMinFirst = 5;
constexpr int kMaxValue = 255;

void Warn(int text)
{
    CAttentionDlg box(DialogText(150), DialogText(text), nullptr);
    box.DoModal();
}

int ValueOf(const CEdit* edit)
{
    return edit != nullptr ? ParseDecimal(edit->GetWindowText().toStdU16String()) : 0;
}

} // namespace

CFireKeyDlg::CFireKeyDlg(CWnd* owner) : CDlgBase(152, owner)
{
    m_nWidth = Sc(429);
    m_nHeight = Sc(140);
    m_result.type = 0x30;
    MapSkeletonButtons();
    OnMessage(IDC_SKIN_OK, [this](WPARAM w, LPARAM l) { return OnOkClicked(w, l); });
    OnMessage(WM_TIMER, [this](WPARAM id, LPARAM) -> LRESULT {
        if (id == TIMER_FIREKEY_CLAMP) {
            ClampValues();
        }
        return 0;
    });
    OnMessage(WM_ERASEBKGND, [](WPARAM, LPARAM) -> LRESULT { return TRUE; });
}

CFireKeyDlg::~CFireKeyDlg()
{
    UnregisterOpenDialog();
}

BOOL CFireKeyDlg::OnInitDialog()
{
    OnInitSecondaryDialog();
    SetTimer(TIMER_FIREKEY_CLAMP, 100);
    return TRUE;
}

void CFireKeyDlg::DrawFrame(CDC* memDC, const CRect& rcClient)
{
    DrawCommonFrame(memDC, rcClient);
}

void CFireKeyDlg::CreateControls(CRect rcClient)
{
    const float ox = float(rcClient.left);
    const float oy = float(rcClient.top);
    const HWND self = GetSafeHwnd();
    auto add = [this](CControlBase* c) { m_Groups[0].push_back(c); };
    add(MakeDialogTitle(self, 2012, ox, oy, 429, DialogText(170)));
    add(MakeCloseButton(self, DesignRect(ox, oy, 405, 4, 420, 19)));
    add(MakeTextButton(self, IDC_SKIN_OK, DesignRect(ox, oy, 350, 110, 419, 130), 4));
    CControlBase* cancel = MakeTextButton(self, IDC_SKIN_CANCEL, DesignRect(ox, oy, 240, 70, 309, 90), 5);
    cancel->SetShow(FALSE);
    add(cancel);
    add(MakeUiLabel(self, 2012, DesignRect(ox, oy, 70, 30, 280, 48), kTextGrey, DT_LEFT | DT_SINGLELINE,
                    DialogText(171), g_UiFontHeight));
    add(MakeUiLabel(self, 2012, DesignRect(ox, oy, 250, 30, 460, 48), kTextGrey, DT_LEFT | DT_SINGLELINE,
                    DialogText(172), g_UiFontHeight));
    add(MakeUiLabel(self, 2012, DesignRect(ox, oy, 70, 75, 420, 111), kTextGrey,
                    DT_WORDBREAK | DT_EDITCONTROL | DT_VCENTER, DialogText(173), g_UiFontHeight));

    // The second box first, without the focus; the skeleton's box then takes it.
    m_pSecondEdit = std::make_unique<CEdit>();
    if (m_pSecondEdit->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_CENTER, DesignRect(ox, oy, 250, 50, 348, 72),
                              this, IDC_SKIN_EDIT)) {
        m_editFont.DeleteObject();
        m_editFont.CreatePointFont(int(100.0f * g_DpiScale / g_ScreenDpiFactor), QStringLiteral("Tahoma"));
        m_pSecondEdit->SetFont(&m_editFont);
        m_pSecondEdit->SetColors(RGB(0, 0, 0), RGB(255, 255, 255));
        m_pSecondEdit->SetWindowText(QStringLiteral("0"));
    } else {
        m_pSecondEdit.reset();
    }
    CreateSkinEdit(70, 50, 168, 72, QStringLiteral("50"));
}

int CFireKeyDlg::FirstValue() const
{
    return ValueOf(GetSkinEdit());
}

int CFireKeyDlg::SecondValue() const
{
    return ValueOf(m_pSecondEdit.get());
}

void CFireKeyDlg::ClampValues()
{
    if (FirstValue() > kMaxValue && GetSkinEdit() != nullptr) {
        GetSkinEdit()->SetWindowText(QStringLiteral("255"));
        Warn(174);
    }
    if (SecondValue() > kMaxValue && m_pSecondEdit) {
        m_pSecondEdit->SetWindowText(QStringLiteral("255"));
        Warn(176);
    }
}

LRESULT CFireKeyDlg::OnOkClicked(WPARAM wParam, LPARAM lParam)
{
    if (lParam != SCE_CLICKED) {
        return 0;
    }
    if (FirstValue() < kMinFirst) {
        Warn(174);
        return 0;
    }
    // The check may not have run since the last key: a value past a byte never goes out cut.
    ClampValues();
    if (!IsWindow(GetSafeHwnd())) {
        return 0;
    }
    CWnd* owner = GetParent();
    if (owner != nullptr && IsWindow(owner->GetSafeHwnd())) {
        QString text = DialogText(26);
        if (text.endsWith(QLatin1Char('+'))) {
            text.chop(1);
        }
        m_result = {text, 0x30, uint8_t(std::clamp(FirstValue(), kMinFirst, kMaxValue)),
                    uint8_t(std::clamp(SecondValue(), 0, kMaxValue))};
        if (!text.isEmpty()) {
            SendMessage(owner->GetSafeHwnd(), WM_FIRE_KEY_SELECTED, wParam, reinterpret_cast<LPARAM>(&m_result));
        }
    }
    KillTimer(TIMER_FIREKEY_CLAMP);
    ReleaseControlImages();
    EndDialog(IDOK);
    return 0;
}

BOOL CFireKeyDlg::FilterFireKeyInput(const MSG* msg)
{
    if (msg->message == WM_CHAR) {
        const WPARAM c = msg->wParam;
        if (!(c >= '0' && c <= '9') && c != VK_BACK) {
            Warn(175); // the character is still typed
        }
        return FALSE;
    }
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE)) {
        return TRUE;
    }
    return FALSE;
}

BOOL CFireKeyDlg::PreTranslateMessage(MSG* msg)
{
    if (FilterFireKeyInput(msg)) {
        return TRUE;
    }
    return CDlgBase::PreTranslateMessage(msg);
}
