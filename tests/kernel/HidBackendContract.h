/*
 * Checks plugging, feature reports, input reports and removal through the HidBackend interface
 * alone, with the firmware model as the other end. The fixture records hotplug events under a
 * mutex, and WaitUntil re-evaluates a condition each time one arrives. A typical test plugs a kind
 * in, opens the path that Plug returned, exchanges reports on the handle and compares them with
 * what the model recorded. Events must be cleared before the action that causes them, otherwise an
 * older event for the same path could satisfy the wait.
 */
#pragma once

// Tests that hold on every HID backend, with one body for all: in-process on the simulated mouse
// (tests/device) and on the kernel's hidraw nodes served by the uhid mouse (tests/kernel). A rig
// type provides the backend and the firmware model behind it:
//   HidBackend& Backend();  MouseFirmware& Firmware();
//   void AddOtherDevice(uint16_t vendor, uint16_t product); // a node with the wired descriptor,
//                                                           // listed once it returns
// Hotplug on a real backend is asynchronous, so every step waits for the backend's own events.

#include "device/hid/ConnectionKind.h"
#include "device/hid/HidBackend.h"
#include "device/hid/MouseFirmware.h"
#include "device/hid/ReportDescriptor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace contract {

// Limits a single WaitUntil. A wait ends as soon as its condition holds, so only a failing one
// takes the full time.
inline constexpr auto kEventWait = std::chrono::seconds(10);

/// A settings command report as the device link builds it: id 9, command, sequence, parameter,
/// checksum (the low byte of the sum of bytes 0..31 without byte 4), payload from byte 5.
inline std::vector<uint8_t> CommandReport(uint8_t command, uint8_t sequence, std::vector<uint8_t> payload,
                                          size_t length = 32)
{
    // The length must be at least 32, because the checksum loop reads that many bytes, and the
    // payload must fit behind byte 5.
    std::vector<uint8_t> report(length, 0);
    report[0] = 9;
    report[1] = command;
    report[2] = sequence;
    report[3] = 1;
    std::copy(payload.begin(), payload.end(), report.begin() + 5);
    unsigned sum = 0;
    for (size_t i = 0; i < 32; ++i) {
        // Byte 4 holds the result and is left out. A 33rd byte is not summed either.
        sum += i == 4 ? 0 : report[i];
    }
    // Command 4, sequence 1 and payload 02 give 9 + 4 + 1 + 1 + 2 = 17, stored as 0x11. The
    // lighting command below sums to 409, of which the cast keeps 0x99.
    report[4] = static_cast<uint8_t>(sum);
    return report;
}

inline std::vector<uint8_t> AckRequest()
{
    // Everything after the report id starts at zero, so a nonzero byte 1 after the GET must come
    // from the reply.
    std::vector<uint8_t> request(32, 0);
    request[0] = 9;
    return request;
}

} // namespace contract

