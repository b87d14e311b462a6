#pragma once

#include "skin/DlgBase.h"
#include "skin/KeyFunctionResult.h"

#include <functional>

/// Composes a key combination: four modifier boxes (Shift, Ctrl, Alt, Win) and one key taken from
/// the keyboard hook's WM_KEYHOOK_EVENT; a key without a HID usage is ignored. OK sends
/// WM_SHORTCUT_SELECTED (2010, pointer to the result: type 0x70, modifier bits Ctrl 1 Shift 2
/// Alt 4 Win 8, keyboard usage) to the owner when the text is not empty, then ends. Close, Cancel,
/// Enter and Esc send nothing.
class CShortcutDlg : public CDlgBase
{
public:
    /// The keyboard capture the dialog runs while it is open: started with the dialog's window
    /// when it opens, stopped when it goes. The program points these at its keyboard hook; left
    /// empty, keys arrive only as WM_KEYHOOK_EVENT that someone else posts.
    static std::function<void(HWND target)> s_startHook;
    static std::function<void()> s_stopHook;

    explicit CShortcutDlg(CWnd* owner);
    ~CShortcutDlg() override;

    BOOL OnInitDialog() override;
    void DrawFrame(CDC* memDC, const CRect& rcClient) override;
    void CreateControls(CRect rcClient) override;

    const KeyFunctionResult& GetResult() const { return m_result; }

private:
    LRESULT OnOkClicked(WPARAM wParam, LPARAM lParam);
    LRESULT OnNoModifierClicked(WPARAM wParam, LPARAM lParam);
    void OnKeyEvent(WPARAM vk);
    bool IsChecked(int id) const;

    KeyFunctionResult m_result;
    bool m_hookStarted = false;
};
