/*
 * Runs a Win32-style window layer on top of Qt: CWnd objects receive WM_ messages while
 * hidden-by-default Qt widgets do the showing, painting and input. A mouse or key event first
 * meets LayerFilter on the application, which moves the activation, posts leaves and runs key
 * filters; then WndHost turns it into a message and passes it to its CWnd through HostMouse or
 * Dispatch. Active window, capture, cursor position and the set of live CWnd objects are shared
 * state for the whole program. A handler may destroy or delete its own window, so code after a
 * dispatch rechecks the saved handle before it touches members again.
 */
#include "platform/Wnd.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleHints>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <unordered_set>
#include <vector>

namespace {

// The three window pointers here own nothing. ~CWnd clears each one that names the dying object,
// so a non-null value refers to an object that still exists.
CWnd* g_active = nullptr;
CWnd* g_capture = nullptr;
CWnd* g_lastLeftPress = nullptr; // the window that got the last left press
CPoint g_cursor;
bool g_pointerMovePosted = false;
std::unordered_set<CWnd*> g_windows; // every CWnd object, with or without its window

// Translates Qt's button and modifier state into MK_ bits. Qt reports the state after the event,
// so a left press with Shift held gives MK_LBUTTON | MK_SHIFT, while the matching release gives
// MK_SHIFT alone.
UINT MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods)
{
    UINT flags = 0;
    if (buttons & Qt::LeftButton) {
        flags |= MK_LBUTTON;
    }
    if (buttons & Qt::RightButton) {
        flags |= MK_RBUTTON;
    }
    if (buttons & Qt::MiddleButton) {
        flags |= MK_MBUTTON;
    }
    if (mods & Qt::ShiftModifier) {
        flags |= MK_SHIFT;
    }
    if (mods & Qt::ControlModifier) {
        flags |= MK_CONTROL;
    }
    return flags;
}

// WM_RBUTTONDOWN also stands for the second press of a right double click, because WndHost sends
// that as a plain press.
bool IsPress(UINT msg)
{
    return msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDOWN;
}

// Where the pointer is now. The offscreen platform has no pointer of its own: there it is where the
// last mouse event put it.
CPoint CurrentCursor()
{
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        const QPoint p = QCursor::pos();
        g_cursor = {p.x(), p.y()};
    }
    return g_cursor;
}

// True when `widget` takes input while `modal` runs: it is the modal window or one it owns.
bool ReachableDuring(const QWidget* widget, const QWidget* modal)
{
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (w == modal) {
            return true;
        }
    }
    return false;
}

} // namespace

void PostLeave(CWnd* wnd);
void PostPointerMove();

// The pointer is over `wnd` now, so it left every other window.
void LeaveAllBut(CWnd* wnd)
{
    std::vector<CWnd*> others;
    for (CWnd* w : g_windows) {
        if (w != wnd && w->m_trackLeave) {
            others.push_back(w);
        }
    }
    for (CWnd* w : others) {
        PostLeave(w);
    }
}

// The on-screen widget of a CWnd; it turns Qt's events into the window's messages.
class WndHost : public QWidget
{
public:
    WndHost(CWnd* owner, QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags), m_owner(owner)
    {
        // Both attributes stop Qt from filling the background first: paintEvent draws the frame
        // image over the widget, and a fill before it would show as flicker.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        // Without tracking, Qt reports moves just while a button is down, and hover, leave and
        // plain WM_MOUSEMOVE would have nothing to work from.
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
    }
    // Set to null by DestroyWindow. The widget outlives that call until its deferred deletion, so
    // the event handlers test this before using it.
    CWnd* m_owner;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (m_owner == nullptr) {
            return;
        }
        // A layered window brings its own image through UpdateLayeredWindow, and a minimized one
        // keeps its last frame; neither is asked to paint.
        if (!m_owner->m_layered && !m_owner->IsIconic()) {
            m_owner->PaintFrame();
        }
        // Tested again because the WM_PAINT handler may have destroyed the window, which nulls
        // m_owner while this widget is still alive.
        if (m_owner != nullptr) {
            QPainter p(this);
            p.drawImage(0, 0, m_owner->m_frame);
        }
    }
    void mouseMoveEvent(QMouseEvent* e) override { Mouse(WM_MOUSEMOVE, e); }
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton) {
            Mouse(WM_LBUTTONDOWN, e);
        } else if (e->button() == Qt::RightButton) {
            Mouse(WM_RBUTTONDOWN, e);
        }
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton) {
            Mouse(WM_LBUTTONUP, e);
        } else if (e->button() == Qt::RightButton) {
            Mouse(WM_RBUTTONUP, e);
        }
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        // The second press of a double click is replaced by the double click, as in Win32.
        if (e->button() == Qt::LeftButton) {
            Mouse(WM_LBUTTONDBLCLK, e);
        } else if (e->button() == Qt::RightButton) {
            Mouse(WM_RBUTTONDOWN, e);
        }
    }
    void wheelEvent(QWheelEvent* e) override
    {
        if (m_owner != nullptr) {
            QPoint global = e->globalPosition().toPoint();
            UINT flags = MouseFlags(e->buttons(), e->modifiers());
            // Unlike the button and move messages, the wheel carries screen coordinates. The high
            // half of wParam is the signed angle delta: one notch of an ordinary wheel is 120, or
            // -120 the other way.
            m_owner->Dispatch(WM_MOUSEWHEEL, MAKEWPARAM(int(flags), e->angleDelta().y()),
                              MAKELPARAM(global.x(), global.y()));
        }
    }
    // Reached after LayerFilter has let the key through, so PreTranslateMessage and
    // HandleDialogKey have already declined it.
    void keyPressEvent(QKeyEvent* e) override
    {
        if (m_owner != nullptr) {
            m_owner->Dispatch(WM_KEYDOWN, VirtualKeyFromQt(e->key()), 0);
        }
    }
    void closeEvent(QCloseEvent* e) override
    {
        e->ignore(); // the window decides itself (dialogs cancel, popups destroy)
        if (m_owner != nullptr) {
            m_owner->Dispatch(WM_CLOSE, 0, 0);
        }
    }
    bool event(QEvent* e) override
    {
        if (m_owner != nullptr) {
            if (e->type() == QEvent::WindowBlocked) {
                // A modal window now blocks this one and the release of a held button may not
                // arrive here, so the press and the capture are given up at once.
                m_owner->LoseCapture();
            } else if (e->type() == QEvent::WindowUnblocked) {
                PostPointerMove(); // a modal window went: ours, a file dialog or any other
            } else if (e->type() == QEvent::Leave) {
                m_owner->HostLeft();
            }
        }
        return QWidget::event(e);
    }

