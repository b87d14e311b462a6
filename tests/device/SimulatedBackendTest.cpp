/*
 * Checks the stand-alone behaviour of the simulated HID layer that the link tests build on.
 * Plugging and unplugging the firmware object changes what the backend enumerates, sends hotplug
 * events and ends the life of open handles; reports pushed into the firmware come out of a
 * handle's Read. Paths are new after a replug by default, and reused once UseHidrawNumbers is
 * called. The remaining tests cover how the backend is chosen from text settings and a backend
 * that aborts the process on Open.
 */
#include "device/hid/SimulatedBackend.h"
#include "device/hid/AbortingBackend.h"
#include "device/hid/HidBackendFactory.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

class SimulatedBackendTest : public ::testing::Test
{
protected:
    SimulatedBackendTest() { firmware->Plug(ConnectionKind::Wired); }

    // The order of these members matters: the firmware is built from the clock and the backend
    // from the firmware.
    VirtualClock clock;
    std::shared_ptr<MouseFirmware> firmware = std::make_shared<MouseFirmware>(clock);
    SimulatedBackend backend{firmware};
};

TEST_F(SimulatedBackendTest, EnumeratesPluggedKindsWithParsedCollections)
{
    firmware->Plug(ConnectionKind::Ble);
    // A device that is not the mouse is listed as well, after the plugged kinds, so callers of
    // Enumerate must filter by themselves.
    backend.AddOtherDevice(0x248A, 0x1234);
    auto nodes = backend.Enumerate();
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[0].product, kWiredProductId);
    EXPECT_EQ(nodes[0].version, MouseFirmware::kDefaultWiredVersion);
    EXPECT_EQ(nodes[0].collections.size(), 4u);
    EXPECT_EQ(nodes[1].product, kBleProductId);
    EXPECT_EQ(nodes[1].bus, 5);
    EXPECT_EQ(nodes[2].product, 0x1234);
}

TEST_F(SimulatedBackendTest, ReplugGivesANewPathAndKillsOldHandles)
{
    std::vector<HotplugEvent> events;
    // Registered after the constructor plugged the mouse, so that first plug gives no event and
    // exactly two are expected.
    backend.WatchHotplug([&](const HotplugEvent& e) { events.push_back(e); });
    const std::string first = backend.PathOf(ConnectionKind::Wired);
    auto handle = backend.Open(first);
    ASSERT_TRUE(handle);

    firmware->Unplug(ConnectionKind::Wired);
    std::vector<uint8_t> status(32, 0xFF);
    status[0] = 8;
    EXPECT_EQ(handle->GetFeature(status).status, HidStatus::Gone);
    // A failed read must not touch the caller's buffer, or stale data could pass for an answer.
    EXPECT_EQ(status[1], 0xFF); // left as it was
    firmware->Plug(ConnectionKind::Wired);
    const std::string second = backend.PathOf(ConnectionKind::Wired);
    EXPECT_NE(first, second);
    EXPECT_EQ(handle->SetFeature(status).status, HidStatus::Gone);
    EXPECT_FALSE(backend.Open(first));

    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].action, HotplugEvent::Action::Remove);
    EXPECT_EQ(events[0].path, first);
    EXPECT_EQ(events[1].action, HotplugEvent::Action::Add);
    EXPECT_EQ(events[1].path, second);
}

