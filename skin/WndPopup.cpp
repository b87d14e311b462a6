/*
 * Runs a popup list's window: the constructor ties the window messages to handlers, and these call
 * the hooks a subclass overrides. Create stores the wanted place and the result data, then the
 * creation message has the rows built, the image drawn and the window moved and shown. Later mouse
 * messages go to the matching hook, and for moves, presses and left releases a TRUE answer leads
 * to a redraw. While the left button is down, moves and leaves do not reach the hover hook.
 */
#include "skin/WndPopup.h"

#include "settings/Language.h"

#include <algorithm>

namespace {

// The top-left corner that keeps `rect` on `area`: the rectangle's own where it fits, else moved
// back in by what runs off an edge. A rectangle larger than the area keeps its top-left inside.
CPoint KeepOnScreen(const CRect& rect, const CRect& area)
{
    // For an area 0..1920 and a popup 200 wide at 1850, min gives 1720. A width of 2000 gives -80,
    // which the max below brings back to 0.
    int x = std::min(rect.left, area.right - rect.Width());
    int y = std::min(rect.top, area.bottom - rect.Height());
    return {std::max(x, area.left), std::max(y, area.top)};
}

} // namespace

CWndPopup::CWndPopup()
{
    m_font.CreateFont(g_UiFontHeight, QString::fromStdU16String(g_UiFontName), FW_DONTCARE, g_UiFontCharset);

    OnMessage(WM_CREATE, [this](WPARAM, LPARAM) -> LRESULT {
        // InitItems comes first because it may resize the window, and both the drawing and the
        // placement read the client size. The window is shown last, with its image already drawn.
        InitItems();
        DrawPopup();
        CRect client;
        GetClientRect(&client);
        const CWnd* holder = GetParent() != nullptr ? GetParent() : this;
        const CRect area = holder->GetMonitorWorkArea();
        CRect rect(m_left, m_top, m_left + client.Width(), m_top + client.Height());
        // With no work area to fit into, the popup stays where it was asked to be.
        const CPoint at = area.IsRectEmpty() ? rect.TopLeft() : KeepOnScreen(rect, area);
        SetWindowPos(nullptr, at.x, at.y, 0, 0, SWP_SHOWWINDOW | SWP_NOSIZE);
        return 0;
    });
    OnMessage(WM_MOUSEMOVE, [this](WPARAM, LPARAM lParam) -> LRESULT {
        // Asked for once per stay: m_tracking holds until the leave message clears it, and a
        // failed request is tried again on the next move.
        if (!m_tracking) {
            m_tracking = TrackMouseEvent(TME_LEAVE | TME_HOVER, 50) != FALSE;
        }
        if (!m_buttonHeld && OnMouseMoveItems(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))) {
            DrawPopup();
        }
        return 0;
    });
    OnMessage(WM_MOUSELEAVE, [this](WPARAM, LPARAM) -> LRESULT {
        m_tracking = false;
        if (m_buttonHeld) {
            return 0;
        }
        // The leave message carries no position, so the hook gets the cursor's place, which lets a
        // subclass drop its hovered row.
        const CPoint p = CursorInClient();
        if (OnMouseMoveItems(p.x, p.y)) {
            DrawPopup();
        }
        return 0;
    });
    OnMessage(WM_MOUSEHOVER, [this](WPARAM, LPARAM) -> LRESULT {
        const CPoint p = CursorInClient();
        OnMouseMoveItems(p.x, p.y); // lists that open a sub-list on hover redraw themselves
        return 0;
    });
    OnMessage(WM_LBUTTONDOWN, [this](WPARAM wParam, LPARAM lParam) -> LRESULT {
        m_buttonHeld = true;
        SetCapture();
        m_captured = true;
        if (OnLButtonDownItems(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))) {
            DrawPopup();
            return 0;
        }
        return DefWindowProc(WM_LBUTTONDOWN, wParam, lParam);
    });
    OnMessage(WM_LBUTTONUP, [this](WPARAM wParam, LPARAM lParam) -> LRESULT {
        // Capture and press flags are cleared before the hook runs, since a choice reported there
        // reaches the opener synchronously and may start other work.
        if (m_captured) {
            ReleaseCapture();
            m_captured = false;
        }
        m_buttonHeld = false;
        if (OnLButtonUpItems(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))) {
            DrawPopup();
        }
        return DefWindowProc(WM_LBUTTONUP, wParam, lParam);
    });
    OnMessage(WM_RBUTTONUP, [this](WPARAM wParam, LPARAM lParam) -> LRESULT {
        OnRButtonUpItems(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return DefWindowProc(WM_RBUTTONUP, wParam, lParam);
    });
    OnMessage(WM_NCACTIVATE, [this](WPARAM wParam, LPARAM) -> LRESULT {
        if (wParam == FALSE) {
            // Tell the opener; it decides whether to close the popup.
            if (const UINT closed = PopupClosedMessage(m_kind)) {
                SendToParent(closed, m_resultWParam, LPARAM(m_kind));
            }
        }
        return TRUE;
    });
    OnMessage(WM_CANCELMODE, [this](WPARAM wParam, LPARAM lParam) -> LRESULT {
        // The release of this press will not come: forget the press.
        m_buttonHeld = false;
        m_captured = false;
        return DefWindowProc(WM_CANCELMODE, wParam, lParam);
    });
}

