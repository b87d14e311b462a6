// hidraw numbers a new node with the lowest free number, so after a quick replug the mouse, or
// another kind of it, usually comes back at the very path an old handle names. That handle is
// dead all the same: the link must notice on its next call and never write to another device.

#include "DeviceLinkFixture.h"
#include "settings/TextParse.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

class NodeReuseTest : public DeviceLinkTest
{
protected:
    NodeReuseTest()
    {
        backend.UseHidrawNumbers();
        link.SetEventReportHandler([this](ConnectionKind, const EventReader::Report&) { ++reports; });
    }

    /// The wired kind is read at `node` again: the reader runs, the link names the node, and a
    /// report the mouse sends now arrives.
    void ExpectReadAt(const std::string& node)
    {
        EXPECT_EQ(g_WiredInputPath, FromUtf8(node));
        ASSERT_TRUE(link.Reader(ConnectionKind::Wired).IsRunning());
        const int before = reports;
        firmware->PushInputReport(ConnectionKind::Wired, EventReportFields{}.Bytes());
        EXPECT_TRUE(RunUntil([&] { return reports > before; }));
    }

    /// Connects the cable, then unplugs and replugs it while its reader is kept handing over a
    /// report (so it has not seen the unplug yet), and runs both scans: they find the cable at its
    /// old node with the old reader's guard still taken. Returns the node.
    std::string ReplugWhileTheReaderIsHeld()
    {
        firmware->Plug(ConnectionKind::Wired);
        Connect();
        const std::string node = backend.PathOf(ConnectionKind::Wired);
        dispatcher.HoldReaders(TestDispatcher::Hold::Block);
        firmware->PushInputReport(ConnectionKind::Wired, EventReportFields{}.Bytes());
        EXPECT_TRUE(dispatcher.WaitUntilHeld());
        firmware->Unplug(ConnectionKind::Wired);
        firmware->Plug(ConnectionKind::Wired);
        EXPECT_EQ(backend.PathOf(ConnectionKind::Wired), node);
        const int opened = backend.OpenCount();
        dispatcher.Drain();
        EXPECT_EQ(backend.OpenCount(), opened); // no reader could start
        return node;
    }

    std::atomic<int> reports{0};
};

TEST_F(NodeReuseTest, ReplugScannedWhileTheOldReaderRunsIsReadAtTheSameNode)
{
    const std::string node = ReplugWhileTheReaderIsHeld();
    const int opened = backend.OpenCount();
    dispatcher.Release(); // the old reader meets the unplug and ends
    ASSERT_TRUE(RunUntil([&] { return backend.OpenCount() > opened || g_WiredInputPath.empty(); }));
    ExpectReadAt(node);
}

TEST_F(NodeReuseTest, OldReadersLateEndLeavesTheNewReaderAtTheSameNode)
{
    firmware->Plug(ConnectionKind::Wired);
    Connect();
    const std::string node = backend.PathOf(ConnectionKind::Wired);
    // The old reader has let go, but its end reaches the UI thread only after the rescans.
    dispatcher.HoldReaders(TestDispatcher::Hold::Defer);
    firmware->Unplug(ConnectionKind::Wired);
    ASSERT_TRUE(dispatcher.WaitUntilHeld());
    firmware->Plug(ConnectionKind::Wired);
    dispatcher.Drain();
    ASSERT_TRUE(link.Reader(ConnectionKind::Wired).IsRunning());

    dispatcher.Release();
    dispatcher.Drain();
    ExpectReadAt(node);
}

TEST_F(NodeReuseTest, ReaderIsNotStartedAgainOnANodeAnotherKindTookOver)
{
    const std::string node = ReplugWhileTheReaderIsHeld();
    dispatcher.HoldReaders(TestDispatcher::Hold::Defer);
    ASSERT_TRUE(dispatcher.WaitUntilHeld()); // the old reader has ended
    dispatcher.Release();
    // Before its end is handled, the wired kind goes again and the receiver takes the node.
    firmware->Unplug(ConnectionKind::Wired);
    firmware->Plug(ConnectionKind::Receiver);
    ASSERT_EQ(backend.PathOf(ConnectionKind::Receiver), node);

    dispatcher.Drain();
    EXPECT_FALSE(link.Reader(ConnectionKind::Wired).IsRunning());
    EXPECT_TRUE(g_WiredInputPath.empty());
    EXPECT_TRUE(link.Reader(ConnectionKind::Receiver).IsRunning());
    EXPECT_EQ(g_ReceiverInputPath, FromUtf8(node));
}

TEST_F(NodeReuseTest, ReplugAtTheSameNodeIsReopenedByTheNextCommand)
{
    firmware->Plug(ConnectionKind::Wired);
    Connect();
    const std::string node = backend.PathOf(ConnectionKind::Wired);
    firmware->Unplug(ConnectionKind::Wired);
    firmware->Plug(ConnectionKind::Wired);
    dispatcher.Drain(); // both scans find the wired kind at its old path
    ASSERT_EQ(backend.PathOf(ConnectionKind::Wired), node);
    ASSERT_TRUE(link.KindHandle(ConnectionKind::Wired));

    Profile().SetKeyDebounce(6);
    link.WritePerformance();
    // The first send finds the old handle dead; the resend goes out on the node opened again.
    EXPECT_EQ((*firmware->CommandPayload(DEVCMD_DEBOUNCE))[0], 6);
    EXPECT_EQ(firmware->Commands().size(), 1u);
    EXPECT_EQ(clock.Sleeps(), (std::vector<uint32_t>{60, 60, 60}));
    ASSERT_TRUE(link.KindHandle(ConnectionKind::Wired));
    EXPECT_EQ(link.KindHandle(ConnectionKind::Wired)->Path(), node);

    Forget();
    Profile().SetKeyDebounce(7);
    link.WritePerformance();
    EXPECT_EQ(clock.Sleeps(), (std::vector<uint32_t>{60})); // healthy again
}

TEST_F(NodeReuseTest, AnotherKindAtTheOldNodeIsNeverWrittenThroughTheOldKind)
{
    firmware->Plug(ConnectionKind::Wired);
    Connect();
    const std::string node = backend.PathOf(ConnectionKind::Wired);
    firmware->Unplug(ConnectionKind::Wired);
    firmware->Plug(ConnectionKind::Receiver); // before the link has seen either event
    ASSERT_EQ(backend.PathOf(ConnectionKind::Receiver), node);

    Profile().SetPowerDownTime(15);
    link.WritePowerSaving();
    EXPECT_TRUE(firmware->Sets().empty());
    EXPECT_FALSE(link.KindHandle(ConnectionKind::Wired));

    dispatcher.Drain();
    EXPECT_EQ(link.CommandKind(), ConnectionKind::Receiver);
    EXPECT_FALSE(link.IsPresent(ConnectionKind::Wired));
}

} // namespace
