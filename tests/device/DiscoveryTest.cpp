/*
 * Plugs and unplugs simulated mice and checks which connection kinds the link finds, where it
 * sends commands, what it shows through the host and when it ends the program. Kinds reach the
 * link in two ways: by a direct scan, or by a hotplug event that waits in the dispatcher until it
 * is drained. Many tests turn on that gap, since a scan may see a change before its event is
 * handled. The firmware update flag and the connected flag are globals, which the tests set by
 * hand before the step they check.
 */
#include "DeviceLinkFixture.h"

#include <gtest/gtest.h>

namespace {

using Kinds = std::vector<ConnectionKind>;

// A set of plugged kinds and what the link must make of it. The rows fix the order of preference
// for commands: wired first, then Ble, then the receiver. The icon follows the command kind, and
// the polling header is disabled when that kind is Ble.
struct KindsCase
{
    const char* name;
    Kinds plugged;
    ConnectionKind commandKind;
    int icon;
    bool pollingHeaderEnabled;
};

class KindsTest : public DeviceLinkTest, public ::testing::WithParamInterface<KindsCase>
{};

TEST_P(KindsTest, FindsKindsRoutesCommandsAndShowsTheIcon)
{
    for (ConnectionKind kind : GetParam().plugged) {
        firmware->Plug(kind);
    }
    link.RegisterHidNotification();
    link.ScanDevices();

    // Goes over the kinds that are not plugged as well, so a kind reported by mistake fails here
    // too.
    for (ConnectionKind kind : kAllConnectionKinds) {
        const bool plugged = std::count(GetParam().plugged.begin(), GetParam().plugged.end(), kind) > 0;
        EXPECT_EQ(link.IsPresent(kind), plugged) << KindName(kind);
        EXPECT_EQ(link.KindHandle(kind) != nullptr, plugged) << KindName(kind);
        // The event and command collections share the kind's node.
        EXPECT_EQ(link.InputPath(kind), backend.PathOf(kind)) << KindName(kind);
    }
    EXPECT_EQ(link.CommandKind(), GetParam().commandKind);
    EXPECT_EQ(host.icon, GetParam().icon);
    EXPECT_EQ(host.pollingHeaderEnabled, GetParam().pollingHeaderEnabled);
    EXPECT_TRUE(host.StartedTimer(DeviceLinkHost::TIMER_BATTERY, 1000));
    EXPECT_TRUE(host.StartedTimer(DeviceLinkHost::TIMER_CONNECTION, 1000));

    // The newly shown kind was asked for its status, on the command handle in use.
    const auto sets = firmware->Sets();
    EXPECT_TRUE(sets.empty());
    EXPECT_TRUE(g_DeviceConnected);

    // Brings the link's picture of the mouse up to date first, so that the debounce change is the
    // one difference left and WritePerformance sends a single command, whose kind shows the
    // routing.
    link.SyncDeviceImage();
    Forget();
    Profile().SetKeyDebounce(7);
    link.WritePerformance();
    const auto commands = firmware->Commands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].kind, GetParam().commandKind);
    EXPECT_EQ(g_SensorId, kSensor);
}

