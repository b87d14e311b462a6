#pragma once

#include "device/DeviceGlobals.h"
#include "device/DeviceLink.h"
#include "device/hid/SimulatedBackend.h"
#include "settings/ConfigTable.h"
#include "settings/DpiTables.h"
#include "settings/Globals.h"
#include "settings/ProfileRecord.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

/// The UI thread's queue, which can also hold back what other threads (the readers) post, so a
/// test decides where a reader stands while the UI thread runs its tasks.
class TestDispatcher : public QueuedDispatcher
{
public:
    enum class Hold
    {
        None,
        Block, // a reader waits inside Post until Release: it stays where it was in its loop
        Defer  // what readers post is kept aside and queued at Release, after what came meanwhile
    };

    /// Holds what readers post from now on; a reader blocked before goes on unless `hold` blocks.
    void HoldReaders(Hold hold)
    {
        std::lock_guard lock(m_mutex);
        m_hold = hold;
        m_held = 0;
        m_changed.notify_all();
    }

    /// Waits until a reader's post is held since the last HoldReaders; false after twenty seconds.
    bool WaitUntilHeld()
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(20), [this] { return m_held > 0; });
    }

    void Release()
    {
        std::lock_guard lock(m_mutex);
        m_hold = Hold::None;
        m_held = 0;
        for (auto& task : m_deferred) {
            QueuedDispatcher::Post(std::move(task));
        }
        m_deferred.clear();
        m_changed.notify_all();
    }

    void Post(std::function<void()> task) override
    {
        if (std::this_thread::get_id() != m_uiThread) {
            std::unique_lock lock(m_mutex);
            if (m_hold == Hold::Defer) {
                m_deferred.push_back(std::move(task));
                ++m_held;
                m_changed.notify_all();
                return;
            }
            if (m_hold == Hold::Block) {
                ++m_held;
                m_changed.notify_all();
                m_changed.wait(lock, [this] { return m_hold != Hold::Block; });
            }
        }
        QueuedDispatcher::Post(std::move(task));
    }

private:
    const std::thread::id m_uiThread = std::this_thread::get_id();
    std::mutex m_mutex;
    std::condition_variable m_changed;
    Hold m_hold = Hold::None;
    int m_held = 0;
    std::vector<std::function<void()>> m_deferred;
};

/// Records what the link asks of the main window.
class RecordingHost : public DeviceLinkHost
{
public:
    void StartTimer(int id, int milliseconds) override { timers.emplace_back(id, milliseconds); }
    void ShowConnectionIcon(int iconId) override { icon = iconId; }
    void SetPollingHeader(bool enabled, bool collapse) override
    {
        pollingHeaderEnabled = enabled;
        pollingHeaderCollapsed |= collapse;
    }
    void RefreshPanels() override { ++refreshes; }
    void ShowMainWindow() override { ++shows; }
    void MinimiseMainWindow() override { ++minimises; }
    void QuitProgram() override { ++quits; }

    bool StartedTimer(int id, int milliseconds) const
    {
        for (const auto& timer : timers) {
            if (timer == std::pair{id, milliseconds}) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::pair<int, int>> timers;
    int icon = -1;
    bool pollingHeaderEnabled = true;
    bool pollingHeaderCollapsed = false;
    int refreshes = 0;
    int shows = 0;
    int minimises = 0;
    int quits = 0;
};

/// One healthy simulated mouse in virtual time, the default profile 0 as the current one, and a
/// link to it. Tests plug the kinds they need, then Connect().
class DeviceLinkTest : public ::testing::Test
{
protected:
    static constexpr uint16_t kSensor = 0x3395; // registers equal step indices

    DeviceLinkTest()
    {
        g_SensorId = kSensor;
        BuildDpiTables(kSensor);
        g_CurrentProfile = 0;
        for (int i = 0; i < 5; ++i) {
            InitProfileDefaults(g_Profiles[i], i);
        }
        g_DeviceConnected = false;
        g_FirmwareUpdating = false;
        g_WiredDeviceVersion = 0;
    }
    ~DeviceLinkTest() override { dispatcher.Release(); } // before the readers are stopped

    /// Runs the UI thread's queue until `done` holds; false after twenty seconds without (a
    /// loaded machine may be slow to schedule a reader; a passing test never waits that long).
    bool RunUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (true) {
            dispatcher.Drain();
            if (done()) {
                return true;
            }
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::yield();
        }
    }

    ProfileRecord& Profile() { return g_Profiles[0]; }

    /// Watches hotplug, scans, retakes the image and forgets what that exchanged.
    void Connect()
    {
        link.RegisterHidNotification();
        link.ScanDevices();
        link.SyncDeviceImage();
        Forget();
    }

    void Forget()
    {
        firmware->ClearRecord();
        clock.ClearSleeps();
        host.timers.clear();
        link.m_bDeviceWritten = false;
    }

    /// The commands (report 9) the mouse received, as (command, parameter) per packet.
    std::vector<std::pair<int, int>> CommandsSent() const
    {
        std::vector<std::pair<int, int>> sent;
        for (const FirmwareSet& set : firmware->Commands()) {
            sent.emplace_back(set.bytes[1], set.bytes[3]);
        }
        return sent;
    }

    VirtualClock clock;
    std::shared_ptr<MouseFirmware> firmware = std::make_shared<MouseFirmware>(clock);
    SimulatedBackend backend{firmware};
    RecordingHost host;
    TestDispatcher dispatcher;
    DeviceLink link{backend, clock, host, dispatcher};
};
