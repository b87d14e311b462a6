/*
 * Checks the text trace kept around a HID backend: one line per transfer with the virtual time,
 * the connection kind, the operation, the length and the bytes in hex. The tests open a node
 * through the traced backend, exchange reports with the simulated firmware and compare the file's
 * text. Virtual time makes the stamps exact.
 */
#include "device/hid/TracingBackend.h"
#include "TracedMouse.h"
#include "device/hid/HidBackendFactory.h"

#include <gtest/gtest.h>

namespace {

TEST(TracingBackendTest, TraceHoldsExactlyTheReportsExchanged)
{
    TracedMouse mouse(ConnectionKind::Receiver);
    auto nodes = mouse.backend.Enumerate();
    ASSERT_EQ(nodes.size(), 1u);
    auto handle = mouse.backend.Open(nodes[0].path);
    ASSERT_TRUE(handle);
    // Enumerating and opening leave no line, so the trace begins with the set at 5; the next
    // advance puts the later lines at 5 + 60 = 65.
    mouse.clock.Advance(5);
    const std::vector<uint8_t> pairing{0xBC, 0x03, 0, 0, 0, 0, 0, 0};
    handle->SetFeature(pairing);
    mouse.clock.Advance(60);
    std::vector<uint8_t> reply(8, 0);
    reply[0] = 0xBC;
    handle->GetFeature(reply);
    std::vector<uint8_t> missing(8, 0);
    missing[0] = 0x42; // an unknown report
    handle->GetFeature(missing);
    std::vector<uint8_t> event = EventReportFields{}.Bytes();
    // Cut to four bytes so that the read line shows the length received, 4, and not the buffer's
    // 32.
    event.resize(4);
    mouse.firmware->PushInputReport(ConnectionKind::Receiver, event);
    std::vector<uint8_t> buffer(32);
    handle->Read(buffer, 0);

    EXPECT_EQ(mouse.Trace(), "5 receiver set 8 bc 03 00 00 00 00 00 00\n"
                             "65 receiver get 8 bc 00 00 00 00 00 00 00\n"
                             "65 receiver get failed 8 42 i/o error\n"
                             "65 receiver read 4 07 01 01 01\n");
}

// What a bug report needs to see: the acknowledge a vanished mouse never gave, the read that ended
// with the device and the command that could not reach it; a read that merely found nothing is no
// failure.
TEST(TracingBackendTest, FailedTransfersAreTracedWithTheirError)
{
    TracedMouse mouse(ConnectionKind::Ble);
    auto nodes = mouse.backend.Enumerate();
    ASSERT_EQ(nodes.size(), 1u);
    auto handle = mouse.backend.Open(nodes[0].path);
    ASSERT_TRUE(handle);
    std::vector<uint8_t> buffer(32);
    EXPECT_FALSE(handle->Read(buffer, 0));

    // The mouse still takes the next command and is gone after it, so the first set succeeds while
    // the get, the read and the second set fail.
    mouse.firmware->VanishAfterNextCommand(ConnectionKind::Ble);
    std::vector<uint8_t> command(32, 0);
    command[0] = 9;
    command[1] = 4;
    handle->SetFeature(command);
    std::vector<uint8_t> ack(32, 0);
    ack[0] = 9;
    EXPECT_FALSE(handle->GetFeature(ack));
    EXPECT_FALSE(handle->Read(buffer, 0));
    EXPECT_FALSE(handle->SetFeature(command));

    std::string sent = "0 ble set 32 09 04";
    for (int i = 2; i < 32; ++i) {
        sent += " 00";
    }
    // A set is traced with its bytes even when it fails, and a failure line with length, report id
    // and error follows. A failed read has no report id to show.
    EXPECT_EQ(mouse.Trace(), sent + "\n0 ble get failed 32 09 gone\n0 ble read failed 32 gone\n" + sent +
                                 "\n0 ble set failed 32 09 gone\n");
}

TEST(TracingBackendTest, TraceVariableWrapsTheChosenBackend)
{
    TempFolder folder;
    const auto path = folder.Path() / "from-env.trace";
    VirtualClock clock;
    clock.Advance(42);
    auto backend = MakeHidBackend(clock, "simulated", "ble", path.string().c_str());
    auto nodes = backend->Enumerate();
    ASSERT_EQ(nodes.size(), 1u);
    auto handle = backend->Open(nodes[0].path);
    ASSERT_TRUE(handle);
    std::vector<uint8_t> status(32, 0xFF);
    status[0] = 8;
    ASSERT_TRUE(handle->GetFeature(status));
    // These 28 characters end with the signature 1234; the rest of the reply is not compared. The
    // stamp 42 shows that the trace uses the clock given to the factory.
    EXPECT_EQ(ReadText(path).substr(0, 28), "42 ble get 32 08 31 32 33 34");

    // A trace that cannot be opened leaves the backend untraced but working.
    auto untraced = MakeHidBackend(clock, "simulated", nullptr, (folder.Path() / "no/such/dir/t").string().c_str());
    EXPECT_EQ(untraced->Enumerate().size(), 1u);
}

} // namespace
