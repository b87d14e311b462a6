#pragma once

#include "platform/Gdi.h"
#include "platform/MsgTarget.h"

#include <QIcon>
#include <QImage>
#include <QPointer>
#include <QString>

#include <map>
#include <memory>

class QTimer;
class QWidget;
class WndHost;

enum class WindowKind
{
    Main,   // the main window: frameless top-level
    Dialog, // a secondary dialog: frameless, owned by its parent (own taskbar entry without one)
    Popup,  // a popup list: frameless, topmost, owned; never closes itself
    Tool,   // a topmost frameless window that is not a list (the on-screen display)
};

/// A window: a message target with an on-screen host while its window exists.
///
/// Mouse input arrives as WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN,
/// WM_RBUTTONUP (wParam MK_ flags, lParam client x and y as signed 16-bit halves); a double click arrives
/// as DOWN, UP, DBLCLK, UP, and as DOWN, UP where its first click went to another window. A press where the window has
/// not seen the pointer (it left while a modal window ran, or a window above it went) comes after a move to that point,
/// and when a modal window goes, the window under the pointer gets a move to where it is. WM_PAINT is dispatched with
/// the window's frame image ready: construct a CPaintDC in the handler and draw the whole client area into it.
///
/// Activation is the layer's own: the window that loses it gets WM_NCACTIVATE(FALSE) before the click
/// that took it away is delivered to the clicked window.
class CWnd : public CMsgTarget
{
public:
    CWnd();
    ~CWnd() override;

    /// Creates the (hidden) window at a screen rectangle. `parent` owns it: a dialog or popup stays
    /// above it and is destroyed with it.
    BOOL CreateEx(WindowKind kind, CWnd* parent, const CRect& screenRect);
    /// Destroys the window and its owned windows now: the handle is invalid at once and posted
    /// messages to it are dropped. The owned windows go first, let go of beforehand, so nothing
    /// they do on their way out reaches this window. Calls PostNcDestroy last.
    BOOL DestroyWindow();

    BOOL ShowWindow(int cmd);
    BOOL SetWindowPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
    void MoveWindow(const CRect& screenRect);
    /// Centres the window on the work area of its screen.
    void CenterWindow();
    /// The work area (the screen less the desktop's panels) of the screen that holds the window:
    /// the one under its centre, else the one Qt shows it on, else the primary screen. Empty
    /// without a screen.
    CRect GetMonitorWorkArea() const;
    /// The title of a window; the text of an edit box.
    virtual void SetWindowText(const QString& text);
    virtual QString GetWindowText() const;
    void SetIcon(const QIcon& icon);

    void GetClientRect(CRect* rect) const;
    void GetWindowRect(CRect* rect) const;
    void ClientToScreen(CPoint* point) const;
    void ScreenToClient(CPoint* point) const;
    BOOL IsIconic() const;
    BOOL IsZoomed() const;
    BOOL IsWindowVisible() const;
    BOOL EnableWindow(BOOL enable);
    BOOL IsWindowEnabled() const;
    CWnd* GetParent() const { return m_pParent; }
    WindowKind Kind() const { return m_kind; }

    /// Starts a periodic WM_TIMER(id); an id that runs already is restarted with the new period.
    UINT_PTR SetTimer(UINT_PTR id, UINT milliseconds);
    BOOL KillTimer(UINT_PTR id);

    /// Capture is bookkeeping: moves and the release of a press already reach the pressed window.
    /// A window that loses a capture it held (a modal window opened, the program lost the
    /// activation) gets WM_CANCELMODE.
    CWnd* SetCapture();
    static BOOL ReleaseCapture();
    static CWnd* GetCapture();
    /// Clears this window's press and capture and sends it WM_CANCELMODE if it held either.
    void LoseCapture();

    /// Arms WM_MOUSELEAVE (TME_LEAVE) and WM_MOUSEHOVER after `hoverMs` at rest (TME_HOVER); each is
    /// posted once, a leave disarms both. A pointer already outside gets the leave at once.
    BOOL TrackMouseEvent(UINT flags, UINT hoverMs);
    bool IsTrackingLeave() const { return m_trackLeave; }