template <class Rig> class HidBackendContract : public ::testing::Test
{
protected:
    HidBackendContract()
    {
        // Watching starts before a test plugs anything in, so no Add is missed. The callback may
        // run while the test thread reads the events, hence the lock.
        rig.Backend().WatchHotplug([this](const HotplugEvent& event) {
            std::lock_guard lock(m_mutex);
            m_events.push_back(event);
            m_changed.notify_all();
        });
    }
    // The callback uses the mutex, the condition variable and the event list, which are destroyed
    // before rig because they are declared after it. The watch therefore has to end here, not in
    // the backend's own destructor.
    ~HidBackendContract() override { rig.Backend().StopHotplug(); }

    /// The node the backend lists for a kind, if any.
    std::optional<HidDeviceInfo> Find(ConnectionKind kind)
    {
        for (HidDeviceInfo& info : rig.Backend().Enumerate()) {
            if (info.vendor == kMouseVendorId && info.product == ProductOf(kind)) {
                return info;
            }
        }
        return std::nullopt;
    }

    /// Plugs a kind in and returns its node once the backend announced and lists it ("" if not).
    std::string Plug(ConnectionKind kind)
    {
        // A node name can be reused, so an Add left from an earlier plug must not count for this
        // one.
        ClearEvents();
        rig.Firmware().Plug(kind);
        std::string path;
        WaitUntil([&] {
            auto info = Find(kind);
            // Listing and event may come in either order, so both are checked on every pass. After
            // a timeout the last pass has left the path empty.
            path = info && Saw(HotplugEvent::Action::Add, info->path) ? info->path : "";
            return !path.empty();
        });
        return path;
    }

    /// Unplugs a kind and waits for the backend to announce the removal of `path`.
    bool Unplug(ConnectionKind kind, const std::string& path)
    {
        ClearEvents();
        rig.Firmware().Unplug(kind);
        return WaitForRemoval(path);
    }

    // Does not clear the events itself, so a removal that was announced before this call still
    // counts. The caller clears them before it triggers the removal.
    bool WaitForRemoval(const std::string& path)
    {
        return WaitUntil([&] { return Saw(HotplugEvent::Action::Remove, path); });
    }

    // Called by the tests between waits, not from a condition, so the number of events only grows
    // while WaitUntil runs.
    void ClearEvents()
    {
        std::lock_guard lock(m_mutex);
        m_events.clear();
    }

    /// Whether the backend announced this since the last ClearEvents.
    bool Saw(HotplugEvent::Action action, const std::string& path)
    {
        std::lock_guard lock(m_mutex);
        return std::any_of(m_events.begin(), m_events.end(),
                           [&](const HotplugEvent& e) { return e.action == action && e.path == path; });
    }

    /// Checks `state` now and after every hotplug event until it holds or the wait runs out.
    template <class State> bool WaitUntil(State state)
    {
        const auto deadline = std::chrono::steady_clock::now() + contract::kEventWait;
        std::unique_lock lock(m_mutex);
        for (;;) {
            // The count is taken before the condition is evaluated. An event that arrives during
            // the evaluation changes the size, so the wait below returns at once instead of
            // missing it.
            const size_t seen = m_events.size();
            // The condition usually calls Saw, which locks the same non-recursive mutex; holding
            // it here would deadlock.
            lock.unlock();
            if (state()) {
                return true;
            }
            lock.lock();
            if (!m_changed.wait_until(lock, deadline, [&] { return m_events.size() != seen; })) {
                lock.unlock();
                // One last look, for a state that came true without a new event.
                return state();
            }
        }
    }

    Rig rig;

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    // Guarded by m_mutex; in order of arrival since the last ClearEvents.
    std::vector<HotplugEvent> m_events;
};

TYPED_TEST_SUITE_P(HidBackendContract);

TYPED_TEST_P(HidBackendContract, EnumeratesEachKindWithTheCollectionsOfItsDescriptor)
{
    for (ConnectionKind kind : kAllConnectionKinds) {
        SCOPED_TRACE(KindName(kind));
        // Nothing is unplugged in this test, so the kinds add up for the count at the end.
        ASSERT_FALSE(this->Plug(kind).empty());
        auto info = this->Find(kind);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->bus, MouseFirmware::Bus(kind));
        // The expected value comes from the model's own descriptor, so a backend has to report the
        // same collections in the same order as the parser.
        EXPECT_EQ(info->collections, ParseReportDescriptor(MouseFirmware::ReportDescriptor(kind)));
        auto has = [&](auto pred) { return std::any_of(info->collections.begin(), info->collections.end(), pred); };
        EXPECT_TRUE(has([](const HidCollection& c) { return c.inputLength == 32; })) << "no event collection";
        EXPECT_TRUE(has([](const HidCollection& c) { return c.featureLength == 32; })) << "no command collection";
    }
    this->rig.AddOtherDevice(kMouseVendorId, 0x1234);
    // The path of this node is not known here, so the wait looks for its product id in the list
    // instead of for an Add event.
    const bool listed = this->WaitUntil([&] {
        auto nodes = this->rig.Backend().Enumerate();
        return std::any_of(nodes.begin(), nodes.end(), [](const HidDeviceInfo& i) { return i.product == 0x1234; });
    });
    EXPECT_TRUE(listed) << "the other product is listed with its own id, for discovery to skip";
    // The three mouse kinds and the other product; a node listed twice would show here.
    EXPECT_EQ(this->rig.Backend().Enumerate().size(), 4u);
}

