#pragma once

#include "skin/DlgBase.h"

/// Asks for the name of a new macro or folder. OK stores the typed name (possibly empty, never
/// with a line break) in g_MacroNameDlgText and ends with IDOK.
class CMacroKeyOrFolderNameDlg : public CDlgBase
{
public:
    CMacroKeyOrFolderNameDlg(BOOL folder, CWnd* parent = nullptr);
    ~CMacroKeyOrFolderNameDlg() override;

    BOOL OnInitDialog() override;
    void DrawFrame(CDC* memDC, const CRect& rcClient) override;
    void CreateControls(CRect rcClient) override;

protected:
    BOOL PreTranslateMessage(MSG* msg) override;

private:
    LRESULT OnOk(LPARAM lParam);

    BOOL m_bFolder;
};
