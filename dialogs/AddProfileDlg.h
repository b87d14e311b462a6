#pragma once

#include "skin/DlgBase.h"

struct ProfileRecord;

/// Names a new profile: on OK the number of shown profiles grows by one and the target record is
/// reset to the profile defaults with the typed name. DoModal is IDOK only after a name was taken.
/// An empty name is refused with a message box; Enter is OK, Esc does nothing.
class CAddProfileDlg : public CDlgBase
{
public:
    explicit CAddProfileDlg(ProfileRecord* target, CWnd* parent = nullptr);
    ~CAddProfileDlg() override;

    BOOL OnInitDialog() override;
    void DrawFrame(CDC* memDC, const CRect& rcClient) override;
    void CreateControls(CRect rcClient) override;

protected:
    BOOL PreTranslateMessage(MSG* msg) override;

private:
    LRESULT OnOkClicked(WPARAM wParam, LPARAM lParam);

    ProfileRecord* m_pTarget;
};
