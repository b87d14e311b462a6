#include "firmware/PumpingClock.h"

#include "platform/Dialog.h"

void PumpingClock::SleepMs(uint32_t milliseconds)
{
    WaitWithMessagePump(int(milliseconds));
}
