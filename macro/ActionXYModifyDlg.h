#pragma once

#include "settings/MacroKey.h"
#include "skin/DlgBase.h"

/// Edits a mouse-move step: its distance, 1 to 127, in the direction of the move kind
/// (InsertActionItem 5 left, 6 right, 7 up, 8 down). On IDOK the caller's step has been rewritten.
class CActionXYModifyDlg : public CDlgBase
{
public:
    CActionXYModifyDlg(MacroAction* action, uint8_t moveKind, CWnd* parent = nullptr);
    ~CActionXYModifyDlg() override;

    BOOL OnInitDialog() override;
    void DrawFrame(CDC* memDC, const CRect& rcClient) override;
    void CreateControls(CRect rcClient) override;

    /// The move step of `kind` over `distance` (limited to 1..127).
    static MacroAction MoveStep(uint8_t kind, int distance);

protected:
    BOOL PreTranslateMessage(MSG* msg) override;

private:
    LRESULT OnOk(LPARAM lParam);

    MacroAction* m_pAction;
    uint8_t m_nMoveKind;
};
