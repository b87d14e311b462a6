/*
 * Runs the event readers on their own threads against the simulated mouse and checks when they
 * start, block, hand over reports and end. Reports go from the reader's thread through the
 * dispatcher to handlers that run when the test drains it, which is why the tests wait with
 * RunUntil and do not look at results at once. Some tests create a reader directly; others let the
 * link's scan and hotplug handling start and stop them. Two small helpers count reads and posted
 * tasks to make the timing visible.
 */
#include "device/EventReader.h"

#include "DeviceEventsFixture.h"
#include "device/DeviceGlobals.h"
#include "settings/Globals.h"
#include "settings/TextParse.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using EventReaderTest = DeviceEventsTest;

/// Passes everything to the simulated mouse and counts what the readers' reads return, with the
/// longest wait each asked for (negative: no limit).
class ReadCountingBackend : public HidBackend
{
public:
    explicit ReadCountingBackend(HidBackend& inner) : m_inner(inner) {}

    std::vector<HidDeviceInfo> Enumerate() override { return m_inner.Enumerate(); }
    std::unique_ptr<HidHandle> Open(const std::string& path, HidStatus* status = nullptr) override
    {
        std::unique_ptr<HidHandle> handle = m_inner.Open(path, status);
        // Wraps the opened handle so that its reads are counted. A failed open stays null, so the
        // caller still sees the failure.
        return handle ? std::make_unique<Handle>(std::move(handle), *this) : nullptr;
    }
    void WatchHotplug(HotplugCallback callback) override { m_inner.WatchHotplug(std::move(callback)); }
    void StopHotplug() override { m_inner.StopHotplug(); }

    // Counted before the read blocks, so a test can wait until a reader has gone into its next
    // read. The counters are atomic because the reader's thread changes them while the test thread
    // looks at them.
    std::atomic<int> entered{0}; // reads begun
    std::atomic<int> returns{0};
    std::atomic<int> timedReads{0}; // reads that asked for a time limit

private:
    // Owns the real handle but just refers to the counting backend, which must therefore outlive
    // the handles it gave out.
    class Handle : public HidHandle
    {
    public:
        Handle(std::unique_ptr<HidHandle> inner, ReadCountingBackend& owner) : m_inner(std::move(inner)), m_owner(owner)
        {}
        const std::string& Path() const override { return m_inner->Path(); }
        HidResult SetFeature(std::span<const uint8_t> report) override { return m_inner->SetFeature(report); }
        HidResult GetFeature(std::span<uint8_t> report) override { return m_inner->GetFeature(report); }
        HidResult Read(std::span<uint8_t> report, int timeoutMs) override
        {
            // Zero counts as a time limit too; a negative value alone means no limit.
            m_owner.timedReads += timeoutMs >= 0 ? 1 : 0;
            ++m_owner.entered;
            HidResult result = m_inner->Read(report, timeoutMs);
            ++m_owner.returns;
            return result;
        }
        // Must reach the inner handle, because that is where the read is blocking.
        void InterruptRead() override { m_inner->InterruptRead(); }

    private:
        std::unique_ptr<HidHandle> m_inner;
        ReadCountingBackend& m_owner;
    };

    HidBackend& m_inner;
};

// Three reports let three reads return and send the reader into a fourth, which ends with the
// stop. A reader that polled would show up as timed reads or as more than four returns.
TEST_F(EventReaderTest, IdleReaderWakesOnlyForReportsAndStop)
{
    firmware->Plug(ConnectionKind::Receiver);
    // Declared before the reader, so it is destroyed after it and the reader's handle keeps a
    // valid owner.
    ReadCountingBackend counting(backend);
    EventReader reader(ConnectionKind::Receiver, dispatcher);
    std::atomic<int> reports{0};
    reader.SetHandlers([&](ConnectionKind, const EventReader::Report&) { ++reports; }, {});
    ASSERT_TRUE(reader.Start(counting, backend.PathOf(ConnectionKind::Receiver)));
    for (int i = 0; i < 3; ++i) {
        firmware->PushInputReport(ConnectionKind::Receiver, EventReportFields{}.Bytes());
    }
    ASSERT_TRUE(RunUntil([&] { return reports == 3; }));
    // A stop before the reader is back in its read ends it without that read.
    ASSERT_TRUE(RunUntil([&] { return counting.entered == 4; }));
    reader.Stop();
    EXPECT_EQ(counting.timedReads, 0); // every read blocks until a report or the stop
    EXPECT_EQ(counting.returns, 4);    // three reports, then the stop
}

