// The reader threads against the UI thread. Meant to run under ThreadSanitizer too
// (scripts/tsan.sh): the mouse pushes reports from a thread of its own while the UI thread
// applies changes, so every hand-over between them is exercised.

#include "DeviceEventsFixture.h"
#include "device/CommandReport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using DeviceThreadsTest = DeviceEventsTest;

TEST_F(DeviceThreadsTest, ReportsDuringAppliesAreAllHandledOnTheUiThread)
{
    firmware->Plug(ConnectionKind::Wired);
    firmware->Plug(ConnectionKind::Receiver);
    Connect();
    g_DeviceConnected = true;
    const std::thread::id uiThread = std::this_thread::get_id();
    int handled = 0;
    bool offThread = false;
    link.SetEventReportHandler([&](ConnectionKind kind, const EventReader::Report& report) {
        offThread |= std::this_thread::get_id() != uiThread;
        ++handled;
        events.OnEventReport(kind, report);
    });

    constexpr int kReports = 300;
    const EventReportFields base = Matching();
    std::atomic<bool> pushed{false};
    std::thread mouse([&] {
        EventReportFields fields = base;
        for (int i = 0; i < kReports; ++i) {
            fields.dpiLevel = static_cast<uint8_t>(i % 8);
            fields.battery = static_cast<uint8_t>(i % 100);
            firmware->PushInputReport(i % 3 ? ConnectionKind::Wired : ConnectionKind::Receiver, fields.Bytes());
        }
        pushed = true;
    });

    int appliesRun = 0;
    const bool done = RunUntil([&] {
        // A user keeps changing the DPI of stage 0 while the reports come in.
        Profile().XYSettingValueX[0] = static_cast<uint16_t>(10 + appliesRun % 50);
        apply.MarkDirty(DirtyGroup::Performance);
        apply.ApplyPendingChanges();
        ++appliesRun;
        return pushed && handled == kReports;
    });
    mouse.join();
    ASSERT_TRUE(done) << handled << " of " << kReports << " reports handled";
    EXPECT_FALSE(offThread);

    // The two kinds' readers interleave; one more report shows the state follows the last one.
    EventReportFields last = base;
    last.dpiLevel = 6;
    last.battery = 42;
    firmware->PushInputReport(ConnectionKind::Wired, last.Bytes());
    ASSERT_TRUE(RunUntil([&] { return handled == kReports + 1; }));
    EXPECT_EQ(Profile().CurrentDPILevelValue, 6);
    EXPECT_EQ(events.m_nBatteryPercent, 42);

    // What the user set last is what the mouse holds.
    Forget();
    apply.MarkDirty(DirtyGroup::Performance);
    apply.ApplyPendingChanges();
    const auto x = firmware->CommandPayload(DEVCMD_DPI_TABLE, 0x02);
    ASSERT_TRUE(x);
    EXPECT_EQ((*x)[2] | (*x)[3] << 8, DpiRegisterOfStep(Profile().XYSettingValueX[0]));
}

TEST_F(DeviceThreadsTest, UnplugAndReplugWhileReportsFlow)
{
    firmware->Plug(ConnectionKind::Wired);
    firmware->Plug(ConnectionKind::Ble);
    Connect();
    std::atomic<bool> stop{false};
    std::thread mouse([&] {
        EventReportFields fields;
        for (int i = 0; i < 20000 && !stop; ++i) {
            firmware->PushInputReport(ConnectionKind::Ble, fields.Bytes());
            std::this_thread::yield();
        }
    });
    for (int round = 0; round < 5; ++round) {
        firmware->Unplug(ConnectionKind::Wired);
        ASSERT_TRUE(RunUntil([&] { return !link.Reader(ConnectionKind::Wired).IsRunning(); }));
        firmware->Plug(ConnectionKind::Wired);
        ASSERT_TRUE(RunUntil([&] { return link.Reader(ConnectionKind::Wired).IsRunning(); }));
        apply.MarkDirty(DirtyGroup::Buttons);
        apply.ApplyPendingChanges();
    }
    stop = true;
    mouse.join();
    EXPECT_TRUE(link.Reader(ConnectionKind::Ble).IsRunning());
    EXPECT_EQ(host.quits, 0);
}

} // namespace
