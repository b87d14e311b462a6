#pragma once

#include "platform/Messages.h"

#include <functional>
#include <unordered_map>

/// Something that receives window messages: every window, and in tests a plain recording owner.
///
/// Messages go through a map keyed by number; a later `OnMessage` for the same number replaces the
/// earlier one, so a derived class overrides its base's handler. Unmapped numbers go to
/// `DefWindowProc`, which returns 0.
///
/// An object is never deleted inside one of its own dispatches: `DeleteWhenUnwound` deletes it at
/// once when nothing of it runs, else when its outermost dispatch returns.
class CMsgTarget
{
public:
    using Handler = std::function<LRESULT(WPARAM, LPARAM)>;

    /// A target with a handle of its own from the start (a test owner, a hidden message sink).
    CMsgTarget();
    virtual ~CMsgTarget();
    CMsgTarget(const CMsgTarget&) = delete;
    CMsgTarget& operator=(const CMsgTarget&) = delete;

    /// The handle while the target exists as a window, else null.
    HWND GetSafeHwnd() const { return m_hWnd; }

    /// Runs one message now, counting the dispatch depth (what SendMessage and the event layer call).
    LRESULT Dispatch(UINT msg, WPARAM wParam, LPARAM lParam);

    void OnMessage(UINT msg, Handler handler);

    /// Marks (part of) the client area for repainting. The base only counts, for tests.
    virtual void InvalidateRect(const CRect* rect, BOOL erase = TRUE);
    int InvalidateCount() const { return m_invalidateCount; }
    bool LastInvalidateWasWhole() const { return m_lastInvalidateWhole; }

    /// The target behind a live handle, or null.
    static CMsgTarget* FromHandle(HWND hWnd);
    /// True while `target` points at a target that has not been deleted.
    static bool IsAlive(const CMsgTarget* target);

protected:
    struct NoHandle
    {};
    explicit CMsgTarget(NoHandle);

    virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam);

    /// Gives the target a fresh handle (window created) or takes it away (window destroyed).
    void AttachHandle();
    void DetachHandle();

    void DeleteWhenUnwound();
    bool InDispatch() const { return m_dispatchDepth > 0; }
    /// Messages of this target being handled now, the current one included.
    int DispatchDepth() const { return m_dispatchDepth; }
    /// Holds the object as a dispatch does, so a DeleteWhenUnwound meanwhile waits for the matching
    /// LeaveDispatch, which then deletes it (and returns true: touch nothing of it after that).
    void EnterDispatch() { ++m_dispatchDepth; }
    bool LeaveDispatch();
    /// Forgets every handler. Destructors call it before they destroy a window that still exists, so
    /// the last messages never reach handlers of a derived part that is already gone.
    void ClearMessageMap() { m_handlers.clear(); }

private:
    HWND m_hWnd = nullptr;
    std::unordered_map<UINT, Handler> m_handlers;
    int m_dispatchDepth = 0;
    bool m_deletePending = false;
    int m_invalidateCount = 0;
    bool m_lastInvalidateWhole = false;
};

/// Runs the message in the receiver now and returns its result; 0 for a handle that is not a window.
LRESULT SendMessage(HWND hWnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);

/// Queues the message behind every message posted before it, to any window. Safe from any thread.
/// A message to a window destroyed before it is dispatched is dropped.
BOOL PostMessage(HWND hWnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);

BOOL IsWindow(HWND hWnd);
