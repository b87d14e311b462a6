#pragma once

#include <deque>
#include <functional>
#include <mutex>

/// How the device code reaches the UI thread: tasks posted from any thread run there, in the
/// order they were posted. The program gives a Qt-backed one; tests drain a queue by hand.
class Dispatcher
{
public:
    virtual ~Dispatcher() = default;
    virtual void Post(std::function<void()> task) = 0;
};

/// Keeps posted tasks until Drain runs them on the caller's thread. Post is thread-safe.
class QueuedDispatcher : public Dispatcher
{
public:
    void Post(std::function<void()> task) override
    {
        std::lock_guard lock(m_mutex);
        m_tasks.push_back(std::move(task));
    }

    /// Runs every task posted so far, and those they post; returns how many ran.
    int Drain()
    {
        int ran = 0;
        while (true) {
            std::function<void()> task;
            {
                std::lock_guard lock(m_mutex);
                if (m_tasks.empty()) {
                    return ran;
                }
                task = std::move(m_tasks.front());
                m_tasks.pop_front();
            }
            task();
            ++ran;
        }
    }

private:
    std::mutex m_mutex;
    std::deque<std::function<void()>> m_tasks;
};
