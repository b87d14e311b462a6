#pragma once

#include "platform/Wnd.h"

#include <QLineEdit>
#include <QPointer>

// Edit styles the dialogs use.
enum : DWORD
{
    WS_CHILD = 0x40000000,
    WS_VISIBLE = 0x10000000,
    WS_TABSTOP = 0x00010000,
    ES_CENTER = 0x0001
};

/// A one-line edit box, a real child window of a dialog.
///
/// Every change of its text, also by SetWindowText, sends WM_COMMAND(MAKEWPARAM(id, EN_CHANGE),
/// handle) to the parent. WM_KEYDOWN VK_END puts the caret at the end; WM_SETFONT takes a CFont*
/// in wParam; WM_SETFOCUS and WM_KILLFOCUS move the keyboard focus. Keys typed into it reach the
/// dialog's PreTranslateMessage first.
class CEdit : public CWnd
{
public:
    CEdit();
    ~CEdit() override;

    BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);
    void SetWindowText(const QString& text) override;
    QString GetWindowText() const override;
    void SetFont(CFont* font);
    void SetFocus();
    void SetSel(int start, int end);
    void SetLimitText(int maxChars);
    void SetColors(COLORREF text, COLORREF background);
    UINT GetDlgCtrlID() const { return m_nId; }
    QLineEdit* lineEdit() const { return m_edit.data(); }

protected:
    LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    QPointer<QLineEdit> m_edit;
    UINT m_nId = 0;
};