TEST_F(EventReaderTest, ScanStartsOneReaderPerKind)
{
    firmware->Plug(ConnectionKind::Wired);
    firmware->Plug(ConnectionKind::Receiver);
    Connect();
    EXPECT_TRUE(link.Reader(ConnectionKind::Wired).IsRunning());
    EXPECT_TRUE(link.Reader(ConnectionKind::Receiver).IsRunning());
    EXPECT_FALSE(link.Reader(ConnectionKind::Ble).IsRunning());
}

TEST_F(EventReaderTest, ReportsArriveInOrderAndOnlyOnce)
{
    firmware->Plug(ConnectionKind::Wired);
    Connect();
    link.ScanDevices(); // a second scan must not start a second reader
    link.ScanDevices();
    std::vector<int> levels;
    link.SetEventReportHandler([&](ConnectionKind, const EventReader::Report& report) { levels.push_back(report[2]); });
    EventReportFields fields;
    for (uint8_t level : {3, 1, 4, 1, 5}) {
        fields.dpiLevel = level;
        firmware->PushInputReport(ConnectionKind::Wired, fields.Bytes());
    }
    // Waits for at least five, so that a duplicate cannot make the wait miss its mark; the drain
    // that follows collects late extras before the exact comparison.
    ASSERT_TRUE(RunUntil([&] { return levels.size() >= 5; }));
    dispatcher.Drain();
    EXPECT_EQ(levels, (std::vector<int>{3, 1, 4, 1, 5}));
}

// Starting is refused while the reader runs, and Stop leaves it stopped by the time it returns, so
// the next Start may follow at once.
TEST_F(EventReaderTest, SecondStartOfARunningReaderDoesNothing)
{
    firmware->Plug(ConnectionKind::Ble);
    Connect();
    EventReader reader(ConnectionKind::Ble, dispatcher);
    const std::string path = backend.PathOf(ConnectionKind::Ble);
    EXPECT_TRUE(reader.Start(backend, path));
    EXPECT_FALSE(reader.Start(backend, path));
    reader.Stop();
    EXPECT_FALSE(reader.IsRunning());
    EXPECT_TRUE(reader.Start(backend, path)); // stopped: it may start again
}

TEST_F(EventReaderTest, NodeThatWillNotOpenStartsNothing)
{
    EventReader reader(ConnectionKind::Wired, dispatcher);
    EXPECT_FALSE(reader.Start(backend, "sim/hidraw/none"));
    EXPECT_FALSE(reader.IsRunning());
}

TEST_F(EventReaderTest, UnplugDuringABlockedReadEndsTheReader)
{
    firmware->Plug(ConnectionKind::Wired);
    firmware->Plug(ConnectionKind::Receiver);
    Connect();
    // One report through, so the reader is back blocking in its read.
    firmware->PushInputReport(ConnectionKind::Wired, EventReportFields{}.Bytes());
    ASSERT_TRUE(RunUntil([&] { return reportsHandled == 1; }));
    ASSERT_FALSE(g_WiredInputPath.empty());

    firmware->Unplug(ConnectionKind::Wired);
    // Waits for both effects, as the reader ending and the stored path being cleared need not
    // happen at the same moment.
    ASSERT_TRUE(RunUntil([&] { return !link.Reader(ConnectionKind::Wired).IsRunning() && g_WiredInputPath.empty(); }));
    EXPECT_TRUE(link.Reader(ConnectionKind::Receiver).IsRunning());
    EXPECT_EQ(host.quits, 0); // the receiver is still there

    firmware->Unplug(ConnectionKind::Receiver);
    ASSERT_TRUE(RunUntil([&] { return !link.Reader(ConnectionKind::Receiver).IsRunning() && host.quits > 0; }));
    // Whatever is still queued after the first quit is run as well, and must not raise the count
    // to 2.
    dispatcher.Drain();
    EXPECT_EQ(host.quits, 1);
    EXPECT_FALSE(link.m_bDeviceOnline);
}

