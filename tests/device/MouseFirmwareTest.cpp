/*
 * Tests the simulated mouse by itself, since other device tests rely on its behaviour. Commands go
 * in through SetFeature as report 9, and reading report 9 back tells whether the last one was
 * acknowledged; commands that were taken can be looked up afterwards. Further tests set up faults,
 * such as dropped or late acknowledges, a missing receiver link or a mouse that vanishes, and
 * check each at the point where a caller would notice it. Time moves only when a test advances the
 * virtual clock.
 */
#include "device/hid/MouseFirmware.h"

#include <gtest/gtest.h>

namespace {

// Builds a 32-byte report with the payload from byte 5, so a payload may have at most 27 bytes.
// The sum is taken while byte 4 is still zero and therefore covers the other bytes, modulo 256.
// Command 4 with sequence 1, parameter 1 and payload 8 gives 9 + 4 + 1 + 1 + 8 = 23, or 0x17.
std::vector<uint8_t> Command(uint8_t command, uint8_t sequence, uint8_t parameter, std::vector<uint8_t> payload)
{
    std::vector<uint8_t> r(32, 0);
    r[0] = 9;
    r[1] = command;
    r[2] = sequence;
    r[3] = parameter;
    std::copy(payload.begin(), payload.end(), r.begin() + 5);
    unsigned sum = 0;
    for (uint8_t b : r) {
        sum += b;
    }
    r[4] = static_cast<uint8_t>(sum);
    return r;
}

class MouseFirmwareTest : public ::testing::Test
{
protected:
    MouseFirmwareTest() { firmware.Plug(ConnectionKind::Wired); }

    // Zero means not acknowledged. 0xEE stands for no reply at all, which keeps a missing device
    // apart from a refused command.
    uint8_t AckByte(ConnectionKind kind = ConnectionKind::Wired)
    {
        auto reply = firmware.GetFeature(kind, 9);
        return reply ? (*reply)[1] : 0xEE;
    }

