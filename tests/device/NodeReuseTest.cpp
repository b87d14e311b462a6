// hidraw numbers a new node with the lowest free number, so after a quick replug the mouse, or
// another kind of it, usually comes back at the very path an old handle names. That handle is
// dead all the same: the link must notice on its next call and never write to another device.

#include "DeviceLinkFixture.h"

#include <gtest/gtest.h>

namespace {

class NodeReuseTest : public DeviceLinkTest
{
protected:
    NodeReuseTest() { backend.UseHidrawNumbers(); }
};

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