private:
    void Mouse(UINT msg, QMouseEvent* e)
    {
        if (m_owner != nullptr) {
            QPoint p = e->position().toPoint();
            m_owner->HostMouse(msg, p.x(), p.y(), MouseFlags(e->buttons(), e->modifiers()));
        }
    }
};

// Sees input to every window of the program before the window does: it moves the activation on a
// press, tells the other windows the pointer left them, and runs the key filters.
class LayerFilter : public QObject
{
public:
    static void Install()
    {
        // One filter serves the whole program. CreateEx calls Install for each window, and calls
        // after the first find the pointer set and do nothing.
        static LayerFilter* filter = nullptr;
        if (filter == nullptr && qApp != nullptr) {
            filter = new LayerFilter;
            filter->setParent(qApp);
            qApp->installEventFilter(filter);
            if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
                QObject::connect(qApp, &QGuiApplication::applicationStateChanged, filter,
                                 [](Qt::ApplicationState state) {
                                     if (state == Qt::ApplicationInactive) {
                                         // Despite its namespace, this function is part of normal
                                         // running too: it is how a real loss of focus to another
                                         // program releases the capture and the activation.
                                         platform_test::ApplicationDeactivated();
                                     }
                                 });
            }
        }
    }

    bool eventFilter(QObject* receiver, QEvent* e) override
    {
        // Mouse events go on to their receiver whatever happens here; a key press is the one event
        // that can be stopped, by returning true. Receivers that are not widgets are passed over,
        // since Qt hands the same input to its native window object before the widget.
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            if (receiver->isWidgetType()) {
                Mouse(static_cast<QWidget*>(receiver), static_cast<QMouseEvent*>(e));
            }
            break;
        case QEvent::KeyRelease:
            // Forgets the remembered key event: a later event may be built at the same address and
            // would otherwise be taken for the one already filtered.
            m_childKey = nullptr;
            break;
        case QEvent::KeyPress:
            if (receiver->isWidgetType()) {
                return Key(static_cast<QWidget*>(receiver), static_cast<QKeyEvent*>(e));
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    static CWnd* WindowOf(QWidget* widget)
    {
        // Yields null for top-level windows that are not WndHost, such as Qt's own dialogs, and
        // for a host whose CWnd has been destroyed.
        auto* host = dynamic_cast<WndHost*>(widget->window());
        return host != nullptr ? host->m_owner : nullptr;
    }

    void Mouse(QWidget* receiver, QMouseEvent* e)
    {
        // Stored before any early return, because a frame move in HostMouse positions the window
        // from g_cursor and CurrentCursor relies on it offscreen.
        g_cursor = {int(e->globalPosition().x()), int(e->globalPosition().y())};
        CWnd* wnd = WindowOf(receiver);
        // An event a child ignored comes here again on its way to the window.
        if (wnd == nullptr || (e == m_lastMouse && e->type() == m_lastMouseType && e->timestamp() == m_lastMouseTime)) {
            return;
        }
        m_lastMouse = e;
        m_lastMouseType = e->type();
        m_lastMouseTime = e->timestamp();
        LeaveAllBut(wnd);
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
            // A press on a disabled window, such as the owner of a modal dialog, leaves the
            // activation where it is.
            if (wnd->IsWindowEnabled()) {
                ActivateWindow(wnd);
            }
        }
    }

    bool Key(QWidget* receiver, QKeyEvent* e)
    {
        // A key that a child (an edit box) ignored comes here again on its way to the window.
        if (receiver->isWindow() && e == m_childKey) {
            m_childKey = nullptr;
            return false;
        }
        m_childKey = receiver->isWindow() ? nullptr : e;
        CWnd* wnd = WindowOf(receiver);
        return wnd != nullptr && wnd->TranslateKey(VirtualKeyFromQt(e->key()), e->text()) != FALSE;
    }

    // The event pointers kept here are compared and not dereferenced, as the events are gone soon
    // after delivery.
    QEvent* m_lastMouse = nullptr;
    QEvent::Type m_lastMouseType = QEvent::None;
    quint64 m_lastMouseTime = 0;
    QEvent* m_childKey = nullptr;
};

