#pragma once

#include "skin/DlgBase.h"

/// Asks the user to confirm the factory reset. DoModal: IDOK for OK or Enter, IDCANCEL for close
/// or Cancel; Esc does nothing.
class CFirmwareResetDlg : public CDlgBase
{
public:
    explicit CFirmwareResetDlg(CWnd* mainWindow);
    ~CFirmwareResetDlg() override;

    BOOL OnInitDialog() override;
    void DrawFrame(CDC* memDC, const CRect& rcClient) override;
    void CreateControls(CRect rcClient) override;

protected:
    BOOL PreTranslateMessage(MSG* msg) override;
};
