#pragma once

#include "macro/KeyboardHook.h"
#include "settings/MacroKey.h"
#include "skin/DlgBase.h"

class CEditShowList;
class CVScrollBar;

/// Picks the macro a mouse button runs: the library tree alone, without editing. OK with a
/// macro selected sends WM_MACRO_SELECTED (1066, wParam 2010, lParam 0) to the parent, whose
/// choice is then g_SelectedMacroLocation; DoModal returns IDCANCEL in every case.
class CMacroSelectDlg : public CDlgBase
{
public:
    static constexpr UINT kMacroSelectedMessage = 1066;

    explicit CMacroSelectDlg(CWnd* parent = nullptr);
    ~CMacroSelectDlg() override;

    BOOL OnInitDialog() override;
    void DrawFrame(CDC* memDC, const CRect& rcClient) override;
    void CreateControls(CRect rcClient) override;

    MacroKey* CurrentMacro() const { return m_pCurMacro; }
    CEditShowList* Tree() const;
    CVScrollBar* ScrollBar() const;

protected:
    BOOL PreTranslateMessage(MSG* msg) override;

private:
    void RefreshSelection();
    LRESULT OnTree(LPARAM lParam);
    LRESULT OnScroll(WPARAM wParam, LPARAM lParam);
    LRESULT OnOk(LPARAM lParam);
    LRESULT OnMouseWheel(WPARAM wParam, LPARAM lParam);

    MacroKey* m_pCurMacro = nullptr;
    CKeyboardHook m_KeyboardHook; // held, never started
};
