#pragma once

#include "platform/Types.h"

/// Captures the keyboard for one window: while it runs, each key press and release the program
/// receives reaches that window as WM_KEYHOOK_EVENT (1025) instead of going to the windows:
/// wParam the virtual-key code (0..255, sided modifiers), lParam bit 31 set for a release and bits
/// 0-30 a millisecond time stamp (differences taken modulo 2^31). A held key repeats its press.
/// The events are posted. At most one hook runs: starting one takes the keys from any other.
class CKeyboardHook
{
public:
    /// WM_KEYHOOK_EVENT.
    static constexpr UINT kEventMessage = 1025;

    CKeyboardHook();
    virtual ~CKeyboardHook();
    CKeyboardHook(const CKeyboardHook&) = delete;
    CKeyboardHook& operator=(const CKeyboardHook&) = delete;

    /// Starts delivering to `target`; returns 1.
    int StartHook(HWND target);
    /// Stops delivering if this hook runs; returns 1. Harmless when it does not run.
    int StopHook();
    bool IsRunning() const;
};
