#include "platform/MsgTarget.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <unordered_set>

namespace {

uintptr_t g_nextHandle = 1;
std::unordered_map<uintptr_t, CMsgTarget*>& Handles()
{
    static std::unordered_map<uintptr_t, CMsgTarget*> handles;
    return handles;
}
std::unordered_set<const CMsgTarget*>& Alive()
{
    static std::unordered_set<const CMsgTarget*> alive;
    return alive;
}

const QEvent::Type kPostedMessageEvent = QEvent::Type(QEvent::registerEventType());

class PostedMessage : public QEvent
{
public:
    PostedMessage(HWND h, UINT m, WPARAM w, LPARAM l)
        : QEvent(kPostedMessageEvent), hWnd(h), msg(m), wParam(w), lParam(l)
    {}
    HWND hWnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

// One receiver for every posted message, so that they stay in one FIFO across windows.
class PostQueue : public QObject
{
public:
    bool event(QEvent* e) override
    {
        if (e->type() != kPostedMessageEvent) {
            return QObject::event(e);
        }
        auto* posted = static_cast<PostedMessage*>(e);
        if (CMsgTarget* target = CMsgTarget::FromHandle(posted->hWnd)) {
            target->Dispatch(posted->msg, posted->wParam, posted->lParam);
        }
        return true;
    }
};

PostQueue* Queue()
{
    // Made on first use, which is on the UI thread: the first post always comes from a window.
    static PostQueue* queue = [] {
        auto* q = new PostQueue;
        if (QCoreApplication::instance() != nullptr) {
            q->moveToThread(QCoreApplication::instance()->thread());
            QObject::connect(QCoreApplication::instance(), &QObject::destroyed, [q] { delete q; });
        }
        return q;
    }();
    return queue;
}

} // namespace

CMsgTarget::CMsgTarget()
{
    Alive().insert(this);
    AttachHandle();
}

CMsgTarget::CMsgTarget(NoHandle)
{
    Alive().insert(this);
}

CMsgTarget::~CMsgTarget()
{
    DetachHandle();
    Alive().erase(this);
}

void CMsgTarget::AttachHandle()
{
    DetachHandle();
    uintptr_t id = g_nextHandle++;
    Handles()[id] = this;
    m_hWnd = reinterpret_cast<HWND>(id);
}

void CMsgTarget::DetachHandle()
{
    if (m_hWnd != nullptr) {
        Handles().erase(reinterpret_cast<uintptr_t>(m_hWnd));
        m_hWnd = nullptr;
    }
}

CMsgTarget* CMsgTarget::FromHandle(HWND hWnd)
{
    auto it = Handles().find(reinterpret_cast<uintptr_t>(hWnd));
    return it == Handles().end() ? nullptr : it->second;
}

bool CMsgTarget::IsAlive(const CMsgTarget* target)
{
    return target != nullptr && Alive().count(target) != 0;
}

void CMsgTarget::OnMessage(UINT msg, Handler handler)
{
    m_handlers[msg] = std::move(handler);
}

LRESULT CMsgTarget::Dispatch(UINT msg, WPARAM wParam, LPARAM lParam)
{
    EnterDispatch();
    LRESULT result = WindowProc(msg, wParam, lParam);
    LeaveDispatch();
    return result;
}

bool CMsgTarget::LeaveDispatch()
{
    if (--m_dispatchDepth == 0 && m_deletePending) {
        m_deletePending = false; // a destroy inside the destructor must not delete again
        delete this;
        return true;
    }
    return false;
}

LRESULT CMsgTarget::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto it = m_handlers.find(msg);
    if (it != m_handlers.end()) {
        Handler handler = it->second; // the handler may replace itself
        return handler(wParam, lParam);
    }
    return DefWindowProc(msg, wParam, lParam);
}

LRESULT CMsgTarget::DefWindowProc(UINT, WPARAM, LPARAM)
{
    return 0;
}

void CMsgTarget::InvalidateRect(const CRect* rect, BOOL)
{
    ++m_invalidateCount;
    m_lastInvalidateWhole = rect == nullptr;
}

void CMsgTarget::DeleteWhenUnwound()
{
    if (m_dispatchDepth == 0) {
        m_deletePending = false;
        delete this;
    } else {
        m_deletePending = true;
    }
}

LRESULT SendMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    CMsgTarget* target = CMsgTarget::FromHandle(hWnd);
    return target != nullptr ? target->Dispatch(msg, wParam, lParam) : 0;
}

BOOL PostMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (hWnd == nullptr || QCoreApplication::instance() == nullptr) {
        return FALSE;
    }
    QCoreApplication::postEvent(Queue(), new PostedMessage(hWnd, msg, wParam, lParam));
    return TRUE;
}

BOOL IsWindow(HWND hWnd)
{
    return CMsgTarget::FromHandle(hWnd) != nullptr ? TRUE : FALSE;
}