// Turns a request for leave tracking into one posted WM_MOUSELEAVE. Clearing m_trackLeave first
// makes repeated calls from the filter, Qt's Leave event and HostMouse harmless: the second finds
// nothing armed and returns.
void PostLeave(CWnd* wnd)
{
    if (!wnd->m_trackLeave) {
        return;
    }
    if (wnd->m_leftDown) {
        wnd->m_leavePending = true; // a held button keeps the pointer until the release
        return;
    }
    wnd->m_trackLeave = false;
    wnd->m_trackHover = false;
    wnd->m_leavePending = false;
    wnd->m_pointerInside = false;
    if (wnd->m_hoverTimer != nullptr) {
        wnd->m_hoverTimer->stop();
    }
    PostMessage(wnd->GetSafeHwnd(), WM_MOUSELEAVE, 0, 0);
}

void ActivateWindow(CWnd* wnd)
{
    if (wnd != nullptr && wnd->GetSafeHwnd() == nullptr) {
        wnd = nullptr;
    }
    if (wnd == g_active) {
        return;
    }
    CWnd* old = g_active;
    // Set before any message goes out, so a handler that calls GetActiveWindow already sees the
    // new window, and a nested ActivateWindow for the same window returns at once.
    g_active = wnd;
    // Handles are taken now because a handler of the messages below may delete either window; a
    // handle can still be checked with IsWindow, a stale pointer cannot.
    HWND oldHandle = old != nullptr ? old->GetSafeHwnd() : nullptr;
    HWND newHandle = wnd != nullptr ? wnd->GetSafeHwnd() : nullptr;
    if (oldHandle != nullptr) {
        SendMessage(oldHandle, WM_NCACTIVATE, FALSE, 0);
        SendMessage(oldHandle, WM_ACTIVATE, WA_INACTIVE, LPARAM(newHandle));
    }
    if (g_active != wnd || !IsWindow(newHandle)) {
        return; // a handler moved the activation elsewhere meanwhile
    }
    SendMessage(newHandle, WM_NCACTIVATE, TRUE, 0);
    SendMessage(newHandle, WM_ACTIVATE, WA_ACTIVE, LPARAM(oldHandle));
    // The comparison with g_active comes first on purpose: a window deleted by its WM_ACTIVATE
    // handler is no longer the active one, so the test fails before `wnd` is dereferenced.
    if (g_active == wnd && wnd->m_host != nullptr && wnd->m_host->isVisible()) {
        wnd->m_host->activateWindow();
    }
}

// ---- CWnd ----

CWnd::CWnd() : CMsgTarget(NoHandle{})
{
    // Membership begins and ends with the object, not with its on-screen window, so g_windows can
    // answer whether a CWnd pointer is still alive.
    g_windows.insert(this);
}

CWnd::~CWnd()
{
    // Derived parts are already gone here, so virtual calls made by DestroyWindow, PostNcDestroy
    // among them, end in CWnd's own versions. A class that needs its overrides to run must destroy
    // the window before deletion starts.
    if (GetSafeHwnd() != nullptr) {
        ClearMessageMap();
        DestroyWindow();
    }
    StopTimers();
    if (g_active == this) {
        g_active = nullptr;
    }
    if (g_capture == this) {
        g_capture = nullptr;
    }
    if (g_lastLeftPress == this) {
        g_lastLeftPress = nullptr;
    }
    // DestroyWindow lets go of owned windows that have a handle. This also reaches those that do
    // not, so no CWnd keeps a pointer to a dead parent.
    for (CWnd* w : g_windows) {
        if (w->m_pParent == this) {
            w->m_pParent = nullptr;
        }
    }
    g_windows.erase(this);
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    return dynamic_cast<CWnd*>(CMsgTarget::FromHandle(hWnd));
}

QWidget* CWnd::widget() const
{
    return m_host.data();
}

