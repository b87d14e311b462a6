#include "macro/ActionXYModifyDlg.h"

#include "macro/DigitKeyFilter.h"
#include "macro/EditorControls.h"
#include "platform/Scale.h"
#include "settings/Language.h"
#include "settings/TextParse.h"
#include "skin/DialogTitle.h"

#include <algorithm>

namespace {

constexpr uint8_t kMoveLeft = 5;
constexpr uint8_t kMoveRight = 6;
constexpr uint8_t kMoveUp = 7;

bool IsNegativeKind(uint8_t kind)
{
    return kind == kMoveLeft || kind == kMoveUp;
}

} // namespace

CActionXYModifyDlg::CActionXYModifyDlg(MacroAction* action, uint8_t moveKind, CWnd* parent)
    : CDlgBase(152, parent), m_pAction(action), m_nMoveKind(moveKind)
{
    m_nWidth = Sc(319);
    m_nHeight = Sc(102);
    MapSkeletonButtons();
    OnMessage(IDC_SKIN_OK, [this](WPARAM, LPARAM l) { return OnOk(l); });
}

CActionXYModifyDlg::~CActionXYModifyDlg()
{
    m_pEdit.reset();
    UnregisterOpenDialog();
}

BOOL CActionXYModifyDlg::OnInitDialog()
{
    return OnInitSecondaryDialog();
}

void CActionXYModifyDlg::DrawFrame(CDC* memDC, const CRect& rcClient)
{
    DrawWarningFrame(memDC, rcClient);
}

void CActionXYModifyDlg::CreateControls(CRect rcClient)
{
    const float ox = float(rcClient.left);
    const float oy = float(rcClient.top);
    const int title = m_nMoveKind == kMoveLeft    ? 222
                      : m_nMoveKind == kMoveRight ? 223
                      : m_nMoveKind == kMoveUp    ? 224
                                                  : 225;
    m_Groups[0].push_back(
        MakeDialogTitle(GetSafeHwnd(), 2012, ox, oy, 319, QString::fromStdU16String(LanguageText(title))));
    CreateEditorButtons(GetSafeHwnd(), m_Groups[0], ox, oy);
    const uint8_t offset = m_pAction->Byte(3);
    const uint8_t magnitude = IsNegativeKind(m_nMoveKind) ? uint8_t(-offset) : offset;
    CreateSkinEdit(ox + 11, oy + 40, ox + 306, oy + 62, QString::number(magnitude));
}

MacroAction CActionXYModifyDlg::MoveStep(uint8_t kind, int distance)
{
    const int value = std::clamp(distance, 1, 127);
    const bool horizontal = kind == kMoveLeft || kind == kMoveRight;
    const int8_t offset = int8_t(IsNegativeKind(kind) ? -value : value);
    return MacroAction::FromBytes(horizontal ? MacroAction::kMoveX : MacroAction::kMoveY, 0, 0, uint8_t(offset));
}

LRESULT CActionXYModifyDlg::OnOk(LPARAM lParam)
{
    if (lParam != SCE_CLICKED) {
        return 0;
    }
    const int typed = m_pEdit ? ParseDecimal(m_pEdit->GetWindowText().toStdU16String()) : 0;
    *m_pAction = MoveStep(m_nMoveKind, typed);
    ReleaseControlImages();
    EndDialog(IDOK);
    return 0;
}

BOOL CActionXYModifyDlg::PreTranslateMessage(MSG* msg)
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
