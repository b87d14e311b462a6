#include "macro/KeyHookFilter.h"

#include "macro/HookKeyCode.h"
#include "macro/KeyboardHook.h"
#include "platform/MsgTarget.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

namespace {

std::function<uint32_t()>& TestClock()
{
    static std::function<uint32_t()> clock;
    return clock;
}

uint32_t NowMs()
{
    if (TestClock()) {
        return TestClock()();
    }
    static QElapsedTimer timer;
    if (!timer.isValid()) {
        timer.start();
    }
    return uint32_t(timer.elapsed());
}

} // namespace

CKeyHookFilter::CKeyHookFilter() = default;

CKeyHookFilter& CKeyHookFilter::Instance()
{
    static CKeyHookFilter* filter = nullptr;
    if (filter == nullptr) {
        filter = new CKeyHookFilter;
        filter->setParent(QCoreApplication::instance());
    }
    return *filter;
}

void CKeyHookFilter::Attach(const CKeyboardHook* owner, HWND target)
{
    m_owner = owner;
    m_target = target;
    // The filter installed last sees the keys first: be ahead of the windows' own key filter.
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeEventFilter(this);
        QCoreApplication::instance()->installEventFilter(this);
    }
}

void CKeyHookFilter::Detach(const CKeyboardHook* owner)
{
    if (owner != nullptr && owner == m_owner) {
        m_owner = nullptr;
        m_target = nullptr;
    }
}

void CKeyHookFilter::SetClockForTest(std::function<uint32_t()> clock)
{
    TestClock() = std::move(clock);
}

LPARAM CKeyHookFilter::MakeKeyParam(bool release, uint32_t milliseconds)
{
    return LPARAM((release ? 0x80000000u : 0u) | (milliseconds & 0x7FFFFFFFu));
}

bool CKeyHookFilter::eventFilter(QObject* receiver, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || m_owner == nullptr) {
        return QObject::eventFilter(receiver, event);
    }
    if (!IsWindow(m_target)) {
        return false; // the window went away without stopping its hook: keys work as usual
    }
    const auto* key = static_cast<const QKeyEvent*>(event);
    const bool release = type == QEvent::KeyRelease;
    if (release && key->isAutoRepeat()) {
        return true; // a held key repeats its press only
    }
    const UINT code = HookKeyCode(*key);
    if (code != 0) {
        PostMessage(m_target, CKeyboardHook::kEventMessage, WPARAM(code), MakeKeyParam(release, NowMs()));
    }
    // The hook takes the keys: they reach no window while it runs.
    return true;
}
