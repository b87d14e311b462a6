#pragma once

#include "device/hid/Clock.h"

/// The firmware dialog's clock: its sleeps keep dispatching the program's messages, timers and
/// paints (WaitWithMessagePump), so the dialog's texts and progress bar move during the update.
/// A wait the event loop cuts short (the program is quitting) is slept out: the pauses belong to
/// the flash protocol.
class PumpingClock : public Clock
{
public:
    uint64_t NowMs() override { return m_steady.NowMs(); }
    void SleepMs(uint32_t milliseconds) override;

private:
    SystemClock m_steady;
};
