#pragma once

#include "settings/MacroKey.h"
#include "skin/DlgBase.h"

/// Edits a delay step: its milliseconds in an edit box, 0 to 4095, the longest pause the mouse
/// plays. A larger or negative number is set back to the nearest as it is typed.
/// On IDOK the caller's step has been rewritten as a delay.
class CActionTimeModifyDlg : public CDlgBase
{
public:
    static constexpr uint32_t kMaxDelayMs = MacroAction::kMaxDelayMs;

    CActionTimeModifyDlg(MacroAction* action, CWnd* parent = nullptr);
    ~CActionTimeModifyDlg() override;

    BOOL OnInitDialog() override;
    void DrawFrame(CDC* memDC, const CRect& rcClient) override;
    void CreateControls(CRect rcClient) override;

    /// The milliseconds of a delay step (bytes 1 to 3, most significant first).
    static uint32_t DelayOf(MacroAction action);
    /// A delay step of `ms` milliseconds (24 bits kept).
    static MacroAction DelayStep(uint32_t ms);

protected:
    BOOL PreTranslateMessage(MSG* msg) override;

private:
    LRESULT OnOk(LPARAM lParam);
    void OnTextChanged();
    /// The edit's number, limited to 0..kMaxDelayMs.
    uint32_t TypedDelay() const;

    MacroAction* m_pAction;
    bool m_bCorrecting = false;
};
