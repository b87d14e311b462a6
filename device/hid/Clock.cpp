#include "device/hid/Clock.h"

#include <chrono>
#include <numeric>
#include <thread>

uint64_t SystemClock::NowMs()
{
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void SystemClock::SleepMs(uint32_t milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

uint64_t VirtualClock::NowMs()
{
    std::lock_guard lock(m_mutex);
    return m_now;
}

void VirtualClock::SleepMs(uint32_t milliseconds)
{
    std::lock_guard lock(m_mutex);
    m_now += milliseconds;
    m_sleeps.push_back(milliseconds);
}

void VirtualClock::Advance(uint32_t milliseconds)
{
    std::lock_guard lock(m_mutex);
    m_now += milliseconds;
}

std::vector<uint32_t> VirtualClock::Sleeps() const
{
    std::lock_guard lock(m_mutex);
    return m_sleeps;
}

uint64_t VirtualClock::TotalSleptMs() const
{
    std::lock_guard lock(m_mutex);
    return std::accumulate(m_sleeps.begin(), m_sleeps.end(), uint64_t{0});
}

void VirtualClock::ClearSleeps()
{
    std::lock_guard lock(m_mutex);
    m_sleeps.clear();
}
