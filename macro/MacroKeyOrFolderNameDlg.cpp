/*
 * Runs a small skinned dialog with one edit and leaves the cleaned text in the global
 * g_MacroNameDlgText. A click on OK and the Return key both end in OnOk.
 */
#include "macro/MacroKeyOrFolderNameDlg.h"

#include "macro/EditorControls.h"
#include "platform/Scale.h"
#include "settings/Language.h"
#include "settings/MacroLibrary.h"
#include "skin/DialogTitle.h"

CMacroKeyOrFolderNameDlg::CMacroKeyOrFolderNameDlg(BOOL folder, CWnd* parent) : CDlgBase(152, parent), m_bFolder(folder)
{
    m_nWidth = Sc(319);
    m_nHeight = Sc(102);
    // Emptied up front, so a dialog that ends without OK does not leave a name from an earlier
    // run.
    g_MacroNameDlgText.clear();
    MapSkeletonButtons();
    OnMessage(IDC_SKIN_OK, [this](WPARAM, LPARAM l) { return OnOk(l); });
}

CMacroKeyOrFolderNameDlg::~CMacroKeyOrFolderNameDlg()
{
    m_pEdit.reset();
    UnregisterOpenDialog();
}

BOOL CMacroKeyOrFolderNameDlg::OnInitDialog()
{
    return OnInitSecondaryDialog();
}

void CMacroKeyOrFolderNameDlg::DrawFrame(CDC* memDC, const CRect& rcClient)
{
    DrawWarningEditFrame(memDC, rcClient);
}

void CMacroKeyOrFolderNameDlg::CreateControls(CRect rcClient)
{
    const float ox = float(rcClient.left);
    const float oy = float(rcClient.top);
    CreateEditorButtons(GetSafeHwnd(), m_Groups[0], ox, oy);
    m_Groups[0].push_back(MakeDialogTitle(GetSafeHwnd(), 2012, ox, oy, 319,
                                          QString::fromStdU16String(LanguageText(m_bFolder ? 243 : 239))));
    CreateSkinEdit(ox + 11, oy + 40, ox + 306, oy + 62, QString());
}

LRESULT CMacroKeyOrFolderNameDlg::OnOk(LPARAM lParam)
{
    if (lParam != SCE_CLICKED) {
        return 0;
    }
    // Read while the edit still exists; without an edit the result is an empty name, still ended
    // with IDOK.
    g_MacroNameDlgText = m_pEdit ? CleanName(m_pEdit->GetWindowText()).toStdU16String() : std::u16string();
    ReleaseControlImages();
    EndDialog(IDOK);
    return 0;
}

BOOL CMacroKeyOrFolderNameDlg::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        OnOk(SCE_CLICKED);
        return TRUE;
    }
    // Escape is reported as handled and does nothing, so it does not close the dialog.
    return msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE;
}
