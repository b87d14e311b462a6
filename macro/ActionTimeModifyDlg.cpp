#include "macro/ActionTimeModifyDlg.h"

#include "macro/DigitKeyFilter.h"
#include "macro/EditorControls.h"
#include "platform/Scale.h"
#include "settings/Language.h"
#include "settings/TextParse.h"
#include "skin/DialogTitle.h"

CActionTimeModifyDlg::CActionTimeModifyDlg(MacroAction* action, CWnd* parent) : CDlgBase(152, parent), m_pAction(action)
{
    m_nWidth = Sc(319);
    m_nHeight = Sc(102);
    MapSkeletonButtons();
    OnMessage(IDC_SKIN_OK, [this](WPARAM, LPARAM l) { return OnOk(l); });
    OnMessage(WM_COMMAND, [this](WPARAM w, LPARAM) {
        if (LOWORD(w) == IDC_SKIN_EDIT && HIWORD(w) == EN_CHANGE) {
            OnTextChanged();
        }
        return LRESULT(0);
    });
}

CActionTimeModifyDlg::~CActionTimeModifyDlg()
{
    m_pEdit.reset();
    UnregisterOpenDialog();
}

BOOL CActionTimeModifyDlg::OnInitDialog()
{
    return OnInitSecondaryDialog();
}

void CActionTimeModifyDlg::DrawFrame(CDC* memDC, const CRect& rcClient)
{
    DrawWarningFrame(memDC, rcClient);
}

void CActionTimeModifyDlg::CreateControls(CRect rcClient)
{
    const float ox = float(rcClient.left);
    const float oy = float(rcClient.top);
    m_Groups[0].push_back(
        MakeDialogTitle(GetSafeHwnd(), 2012, ox, oy, 319, QString::fromStdU16String(LanguageText(220))));
    CreateEditorButtons(GetSafeHwnd(), m_Groups[0], ox, oy);
    CreateSkinEdit(ox + 11, oy + 40, ox + 306, oy + 62, QString::number(DelayOf(*m_pAction)));
}

uint32_t CActionTimeModifyDlg::DelayOf(MacroAction action)
{
    return uint32_t(action.Byte(1)) << 16 | uint32_t(action.Byte(2)) << 8 | action.Byte(3);
}

MacroAction CActionTimeModifyDlg::DelayStep(uint32_t ms)
{
    return MacroAction::FromBytes(MacroAction::kDelay, uint8_t(ms >> 16), uint8_t(ms >> 8), uint8_t(ms));
}

uint32_t CActionTimeModifyDlg::TypedDelay() const
{
    const int typed = m_pEdit ? ParseDecimal(m_pEdit->GetWindowText().toStdU16String()) : 0;
    // A minus sign gets past the digit filter; a negative delay is no delay.
    return std::min(uint32_t(std::max(typed, 0)), kMaxDelayMs);
}

void CActionTimeModifyDlg::OnTextChanged()
{
    if (m_bCorrecting || !m_pEdit) {
        return;
    }
    const int typed = ParseDecimal(m_pEdit->GetWindowText().toStdU16String());
    if (typed >= 0 && uint32_t(typed) <= kMaxDelayMs) {
        return;
    }
    // The box shows what the mouse will wait, never more.
    m_bCorrecting = true;
    m_pEdit->SetWindowText(QString::number(TypedDelay()));
    m_bCorrecting = false;
    SendMessage(m_pEdit->GetSafeHwnd(), WM_KEYDOWN, VK_END, 0);
}

LRESULT CActionTimeModifyDlg::OnOk(LPARAM lParam)
{
    if (lParam != SCE_CLICKED) {
        return 0;
    }
    *m_pAction = DelayStep(TypedDelay());
    ReleaseControlImages();
    EndDialog(IDOK);
    return 0;
}

BOOL CActionTimeModifyDlg::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        OnOk(SCE_CLICKED);
        return TRUE;
    }
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
        return TRUE;
    }
    WarnOnNonDigit(this, msg);
    return FALSE;
}
