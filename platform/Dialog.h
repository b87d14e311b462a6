#pragma once

#include "platform/Wnd.h"

class QEventLoop;

/// A dialog window. Run it modal with DoModal, or modeless with Create.
///
/// OnInitDialog runs inside creation, before the window is shown. EndDialog hides the window at
/// once; a modal loop ends when control returns to it, so the calling handler runs to its end, and
/// the window is destroyed before DoModal returns. A modeless dialog is destroyed through a posted
/// message after EndDialog (never inside the handler that ended it, nor while a modal loop run by
/// one of its handlers is still on the stack: then once that handler has returned); PostNcDestroy
/// follows.
/// WM_CLOSE cancels; a modal dialog destroyed from outside returns IDCANCEL. Enter and Esc that no
/// key filter swallowed run OnOK and OnCancel.
class CDialog : public CWnd
{
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    /// Runs the dialog in a nested event loop; returns EndDialog's code, or -1 when the program quits.
    virtual INT_PTR DoModal();
    /// Creates the dialog modeless (OnInitDialog has run when it returns).
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    void EndDialog(int result);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    bool IsModeless() const { return m_modeless; }
    UINT TemplateId() const { return m_templateId; }

protected:
    /// A modal dialog whose window is destroyed from outside (its owner went) ends its loop as
    /// cancelled.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL HandleDialogKey(UINT vk) override;

    CWnd* m_pParentWnd;

private:
    BOOL CreateDialogWindow(CWnd* parent);

    UINT m_templateId;
    bool m_modeless = false;
    bool m_ended = false;
    int m_result = 0;
    bool m_destroyWaiting = false;
    QEventLoop* m_loop = nullptr;
};

/// Ends every running modal loop, innermost first, then the program's event loop.
void PostQuitMessage(int exitCode);

/// Ends every running modal loop, innermost first, Qt's own dialogs (file dialogs) among them, as
/// cancelled; the program goes on. What a way out of the program calls, so that no dialog keeps it.
void EndModalLoops();

/// Keeps dispatching messages, timers and paints for `milliseconds`, then returns.
void WaitWithMessagePump(int milliseconds);
