#include "device/hid/HidBackend.h"

const char* HidStatusName(HidStatus status)
{
    switch (status) {
    case HidStatus::Ok:
        return "ok";
    case HidStatus::Gone:
        return "gone";
    case HidStatus::Timeout:
        return "timeout";
    case HidStatus::Io:
        return "i/o error";
    case HidStatus::Invalid:
        return "invalid";
    }
    return "?";
}