// Fails if the window already exists or there is no QApplication. The host is made and the handle
// attached before WM_CREATE, so the handler can size the window, start timers or create children.
BOOL CWnd::CreateEx(WindowKind kind, CWnd* parent, const CRect& screenRect)
{
    if (GetSafeHwnd() != nullptr || qApp == nullptr) {
        return FALSE;
    }
    LayerFilter::Install();
    m_kind = kind;
    m_pParent = parent;
    Qt::WindowFlags flags = Qt::FramelessWindowHint;
    switch (kind) {
    case WindowKind::Main:
        flags |= Qt::Window;
        break;
    case WindowKind::Dialog:
        flags |= Qt::Dialog;
        break;
    case WindowKind::Popup:
    case WindowKind::Tool:
        flags |= Qt::Tool | Qt::WindowStaysOnTopHint;
        break;
    }
    // A parent whose window does not exist has no widget: the new window then gets no Qt owner,
    // though m_pParent still records the parent.
    QWidget* parentWidget = parent != nullptr ? parent->widget() : nullptr;
    m_host = new WndHost(this, parentWidget, flags);
    m_host->setGeometry(screenRect.ToQRect());
    AttachHandle();
    Dispatch(WM_CREATE, 0, 0);
    // The WM_CREATE handler may have destroyed the window, so success is judged by the handle that
    // remains.
    return GetSafeHwnd() != nullptr ? TRUE : FALSE;
}

BOOL CWnd::DestroyWindow()
{
    HWND self = GetSafeHwnd();
    if (self == nullptr || m_destroying) {
        return FALSE;
    }
    // The messages below may destroy or delete this window again (a popup that closes itself when it
    // loses the activation): hold it until the end, and refuse a second destroy.
    m_destroying = true;
    EnterDispatch();
    // Owned windows go first, as in Win32. All of them are let go of before the first goes: one that
    // loses the activation on its way out tells its owner, and this owner is half gone.
    std::vector<CWnd*> owned;
    for (CWnd* w : g_windows) {
        if (w->m_pParent == this && w->GetSafeHwnd() != nullptr) {
            owned.push_back(w);
        }
    }
    for (CWnd* w : owned) {
        w->m_pParent = nullptr;
    }
    for (CWnd* w : owned) {
        // An earlier window's messages may have deleted this one, so the pointer is looked up in
        // g_windows before it is used.
        if (g_windows.count(w) != 0) {
            w->DestroyWindow();
        }
    }
    // Activation goes to a visible owner or to nobody. This happens while the handle still exists,
    // so the window receives its own deactivation messages before WM_DESTROY.
    if (g_active == this) {
        CWnd* owner = m_pParent != nullptr && m_pParent->IsWindowVisible() ? m_pParent : nullptr;
        ActivateWindow(owner);
    }
    if (g_capture == this) {
        g_capture = nullptr;
    }
    // Host and handle are still in place here, so the handler can read the window's position or
    // stop its timers.
    Dispatch(WM_DESTROY, 0, 0);
    StopTimers();
    if (m_host != nullptr) {
        m_host->hide();
        // The host is cut off first and deleted later, because this call may be running inside one
        // of the host's own event handlers.
        m_host->m_owner = nullptr;
        m_host->deleteLater();
        m_host = nullptr;
    }
    m_trackLeave = m_trackHover = false;
    DetachHandle();
    // Cleared before PostNcDestroy, when host and handle are gone, so the same object may be
    // created and destroyed again.
    m_destroying = false;
    PostNcDestroy();
    LeaveDispatch(); // may delete this window
    return TRUE;
}

// Uses deleteLater because a WM_TIMER handler may close its window, and then the timer being
// removed is the one whose signal is still running. Disconnecting ends its ties to this window at
// once.
void CWnd::StopTimers()
{
    for (auto& [id, timer] : m_timers) {
        timer->stop();
        timer->disconnect();
        timer->deleteLater();
    }
    m_timers.clear();
    if (m_hoverTimer != nullptr) {
        m_hoverTimer->stop();
        m_hoverTimer->disconnect();
        m_hoverTimer->deleteLater();
        m_hoverTimer = nullptr;
    }
}

// Returns whether the window was visible before, not whether the call worked. The SW_SHOWNA and
// SW_SHOWNOACTIVATE cases show it and leave g_active alone; minimizing does not change g_active
// either.
BOOL CWnd::ShowWindow(int cmd)
{
    if (m_host == nullptr) {
        return FALSE;
    }
    BOOL wasVisible = m_host->isVisible() ? TRUE : FALSE;
    switch (cmd) {
    case SW_HIDE:
        // The activation is handed over before hiding. A deactivation handler may destroy this
        // window, which is why m_host is tested again below.
        if (g_active == this) {
            ActivateWindow(m_pParent != nullptr && m_pParent->IsWindowVisible() ? m_pParent : nullptr);
        }
        if (m_host != nullptr) {
            m_host->hide();
        }
        break;
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE:
        m_host->show();
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
        m_host->showMinimized();
        break;
    case SW_SHOWMAXIMIZED:
        m_host->showMaximized();
        ActivateWindow(this);
        break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
        m_host->showNormal();
        ActivateWindow(this);
        break;
    default:
        m_host->show();
        ActivateWindow(this);
        break;
    }
    return wasVisible;
}

