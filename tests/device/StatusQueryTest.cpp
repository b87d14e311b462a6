/*
 * Checks how a status reply moves the online flag, the global connected flag and the host's show
 * and minimise counts. The first tests hand built replies straight to OnDeviceStatus; the query
 * test goes through ScanDevices and QueryDeviceStatus against simulated firmware, and the last one
 * compares the trace of a scan and one command. Most tests clear the online flag first, because a
 * valid reply shows itself by turning it true.
 */
#include "DeviceLinkFixture.h"
#include "TracedMouse.h"

#include <gtest/gtest.h>

namespace {

// A valid 32-byte reply: report id 8, the characters 1234 in bytes 1 to 4, then the mouse link in
// byte 5, where 1 is up and 0 is down. The tail stays 0xFF.
std::vector<uint8_t> Reply(uint8_t link)
{
    std::vector<uint8_t> r(32, 0xFF);
    r[0] = 8;
    r[1] = '1';
    r[2] = '2';
    r[3] = '3';
    r[4] = '4';
    r[5] = link;
    return r;
}

TEST_F(DeviceLinkTest, FirstValidReplyShowsTheWindowWhateverTheLink)
{
    link.m_bDeviceOnline = false;
    // Starts true so that the check below proves the reply cleared it.
    g_DeviceConnected = true;
    link.OnDeviceStatus(Reply(0));
    EXPECT_EQ(host.shows, 1);
    EXPECT_TRUE(link.m_bDeviceOnline);
    EXPECT_TRUE(link.m_bShownByStatus);
    EXPECT_FALSE(g_DeviceConnected);
    EXPECT_EQ(host.minimises, 0);
}

TEST_F(DeviceLinkTest, LinkDownMinimisesOnlyOnceAfterAShow)
{
    link.m_bDeviceOnline = false;
    link.OnDeviceStatus(Reply(1));
    link.OnDeviceStatus(Reply(0));
    link.OnDeviceStatus(Reply(0));
    EXPECT_EQ(host.shows, 1);
    EXPECT_EQ(host.minimises, 1);
    EXPECT_FALSE(g_DeviceConnected);
    link.OnDeviceStatus(Reply(1));
    EXPECT_TRUE(g_DeviceConnected);
}

TEST_F(DeviceLinkTest, ReplyWithAnyWrongSignatureByteChangesNothing)
{
    link.m_bDeviceOnline = false;
    for (size_t i = 0; i < 5; ++i) {
        std::vector<uint8_t> reply = Reply(1);
        // Spoils one byte at a time, so 8 becomes 0x48 and '1' (0x31) becomes 0x71. The link byte
        // stays 1, so a reply accepted by mistake would also set g_DeviceConnected.
        reply[i] ^= 0x40;
        link.OnDeviceStatus(reply);
    }
    link.OnDeviceStatus(std::vector<uint8_t>{8, '1', '2'}); // short
    EXPECT_EQ(host.shows, 0);
    EXPECT_FALSE(link.m_bDeviceOnline);
    EXPECT_FALSE(g_DeviceConnected);
}

TEST_F(DeviceLinkTest, QueryGoesToTheFirstHandleAndIgnoresFailures)
{
    link.QueryDeviceStatus(); // no handle: nothing
    EXPECT_EQ(host.shows, 0);

    firmware->Plug(ConnectionKind::Receiver);
    firmware->Plug(ConnectionKind::Ble);
    // With the receiver's link down, a true g_DeviceConnected can only come from the Bluetooth LE
    // handle.
    firmware->SetReceiverLink(false);
    link.ScanDevices();
    EXPECT_TRUE(g_DeviceConnected); // Bluetooth LE answers before the receiver

    link.m_bDeviceOnline = false;
    firmware->FailNextGets(1);
    link.QueryDeviceStatus();
    firmware->SetStatusSignatureBroken(true);
    link.QueryDeviceStatus();
    EXPECT_FALSE(link.m_bDeviceOnline);

    firmware->SetStatusSignatureBroken(false);
    firmware->Unplug(ConnectionKind::Ble);
    link.ScanDevices();
    link.QueryDeviceStatus();
    EXPECT_TRUE(link.m_bDeviceOnline);
    EXPECT_FALSE(g_DeviceConnected); // the receiver's mouse link is down
}

TEST(DeviceLinkTraceTest, TraceHoldsTheScanQueryAndOneCommand)
{
    TracedMouse mouse(ConnectionKind::Wired);
    RecordingHost host;
    QueuedDispatcher dispatcher;
    g_CurrentProfile = 0;
    InitProfileDefaults(g_Profiles[0], 0);
    DeviceLink link(mouse.backend, mouse.clock, host, dispatcher);
    link.RegisterHidNotification();
    link.ScanDevices();
    link.SyncDeviceImage();
    // Gives the command its own stamp of 1000; its acknowledge is read 60 later, at 1060.
    mouse.clock.Advance(1000);
    g_Profiles[0].SetPowerDownTime(7);
    link.WritePowerSaving();

    // Sequence 1: 09 07 01 01 sum 07 01 01 -> 9 + 7 + 1 + 1 + 7 + 1 + 1 = 0x1B.
    EXPECT_EQ(mouse.Trace(), "0 wired get 32 08 31 32 33 34 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                             "00 00 00 00 00 00 00 00\n"
                             "1000 wired set 32 09 07 01 01 1b 07 01 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                             "00 00 00 00 00 00 00 00 00\n"
                             "1060 wired get 32 09 01 01 07 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                             "00 00 00 00 00 00 00 00 00\n");
}

} // namespace
