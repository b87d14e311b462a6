#pragma once

#include "platform/Types.h"

#include <QObject>

#include <functional>

class CKeyboardHook;

/// The application-wide key filter behind CKeyboardHook. While a hook runs, every key press and
/// release the program receives is taken from the windows and posted to the hook's window as
/// WM_KEYHOOK_EVENT (wParam the virtual-key code, lParam bit 31 the release flag and bits 0-30
/// a millisecond time stamp). Auto-repeat gives repeated presses and no releases in between.
/// One hook runs at a time; the last one started wins. UI thread only.
class CKeyHookFilter : public QObject
{
public:
    /// The filter, installed on the application the first time it is asked for.
    static CKeyHookFilter& Instance();

    void Attach(const CKeyboardHook* owner, HWND target);
    /// Stops delivering, but only when `owner` is the hook that runs.
    void Detach(const CKeyboardHook* owner);
    bool IsRunning(const CKeyboardHook* owner) const { return owner != nullptr && owner == m_owner; }

    /// The millisecond clock of the time stamps (a monotonic one by default); null restores it.
    static void SetClockForTest(std::function<uint32_t()> clock);

    /// The lParam of a key event.
    static LPARAM MakeKeyParam(bool release, uint32_t milliseconds);

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    CKeyHookFilter();

    const CKeyboardHook* m_owner = nullptr;
    HWND m_target = nullptr;
};