TYPED_TEST_P(HidBackendContract, CommandsReachTheModelAndAreAcknowledged)
{
    MouseFirmware& firmware = this->rig.Firmware();
    for (ConnectionKind kind : kAllConnectionKinds) {
        SCOPED_TRACE(KindName(kind));
        const std::string path = this->Plug(kind);
        ASSERT_FALSE(path.empty());
        auto handle = this->rig.Backend().Open(path);
        ASSERT_TRUE(handle);

        auto polling = contract::CommandReport(0x04, 1, {0x02});
        HidResult sent = handle->SetFeature(polling);
        EXPECT_TRUE(sent) << HidStatusName(sent.status);
        EXPECT_EQ(sent.length, 32u);
        auto ack = contract::AckRequest();
        HidResult got = handle->GetFeature(ack);
        ASSERT_TRUE(got) << HidStatusName(got.status);
        // The successful GET alone proves nothing about the command: the acknowledgement is in
        // byte 1, which the request left at zero.
        EXPECT_NE(ack[1], 0) << "not acknowledged";
        auto payload = firmware.CommandPayload(0x04);
        ASSERT_TRUE(payload);
        EXPECT_EQ((*payload)[0], 0x02);

        // The lighting command goes out one byte longer than the report the descriptor declares.
        auto lighting = contract::CommandReport(0x06, 2, {0xFF, 3, 0x24, 1, 0x10, 0x20, 0x30}, 33);
        EXPECT_TRUE(handle->SetFeature(lighting));
        ack = contract::AckRequest();
        ASSERT_TRUE(handle->GetFeature(ack));
        EXPECT_NE(ack[1], 0);
        payload = firmware.CommandPayload(0x06);
        ASSERT_TRUE(payload);
        // Payload index 0 is report byte 5, so index 6 is byte 11, the last value given to
        // CommandReport.
        EXPECT_EQ((*payload)[1], 3);
        EXPECT_EQ((*payload)[6], 0x30);

        // Report 8 is read without a SET before it. The 0xFF fill ensures that the text in bytes 1
        // to 4 comes from the reply.
        std::vector<uint8_t> status(32, 0xFF);
        status[0] = 8;
        ASSERT_TRUE(handle->GetFeature(status));
        EXPECT_EQ(std::string(status.begin() + 1, status.begin() + 5), "1234");
        EXPECT_NE(status[5], 0) << "link down";
    }
}

TYPED_TEST_P(HidBackendContract, UnacknowledgedCommandIsTakenButNotAcknowledged)
{
    const std::string path = this->Plug(ConnectionKind::Wired);
    ASSERT_FALSE(path.empty());
    auto handle = this->rig.Backend().Open(path);
    ASSERT_TRUE(handle);
    this->rig.Firmware().SetNeverAcknowledge(true);
    // Both transfers succeed here and only byte 1 stays zero, so a caller cannot take a successful
    // SET as an acknowledgement.
    EXPECT_TRUE(handle->SetFeature(contract::CommandReport(0x09, 1, {4})));
    auto ack = contract::AckRequest();
    ASSERT_TRUE(handle->GetFeature(ack));
    EXPECT_EQ(ack[1], 0);
}

TYPED_TEST_P(HidBackendContract, EventReportsArriveAndAStopEndsABlockedRead)
{
    for (ConnectionKind kind : kAllConnectionKinds) {
        SCOPED_TRACE(KindName(kind));
        const std::string path = this->Plug(kind);
        ASSERT_FALSE(path.empty());
        auto handle = this->rig.Backend().Open(path);
        ASSERT_TRUE(handle);

        EventReportFields fields;
        fields.dpiLevel = 3;
        fields.battery = 42;
        this->rig.Firmware().PushInputReport(kind, fields.Bytes());
        // Twice the size of the report, so the length check shows that the backend returns the
        // real report size and not the buffer size.
        std::vector<uint8_t> buffer(64, 0);
        HidResult r = handle->Read(buffer, 5000);
        ASSERT_TRUE(r) << HidStatusName(r.status);
        ASSERT_EQ(r.length, 32u);
        EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + 32), fields.Bytes());

        // Strange reports come through or are dropped, never break the reads after them.
        this->rig.Firmware().PushGarbageReports(kind);
        // A level different from the first report makes this one recognizable behind the garbage.
        fields.dpiLevel = 5;
        this->rig.Firmware().PushInputReport(kind, fields.Bytes());
        bool sentinel = false;
        // How many garbage reports come through is left to the backend, but the good one has to
        // appear within eight reads, each of them successful.
        for (int i = 0; i < 8 && !sentinel; ++i) {
            // Cleared each time, so a shorter report cannot match through bytes left from an
            // earlier read.
            std::fill(buffer.begin(), buffer.end(), 0);
            r = handle->Read(buffer, 5000);
            ASSERT_TRUE(r) << HidStatusName(r.status);
            ASSERT_LE(r.length, buffer.size());
            sentinel = r.length == 32 && std::vector<uint8_t>(buffer.begin(), buffer.begin() + 32) == fields.Bytes();
        }
        EXPECT_TRUE(sentinel);

        HidResult blocked;
        std::thread reader([&] { blocked = handle->Read(buffer, -1); });
        // Nothing makes the reader thread enter Read first. An interrupt that comes early must
        // therefore still end the read that follows, or the join would hang.
        handle->InterruptRead();
        reader.join();
        EXPECT_EQ(blocked.status, HidStatus::Timeout);
    }
}