    // Must stay above the firmware, which is constructed with this clock; members are initialized
    // in the order of their declaration.
    VirtualClock clock;
    MouseFirmware firmware{clock};
};

TEST_F(MouseFirmwareTest, AcknowledgesAndKeepsAValidCommand)
{
    EXPECT_TRUE(firmware.SetFeature(ConnectionKind::Wired, Command(0x04, 1, 1, {0x08})));
    EXPECT_NE(AckByte(), 0);
    auto payload = firmware.CommandPayload(0x04);
    ASSERT_TRUE(payload);
    EXPECT_EQ((*payload)[0], 0x08);
}

// The transfer itself succeeds in all three cases, and only the acknowledge byte shows the
// refusal. The second report has a correct checksum, so it is refused for its command number
// alone.
TEST_F(MouseFirmwareTest, BadChecksumUnknownCommandOrShortReportIsNotTaken)
{
    auto bad = Command(0x04, 1, 1, {0x08});
    bad[4] ^= 1;
    for (const auto& report : {bad, Command(0x0A, 1, 1, {}), std::vector<uint8_t>{9, 4, 1, 1}}) {
        EXPECT_TRUE(firmware.SetFeature(ConnectionKind::Wired, report));
        EXPECT_EQ(AckByte(), 0);
    }
    EXPECT_FALSE(firmware.CommandPayload(0x04));
}

// Each read of the acknowledge uses up one drop, and the same command is answered once the drops
// are spent. With a second argument that many reads are answered first: (1, 2) gives yes, yes, no,
// yes. The counts have to be spent before the delay is tested, or they would hide it.
TEST_F(MouseFirmwareTest, AcknowledgeFaults)
{
    firmware.DropAcknowledges(2);
    firmware.SetFeature(ConnectionKind::Wired, Command(0x09, 1, 1, {2}));
    EXPECT_EQ(AckByte(), 0);
    EXPECT_EQ(AckByte(), 0);
    EXPECT_NE(AckByte(), 0);
    firmware.DropAcknowledges(1, 2);
    EXPECT_NE(AckByte(), 0);
    EXPECT_NE(AckByte(), 0);
    EXPECT_EQ(AckByte(), 0);
    EXPECT_NE(AckByte(), 0);

    firmware.SetAcknowledgeDelay(50);
    firmware.SetFeature(ConnectionKind::Wired, Command(0x09, 2, 1, {2}));
    // One millisecond short of the delay of 50 there is no acknowledge yet; the next one reaches
    // it.
    clock.Advance(49);
    EXPECT_EQ(AckByte(), 0);
    clock.Advance(1);
    EXPECT_NE(AckByte(), 0);

    firmware.SetNeverAcknowledge(true);
    firmware.SetFeature(ConnectionKind::Wired, Command(0x09, 3, 1, {2}));
    clock.Advance(1000);
    EXPECT_EQ(AckByte(), 0);
}

// Byte 5 of the status reply is the link state: 1 on the cable, 0 for a receiver whose link is
// down. The receiver still answers then. Breaking the signature turns its last character, in byte
// 4, from '4' into '5'.
TEST_F(MouseFirmwareTest, StatusReplyPerKind)
{
    firmware.Plug(ConnectionKind::Receiver);
    auto wired = firmware.GetFeature(ConnectionKind::Wired, 8);
    ASSERT_TRUE(wired);
    EXPECT_EQ(std::vector<uint8_t>(wired->begin(), wired->begin() + 6),
              (std::vector<uint8_t>{8, '1', '2', '3', '4', 1}));
    firmware.SetReceiverLink(false);
    EXPECT_EQ((*firmware.GetFeature(ConnectionKind::Receiver, 8))[5], 0);
    firmware.SetStatusSignatureBroken(true);
    EXPECT_EQ((*firmware.GetFeature(ConnectionKind::Wired, 8))[4], '5');
    EXPECT_FALSE(firmware.GetFeature(ConnectionKind::Ble, 8)); // not plugged
}

TEST_F(MouseFirmwareTest, ReceiverWithoutLinkTakesNoCommand)
{
    firmware.Plug(ConnectionKind::Receiver);
    firmware.SetReceiverLink(false);
    firmware.SetFeature(ConnectionKind::Receiver, Command(0x04, 1, 1, {0x02}));
    EXPECT_EQ(AckByte(ConnectionKind::Receiver), 0);
    EXPECT_FALSE(firmware.CommandPayload(0x04));
}

// The command is delivered and its SetFeature succeeds; the loss first shows when the acknowledge
// is read. The listener is told of the removal once, just as for an unplugged cable.
TEST_F(MouseFirmwareTest, VanishesBetweenCommandAndAcknowledge)
{
    std::vector<std::pair<ConnectionKind, bool>> seen;
    firmware.SetPresenceListener([&](ConnectionKind kind, bool plugged) { seen.emplace_back(kind, plugged); });
    firmware.VanishAfterNextCommand(ConnectionKind::Wired);
    EXPECT_TRUE(firmware.SetFeature(ConnectionKind::Wired, Command(0x04, 1, 1, {1})));
    EXPECT_FALSE(firmware.GetFeature(ConnectionKind::Wired, 9));
    EXPECT_EQ(seen, (std::vector<std::pair<ConnectionKind, bool>>{{ConnectionKind::Wired, false}}));
    firmware.Plug(ConnectionKind::Wired);
    EXPECT_TRUE(firmware.IsPlugged(ConnectionKind::Wired));
}

TEST_F(MouseFirmwareTest, PairingBringsTheLinkUpLater)
{
    firmware.Plug(ConnectionKind::Receiver);
    firmware.SetPairingDelay(3000);
    // A pairing request on the cable is refused and not counted; only the receiver takes it.
    EXPECT_FALSE(firmware.SetFeature(ConnectionKind::Wired, std::vector<uint8_t>{0xBC, 3, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(firmware.SetFeature(ConnectionKind::Receiver, std::vector<uint8_t>{0xBC, 3, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(firmware.PairingRequests(), 1);
    EXPECT_FALSE(firmware.ReceiverLinked());
    clock.Advance(3000);
    // The link is brought up by a tick after the delay has passed, and the receiver then queues an
    // input report about it.
    firmware.Tick();
    EXPECT_TRUE(firmware.ReceiverLinked());
    auto event = firmware.PopInputReport(ConnectionKind::Receiver);
    ASSERT_TRUE(event);
    EXPECT_EQ((*event)[0], 7);
    EXPECT_EQ((*event)[1], 1);
}

// Thirty bytes go out as 25 and 5. The counts 26 and 6 include the macro number, and the
// parameters 0x02 and 0x12 mean first and second of two packets. Each data byte equals its own
// position, so a gap or a wrong order changes the result. The reset command clears the joined
// macro and the stored command payloads.
TEST_F(MouseFirmwareTest, ReassemblesMacroUploadAndForgetsOnReset)
{
    firmware.SetFeature(ConnectionKind::Wired, Command(0x11, 1, 1, {0xFF}));
    std::vector<uint8_t> first(27, 0), second(27, 0);
    first[0] = 26;
    first[1] = 1;
    for (int i = 0; i < 25; ++i) {
        first[2 + i] = static_cast<uint8_t>(i);
    }
    second[0] = 6;
    second[1] = 1;
    for (int i = 0; i < 5; ++i) {
        second[2 + i] = static_cast<uint8_t>(25 + i);
    }
    firmware.SetFeature(ConnectionKind::Wired, Command(0x10, 2, 0x02, first));
    firmware.SetFeature(ConnectionKind::Wired, Command(0x10, 3, 0x12, second));
    std::vector<uint8_t> expected(30);
    for (int i = 0; i < 30; ++i) {
        expected[i] = static_cast<uint8_t>(i);
    }
    EXPECT_EQ(firmware.MacroData(1), expected);

    firmware.SetFeature(ConnectionKind::Wired, Command(0x0F, 4, 1, {0xFF}));
    EXPECT_EQ(firmware.FactoryResets(), 1);
    EXPECT_TRUE(firmware.MacroData(1).empty());
    EXPECT_FALSE(firmware.CommandPayload(0x10, 0x02));
}

// Reports are popped in the order in which they were pushed, with one notification for each of the
// two push calls. After unplugging, a pop returns nothing.
TEST_F(MouseFirmwareTest, InputQueueFollowsPresence)
{
    int notified = 0;
    firmware.SetInputListener([&](ConnectionKind) { ++notified; });
    firmware.PushInputReport(ConnectionKind::Wired, EventReportFields{}.Bytes());
    firmware.PushGarbageReports(ConnectionKind::Wired);
    EXPECT_EQ(notified, 2);
    EXPECT_EQ(firmware.PopInputReport(ConnectionKind::Wired)->size(), 32u);
    EXPECT_EQ((*firmware.PopInputReport(ConnectionKind::Wired))[0], 6);
    firmware.Unplug(ConnectionKind::Wired);
    EXPECT_FALSE(firmware.PopInputReport(ConnectionKind::Wired));
}

} // namespace
