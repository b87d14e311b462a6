#include "firmware/PumpingClock.h"

#include "platform/Dialog.h"

void PumpingClock::SleepMs(uint32_t milliseconds)
{
    const uint64_t start = m_steady.NowMs();
    WaitWithMessagePump(int(milliseconds));
    // Once the program quits, event loops return at once; the mouse still needs its pauses.
    const uint64_t elapsed = m_steady.NowMs() - start;
    if (elapsed < milliseconds) {
        m_steady.SleepMs(uint32_t(milliseconds - elapsed));
    }
}
