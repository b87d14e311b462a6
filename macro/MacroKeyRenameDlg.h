#pragma once

#include "skin/DlgBase.h"

/// Asks for a new name of a library item, starting from its old one. OK stores the typed name
/// (never with a line break) in g_MacroRenameDlgText; the result is IDOK only when it differs
/// from the old name (exact comparison), else IDCANCEL.
class CMacroKeyRenameDlg : public CDlgBase
{
public:
    CMacroKeyRenameDlg(const QString& oldName, CWnd* parent = nullptr);
    ~CMacroKeyRenameDlg() override;

    BOOL OnInitDialog() override;
    void DrawFrame(CDC* memDC, const CRect& rcClient) override;
    void CreateControls(CRect rcClient) override;

protected:
    BOOL PreTranslateMessage(MSG* msg) override;

private:
    LRESULT OnOk(LPARAM lParam);

    QString m_strOldName;
};
