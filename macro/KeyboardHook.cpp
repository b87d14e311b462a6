/*
 * Passes start, stop and state queries to the one application-wide key filter, with this object's
 * address as the owner that tells hooks apart.
 */
#include "macro/KeyboardHook.h"

#include "macro/KeyHookFilter.h"

CKeyboardHook::CKeyboardHook() = default;

CKeyboardHook::~CKeyboardHook()
{
    StopHook();
}

int CKeyboardHook::StartHook(HWND target)
{
    CKeyHookFilter::Instance().Attach(this, target);
    return 1;
}

int CKeyboardHook::StopHook()
{
    CKeyHookFilter::Instance().Detach(this);
    return 1;
}

bool CKeyboardHook::IsRunning() const
{
    return CKeyHookFilter::Instance().IsRunning(this);
}
