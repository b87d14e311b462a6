#pragma once

#include "skin/DlgBase.h"
#include "skin/KeyFunctionResult.h"

#include <memory>

/// Asks for the two numbers of a fire-key function: a first value of 5 to 255 and a second of
/// 0 to 255. OK sends WM_FIRE_KEY_SELECTED (2010, pointer to {text 26 without its final "+", 0x30,
/// first, second}) to the owner and ends with IDOK; a first value below 5 is refused. A 100 ms
/// check sets values above 255 back to 255; a typed non-digit is warned about but kept.
class CFireKeyDlg : public CDlgBase
{
public:
    static constexpr UINT_PTR TIMER_FIREKEY_CLAMP = 1;

    explicit CFireKeyDlg(CWnd* owner);
    ~CFireKeyDlg() override;

    BOOL OnInitDialog() override;
    void DrawFrame(CDC* memDC, const CRect& rcClient) override;
    void CreateControls(CRect rcClient) override;

    CEdit* GetFirstEdit() const { return GetSkinEdit(); }
    CEdit* GetSecondEdit() const { return m_pSecondEdit.get(); }
    const KeyFunctionResult& GetResult() const { return m_result; }

    /// The key filter, shared with the macro manager: a typed character that is not a digit or
    /// backspace shows the warning (text 175) and is still typed; Enter and Esc are swallowed.
    /// TRUE when the message is swallowed.
    static BOOL FilterFireKeyInput(const MSG* msg);

protected:
    BOOL PreTranslateMessage(MSG* msg) override;

private:
    LRESULT OnOkClicked(WPARAM wParam, LPARAM lParam);
    /// Sets a first value of 256 or more, or a second above 255, back to "255", each with its
    /// warning.
    void ClampValues();
    int FirstValue() const;
    int SecondValue() const;

    KeyFunctionResult m_result;
    std::unique_ptr<CEdit> m_pSecondEdit;
};