TEST_F(SimulatedBackendTest, HidrawNumbersReuseTheLowestFreeNode)
{
    backend.UseHidrawNumbers();
    const std::string wired = backend.PathOf(ConnectionKind::Wired);
    auto old = backend.Open(wired);
    ASSERT_TRUE(old);
    firmware->Unplug(ConnectionKind::Wired);
    firmware->Plug(ConnectionKind::Receiver);
    // Being the lowest free number, the freed node goes to whichever kind is plugged first, here
    // the receiver; the wired mouse then has to take another.
    EXPECT_EQ(backend.PathOf(ConnectionKind::Receiver), wired); // another kind at the freed node
    firmware->Plug(ConnectionKind::Wired);
    EXPECT_NE(backend.PathOf(ConnectionKind::Wired), wired);

    // The old handle names a live node but stays dead; a fresh open reaches the receiver.
    std::vector<uint8_t> status(32, 0xFF);
    status[0] = 8;
    EXPECT_EQ(old->GetFeature(status).status, HidStatus::Gone);
    EXPECT_EQ(old->SetFeature(status).status, HidStatus::Gone);
    auto fresh = backend.Open(wired);
    ASSERT_TRUE(fresh);
    const std::vector<uint8_t> pairing{0xBC, 0x03, 0, 0, 0, 0, 0, 0};
    // The pairing request shows which device is behind the path, as it is counted by the firmware
    // when it reaches the receiver.
    EXPECT_TRUE(fresh->SetFeature(pairing));
    EXPECT_EQ(firmware->PairingRequests(), 1);

    firmware->Unplug(ConnectionKind::Receiver);
    firmware->Unplug(ConnectionKind::Wired);
    firmware->Plug(ConnectionKind::Wired);
    EXPECT_EQ(backend.PathOf(ConnectionKind::Wired), wired); // a replug at the same node
}

TEST_F(SimulatedBackendTest, ReadDeliversReportsAndEndsOnInterruptOrUnplug)
{
    auto handle = backend.Open(backend.PathOf(ConnectionKind::Wired));
    std::vector<uint8_t> buffer(32);
    // A timeout of 0 returns at once when no report is queued; -1, used below, waits without
    // limit.
    EXPECT_EQ(handle->Read(buffer, 0).status, HidStatus::Timeout);

    firmware->PushInputReport(ConnectionKind::Wired, EventReportFields{}.Bytes());
    HidResult r = handle->Read(buffer, 0);
    EXPECT_TRUE(r);
    EXPECT_EQ(r.length, 32u);
    EXPECT_EQ(buffer[0], 7);

    // The thread may call InterruptRead before Read has begun to wait. The interrupt has to be
    // kept for that case, or the unlimited read would hang.
    std::thread interrupter([&] { handle->InterruptRead(); });
    EXPECT_EQ(handle->Read(buffer, -1).status, HidStatus::Timeout);
    interrupter.join();

    std::thread unplugger([&] { firmware->Unplug(ConnectionKind::Wired); });
    HidResult gone;
    // Timeout also stands for an interrupted read, so it is skipped until the unplug is reported
    // as Gone.
    do {
        gone = handle->Read(buffer, -1);
    } while (gone.status == HidStatus::Timeout);
    EXPECT_EQ(gone.status, HidStatus::Gone);
    unplugger.join();
}

TEST(HidBackendFactoryTest, SimulatedKindsFromTheEnvironment)
{
    EXPECT_EQ(ParseSimulatedKinds(""), std::vector<ConnectionKind>{ConnectionKind::Wired});
    // Spaces are trimmed, the repeated and the unknown name are dropped, and the order of first
    // mention is kept.
    EXPECT_EQ(ParseSimulatedKinds("ble, receiver,ble,bogus"),
              (std::vector<ConnectionKind>{ConnectionKind::Ble, ConnectionKind::Receiver}));

    SystemClock clock;
    auto backend = MakeHidBackend(clock, "simulated", "receiver,ble", nullptr);
    auto nodes = backend->Enumerate();
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0].product, kReceiverProductId);
    EXPECT_EQ(nodes[1].product, kBleProductId);
    // Without a list of kinds one device is still plugged.
    EXPECT_EQ(MakeHidBackend(clock, "simulated", nullptr, nullptr)->Enumerate().size(), 1u);
}

TEST(AbortingBackendDeathTest, AnyOpenAborts)
{
    // The threadsafe style runs the death test in a freshly started copy of the program instead of
    // continuing from a plain fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    AbortingBackend backend;
    EXPECT_TRUE(backend.Enumerate().empty());
    // The abort happens in a child process, and the text must match what that child wrote to
    // stderr.
    EXPECT_DEATH(backend.Open("/dev/hidraw0"), "tried to open");
}

} // namespace
