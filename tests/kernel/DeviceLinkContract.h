#pragma once

// The device link as the program uses it, with one body for both backends: in-process on the
// simulated mouse (tests/device) and on the kernel's hidraw nodes served by the uhid mouse
// (tests/kernel). A rig type provides:
//   HidBackend& Backend();  MouseFirmware& Firmware();  Clock& LinkClock();
//   void AddOtherDevice(uint16_t vendor, uint16_t product); // a node with the wired descriptor
// The link owns the backend's hotplug watch; its events reach the link through a dispatcher that
// the test drains until the link shows what it waits for.

#include "device/CommandReport.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceLink.h"
#include "device/EventReader.h"
#include "settings/ConfigTable.h"
#include "settings/DpiTables.h"
#include "settings/Globals.h"
#include "settings/ProfileRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace contract {

/// Keeps posted tasks for the test thread and wakes it on every post.
class WaitingDispatcher : public Dispatcher
{
public:
    void Post(std::function<void()> task) override
    {
        std::lock_guard lock(m_mutex);
        m_tasks.push_back(std::move(task));
        m_posted.notify_all();
    }

    /// Runs posted tasks on the caller's thread until `done` holds or 10 s have passed.
    template <class Done> bool DrainUntil(Done done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            Drain();
            if (done()) {
                return true;
            }
            std::unique_lock lock(m_mutex);
            if (!m_posted.wait_until(lock, deadline, [&] { return !m_tasks.empty(); })) {
                lock.unlock();
                Drain();
                return done();
            }
        }
    }

    void Drain()
    {
        for (;;) {
            std::function<void()> task;
            {
                std::lock_guard lock(m_mutex);
                if (m_tasks.empty()) {
                    return;
                }
                task = std::move(m_tasks.front());
                m_tasks.pop_front();
            }
            task();
        }
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_posted;
    std::deque<std::function<void()>> m_tasks;
};

class CountingHost : public DeviceLinkHost
{
public:
    void QuitProgram() override { ++quits; }
    int quits = 0;
};

} // namespace contract

template <class Rig> class DeviceLinkContract : public ::testing::Test
{
protected:
    DeviceLinkContract()
    {
        g_SensorId = 0x3395;
        BuildDpiTables(g_SensorId);
        g_CurrentProfile = 0;
        for (int i = 0; i < 5; ++i) {
            InitProfileDefaults(g_Profiles[i], i);
        }
        g_DeviceConnected = false;
        g_FirmwareUpdating = false;
        g_WiredDeviceVersion = 0;
    }

    ProfileRecord& Profile() { return g_Profiles[0]; }
    MouseFirmware& Firmware() { return rig.Firmware(); }

    /// Plugs the kinds in, starts the link and waits until it found them all.
    bool Connect(std::initializer_list<ConnectionKind> kinds)
    {
        if (!m_watching) {
            link.RegisterHidNotification();
            m_watching = true;
        }
        for (ConnectionKind kind : kinds) {
            Firmware().Plug(kind);
        }
        link.ScanDevices();
        const bool found = WaitUntilLink([&] {
            for (ConnectionKind kind : kinds) {
                if (!link.KindHandle(kind)) {
                    return false;
                }
            }
            return true;
        });
        link.SyncDeviceImage();
        Firmware().ClearRecord();
        return found;
    }

    template <class Done> bool WaitUntilLink(Done done) { return dispatcher.DrainUntil(done); }

    /// The path the backend lists for a kind now ("" when absent).
    std::string NodeOf(ConnectionKind kind)
    {
        for (const HidDeviceInfo& info : rig.Backend().Enumerate()) {
            if (info.vendor == kMouseVendorId && info.product == ProductOf(kind)) {
                return info.path;
            }
        }
        return "";
    }

    Rig rig;
    contract::CountingHost host;
    contract::WaitingDispatcher dispatcher;
    DeviceLink link{rig.Backend(), rig.LinkClock(), host, dispatcher};

private:
    bool m_watching = false;
};

TYPED_TEST_SUITE_P(DeviceLinkContract);

