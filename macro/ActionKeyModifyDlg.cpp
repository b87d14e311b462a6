#include "macro/ActionKeyModifyDlg.h"

#include "dialogs/DialogMessages.h"
#include "macro/EditorControls.h"
#include "platform/Scale.h"
#include "settings/KeyTables.h"
#include "settings/Language.h"
#include "skin/DialogTitle.h"
#include "skin/StaticText.h"

namespace {

constexpr int kKeyText = 2012;

QString KeyName(UINT code)
{
    return QString::fromStdU16String(g_VirtualKeyNames[code & 0xFF]);
}

} // namespace

CActionKeyModifyDlg::CActionKeyModifyDlg(uint8_t* keyCode, CWnd* parent)
    : CDlgBase(152, parent), m_pKeyCode(keyCode), m_nNewKeyCode(*keyCode)
{
    m_nWidth = Sc(319);
    m_nHeight = Sc(102);
    OnMessage(IDC_SKIN_CLOSE, [this](WPARAM, LPARAM l) { return OnClose(l); });
    OnMessage(IDC_SKIN_CANCEL, [this](WPARAM, LPARAM l) { return OnClose(l); });
    OnMessage(IDC_SKIN_OK, [this](WPARAM, LPARAM l) { return OnOk(l); });
    OnMessage(WM_KEYHOOK_EVENT, [this](WPARAM w, LPARAM) { return OnKeyHookEvent(w); });
}

CActionKeyModifyDlg::~CActionKeyModifyDlg()
{
    StopHookOnce();
    UnregisterOpenDialog();
}

BOOL CActionKeyModifyDlg::OnInitDialog()
{
    OnInitSecondaryDialog();
    m_KeyboardHook.StartHook(GetSafeHwnd());
    m_bHookRunning = true;
    return TRUE;
}

void CActionKeyModifyDlg::DrawFrame(CDC* memDC, const CRect& rcClient)
{
    DrawWarningEditFrame(memDC, rcClient);
}

void CActionKeyModifyDlg::CreateControls(CRect rcClient)
{
    const float ox = float(rcClient.left);
    const float oy = float(rcClient.top);
    m_Groups[0].push_back(
        MakeDialogTitle(GetSafeHwnd(), 2013, ox, oy, 319, QString::fromStdU16String(LanguageText(221))));
    CreateEditorButtons(GetSafeHwnd(), m_Groups[0], ox, oy);
    auto* key = new CStaticText(GetSafeHwnd(), kKeyText, DesignRect(ox, oy, 11, 40, 306, 62), RGB(0, 0, 0),
                                DT_CENTER | DT_SINGLELINE, QString(), TRUE, TRUE, FALSE);
    key->SetFont(Sc(22), QStringLiteral("Tahoma"));
    key->SetLabel(KeyName(m_nNewKeyCode));
    m_Groups[0].push_back(key);
}

QString CActionKeyModifyDlg::KeyText() const
{
    const auto* key = dynamic_cast<const CStaticText*>(GetControl(kKeyText));
    return key != nullptr ? key->GetLabel() : QString();
}

void CActionKeyModifyDlg::StopHookOnce()
{
    if (m_bHookRunning) {
        m_KeyboardHook.StopHook();
        m_bHookRunning = false;
    }
}

LRESULT CActionKeyModifyDlg::OnKeyHookEvent(WPARAM wParam)
{
    const UINT code = UINT(wParam & 0xFF);
    if (VkToHidUsage[code] == 0) {
        return 0; // no key the mouse can send (0 is what a closing popup sends its parent)
    }
    m_nNewKeyCode = code;
    if (auto* key = dynamic_cast<CStaticText*>(GetControl(kKeyText))) {
        key->SetLabel(KeyName(m_nNewKeyCode));
        InvalidateControl(key);
    }
    return 0;
}

LRESULT CActionKeyModifyDlg::OnOk(LPARAM lParam)
{
    if (lParam != SCE_CLICKED) {
        return 0;
    }
    *m_pKeyCode = uint8_t(m_nNewKeyCode);
    StopHookOnce();
    ReleaseControlImages();
    EndDialog(IDOK);
    return 0;
}

LRESULT CActionKeyModifyDlg::OnClose(LPARAM lParam)
{
    if (lParam != SCE_CLICKED) {
        return 0;
    }
    StopHookOnce();
    ReleaseControlImages();
    OnCancel();
    return 0;
}