BOOL CWnd::SetWindowPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    if (m_host == nullptr) {
        return FALSE;
    }
    // HWND_TOPMOST and HWND_NOTOPMOST are the two values of insertAfter acted on; with others the
    // stacking stays as it is. The flag is changed just when it differs, to avoid hiding and
    // showing the window for nothing.
    if (!(flags & SWP_NOZORDER) && (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST)) {
        bool top = insertAfter == HWND_TOPMOST;
        if (m_host->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != top) {
            bool visible = m_host->isVisible();
            m_host->setWindowFlag(Qt::WindowStaysOnTopHint, top); // hides a visible window
            if (visible) {
                m_host->show();
            }
        }
    }
    if (!(flags & SWP_NOMOVE)) {
        m_host->move(x, y);
    }
    if (!(flags & SWP_NOSIZE)) {
        m_host->resize(std::max(0, cx), std::max(0, cy));
    }
    if (flags & SWP_HIDEWINDOW) {
        ShowWindow(SW_HIDE);
    } else if (flags & SWP_SHOWWINDOW) {
        m_host->show();
        if (!(flags & SWP_NOACTIVATE)) {
            ActivateWindow(this);
        }
    }
    return TRUE;
}

void CWnd::MoveWindow(const CRect& screenRect)
{
    if (m_host != nullptr) {
        m_host->setGeometry(screenRect.ToQRect());
    }
}

void CWnd::CenterWindow()
{
    if (m_host == nullptr) {
        return;
    }
    QScreen* screen = m_host->screen() != nullptr ? m_host->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    QRect area = screen->availableGeometry();
    // With a work area at (0, 30) of 1920 by 1050 and a window of 800 by 600, x is (1920 - 800) /
    // 2 = 560 and y is 30 + (1050 - 600) / 2 = 255. A window larger than the area hangs over on
    // both sides.
    m_host->move(area.x() + (area.width() - m_host->width()) / 2, area.y() + (area.height() - m_host->height()) / 2);
}

CRect CWnd::GetMonitorWorkArea() const
{
    QScreen* screen = nullptr;
    if (m_host != nullptr) {
        screen = QGuiApplication::screenAt(m_host->geometry().center());
        // The centre can lie off all screens, for example when the window was dragged mostly out
        // of view.
        if (screen == nullptr) {
            screen = m_host->screen();
        }
    }
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    return screen != nullptr ? CRect::FromQRect(screen->availableGeometry()) : CRect();
}

void CWnd::SetWindowText(const QString& text)
{
    if (m_host != nullptr) {
        m_host->setWindowTitle(text);
    }
}

QString CWnd::GetWindowText() const
{
    return m_host != nullptr ? m_host->windowTitle() : QString();
}

void CWnd::SetIcon(const QIcon& icon)
{
    if (m_host != nullptr) {
        m_host->setWindowIcon(icon);
    }
}

void CWnd::GetClientRect(CRect* rect) const
{
    *rect = m_host != nullptr ? CRect(0, 0, m_host->width(), m_host->height()) : CRect();
}

// The hosts are frameless, so Qt's geometry, which excludes a window frame, is the whole window
// rectangle in screen coordinates.
void CWnd::GetWindowRect(CRect* rect) const
{
    *rect = m_host != nullptr ? CRect::FromQRect(m_host->geometry()) : CRect();
}

// Without a window the point is left unchanged, as in ScreenToClient.
void CWnd::ClientToScreen(CPoint* point) const
{
    if (m_host != nullptr) {
        QPoint p = m_host->mapToGlobal(QPoint(point->x, point->y));
        *point = {p.x(), p.y()};
    }
}

void CWnd::ScreenToClient(CPoint* point) const
{
    if (m_host != nullptr) {
        QPoint p = m_host->mapFromGlobal(QPoint(point->x, point->y));
        *point = {p.x(), p.y()};
    }
}

BOOL CWnd::IsIconic() const
{
    return m_host != nullptr && m_host->isMinimized() ? TRUE : FALSE;
}

BOOL CWnd::IsZoomed() const
{
    return m_host != nullptr && m_host->isMaximized() ? TRUE : FALSE;
}

BOOL CWnd::IsWindowVisible() const
{
    return m_host != nullptr && m_host->isVisible() ? TRUE : FALSE;
}