TYPED_TEST_P(DeviceLinkContract, SettingsWriteIsAcknowledgedAndHeldOnEachKind)
{
    for (ConnectionKind kind : kAllConnectionKinds) {
        SCOPED_TRACE(KindName(kind));
        ASSERT_TRUE(this->Connect({kind}));
        EXPECT_EQ(this->link.CommandKind(), kind);

        this->Profile().SetKeyDebounce(7 + KindIndex(kind));
        this->link.WritePerformance();
        const auto commands = this->Firmware().Commands();
        ASSERT_EQ(commands.size(), 1u) << "acknowledged at the first send";
        EXPECT_EQ(commands[0].kind, kind);
        EXPECT_EQ(commands[0].bytes[1], DEVCMD_DEBOUNCE);
        auto payload = this->Firmware().CommandPayload(DEVCMD_DEBOUNCE);
        ASSERT_TRUE(payload);
        EXPECT_EQ((*payload)[0], 7 + KindIndex(kind));

        g_DeviceConnected = false;
        this->link.QueryDeviceStatus();
        EXPECT_TRUE(g_DeviceConnected) << "status query unanswered";

        this->Firmware().Unplug(kind);
        // The removal and the end of the program are separate steps on the UI thread.
        const int quits = KindIndex(kind) + 1;
        this->WaitUntilLink([&] { return !this->link.IsPresent(kind) && this->host.quits >= quits; });
        EXPECT_FALSE(this->link.IsPresent(kind));
        EXPECT_EQ(this->host.quits, quits) << "the last kind gone ends the program";
    }
}

TYPED_TEST_P(DeviceLinkContract, UnplugAndReplugOfEachKindAreFollowed)
{
    ASSERT_TRUE(this->Connect({ConnectionKind::Wired, ConnectionKind::Receiver, ConnectionKind::Ble}));
    for (ConnectionKind kind : kAllConnectionKinds) {
        SCOPED_TRACE(KindName(kind));
        this->Firmware().Unplug(kind);
        ASSERT_TRUE(this->WaitUntilLink([&] { return !this->link.IsPresent(kind); }));
        EXPECT_FALSE(this->link.KindHandle(kind));
        this->Firmware().Plug(kind);
        ASSERT_TRUE(this->WaitUntilLink([&] { return this->link.KindHandle(kind) != nullptr; }));
        EXPECT_EQ(this->link.KindHandle(kind)->Path(), this->NodeOf(kind));
    }
    EXPECT_EQ(this->host.quits, 0);
    EXPECT_EQ(this->link.CommandKind(), ConnectionKind::Wired);
}

TYPED_TEST_P(DeviceLinkContract, ReplugBeforeTheLinkNoticesReopensTheNewNode)
{
    ASSERT_TRUE(this->Connect({ConnectionKind::Wired}));
    const std::string before = this->link.KindHandle(ConnectionKind::Wired)->Path();
    // The kernel hands a node's name out again once no handle holds it; this one keeps it taken,
    // so the new node surely has another name while the link may still hold the old one.
    auto pin = this->rig.Backend().Open(before);
    ASSERT_TRUE(pin);
    this->Firmware().Unplug(ConnectionKind::Wired);
    this->Firmware().Plug(ConnectionKind::Wired);
    ASSERT_TRUE(this->WaitUntilLink([&] {
        const std::string now = this->NodeOf(ConnectionKind::Wired);
        HidHandle* handle = this->link.KindHandle(ConnectionKind::Wired);
        return !now.empty() && now != before && handle && handle->Path() == now;
    }));

    this->Profile().SetKeyDebounce(6);
    this->link.WritePerformance();
    EXPECT_EQ(this->Firmware().Commands().size(), 1u);
    auto payload = this->Firmware().CommandPayload(DEVCMD_DEBOUNCE);
    ASSERT_TRUE(payload);
    EXPECT_EQ((*payload)[0], 6);
}

