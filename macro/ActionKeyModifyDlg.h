#pragma once

#include "macro/KeyboardHook.h"
#include "skin/DlgBase.h"

#include <cstdint>

class CStaticText;

/// Captures one key through the keyboard hook and shows its name; on IDOK the caller's key byte
/// holds the last key pressed or released that the mouse can send (one with a HID usage; other
/// keys are ignored). While it is open the keys go to it alone.
class CActionKeyModifyDlg : public CDlgBase
{
public:
    explicit CActionKeyModifyDlg(uint8_t* keyCode, CWnd* parent = nullptr);
    ~CActionKeyModifyDlg() override;

    BOOL OnInitDialog() override;
    void DrawFrame(CDC* memDC, const CRect& rcClient) override;
    void CreateControls(CRect rcClient) override;

    uint8_t NewKeyCode() const { return uint8_t(m_nNewKeyCode); }
    QString KeyText() const;
    bool IsHookRunning() const { return m_bHookRunning; }

private:
    LRESULT OnOk(LPARAM lParam);
    LRESULT OnClose(LPARAM lParam);
    LRESULT OnKeyHookEvent(WPARAM wParam);
    void StopHookOnce();

    uint8_t* m_pKeyCode;
    UINT m_nNewKeyCode;
    CKeyboardHook m_KeyboardHook;
    bool m_bHookRunning = false;
    CFont m_keyFont;
};