// Returns TRUE if the window was disabled before the call, as in Win32.
BOOL CWnd::EnableWindow(BOOL enable)
{
    if (m_host == nullptr) {
        return FALSE;
    }
    BOOL wasDisabled = m_host->isEnabled() ? FALSE : TRUE;
    // A disabled widget gets no mouse events, so a press in progress would never see its release;
    // it is cancelled while the window can still react.
    if (!enable) {
        LoseCapture();
    }
    m_host->setEnabled(enable != FALSE);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const
{
    return m_host != nullptr && m_host->isEnabled() && !m_host->window()->testAttribute(Qt::WA_Disabled) ? TRUE : FALSE;
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT milliseconds)
{
    if (GetSafeHwnd() == nullptr) {
        return 0;
    }
    // A new id inserts a null entry, which the reference then fills. SetTimer(7, 100) followed by
    // SetTimer(7, 500) keeps one QTimer and restarts it at 500 ms.
    QTimer*& timer = m_timers[id];
    if (timer == nullptr) {
        timer = new QTimer;
        HWND self = GetSafeHwnd();
        // The handle is captured rather than `this`, so a tick addresses the window by a value
        // that does not dangle if the object goes.
        QObject::connect(timer, &QTimer::timeout, [self, id] { SendMessage(self, WM_TIMER, id, 0); });
    }
    timer->start(int(milliseconds));
    return id;
}

// Returns FALSE for an id that was already stopped, since stopped timers stay in the map until
// StopTimers.
BOOL CWnd::KillTimer(UINT_PTR id)
{
    auto it = m_timers.find(id);
    if (it == m_timers.end() || !it->second->isActive()) {
        return FALSE;
    }
    it->second->stop(); // kept for reuse: it may be the timer whose message runs now
    return TRUE;
}

// The previous holder is returned but gets no message, unlike in LoseCapture.
CWnd* CWnd::SetCapture()
{
    CWnd* old = g_capture;
    g_capture = this;
    return old;
}

BOOL CWnd::ReleaseCapture()
{
    g_capture = nullptr;
    return TRUE;
}

CWnd* CWnd::GetCapture()
{
    return g_capture;
}

void CWnd::LoseCapture()
{
    bool held = g_capture == this || m_leftDown;
    // State is cleared before WM_CANCELMODE goes out, so the handler already finds no capture and
    // a nested call sends nothing more. A held left button counts even where SetCapture was not
    // called.
    m_leftDown = false;
    m_moving = false;
    if (g_capture == this) {
        g_capture = nullptr;
    }
    if (held && GetSafeHwnd() != nullptr) {
        Dispatch(WM_CANCELMODE, 0, 0);
    }
}

BOOL CWnd::TrackMouseEvent(UINT flags, UINT hoverMs)
{
    if (GetSafeHwnd() == nullptr) {
        return FALSE;
    }
    // Cancelling drops the flags and leaves a running hover timer alone; when it fires it finds
    // m_trackHover false and posts nothing.
    if (flags & TME_CANCEL) {
        if (flags & TME_LEAVE) {
            m_trackLeave = false;
        }
        if (flags & TME_HOVER) {
            m_trackHover = false;
        }
        return TRUE;
    }
    if (flags & TME_LEAVE) {
        m_trackLeave = true;
    }
    if (flags & TME_HOVER) {
        m_trackHover = true;
        // A period of 0 becomes 1 ms.
        m_hoverMs = std::max<UINT>(1, hoverMs);
        ArmHover(m_lastMouse.x, m_lastMouse.y);
    }
    if (m_trackLeave && !m_pointerInside) {
        PostLeave(this);
    }
    return TRUE;
}

// Starts the rest period again from this point. One single-shot timer is reused, and its flag is
// cleared before posting, so one request brings one WM_MOUSEHOVER, reported at the anchor.
// Capturing `this` relies on StopTimers disconnecting the timer before the object goes.
void CWnd::ArmHover(int x, int y)
{
    if (m_hoverTimer == nullptr) {
        m_hoverTimer = new QTimer;
        m_hoverTimer->setSingleShot(true);
        QObject::connect(m_hoverTimer, &QTimer::timeout, [this] {
            if (m_trackHover) {
                m_trackHover = false;
                PostMessage(GetSafeHwnd(), WM_MOUSEHOVER, 0, MAKELPARAM(m_hoverAnchor.x, m_hoverAnchor.y));
            }
        });
    }
    m_hoverAnchor = {x, y};
    m_hoverTimer->start(int(m_hoverMs));
}

// Takes mouse input in client coordinates from WndHost, or from MovePointerHere. It settles what
// kind of press this is, updates the tracking state, dispatches the message and then decides
// whether the pointer has left. The state is updated before the dispatch because handlers call
// TrackMouseEvent, SetCapture and the caption move, which read it.
void CWnd::HostMouse(UINT msg, int x, int y, UINT flags)
{
    if (msg == WM_LBUTTONDBLCLK && g_lastLeftPress != this) {
        msg = WM_LBUTTONDOWN; // the first click went to another window (a box its release closed)
    }
    if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK) {
        g_lastLeftPress = this;
    }
    if (IsPress(msg) && !m_moving && (!m_pointerInside || m_lastMouse != CPoint(x, y))) {
        // The window has not seen the pointer here (it left while a modal window ran, or a window
        // above it went): a move there first, so the press reaches what lies under the pointer.
        const HWND self = GetSafeHwnd();
        // Calls itself once at most, as a move is not a press. The pressed button is taken out of
        // the flags so that the move shows the state just before the press.
        HostMouse(WM_MOUSEMOVE, x, y, flags & ~UINT(msg == WM_RBUTTONDOWN ? MK_RBUTTON : MK_LBUTTON));
        if (!IsWindow(self)) {
            return;
        }
    }
    CRect client;
    GetClientRect(&client);
    bool inside = client.PtInRect({x, y});
    if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK) {
        m_leftDown = true;
    }
    if (m_moving) {
        // The frame move owns the press: its moves and its release never reach the window.
        if (msg == WM_MOUSEMOVE && m_host != nullptr) {
            // Screen coordinates are used because client coordinates shift with the window while
            // it is being moved.
            m_host->move(g_cursor.x - m_moveOffset.x, g_cursor.y - m_moveOffset.y);
        } else if (msg == WM_LBUTTONUP) {
            m_moving = false;
            m_leftDown = false;
        }
        return;
    }
    if (inside) {
        // TrackMouseEvent posts a leave at once when this is false, so it must be set before a
        // move handler arms its tracking.
        m_pointerInside = true;
    }
    m_lastMouse = {x, y};
    if (msg == WM_MOUSEMOVE && m_trackHover) {
        // Measured from the anchor, not from the last move. With the anchor at (100, 50), a move
        // to (102, 52) lets the hover time run on, and (103, 50) restarts it; slow drift thus adds
        // up.
        if (std::abs(x - m_hoverAnchor.x) > 2 || std::abs(y - m_hoverAnchor.y) > 2) {
            ArmHover(x, y);
        }
    }
    HWND self = GetSafeHwnd();
    // Positions outside the client area can be negative during a drag: x = -5 is packed as 0xFFFB,
    // so handlers must read the halves as signed.
    Dispatch(msg, flags, MAKELPARAM(x, y));
    if (!IsWindow(self)) {
        return;
    }
    if (msg == WM_LBUTTONUP) {
        // Cleared after the handler has run. Until then PostLeave holds leaves back, and the
        // release position then settles the matter: outside the client area the leave is posted
        // now.
        m_leftDown = false;
        m_leavePending = false;
        if (!inside) {
            PostLeave(this);
        }
    }
    // While a button is held or this window has the capture, moves outside still belong to it and
    // no leave is sent.
    if (msg == WM_MOUSEMOVE && !inside && !m_leftDown && g_capture != this) {
        PostLeave(this);
    }
}