CWndPopup::~CWndPopup() = default;

void CWndPopup::Create(CWnd* parent, CRect rect, UINT resultMessage, WPARAM wParam)
{
    m_left = rect.left;
    m_top = rect.top;
    m_resultMessage = resultMessage;
    m_resultWParam = wParam;
    CreateEx(WindowKind::Popup, parent, rect);
}

bool CWndPopup::SendToParent(UINT msg, WPARAM wParam, LPARAM lParam)
{
    CWnd* parent = GetParent();
    // IsAlive is asked before the pointer is used to fetch the window handle.
    if (parent == nullptr || !CMsgTarget::IsAlive(parent) || !IsWindow(parent->GetSafeHwnd())) {
        return false;
    }
    SendMessage(parent->GetSafeHwnd(), msg, wParam, lParam);
    return true;
}

void CWndPopup::DrawPopup()
{
    if (GetSafeHwnd() == nullptr) {
        return;
    }
    CRect rc;
    GetClientRect(&rc);
    // A window without width or height still gets a bitmap of at least 1 x 1.
    CMemDC mem(std::max(rc.Width(), 1), std::max(rc.Height(), 1), 0);
    mem.SetBkMode(TRANSPARENT);
    mem.FillSolidRect(rc, 0);
    mem.FillSolidRect({rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1}, 0);
    DrawItems(&mem, rc);
    UpdateLayeredWindow(&mem);
}

CPoint CWndPopup::ScreenShift() const
{
    CRect rect;
    GetWindowRect(&rect);
    // Asked for at 1850 and moved to 1720, the popup has a shift of -130 across.
    return GetSafeHwnd() != nullptr ? CPoint(rect.left - m_left, rect.top - m_top) : CPoint();
}

CPoint CWndPopup::CursorInClient() const
{
    CPoint p = GetCursorPos();
    ScreenToClient(&p);
    return p;
}

void CWndPopup::PostNcDestroy()
{
    DeleteWhenUnwound();
}

void CWndPopup::DrawItems(CDC* /*memDC*/, CRect /*rcClient*/) {}

void CWndPopup::InitItems() {}

BOOL CWndPopup::OnMouseMoveItems(int /*x*/, int /*y*/)
{
    return FALSE;
}

BOOL CWndPopup::OnLButtonDownItems(int /*x*/, int /*y*/)
{
    return FALSE;
}

BOOL CWndPopup::OnLButtonUpItems(int /*x*/, int /*y*/)
{
    return FALSE;
}

BOOL CWndPopup::OnRButtonUpItems(int /*x*/, int /*y*/)
{
    return FALSE;
}
