#include "macro/DigitKeyFilter.h"

#include "macro/MacroMessageBox.h"

BOOL WarnOnNonDigit(CWnd* owner, const MSG* msg)
{
    if (msg->message != WM_CHAR) {
        return FALSE;
    }
    const WPARAM c = msg->wParam;
    if ((c >= '0' && c <= '9') || c == VK_BACK) {
        return FALSE;
    }
    MacroMessageBox(owner, 175);
    return TRUE;
}