void CWnd::HostLeft()
{
    CurrentCursor(); // the pointer may have left for another program, where no move reaches us
    PostLeave(this);
}

BOOL CWnd::SetForegroundWindow()
{
    if (m_host == nullptr) {
        return FALSE;
    }
    m_host->raise();
    ActivateWindow(this);
    return TRUE;
}

CWnd* CWnd::SetActiveWindow()
{
    CWnd* old = g_active;
    ActivateWindow(this);
    return old;
}

CWnd* CWnd::GetActiveWindow()
{
    return g_active;
}

// Qt gathers the updates and paints when control returns to the event loop, so several calls in
// one handler cost one paint.
void CWnd::InvalidateRect(const CRect* rect, BOOL erase)
{
    CMsgTarget::InvalidateRect(rect, erase);
    if (m_host != nullptr) {
        if (rect != nullptr) {
            m_host->update(rect->ToQRect());
        } else {
            m_host->update();
        }
    }
}

void CWnd::UpdateWindow()
{
    if (m_host != nullptr && m_host->isVisible()) {
        m_host->repaint();
    }
}

void CWnd::UpdateLayeredWindow(CDC* source)
{
    m_layered = true;
    if (source != nullptr && source->Target() != nullptr) {
        // A deep copy, so later drawing into the source does not show until the next call. A null
        // source keeps the previous image.
        m_frame = source->Target()->copy();
    }
    if (m_host != nullptr) {
        m_host->update();
    }
}

void CWnd::PaintFrame()
{
    if (m_host == nullptr) {
        return;
    }
    // A zero-sized image cannot be painted on, so a 0 by 40 window gets a 1 by 40 frame.
    QSize size = m_host->size().expandedTo(QSize(1, 1));
    // The frame is rebuilt, starting black, when size or format differs. Otherwise the handler
    // draws over the pixels of the previous paint.
    if (m_frame.size() != size || m_frame.format() != QImage::Format_RGB32) {
        m_frame = QImage(size, QImage::Format_RGB32);
        m_frame.fill(Qt::black);
    }
    Dispatch(WM_PAINT, 0, 0);
}

const QImage& CWnd::RenderFrame()
{
    if (!m_layered) {
        PaintFrame();
    }
    return m_frame;
}

LRESULT CWnd::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CLOSE:
        DestroyWindow();
        return 0;
    case WM_NCACTIVATE:
        return TRUE;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_CANCELMODE:
        if (g_capture == this) {
            g_capture = nullptr;
        }
        return 0;
    case WM_NCLBUTTONDOWN:
        // A handler sends this message to let its bare area act as a caption. The move starts just
        // while the left press that caused it is still held.
        if (wParam == HTCAPTION && m_leftDown && m_host != nullptr) {
            QWindow* window = m_host->windowHandle();
            if (window != nullptr && window->startSystemMove()) {
                // The release will go to the window manager, so the press is ended by hand here;
                // left set, it would hold back later leaves.
                m_leftDown = false; // the window manager has the press now
            } else {
                m_moving = true;
                // Keeps the grip on the window: with the pointer at (500, 300) and the window at
                // (400, 280) the offset is (100, 20), so a pointer at (520, 310) puts the window
                // at (420, 290).
                m_moveOffset = {g_cursor.x - m_host->x(), g_cursor.y - m_host->y()};
            }
        }
        (void)lParam;
        return 0;
    default:
        return CMsgTarget::DefWindowProc(msg, wParam, lParam);
    }
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

