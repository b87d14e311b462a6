#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

/// Time as the device code sees it: a monotonic millisecond count and a blocking sleep. The
/// program uses the system clock; tests use a virtual one so that the protocol's pauses take no
/// real time and can be checked.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual uint64_t NowMs() = 0;
    virtual void SleepMs(uint32_t milliseconds) = 0;
};

/// The steady clock and a real sleep.
class SystemClock : public Clock
{
public:
    uint64_t NowMs() override;
    void SleepMs(uint32_t milliseconds) override;
};

/// Virtual time: a sleep advances the clock at once and is recorded. Thread-safe.
class VirtualClock : public Clock
{
public:
    uint64_t NowMs() override;
    void SleepMs(uint32_t milliseconds) override;

    /// Moves time on without recording a sleep.
    void Advance(uint32_t milliseconds);
    /// Every sleep since the start or the last ClearSleeps, in order.
    std::vector<uint32_t> Sleeps() const;
    uint64_t TotalSleptMs() const;
    void ClearSleeps();

private:
    mutable std::mutex m_mutex;
    uint64_t m_now = 0;
    std::vector<uint32_t> m_sleeps;
};
