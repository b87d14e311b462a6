#pragma once

#include "device/hid/Clock.h"
#include "device/hid/ConnectionKind.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

/// The fields of input report 7, as the mouse sends them, with the bytes they make.
struct EventReportFields
{
    uint8_t link = 1; // receiver: the mouse's radio link
    uint8_t dpiLevel = 1;
    uint8_t pollingCode = 1;
    uint8_t battery = 100;
    uint8_t charge = 0; // 1 charging, 2 full
    uint8_t lightingMode = 1;
    uint8_t launch = 0; // n: button of key n - 1
    uint8_t sensorCode = 0;
    uint8_t movingLight = 1;
    uint8_t powerDownTime = 5;
    uint8_t rgbOffTime = 1;
    uint8_t red = 0xFF;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t speed = 2;

    /// The 32-byte report, id 7 first.
    std::vector<uint8_t> Bytes() const;
};

/// Everything the firmware received by SET_REPORT, in order.
struct FirmwareSet
{
    ConnectionKind kind = ConnectionKind::Wired;
    uint64_t timeMs = 0;
    std::vector<uint8_t> bytes;
};

/// A model of the mouse's and the receiver's firmware at the level of HID reports, for all three
/// personalities. It keeps what the commands set, acknowledges them, answers the status query,
/// queues input reports and can be told to fail. It knows nothing of how its reports travel: the
/// in-process simulated backend and the uhid tool both serve it. Thread-safe; listeners are
/// called without the model's lock held.
class MouseFirmware
{
public:
    static constexpr size_t kCommandLength = 32;
    static constexpr size_t kPayloadLength = 27;
    static constexpr size_t kFlashLength = 136;
    static constexpr size_t kPairingLength = 8;
    static constexpr uint16_t kDefaultWiredVersion = 0x0201;

    /// Starts with every kind unplugged, the receiver's link up and no faults.
    explicit MouseFirmware(Clock& clock);

    /// The report descriptor of a kind's HID device: the pointer collection (report 1), the event
    /// collection (input 7), the command collection (features 8 and 9, and 0xBC on the receiver)
    /// and, on the cable, the flash collection (feature 0xBF).
    static std::vector<uint8_t> ReportDescriptor(ConnectionKind kind);
    static uint16_t Bus(ConnectionKind kind); // 3 USB, 5 Bluetooth

    /// The version number the kind reports (the wired one is read by the firmware dialog).
    uint16_t Version(ConnectionKind kind) const;
    void SetWiredVersion(uint16_t version);

    // Presence: what a host of the model shows as a device node.
    using PresenceListener = std::function<void(ConnectionKind, bool plugged)>;
    void SetPresenceListener(PresenceListener listener);
    void Plug(ConnectionKind kind);
    void Unplug(ConnectionKind kind);
    bool IsPlugged(ConnectionKind kind) const;

    // The host side. Reports always start with their id.
    /// A SET_REPORT of a feature report; false when the device stalls it (unplugged, an unknown
    /// report, or an injected failure).
    bool SetFeature(ConnectionKind kind, std::span<const uint8_t> report);
    /// A GET_REPORT of a feature report: the whole report, id first; none when the device stalls.
    std::optional<std::vector<uint8_t>> GetFeature(ConnectionKind kind, uint8_t reportId);
    /// The next input report the kind sends; none when its queue is empty.
    std::optional<std::vector<uint8_t>> PopInputReport(ConnectionKind kind);
    /// Called whenever an input report was queued.
    void SetInputListener(std::function<void(ConnectionKind)> listener);
    /// Lets time-driven behaviour (the end of pairing) happen; hosts call it when they poll.
    void Tick();

    // The test side.
    void PushInputReport(ConnectionKind kind, std::vector<uint8_t> report);
    /// A report with another id, a short report 7 and a report 7 with random-looking bytes.
    void PushGarbageReports(ConnectionKind kind);
    void SetReceiverLink(bool up);
    bool ReceiverLinked() const;

    // Faults.
    /// The next `reads` acknowledge reads answer "not taken"; with `after`, only once that many
    /// more have answered as usual.
    void DropAcknowledges(int reads, int after = 0);
    void SetNeverAcknowledge(bool never);
    /// An acknowledge read earlier than `milliseconds` after its command answers "not taken".
    void SetAcknowledgeDelay(uint32_t milliseconds);
    /// The kind goes away right after the next command it receives, before its acknowledge.
    void VanishAfterNextCommand(ConnectionKind kind);
    /// The next `count` SET (or GET) calls stall.
    void FailNextSets(int count);
    void FailNextGets(int count);
    /// The status reply carries "1235" instead of "1234".
    void SetStatusSignatureBroken(bool broken);
    /// After a pairing request the receiver's link comes up this long later; never when negative.
    void SetPairingDelay(int milliseconds);

    // What the model received.
    std::vector<FirmwareSet> Sets() const;
    /// Only the command reports (id 9), in order.
    std::vector<FirmwareSet> Commands() const;
    void ClearRecord();
    /// The payload (report bytes 5..31) of the last accepted command with this code and parameter.
    std::optional<std::array<uint8_t, kPayloadLength>> CommandPayload(uint8_t command, uint8_t parameter = 1) const;
    int FactoryResets() const;
    int PairingRequests() const;
    /// The data bytes uploaded for a macro number since the last macro begin (step triples).
    std::vector<uint8_t> MacroData(uint8_t number) const;

private:
    struct AckState
    {
        bool accepted = false;
        uint64_t timeMs = 0;
        uint8_t command = 0;
        uint8_t sequence = 0;
    };

    void AcceptCommand(ConnectionKind kind, std::span<const uint8_t> report);
    void UpdatePairingLocked();
    void QueueLocked(ConnectionKind kind, std::vector<uint8_t> report);
    void Notify(std::vector<std::pair<ConnectionKind, bool>> presence, std::vector<ConnectionKind> input);

    Clock& m_clock;
    mutable std::mutex m_mutex;
    PresenceListener m_presenceListener;
    std::function<void(ConnectionKind)> m_inputListener;
    std::array<bool, 3> m_plugged{};
    std::array<std::deque<std::vector<uint8_t>>, 3> m_input;
    std::array<AckState, 3> m_ack{};
    std::array<bool, 3> m_vanishAfterCommand{};
    std::map<uint16_t, std::array<uint8_t, kPayloadLength>> m_payloads; // command << 8 | parameter
    std::map<uint8_t, std::vector<uint8_t>> m_macros;
    std::vector<FirmwareSet> m_sets;
    uint16_t m_wiredVersion = kDefaultWiredVersion;
    bool m_receiverLinked = true;
    bool m_neverAck = false;
    int m_dropAcks = 0;
    int m_keepAcks = 0; // acknowledge reads answered as usual before the drops start
    uint32_t m_ackDelayMs = 0;
    int m_failSets = 0;
    int m_failGets = 0;
    bool m_brokenStatus = false;
    int m_pairingDelayMs = 1000;
    std::optional<uint64_t> m_pairingSince;
    int m_factoryResets = 0;
    int m_pairingRequests = 0;
};