    BOOL SetForegroundWindow();
    CWnd* SetActiveWindow();
    static CWnd* GetActiveWindow();

    void InvalidateRect(const CRect* rect, BOOL erase = TRUE) override;
    void Invalidate(BOOL erase = TRUE) { InvalidateRect(nullptr, erase); }
    /// Paints now if anything is invalid.
    void UpdateWindow();

    /// Shows `source`'s image as the window's whole content (an opaque layered window); WM_PAINT is
    /// no longer dispatched to this window.
    void UpdateLayeredWindow(CDC* source);

    /// Paints the client area now (WM_PAINT into the frame) and returns the frame.
    const QImage& RenderFrame();
    /// The last painted frame.
    const QImage& Frame() const { return m_frame; }

    QWidget* widget() const;

    static CWnd* FromHandle(HWND hWnd);

protected:
    LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    /// Runs after the window is destroyed; self-owning windows delete themselves here
    /// (through DeleteWhenUnwound).
    virtual void PostNcDestroy() {}
    /// Sees every key (WM_KEYDOWN, then WM_CHAR) meant for the window or one of its children before
    /// they do; TRUE swallows it.
    virtual BOOL PreTranslateMessage(MSG* msg);
    /// What the window does with a key nobody swallowed (dialogs: Enter and Esc); TRUE if used.
    virtual BOOL HandleDialogKey(UINT vk);

private:
    friend class WndHost;
    friend class CPaintDC;
    friend class LayerFilter;
    friend void ActivateWindow(CWnd* wnd);
    friend void PostLeave(CWnd* wnd);
    friend void LeaveAllBut(CWnd* wnd);
    friend void PostPointerMove();

    /// Gives the window under the pointer a move to where the pointer is.
    static void MovePointerHere();

    void PaintFrame();
    void HostMouse(UINT msg, int x, int y, UINT flags);
    void HostLeft();
    void ArmHover(int x, int y);
    void StopTimers();
    BOOL TranslateKey(UINT vk, const QString& text);

    WindowKind m_kind = WindowKind::Main;
    CWnd* m_pParent = nullptr;
    QPointer<WndHost> m_host;
    QImage m_frame;
    bool m_layered = false;
    bool m_destroying = false; // inside DestroyWindow: a second call is refused
    std::map<UINT_PTR, QTimer*> m_timers;
    // Leave and hover tracking.
    bool m_trackLeave = false;
    bool m_trackHover = false;
    bool m_leavePending = false;
    bool m_pointerInside = false;
    UINT m_hoverMs = 0;
    QTimer* m_hoverTimer = nullptr;
    CPoint m_hoverAnchor;
    CPoint m_lastMouse;
    // The frame move that a press on the bare window starts.
    bool m_leftDown = false;
    bool m_moving = false;
    CPoint m_moveOffset;
};

/// The frame image of a window, valid during its WM_PAINT.
class CPaintDC : public CDC
{
public:
    explicit CPaintDC(CWnd* wnd);
};

/// Makes `wnd` the active window (null: none). The old one is sent WM_NCACTIVATE(FALSE) and
/// WM_ACTIVATE(WA_INACTIVE) first, then `wnd` gets WM_NCACTIVATE(TRUE) and WM_ACTIVATE(WA_ACTIVE).
void ActivateWindow(CWnd* wnd);

/// The pointer's last screen position seen by the program.
CPoint GetCursorPos();

/// The desktop's double-click time in milliseconds: two clicks within it are a double click.
UINT GetDoubleClickTime();

/// The Qt key as a virtual-key code (letters and digits as their upper-case characters); 0 if none.
UINT VirtualKeyFromQt(int qtKey);

/// Before QApplication exists: one Qt pixel per screen pixel, and X11 on desktops (the windows
/// place their popups themselves).
void PreparePlatform();

namespace platform_test {
/// The pointer left every window of the program (window-level test events never say so).
void PointerLeftApp();
/// The user switched to another program.
void ApplicationDeactivated();
} // namespace platform_test