INSTANTIATE_TEST_SUITE_P(
    All, KindsTest,
    ::testing::Values(
        KindsCase{"wiredAlone", {ConnectionKind::Wired}, ConnectionKind::Wired, DeviceLinkHost::kWiredIcon, true},
        KindsCase{
            "receiverAlone", {ConnectionKind::Receiver}, ConnectionKind::Receiver, DeviceLinkHost::kReceiverIcon, true},
        KindsCase{"bleAlone", {ConnectionKind::Ble}, ConnectionKind::Ble, DeviceLinkHost::kBleIcon, false},
        KindsCase{"wiredAndReceiver",
                  {ConnectionKind::Wired, ConnectionKind::Receiver},
                  ConnectionKind::Wired,
                  DeviceLinkHost::kWiredIcon,
                  true},
        KindsCase{"receiverAndBle",
                  {ConnectionKind::Receiver, ConnectionKind::Ble},
                  ConnectionKind::Ble,
                  DeviceLinkHost::kBleIcon,
                  false},
        KindsCase{"allThree",
                  {ConnectionKind::Wired, ConnectionKind::Receiver, ConnectionKind::Ble},
                  ConnectionKind::Wired,
                  DeviceLinkHost::kWiredIcon,
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

// The collapse belongs to the moment Ble is first shown, while the disabling is repeated by later
// scans. The flag is cleared by hand in between, because otherwise a second collapse could not be
// told from the first.
TEST_F(DeviceLinkTest, BleAppearingCollapsesThePollingPanel)
{
    firmware->Plug(ConnectionKind::Ble);
    Connect();
    EXPECT_FALSE(host.pollingHeaderEnabled);
    EXPECT_TRUE(host.pollingHeaderCollapsed);
    host.pollingHeaderCollapsed = false;
    link.ScanDevices(); // not new any more: disabled, but not collapsed again
    EXPECT_FALSE(host.pollingHeaderEnabled);
    EXPECT_FALSE(host.pollingHeaderCollapsed);
}

// The second device carries the wired product id under another vendor, so the product id alone
// must not count as a match. The open count of 0 shows that devices are ruled out by their listed
// ids, without opening their nodes.
TEST_F(DeviceLinkTest, OtherProductsAndVendorsAreIgnored)
{
    backend.AddOtherDevice(0x248A, 0x6676);
    backend.AddOtherDevice(0x046D, kWiredProductId);
    Connect();
    EXPECT_FALSE(link.AnyPresent());
    EXPECT_EQ(host.icon, DeviceLinkHost::kNoConnectionIcon);
    EXPECT_FALSE(link.CommandHandle());
    EXPECT_EQ(backend.OpenCount(), 0);
}

TEST_F(DeviceLinkTest, WiredVersionIsTakenFromTheCommandCollection)
{
    firmware->SetWiredVersion(0x0301);
    firmware->Plug(ConnectionKind::Wired);
    Connect();
    EXPECT_EQ(g_WiredDeviceVersion, 0x0301);
}

// The connected flag is refreshed when the icon changes to another kind, not on each scan. After
// the receiver's link comes back, the flag therefore stays false until the wired kind takes over
// the icon.
TEST_F(DeviceLinkTest, StatusIsQueriedOnlyForANewlyShownKind)
{
    firmware->Plug(ConnectionKind::Receiver);
    firmware->SetReceiverLink(false);
    link.RegisterHidNotification();
    link.ScanDevices();
    EXPECT_FALSE(g_DeviceConnected); // asked: the receiver's link is down

    firmware->SetReceiverLink(true);
    link.ScanDevices();
    EXPECT_FALSE(g_DeviceConnected); // not new: not asked again

    firmware->Plug(ConnectionKind::Wired);
    link.ScanDevices();
    EXPECT_TRUE(g_DeviceConnected); // the wired icon is new
}

// Plug and Unplug here drain the dispatcher, so the event has been handled by the time they
// return. Tests that need the event to stay queued call the firmware directly instead.
class HotplugTest : public DeviceLinkTest
{
protected:
    void Plug(ConnectionKind kind)
    {
        firmware->Plug(kind);
        dispatcher.Drain();
    }
    void Unplug(ConnectionKind kind)
    {
        firmware->Unplug(kind);
        dispatcher.Drain();
    }
};

TEST_F(HotplugTest, ArrivalAndRemovalAreFollowed)
{
    // The connection timer is one-shot: every scan that finds a kind must start it again.
    auto restartedConnectionTimer = [this] {
        const bool started = host.StartedTimer(DeviceLinkHost::TIMER_CONNECTION, 1000);
        // Cleared after each look, so the next call reports just the timers started since this
        // one.
        host.timers.clear();
        return started;
    };
    Connect();
    Plug(ConnectionKind::Receiver);
    EXPECT_TRUE(link.IsPresent(ConnectionKind::Receiver));
    EXPECT_EQ(host.icon, DeviceLinkHost::kReceiverIcon);
    EXPECT_EQ(host.refreshes, 1);
    EXPECT_TRUE(restartedConnectionTimer());

    Plug(ConnectionKind::Wired);
    EXPECT_EQ(link.CommandKind(), ConnectionKind::Wired);
    EXPECT_EQ(host.icon, DeviceLinkHost::kWiredIcon);
    EXPECT_TRUE(restartedConnectionTimer());

    Unplug(ConnectionKind::Wired);
    EXPECT_FALSE(link.IsPresent(ConnectionKind::Wired));
    // The receiver stayed plugged all along, so commands fall back to it and the program goes on.
    EXPECT_EQ(link.CommandKind(), ConnectionKind::Receiver);
    EXPECT_EQ(host.icon, DeviceLinkHost::kReceiverIcon);
    EXPECT_EQ(host.quits, 0);
    EXPECT_TRUE(restartedConnectionTimer());
}

// With the three kinds present there is nothing left to find, so an arriving device needs no scan.
// A scan that finds a kind starts the connection timer, which makes the empty timer list the proof
// that none ran.
TEST_F(HotplugTest, ArrivalWithAllThreePresentDoesNotRescan)
{
    for (ConnectionKind kind : kAllConnectionKinds) {
        firmware->Plug(kind);
    }
    Connect();
    backend.AddOtherDevice(0x046D, 0xC077);
    link.OnDeviceChange({HotplugEvent::Action::Add, "/dev/hidraw9"});
    EXPECT_TRUE(host.timers.empty());
    EXPECT_EQ(host.refreshes, 0);
}

// The update flag covers one removal: the first unplug clears it and leaves the link online, the
// second finds it false and quits.
TEST_F(HotplugTest, LastRemovalEndsTheProgramUnlessAnUpdateRestartsTheMouse)
{
    firmware->Plug(ConnectionKind::Wired);
    Connect();
    g_FirmwareUpdating = true;
    Unplug(ConnectionKind::Wired);
    EXPECT_EQ(host.quits, 0);
    EXPECT_FALSE(g_FirmwareUpdating); // survived once
    EXPECT_TRUE(link.m_bDeviceOnline);

    Plug(ConnectionKind::Wired);
    Unplug(ConnectionKind::Wired);
    EXPECT_EQ(host.quits, 1);
    EXPECT_FALSE(link.m_bDeviceOnline);
}

/// What reaches the link, in order: a kind plugged or unplugged (its event only queued), the UI
/// thread handling what is queued, or a scan of its own (the start, the rescan timer).
struct Step
{
    enum What
    {
        Plug,
        Unplug,
        Handle,
        Scan
    } what;
    // A step written without a kind means the wired one; Handle and Scan do not look at it.
    ConnectionKind kind = ConnectionKind::Wired;
};

// A sequence of steps and the state it must end in. The link counts as online exactly when quits
// is 0, so that needs no field of its own.
struct EventOrderCase
{
    const char* name;
    std::vector<Step> steps;
    bool updating; // a firmware update restarts the mouse
    int quits;
    Kinds present; // at the end
};

// GoogleTest finds this overload by the argument's type and prints the name in place of the
// struct's raw bytes.
void PrintTo(const EventOrderCase& c, std::ostream* os)
{
    *os << c.name;
}

class EventOrderTest : public HotplugTest, public ::testing::WithParamInterface<EventOrderCase>
{};

TEST_P(EventOrderTest, TheLastKindGoneEndsTheProgramOnceWhicheverScanSeesIt)
{
    Connect();
    g_FirmwareUpdating = GetParam().updating;
    for (const Step& step : GetParam().steps) {
        switch (step.what) {
        // Goes to the firmware directly, not through the fixture's Plug, so that the event stays
        // queued until a Handle step.
        case Step::Plug:
            firmware->Plug(step.kind);
            break;
        case Step::Unplug:
            firmware->Unplug(step.kind);
            break;
        case Step::Handle:
            dispatcher.Drain();
            break;
        case Step::Scan:
            link.ScanDevices();
            break;
        }
    }
    EXPECT_EQ(host.quits, GetParam().quits);
    EXPECT_EQ(link.m_bDeviceOnline, GetParam().quits == 0);
    // Holds for the update case as well, because the removal it survives clears the flag.
    EXPECT_FALSE(g_FirmwareUpdating);
    for (ConnectionKind kind : kAllConnectionKinds) {
        const Kinds& present = GetParam().present;
        EXPECT_EQ(link.IsPresent(kind), std::count(present.begin(), present.end(), kind) > 0) << KindName(kind);
    }
}

constexpr ConnectionKind W = ConnectionKind::Wired;
constexpr ConnectionKind R = ConnectionKind::Receiver;
constexpr ConnectionKind B = ConnectionKind::Ble;

// The rule behind the rows is that losing the last kind quits once, whether a scan or an event
// notices it first. In the rescan row the Ble removal is handled, the receiver goes, and the scan
// finds nothing left and quits; the receiver's own removal, handled afterwards, must not raise the
// count to 2. A kind that is back before its removal is handled does not count as lost, so the
// replug row expects 0.
INSTANTIATE_TEST_SUITE_P(
    All, EventOrderTest,
    ::testing::Values(
        EventOrderCase{"theRemoval", {{Step::Plug}, {Step::Handle}, {Step::Unplug}, {Step::Handle}}, false, 1, {}},
        // Found by a scan before its arrival was handled: that arrival's scan sees it gone.
        EventOrderCase{"anArrivalHandledAfterTheUnplug",
                       {{Step::Plug}, {Step::Scan}, {Step::Unplug}, {Step::Handle}},
                       false,
                       1,
                       {}},
        EventOrderCase{"theRescanAfterBleFindsTheReceiverGoneToo",
                       {{Step::Plug, R},
                        {Step::Plug, B},
                        {Step::Handle},
                        {Step::Unplug, B},
                        {Step::Handle},
                        {Step::Unplug, R},
                        {Step::Scan},
                        {Step::Handle}},
                       false,
                       1,
                       {}},
        EventOrderCase{
            "twoKindsGoTogether",
            {{Step::Plug, W}, {Step::Plug, R}, {Step::Handle}, {Step::Unplug, W}, {Step::Unplug, R}, {Step::Handle}},
            false,
            1,
            {}},
        EventOrderCase{"anotherKindStays",
                       {{Step::Plug, W}, {Step::Plug, R}, {Step::Scan}, {Step::Unplug, W}, {Step::Handle}},
                       false,
                       0,
                       {R}},
        EventOrderCase{"aReplugBeforeTheRemovalIsHandled",
                       {{Step::Plug}, {Step::Handle}, {Step::Unplug}, {Step::Plug}, {Step::Handle}},
                       false,
                       0,
                       {W}},
        EventOrderCase{"anUnplugReplugAndUnplugInOneBurst",
                       {{Step::Plug}, {Step::Handle}, {Step::Unplug}, {Step::Plug}, {Step::Unplug}, {Step::Handle}},
                       false,
                       1,
                       {}},
        // The update's restart is survived once, then the next unplug ends the program.
        EventOrderCase{"anUpdateRestartingTheMouse",
                       {{Step::Plug},
                        {Step::Scan},
                        {Step::Unplug},
                        {Step::Handle},
                        {Step::Plug},
                        {Step::Scan},
                        {Step::Unplug},
                        {Step::Handle}},
                       true,
                       1,
                       {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Quitting takes a change from some kind present to none. With no mouse to begin with, a removal
// must not end the program.
TEST_F(HotplugTest, RemovalOfAnotherDeviceWithNoMouseDoesNothing)
{
    Connect();
    link.OnDeviceChange({HotplugEvent::Action::Remove, "/dev/hidraw4"});
    EXPECT_EQ(host.quits, 0);
    EXPECT_TRUE(host.timers.empty());
}

TEST_F(HotplugTest, BleLeavingWhileTheReceiverStaysRescansAndAsksTheReceiver)
{
    firmware->Plug(ConnectionKind::Receiver);
    firmware->Plug(ConnectionKind::Ble);
    Connect();
    firmware->SetReceiverLink(false);
    // Set by hand, with the receiver's link already down, so that the false at the end can come
    // only from a fresh status query.
    g_DeviceConnected = true;

    Unplug(ConnectionKind::Ble);
    EXPECT_TRUE(host.StartedTimer(DeviceLinkHost::TIMER_RESCAN, 300));
    EXPECT_EQ(host.icon, DeviceLinkHost::kReceiverIcon);
    EXPECT_TRUE(host.pollingHeaderEnabled);

    link.ScanDevices(); // what the rescan timer does
    EXPECT_FALSE(g_DeviceConnected);
}

// Losing the node in the middle of a command must not lose the setting. The link moves on to the
// next kind in its order, Ble before the receiver although the receiver was plugged later, and
// does so before the removal event has been handled.
TEST_F(HotplugTest, WiredUnpluggedBetweenSendAndReadFailsOverToTheNextKind)
{
    firmware->Plug(ConnectionKind::Wired);
    firmware->Plug(ConnectionKind::Ble);
    firmware->Plug(ConnectionKind::Receiver);
    Connect();
    firmware->VanishAfterNextCommand(ConnectionKind::Wired);
    Profile().SetPowerDownTime(12);
    link.WritePowerSaving();

    const auto commands = firmware->Commands();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].kind, ConnectionKind::Wired);
    EXPECT_EQ(commands[1].kind, ConnectionKind::Ble); // the resend, with the next sequence
    // The cast makes the expected value wrap from 255 to 0, as a one-byte counter does.
    EXPECT_EQ(commands[1].bytes[2], static_cast<uint8_t>(commands[0].bytes[2] + 1));
    EXPECT_EQ((*firmware->CommandPayload(DEVCMD_POWER))[0], 12);
    EXPECT_EQ(link.CommandKind(), ConnectionKind::Ble);

    dispatcher.Drain(); // the removal
    EXPECT_FALSE(link.IsPresent(ConnectionKind::Wired));
    EXPECT_EQ(host.icon, DeviceLinkHost::kBleIcon);
}

TEST_F(HotplugTest, OnlyKindVanishingMidCommandLeavesNoHandle)
{
    firmware->Plug(ConnectionKind::Wired);
    Connect();
    firmware->VanishAfterNextCommand(ConnectionKind::Wired);
    Profile().SetRgbOffTime(9);
    link.WritePowerSaving();
    EXPECT_EQ(firmware->Commands().size(), 1u); // the retries have no handle to go to
    EXPECT_FALSE(link.CommandHandle());
    // Eight waits of 60 are recorded even though no handle is left to send to. The parentheses
    // matter: in braces, 8 and 60 would be two elements.
    EXPECT_EQ(clock.Sleeps(), std::vector<uint32_t>(8, 60));
}

TEST_F(HotplugTest, FastReplugReopensTheNewNode)
{
    firmware->Plug(ConnectionKind::Wired);
    Connect();
    // A copy, since the handle it comes from is replaced during the drain below.
    const std::string before = link.KindHandle(ConnectionKind::Wired)->Path();
    firmware->Unplug(ConnectionKind::Wired);
    firmware->Plug(ConnectionKind::Wired);
    dispatcher.Drain(); // the removal's scan already finds the kind again, on a new node
    ASSERT_TRUE(link.KindHandle(ConnectionKind::Wired));
    EXPECT_NE(link.KindHandle(ConnectionKind::Wired)->Path(), before);

    // One debounce command that arrives with the new value shows that the reopened handle is the
    // one in use.
    Profile().SetKeyDebounce(6);
    link.WritePerformance();
    EXPECT_EQ((*firmware->CommandPayload(DEVCMD_DEBOUNCE))[0], 6);
    EXPECT_EQ(firmware->Commands().size(), 1u);
}

// Uses a link of its own, so that it can be destroyed while its arrival event is still queued. The
// fixture's link is not connected in this test, which leaves a single task to drain.
TEST_F(HotplugTest, NoEventRunsAfterTheLinkIsGone)
{
    auto own = std::make_unique<DeviceLink>(backend, clock, host, dispatcher);
    own->RegisterHidNotification();
    firmware->Plug(ConnectionKind::Wired);
    own.reset();
    EXPECT_EQ(dispatcher.Drain(), 1); // the posted task finds no link and does nothing
    EXPECT_EQ(host.refreshes, 0);
}

} // namespace
