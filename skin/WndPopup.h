#pragma once

#include "platform/Wnd.h"
#include "skin/KeyFunctionResult.h"
#include "skin/PopupKind.h"

/// The base of the popup lists: a topmost frameless tool window next to the
/// control that opened it, drawn as one opaque image, fed with the mouse
/// through the *Items hooks, reporting to its parent (the opener) with
/// synchronous messages.
///
/// A popup never closes itself. A choice is only reported (result message,
/// result wParam, pointer to a KeyFunctionResult of the subclass); when the
/// popup loses the activation it sends its kind's closed-message (result
/// wParam, kind). The opener closes it by posting WM_CLOSE; the object then
/// deletes itself once its window is gone. The opener creates it with `new`,
/// keeps the pointer in one slot, and never deletes it.
class CWndPopup : public CWnd
{
public:
    CWndPopup();
    ~CWndPopup() override;

    /// Creates and shows the popup at `rect` (screen pixels; the size is
    /// InitItems' unless it leaves it). Runs InitItems and DrawPopup, shows and
    /// activates the popup, all before it returns. A popup that would run off
    /// the screen that holds its parent is moved back onto it, by as much as it
    /// runs off (GetLeft and GetTop still give the place asked for).
    void Create(CWnd* parent, CRect rect, UINT resultMessage, WPARAM wParam);

    /// Sends to the parent window; false, nothing sent, when there is none or it
    /// has gone.
    bool SendToParent(UINT msg, WPARAM wParam, LPARAM lParam);
    /// Renders the popup (black border and background, then DrawItems) and shows
    /// the image.
    void DrawPopup();

    PopupKind GetKind() const { return m_kind; }
    UINT GetResultMessage() const { return m_resultMessage; }
    WPARAM GetResultWParam() const { return m_resultWParam; }
    int GetLeft() const { return m_left; }
    int GetTop() const { return m_top; }
    /// How far the popup was moved from its place to stay on the screen; (0, 0) when it fits.
    CPoint ScreenShift() const;

protected:
    virtual void DrawItems(CDC* memDC, CRect rcClient);
    /// Fills the rows and sizes the window (MoveWindow or SetWindowPos).
    virtual void InitItems();
    /// Tracks the hovered row; TRUE when it changed (the popup is redrawn).
    virtual BOOL OnMouseMoveItems(int x, int y);
    virtual BOOL OnLButtonDownItems(int x, int y);
    /// Reports a choice here; TRUE asks for a redraw.
    virtual BOOL OnLButtonUpItems(int x, int y);
    virtual BOOL OnRButtonUpItems(int x, int y);

    void PostNcDestroy() override;

    bool m_tracking = false;
    bool m_buttonHeld = false;
    bool m_captured = false;
    CFont m_font;
    int m_left = 0;
    int m_top = 0;
    UINT m_resultMessage = 0;
    WPARAM m_resultWParam = 0;
    PopupKind m_kind = PK_ACTION;

private:
    CPoint CursorInClient() const;
};
