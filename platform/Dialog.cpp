/*
 * Provides MFC-style dialogs on top of Qt. A modal dialog runs a nested event loop inside DoModal
 * until EndDialog or the loss of its window ends that loop, and DoModal then destroys the window.
 * A modeless dialog has no loop and is destroyed by a message it posts to itself. The running
 * loops are kept in one list, so quitting can end them all.
 */
#include "platform/Dialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <vector>

namespace {

// Posted by EndDialog of a modeless dialog; below WM_USER, so no program message can collide.
constexpr UINT kDestroyModeless = 0x03F1;

// Innermost loop last. The pointers refer to locals of DoModal, which takes its own out before it
// returns.
std::vector<QEventLoop*> g_modalLoops;
bool g_quitting = false;

} // namespace

CDialog::CDialog(UINT templateId, CWnd* parent) : m_pParentWnd(parent), m_templateId(templateId) {}

CDialog::~CDialog()
{
    if (m_loop != nullptr) {
        m_loop->exit();
    }
}

BOOL CDialog::CreateDialogWindow(CWnd* parent)
{
    // Reset before WM_INITDIALOG is sent, because OnInitDialog may already call EndDialog; DoModal
    // then sees m_ended and skips the loop.
    m_ended = false;
    m_result = 0;
    if (!CreateEx(WindowKind::Dialog, parent, CRect(0, 0, 1, 1))) {
        return FALSE;
    }
    if (widget() != nullptr && !m_modeless) {
        widget()->setWindowModality(parent != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
    }
    Dispatch(WM_INITDIALOG, 0, 0);
    return GetSafeHwnd() != nullptr ? TRUE : FALSE;
}

// Returns the value given to EndDialog, or -1 when the window could not be created or the program
// is quitting.
INT_PTR CDialog::DoModal()
{
    m_modeless = false;
    if (g_quitting || !CreateDialogWindow(m_pParentWnd)) {
        return -1;
    }
    if (!m_ended) {
        if (!IsWindowVisible()) {
            ShowWindow(SW_SHOW);
        }
        QEventLoop loop;
        m_loop = &loop;
        g_modalLoops.push_back(&loop);
        loop.exec(QEventLoop::DialogExec);
        std::erase(g_modalLoops, &loop);
        m_loop = nullptr;
        if (!m_ended) {
            m_result = -1; // the program quits
        }
    }
    DestroyWindow();
    return m_result;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    m_templateId = templateId;
    m_pParentWnd = parent;
    m_modeless = true;
    return CreateDialogWindow(parent);
}

void CDialog::EndDialog(int result)
{
    m_result = result;
    m_ended = true;
    ShowWindow(SW_HIDE);
    // The caller is often a handler of this very window, so a modeless window is destroyed by a
    // later message; a modal one is left to DoModal.
    if (m_modeless) {
        PostMessage(GetSafeHwnd(), kDestroyModeless, 0, 0);
    } else if (m_loop != nullptr) {
        m_loop->exit();
    }
}

BOOL CDialog::OnInitDialog()
{
    return TRUE;
}

void CDialog::OnOK()
{
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

LRESULT CDialog::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The window went away without EndDialog: count it as cancelled and release DoModal. A result
    // already set by EndDialog is kept.
    if (msg == WM_DESTROY && m_loop != nullptr && !m_ended) {
        m_result = IDCANCEL;
        m_ended = true;
        m_loop->exit();
    }
    const LRESULT result = CWnd::WindowProc(msg, wParam, lParam);
    // The outermost handler has returned: a destroy that waited for it may come now.
    if (m_destroyWaiting && DispatchDepth() == 1) {
        m_destroyWaiting = false;
        PostMessage(GetSafeHwnd(), kDestroyModeless, 0, 0);
    }
    return result;
}

LRESULT CDialog::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_INITDIALOG:
        return OnInitDialog();
    case WM_CLOSE:
        OnCancel();
        return 0;
    case kDestroyModeless:
        if (DispatchDepth() > 1) {
            // A handler of ours runs a modal loop, in which this arrived: it still uses the window.
            m_destroyWaiting = true;
            return 0;
        }
        DestroyWindow();
        return 0;
    default:
        return CWnd::DefWindowProc(msg, wParam, lParam);
    }
}

BOOL CDialog::HandleDialogKey(UINT vk)
{
    if (vk == VK_RETURN) {
        OnOK();
        return TRUE;
    }
    if (vk == VK_ESCAPE) {
        OnCancel();
        return TRUE;
    }
    return FALSE;
}

void PostQuitMessage(int exitCode)
{
    // Set before the loops end, so that code resuming from one dialog cannot open the next:
    // DoModal returns -1 at once.
    g_quitting = true;
    EndModalLoops();
    QCoreApplication::exit(exitCode);
}

void EndModalLoops()
{
    for (auto it = g_modalLoops.rbegin(); it != g_modalLoops.rend(); ++it) {
        (*it)->exit();
    }
    // Qt dialogs that run their own loop are not in g_modalLoops, so visible modal ones are
    // rejected as well.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(window);
        if (dialog != nullptr && dialog->isModal() && dialog->isVisible()) {
            dialog->reject();
        }
    }
}

// Events are still handled during the wait, so other handlers can run and change state before this
// returns.
void WaitWithMessagePump(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}
