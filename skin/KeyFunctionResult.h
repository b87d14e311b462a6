#pragma once

#include <QString>

#include <cstdint>

/// The choice a popup list or a key dialog hands to its opener, by pointer in lParam.
/// It lives in the popup (or dialog) object and is valid while the receiver handles the message.
struct KeyFunctionResult
{
    QString text;       // the chosen entry's display text
    uint8_t type = 0;   // key function code, or the list's own value (rate index, mode, action …)
    uint8_t param1 = 0; // first parameter byte
    uint8_t param2 = 0; // second parameter byte
};