BOOL CWnd::HandleDialogKey(UINT)
{
    return FALSE;
}

// Offers a key press to the window's filters in order, and TRUE stops it from reaching the
// widgets. Typing a gives WM_KEYDOWN with 'A', then WM_CHAR with 'a', then HandleDialogKey('A').
// Enter has no printable text and skips WM_CHAR; a comma has no virtual key here and gets WM_CHAR
// alone.
BOOL CWnd::TranslateKey(UINT vk, const QString& text)
{
    HWND self = GetSafeHwnd();
    MSG msg{self, WM_KEYDOWN, vk, 0};
    if (vk != 0 && PreTranslateMessage(&msg)) {
        return TRUE;
    }
    // The filter destroyed the window, so the key counts as used and no member is touched.
    if (!IsWindow(self)) {
        return TRUE;
    }
    if (!text.isEmpty() && text.at(0).isPrint()) {
        MSG chr{self, WM_CHAR, text.at(0).unicode(), 0};
        if (PreTranslateMessage(&chr)) {
            return TRUE;
        }
        if (!IsWindow(self)) {
            return TRUE;
        }
    }
    return vk != 0 && HandleDialogKey(vk);
}

// ---- CPaintDC and the free functions ----

CPaintDC::CPaintDC(CWnd* wnd) : CDC(&wnd->m_frame) {}

CPoint GetCursorPos()
{
    return g_cursor;
}

UINT GetDoubleClickTime()
{
    return UINT(std::max(1, QGuiApplication::styleHints()->mouseDoubleClickInterval()));
}

// After the messages posted so far, gives the window under the pointer a WM_MOUSEMOVE to where the
// pointer is, as the window system does when the windows over the pointer change: its hover state
// follows the pointer again.
void PostPointerMove()
{
    if (g_pointerMovePosted) {
        return; // one move for all the windows a modal window stopped blocking
    }
    g_pointerMovePosted = true;
    QMetaObject::invokeMethod(
        qApp,
        [] {
            // Reset before the move is delivered, so a handler that closes another modal window
            // can queue a new one.
            g_pointerMovePosted = false;
            CWnd::MovePointerHere();
        },
        Qt::QueuedConnection);
}

void CWnd::MovePointerHere()
{
    const CPoint cursor = CurrentCursor();
    auto* host = dynamic_cast<WndHost*>(QApplication::topLevelAt(QPoint(cursor.x, cursor.y)));
    // Nothing is sent when the topmost window at the pointer is not one of ours, or is a host
    // already cut off from its CWnd.
    if (host == nullptr || host->m_owner == nullptr || !host->isVisible()) {
        return;
    }
    if (const QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && !ReachableDuring(host, modal)) {
        return; // another modal window still holds the input
    }
    CWnd* wnd = host->m_owner;
    if (!wnd->IsWindowEnabled()) {
        return;
    }
    const QPoint p = host->mapFromGlobal(QPoint(cursor.x, cursor.y));
    // The window system sent no event for this change, so the other windows' leaves are posted
    // here, as LayerFilter does for a real move.
    LeaveAllBut(wnd);
    wnd->HostMouse(WM_MOUSEMOVE, p.x(), p.y(),
                   MouseFlags(QGuiApplication::mouseButtons(), QGuiApplication::keyboardModifiers()));
}

// Letters, digits and function keys are consecutive in both numberings, so an offset suffices:
// Key_C is 2 past Key_A and gives 'C', Key_F5 gives VK_F1 + 4. The 0 for other keys makes
// TranslateKey skip its virtual-key steps.
UINT VirtualKeyFromQt(int key)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        return UINT('A' + (key - Qt::Key_A));
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        return UINT('0' + (key - Qt::Key_0));
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        return VK_F1 + UINT(key - Qt::Key_F1);
    }
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
        return VK_TAB;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
        return VK_MENU;
    default:
        return 0;
    }
}

void PreparePlatform()
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // A platform chosen in the environment is respected, and without an X display Qt makes its own
    // choice.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
}

namespace platform_test {

void PointerLeftApp()
{
    std::vector<CWnd*> armed;
    for (CWnd* w : g_windows) {
        if (w->IsTrackingLeave()) {
            armed.push_back(w);
        }
    }
    for (CWnd* w : armed) {
        PostLeave(w);
    }
}

void ApplicationDeactivated()
{
    // The capture holder gets WM_CANCELMODE before the active window hears of its deactivation, so
    // a drag is already cancelled by then.
    if (g_capture != nullptr) {
        g_capture->LoseCapture();
    }
    ActivateWindow(nullptr);
}

} // namespace platform_test