TYPED_TEST_P(HidBackendContract, UnplugAndReplugAreFollowedAndTheOldHandleIsGone)
{
    for (ConnectionKind kind : kAllConnectionKinds) {
        SCOPED_TRACE(KindName(kind));
        const std::string first = this->Plug(kind);
        ASSERT_FALSE(first.empty());
        // Stays open across the unplug and the replug, to show that it does not attach to the new
        // device.
        auto old = this->rig.Backend().Open(first);
        ASSERT_TRUE(old);

        ASSERT_TRUE(this->Unplug(kind, first)) << "no removal announced";
        EXPECT_FALSE(this->Find(kind));
        std::vector<uint8_t> status(32, 0xFF);
        status[0] = 8;
        EXPECT_EQ(old->GetFeature(status).status, HidStatus::Gone);
        // A failed GET must leave the buffer as it was; the 0xFF from the fill is still there.
        EXPECT_EQ(status[1], 0xFF);

        // The kernel may hand the same node name out again: only a new handle reaches the device.
        const std::string second = this->Plug(kind);
        ASSERT_FALSE(second.empty());
        EXPECT_EQ(old->SetFeature(contract::CommandReport(0x09, 1, {4})).status, HidStatus::Gone);
        auto fresh = this->rig.Backend().Open(second);
        ASSERT_TRUE(fresh);
        // The same buffer is used again: byte 1 changes from 0xFF to '1' only if the new handle
        // really delivered a reply.
        EXPECT_TRUE(fresh->GetFeature(status));
        EXPECT_EQ(status[1], '1');
    }
}

TYPED_TEST_P(HidBackendContract, VanishingBetweenSendAndReadFailsTheRead)
{
    for (ConnectionKind kind : kAllConnectionKinds) {
        SCOPED_TRACE(KindName(kind));
        const std::string path = this->Plug(kind);
        ASSERT_FALSE(path.empty());
        auto handle = this->rig.Backend().Open(path);
        ASSERT_TRUE(handle);
        // The removal comes from the model here and not through Unplug, so the events are cleared
        // by hand before it can happen.
        this->ClearEvents();

        this->rig.Firmware().VanishAfterNextCommand(kind);
        // The command itself still gets through; the device is lost only afterwards, so the
        // failure shows at the GET.
        EXPECT_TRUE(handle->SetFeature(contract::CommandReport(0x09, 1, {4})));
        auto ack = contract::AckRequest();
        HidResult got = handle->GetFeature(ack);
        // Either status is accepted while the loss may still be in progress. Once the removal is
        // announced, the calls below must report Gone.
        EXPECT_TRUE(got.status == HidStatus::Gone || got.status == HidStatus::Io) << HidStatusName(got.status);
        EXPECT_EQ(ack[1], 0);
        EXPECT_TRUE(this->WaitForRemoval(path));
        EXPECT_EQ(handle->SetFeature(contract::CommandReport(0x09, 2, {4})).status, HidStatus::Gone);
        std::vector<uint8_t> buffer(32);
        // Gone and not Timeout, so a reader can tell a lost device from a silent one.
        EXPECT_EQ(handle->Read(buffer, 1000).status, HidStatus::Gone);
    }
}

// GoogleTest requires each TYPED_TEST_P of the suite to be named here, so a new test has to be
// added to this list. The tests run once a source file instantiates the suite with its rig type.
REGISTER_TYPED_TEST_SUITE_P(HidBackendContract, EnumeratesEachKindWithTheCollectionsOfItsDescriptor,
                            CommandsReachTheModelAndAreAcknowledged, UnacknowledgedCommandIsTakenButNotAcknowledged,
                            EventReportsArriveAndAStopEndsABlockedRead, UnplugAndReplugAreFollowedAndTheOldHandleIsGone,
                            VanishingBetweenSendAndReadFailsTheRead);
