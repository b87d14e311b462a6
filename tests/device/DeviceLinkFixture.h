#pragma once

#include "device/DeviceGlobals.h"
#include "device/DeviceLink.h"
#include "device/hid/SimulatedBackend.h"
#include "settings/ConfigTable.h"
#include "settings/DpiTables.h"
#include "settings/Globals.h"
#include "settings/ProfileRecord.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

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
    QueuedDispatcher dispatcher;
    DeviceLink link{backend, clock, host, dispatcher};
};