TEST_F(EventReaderTest, LastRemovalDuringAFirmwareUpdateDoesNotQuit)
{
    firmware->Plug(ConnectionKind::Wired);
    Connect();
    g_FirmwareUpdating = true;
    firmware->Unplug(ConnectionKind::Wired);
    // The flag turning false is the sign that the removal was handled; checking quits before that
    // would prove nothing.
    ASSERT_TRUE(RunUntil([&] { return !link.Reader(ConnectionKind::Wired).IsRunning() && !g_FirmwareUpdating; }));
    dispatcher.Drain();
    EXPECT_EQ(host.quits, 0); // survived once

    // The restarted mouse comes back and is read again.
    firmware->Plug(ConnectionKind::Wired);
    ASSERT_TRUE(RunUntil([&] { return link.Reader(ConnectionKind::Wired).IsRunning(); }));
    firmware->PushInputReport(ConnectionKind::Wired, EventReportFields{}.Bytes());
    EXPECT_TRUE(RunUntil([&] { return reportsHandled == 1; }));
}

TEST_F(EventReaderTest, FastReplugIsReadAtItsNewNode)
{
    firmware->Plug(ConnectionKind::Wired);
    Connect();
    const std::string oldPath = backend.PathOf(ConnectionKind::Wired);
    // Back before the old reader noticed: the rescan may find it still running.
    firmware->Unplug(ConnectionKind::Wired);
    firmware->Plug(ConnectionKind::Wired);
    // The replugged mouse has a different path, so the report pushed next can be handled only if a
    // reader was started on the new node.
    ASSERT_NE(backend.PathOf(ConnectionKind::Wired), oldPath);
    firmware->PushInputReport(ConnectionKind::Wired, EventReportFields{}.Bytes());
    EXPECT_TRUE(RunUntil([&] { return reportsHandled == 1; }));
    EXPECT_EQ(g_WiredInputPath, FromUtf8(backend.PathOf(ConnectionKind::Wired)));
}

/// Counts what is posted; runs it when drained.
class CountingDispatcher : public Dispatcher
{
public:
    void Post(std::function<void()> task) override
    {
        queue.Post(std::move(task));
        // Counted after the task is queued, so whoever sees the new count can rely on the task
        // being there to drain.
        ++posted;
    }
    QueuedDispatcher queue;
    std::atomic<int> posted{0};
};

TEST_F(EventReaderTest, QueuedReportsAreDroppedWithTheirReader)
{
    firmware->Plug(ConnectionKind::Ble); // no scan: this reader is the node's only one
    // Lives outside the inner block, because the queued tasks are run after the reader has been
    // destroyed.
    CountingDispatcher counting;
    int handled = 0;
    {
        EventReader reader(ConnectionKind::Ble, counting);
        reader.SetHandlers([&](ConnectionKind, const EventReader::Report&) { ++handled; },
                           [&](ConnectionKind, const std::string&) { ++handled; });
        ASSERT_TRUE(reader.Start(backend, backend.PathOf(ConnectionKind::Ble)));
        firmware->PushInputReport(ConnectionKind::Ble, EventReportFields{}.Bytes());
        // Waits without draining, since a drain here would run the handler while the reader still
        // exists. Leaving the block then destroys the reader with its report still queued.
        while (counting.posted == 0) {
            std::this_thread::yield();
        }
    }
    EXPECT_EQ(counting.queue.Drain(), 2); // the report and the end were queued...
    EXPECT_EQ(handled, 0);                // ...but their reader is gone
}

} // namespace
