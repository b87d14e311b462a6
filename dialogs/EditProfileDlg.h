#pragma once

#include "skin/DlgBase.h"

struct ProfileRecord;

/// Renames a profile: on OK the typed text becomes the record's name and nothing else changes.
/// DoModal is IDOK only after a name was taken.
/// An empty name is refused with a message box; Enter is OK, Esc does nothing.
class CEditProfileDlg : public CDlgBase
{
public:
    explicit CEditProfileDlg(ProfileRecord* target, CWnd* parent = nullptr);
    ~CEditProfileDlg() override;

    BOOL OnInitDialog() override;
    void DrawFrame(CDC* memDC, const CRect& rcClient) override;
    void CreateControls(CRect rcClient) override;

protected:
    BOOL PreTranslateMessage(MSG* msg) override;

private:
    LRESULT OnOkClicked(WPARAM wParam, LPARAM lParam);

    ProfileRecord* m_pTarget;
};