TYPED_TEST_P(DeviceLinkContract, WiredVanishingBetweenSendAndReadFailsOverToBle)
{
    ASSERT_TRUE(this->Connect({ConnectionKind::Wired, ConnectionKind::Ble}));
    this->Firmware().VanishAfterNextCommand(ConnectionKind::Wired);
    this->Profile().SetPowerDownTime(12);
    this->link.WritePowerSaving();

    const auto commands = this->Firmware().Commands();
    ASSERT_GE(commands.size(), 2u);
    EXPECT_EQ(commands.front().kind, ConnectionKind::Wired);
    EXPECT_EQ(commands.back().kind, ConnectionKind::Ble);
    auto payload = this->Firmware().CommandPayload(DEVCMD_POWER);
    ASSERT_TRUE(payload);
    EXPECT_EQ((*payload)[0], 12);
    EXPECT_EQ(this->link.CommandKind(), ConnectionKind::Ble);

    ASSERT_TRUE(this->WaitUntilLink([&] { return !this->link.IsPresent(ConnectionKind::Wired); }));
    EXPECT_EQ(this->host.quits, 0);
}

TYPED_TEST_P(DeviceLinkContract, EventReportsReachTheReadersAndAnUnplugEndsThem)
{
    ASSERT_TRUE(this->Connect({ConnectionKind::Wired, ConnectionKind::Receiver, ConnectionKind::Ble}));
    std::vector<std::pair<ConnectionKind, int>> seen;
    this->link.SetEventReportHandler(
        [&](ConnectionKind kind, const EventReader::Report& report) { seen.emplace_back(kind, report[2]); });
    ASSERT_TRUE(this->WaitUntilLink([&] {
        return std::all_of(kAllConnectionKinds.begin(), kAllConnectionKinds.end(),
                           [&](ConnectionKind kind) { return this->link.Reader(kind).IsRunning(); });
    }));
    for (ConnectionKind kind : kAllConnectionKinds) {
        EventReportFields fields;
        fields.dpiLevel = static_cast<uint8_t>(2 + KindIndex(kind));
        this->Firmware().PushInputReport(kind, fields.Bytes());
    }
    ASSERT_TRUE(this->WaitUntilLink([&] { return seen.size() >= 3; }));
    for (ConnectionKind kind : kAllConnectionKinds) {
        EXPECT_NE(std::find(seen.begin(), seen.end(), std::pair{kind, 2 + KindIndex(kind)}), seen.end())
            << KindName(kind);
    }

    // The readers are blocked in their reads now; an unplug ends that kind's reader only.
    this->Firmware().Unplug(ConnectionKind::Receiver);
    ASSERT_TRUE(this->WaitUntilLink([&] { return !this->link.Reader(ConnectionKind::Receiver).IsRunning(); }));
    EXPECT_TRUE(this->link.Reader(ConnectionKind::Wired).IsRunning());
    EXPECT_TRUE(this->link.Reader(ConnectionKind::Ble).IsRunning());
}

TYPED_TEST_P(DeviceLinkContract, DevicesOfAnotherProductOrVendorAreIgnored)
{
    this->rig.AddOtherDevice(kMouseVendorId, 0x1234);
    this->rig.AddOtherDevice(0x1209, kWiredProductId); // the wired product id from another vendor
    this->link.ScanDevices();
    EXPECT_FALSE(this->link.AnyPresent());
    EXPECT_FALSE(this->link.CommandHandle());

    ASSERT_TRUE(this->Connect({ConnectionKind::Wired}));
    EXPECT_EQ(this->link.KindHandle(ConnectionKind::Wired)->Path(), this->NodeOf(ConnectionKind::Wired));
    EXPECT_FALSE(this->link.IsPresent(ConnectionKind::Receiver));
    EXPECT_FALSE(this->link.IsPresent(ConnectionKind::Ble));
}

REGISTER_TYPED_TEST_SUITE_P(DeviceLinkContract, SettingsWriteIsAcknowledgedAndHeldOnEachKind,
                            DevicesOfAnotherProductOrVendorAreIgnored, EventReportsReachTheReadersAndAnUnplugEndsThem,
                            UnplugAndReplugOfEachKindAreFollowed, ReplugBeforeTheLinkNoticesReopensTheNewNode,
                            WiredVanishingBetweenSendAndReadFailsOverToBle);
