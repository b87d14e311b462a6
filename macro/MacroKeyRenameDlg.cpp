/*
 * Runs the same kind of one-edit dialog as the naming one, but filled with the old name, and
 * reports through its result whether the name changed. The cleaned text goes to the global
 * g_MacroRenameDlgText.
 */
#include "macro/MacroKeyRenameDlg.h"

#include "macro/EditorControls.h"
#include "platform/Scale.h"
#include "settings/Language.h"
#include "settings/MacroLibrary.h"
#include "skin/DialogTitle.h"

CMacroKeyRenameDlg::CMacroKeyRenameDlg(const QString& oldName, CWnd* parent)
    : CDlgBase(152, parent), m_strOldName(oldName)
{
    m_nWidth = Sc(319);
    m_nHeight = Sc(102);
    g_MacroRenameDlgText.clear();
    MapSkeletonButtons();
    OnMessage(IDC_SKIN_OK, [this](WPARAM, LPARAM l) { return OnOk(l); });
}

CMacroKeyRenameDlg::~CMacroKeyRenameDlg()
{
    m_pEdit.reset();
    UnregisterOpenDialog();
}

BOOL CMacroKeyRenameDlg::OnInitDialog()
{
    return OnInitSecondaryDialog();
}

void CMacroKeyRenameDlg::DrawFrame(CDC* memDC, const CRect& rcClient)
{
    DrawWarningEditFrame(memDC, rcClient);
}

void CMacroKeyRenameDlg::CreateControls(CRect rcClient)
{
    const float ox = float(rcClient.left);
    const float oy = float(rcClient.top);
    m_Groups[0].push_back(
        MakeDialogTitle(GetSafeHwnd(), 2012, ox, oy, 319, QString::fromStdU16String(LanguageText(238))));
    CreateEditorButtons(GetSafeHwnd(), m_Groups[0], ox, oy);
    CreateSkinEdit(ox + 11, oy + 40, ox + 306, oy + 62, m_strOldName);
}

LRESULT CMacroKeyRenameDlg::OnOk(LPARAM lParam)
{
    if (lParam != SCE_CLICKED) {
        return 0;
    }
    // The cleaned text is what gets stored and compared, so the result and the global agree.
    const QString name = m_pEdit ? CleanName(m_pEdit->GetWindowText()) : QString();
    g_MacroRenameDlgText = name.toStdU16String();
    ReleaseControlImages();
    // The global is filled in both cases, so the result code tells whether there is anything to
    // rename. With old name "Jump", "jump" ends with IDOK and an untouched "Jump" with IDCANCEL.
    EndDialog(name != m_strOldName ? IDOK : IDCANCEL);
    return 0;
}

BOOL CMacroKeyRenameDlg::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        OnOk(SCE_CLICKED);
        return TRUE;
    }
    return msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE;
}
