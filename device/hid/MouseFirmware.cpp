/*
 * Models the mouse and its receiver as a state machine behind HID reports, with a plug flag, input
 * queue and acknowledge state for each connection kind. A command goes through SetFeature into
 * AcceptCommand, which judges it and stores what it set; the sender learns the verdict from a
 * later GetFeature of the same report id. Pairing has no timer: the clock is compared when
 * GetFeature, PopInputReport or Tick runs. One non-recursive mutex guards the changing state, so
 * AcceptCommand and the methods ending in Locked need it held, while Notify takes it and must be
 * called after its release.
 */
#include "device/hid/MouseFirmware.h"

#include <algorithm>

namespace {

constexpr uint8_t kEventReportId = 7;
constexpr uint8_t kStatusReportId = 8;
constexpr uint8_t kCommandReportId = 9;
constexpr uint8_t kPairingReportId = 0xBC;
constexpr uint8_t kFlashReportId = 0xBF;

constexpr uint8_t kFactoryReset = 0x0F;
constexpr uint8_t kMacroData = 0x10;
constexpr uint8_t kMacroBegin = 0x11;

// clang-format off
// Generic desktop mouse: five buttons, 16-bit X/Y, wheel (report 1, 7 bytes).
constexpr uint8_t kPointerCollection[] = {
    0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x85, 0x01, 0x09, 0x01, 0xA1, 0x00,
    0x05, 0x09, 0x19, 0x01, 0x29, 0x05, 0x15, 0x00, 0x25, 0x01, 0x95, 0x05, 0x75, 0x01, 0x81, 0x02,
    0x95, 0x01, 0x75, 0x03, 0x81, 0x01,
    0x05, 0x01, 0x09, 0x30, 0x09, 0x31, 0x16, 0x01, 0x80, 0x26, 0xFF, 0x7F, 0x75, 0x10, 0x95, 0x02, 0x81, 0x06,
    0x09, 0x38, 0x15, 0x81, 0x25, 0x7F, 0x75, 0x08, 0x95, 0x01, 0x81, 0x06,
    0xC0, 0xC0};
// Vendor page 0xFF00, usage 1: the event report 7 (32 bytes).
constexpr uint8_t kEventCollection[] = {
    0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x85, 0x07, 0x15, 0x00, 0x26, 0xFF, 0x00, 0x75, 0x08,
    0x95, 0x1F, 0x09, 0x01, 0x81, 0x02, 0xC0};
// Vendor usage 2: status 8 and command 9 (32 bytes each); the receiver adds pairing 0xBC (8 bytes).
constexpr uint8_t kCommandCollectionHead[] = {
    0x06, 0x00, 0xFF, 0x09, 0x02, 0xA1, 0x01, 0x15, 0x00, 0x26, 0xFF, 0x00, 0x75, 0x08,
    0x85, 0x08, 0x95, 0x1F, 0x09, 0x02, 0xB1, 0x02,
    0x85, 0x09, 0x95, 0x1F, 0x09, 0x02, 0xB1, 0x02};
constexpr uint8_t kPairingItems[] = {0x85, 0xBC, 0x95, 0x07, 0x09, 0x02, 0xB1, 0x02};
// Vendor usage 3: the flash report 0xBF (136 bytes), cable only.
constexpr uint8_t kFlashCollection[] = {
    0x06, 0x00, 0xFF, 0x09, 0x03, 0xA1, 0x01, 0x15, 0x00, 0x26, 0xFF, 0x00, 0x75, 0x08,
    0x85, 0xBF, 0x96, 0x87, 0x00, 0x09, 0x03, 0xB1, 0x02, 0xC0};
// clang-format on

constexpr bool IsKnownCommand(uint8_t command)
{
    return (command >= 0x01 && command <= 0x09) || command == kFactoryReset || command == kMacroData ||
           command == kMacroBegin;
}

// The sum of the first 32 bytes modulo 256, without byte 4, which is where the sender puts this
// sum. A report starting 09 01 05 01 with zeros after its checksum byte gives 0x10.
uint8_t Checksum(std::span<const uint8_t> report)
{
    unsigned sum = 0;
    for (size_t i = 0; i < report.size() && i < MouseFirmware::kCommandLength; ++i) {
        sum += i == 4 ? 0 : report[i];
    }
    return static_cast<uint8_t>(sum);
}

template <size_t N> void Append(std::vector<uint8_t>& out, const uint8_t (&bytes)[N])
{
    out.insert(out.end(), bytes, bytes + N);
}

} // namespace

// Byte 8 and bytes 17 to 31 have no field and stay 0, so the gap between launch and sensorCode is
// part of the layout.
std::vector<uint8_t> EventReportFields::Bytes() const
{
    std::vector<uint8_t> r(32, 0);
    r[0] = kEventReportId;
    r[1] = link;
    r[2] = dpiLevel;
    r[3] = pollingCode;
    r[4] = battery;
    r[5] = charge;
    r[6] = lightingMode;
    r[7] = launch;
    r[9] = sensorCode;
    r[10] = movingLight;
    r[11] = powerDownTime;
    r[12] = rgbOffTime;
    r[13] = red;
    r[14] = green;
    r[15] = blue;
    r[16] = speed;
    return r;
}

MouseFirmware::MouseFirmware(Clock& clock) : m_clock(clock) {}

// The head of the command collection leaves that collection open, so the receiver's pairing items
// land inside it and the 0xC0 pushed afterwards closes it. The flash items form a collection of
// their own and must follow that byte.
std::vector<uint8_t> MouseFirmware::ReportDescriptor(ConnectionKind kind)
{
    std::vector<uint8_t> d;
    Append(d, kPointerCollection);
    Append(d, kEventCollection);
    Append(d, kCommandCollectionHead);
    if (kind == ConnectionKind::Receiver) {
        Append(d, kPairingItems);
    }
    d.push_back(0xC0);
    if (kind == ConnectionKind::Wired) {
        Append(d, kFlashCollection);
    }
    return d;
}

uint16_t MouseFirmware::Bus(ConnectionKind kind)
{
    return kind == ConnectionKind::Ble ? 5 : 3;
}

uint16_t MouseFirmware::Version(ConnectionKind kind) const
{
    std::lock_guard lock(m_mutex);
    return kind == ConnectionKind::Wired ? m_wiredVersion : 0x0100;
}

void MouseFirmware::SetWiredVersion(uint16_t version)
{
    std::lock_guard lock(m_mutex);
    m_wiredVersion = version;
}

void MouseFirmware::SetPresenceListener(PresenceListener listener)
{
    std::lock_guard lock(m_mutex);
    m_presenceListener = std::move(listener);
}

// Plugging a plugged kind does nothing, so listeners hear only real changes. A fresh plug forgets
// the last acknowledge: a command sent before an unplug can't be confirmed after it.
void MouseFirmware::Plug(ConnectionKind kind)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_plugged[KindIndex(kind)]) {
            return;
        }
        m_plugged[KindIndex(kind)] = true;
        m_ack[KindIndex(kind)] = {};
    }
    Notify({{kind, true}}, {});
}

void MouseFirmware::Unplug(ConnectionKind kind)
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_plugged[KindIndex(kind)]) {
            return;
        }
        m_plugged[KindIndex(kind)] = false;
        m_input[KindIndex(kind)].clear();
    }
    Notify({{kind, false}}, {});
}

bool MouseFirmware::IsPlugged(ConnectionKind kind) const
{
    std::lock_guard lock(m_mutex);
    return m_plugged[KindIndex(kind)];
}

// True means the report was taken, not that a command was obeyed: one with a wrong checksum also
// returns true, and only the acknowledge read shows the difference.
bool MouseFirmware::SetFeature(ConnectionKind kind, std::span<const uint8_t> report)
{
    std::vector<std::pair<ConnectionKind, bool>> presence;
    bool taken = true;
    {
        std::lock_guard lock(m_mutex);
        const int k = KindIndex(kind);
        if (!m_plugged[k] || report.empty()) {
            return false;
        }
        // Recorded before the injected failure is checked, so Sets() also holds reports that
        // stalled that way, but none sent to an unplugged kind.
        m_sets.push_back({kind, m_clock.NowMs(), {report.begin(), report.end()}});
        if (m_failSets > 0) {
            --m_failSets;
            return false;
        }
        switch (report[0]) {
        case kCommandReportId:
            AcceptCommand(kind, report);
            // The command takes effect before the kind vanishes, so this call still returns true
            // while the acknowledge read finds no device. The presence change is only collected
            // here because the mutex is held.
            if (m_vanishAfterCommand[k]) {
                m_vanishAfterCommand[k] = false;
                m_plugged[k] = false;
                m_input[k].clear();
                presence.emplace_back(kind, false);
            }
            break;
        case kPairingReportId:
            if (kind != ConnectionKind::Receiver) {
                taken = false;
                break;
            }
            // The link drops at once; a second request while waiting starts the delay again.
            ++m_pairingRequests;
            m_receiverLinked = false;
            m_pairingSince = m_clock.NowMs();
            break;
        case kStatusReportId:
            break;
        case kFlashReportId:
            taken = kind == ConnectionKind::Wired;
            break;
        default:
            taken = false;
            break;
        }
    }
    Notify(std::move(presence), {});
    return taken;
}

void MouseFirmware::AcceptCommand(ConnectionKind kind, std::span<const uint8_t> report)
{
    AckState& ack = m_ack[KindIndex(kind)];
    // Wiped before any check, so a refused command can't inherit the accepted state of the one
    // before it.
    ack = {};
    ack.timeMs = m_clock.NowMs();
    if (report.size() < kCommandLength) {
        return;
    }
    // Echoed even for a refused command, so the host can match a "not taken" answer to what it
    // sent.
    ack.command = report[1];
    ack.sequence = report[2];
    const bool linked = kind != ConnectionKind::Receiver || m_receiverLinked;
    if (!linked || Checksum(report) != report[4] || !IsKnownCommand(report[1])) {
        return;
    }
    ack.accepted = true;

    const uint8_t command = report[1];
    const uint8_t parameter = report[3];
    std::array<uint8_t, kPayloadLength> payload{};
    std::copy(report.begin() + 5, report.begin() + kCommandLength, payload.begin());
    // Returns before the store at the end, so CommandPayload finds nothing after a reset, not even
    // the reset itself, until another command is accepted.
    if (command == kFactoryReset) {
        ++m_factoryResets;
        m_payloads.clear();
        m_macros.clear();
        return;
    }
    if (command == kMacroBegin) {
        m_macros.clear();
    } else if (command == kMacroData) {
        // The parameter's high four bits number the packet; payload byte 0 is the data length plus
        // one, byte 1 the macro number. Parameter 0x20 with byte 0 at 11 means packet 2 with 10
        // data bytes, for offsets 50 to 59. The cap of 25 is what those two bytes leave of the 27.
        const size_t packet = parameter >> 4;
        const size_t count = std::min<size_t>(payload[0] > 0 ? payload[0] - 1 : 0, 25);
        std::vector<uint8_t>& data = m_macros[payload[1]];
        // Only grows, so packets may arrive in any order or twice; a gap before a later packet
        // reads as zeros.
        if (data.size() < packet * 25 + count) {
            data.resize(packet * 25 + count);
        }
        std::copy(payload.begin() + 2, payload.begin() + 2 + count, data.begin() + packet * 25);
    }
    m_payloads[static_cast<uint16_t>(command << 8 | parameter)] = payload;
}

std::optional<std::vector<uint8_t>> MouseFirmware::GetFeature(ConnectionKind kind, uint8_t reportId)
{
    std::lock_guard lock(m_mutex);
    const int k = KindIndex(kind);
    if (!m_plugged[k]) {
        return std::nullopt;
    }
    if (m_failGets > 0) {
        --m_failGets;
        return std::nullopt;
    }
    UpdatePairingLocked();
    switch (reportId) {
    case kCommandReportId: {
        std::vector<uint8_t> r(kCommandLength, 0);
        r[0] = kCommandReportId;
        const AckState& ack = m_ack[k];
        // Measured from the command's arrival: received at 1000 ms with a delay of 50, it is
        // confirmed from 1050 on. Reading doesn't use up the state, so the next read can confirm
        // it again.
        bool taken = ack.accepted && m_clock.NowMs() >= ack.timeMs + m_ackDelayMs;
        // The permanent refusal leaves both counters alone. Otherwise reads to keep are used up
        // before reads to drop: DropAcknowledges(1, 2) lets two reads answer as usual and turns
        // down the third.
        if (m_neverAck) {
            taken = false;
        } else if (m_keepAcks > 0) {
            --m_keepAcks;
        } else if (m_dropAcks > 0) {
            --m_dropAcks;
            taken = false;
        }
        r[1] = taken ? 1 : 0;
        r[2] = ack.sequence;
        r[3] = ack.command;
        return r;
    }
    case kStatusReportId: {
        std::vector<uint8_t> r(kCommandLength, 0);
        r[0] = kStatusReportId;
        r[1] = '1';
        r[2] = '2';
        r[3] = '3';
        r[4] = m_brokenStatus ? '5' : '4';
        r[5] = kind == ConnectionKind::Receiver ? (m_receiverLinked ? 1 : 0) : 1;
        return r;
    }
    case kPairingReportId:
        if (kind != ConnectionKind::Receiver) {
            return std::nullopt;
        }
        return std::vector<uint8_t>{kPairingReportId, 0, 0, 0, 0, 0, 0, 0};
    case kFlashReportId:
        if (kind != ConnectionKind::Wired) {
            return std::nullopt;
        }
        {
            std::vector<uint8_t> r(kFlashLength, 0);
            r[0] = kFlashReportId;
            return r;
        }
    default:
        return std::nullopt;
    }
}

std::optional<std::vector<uint8_t>> MouseFirmware::PopInputReport(ConnectionKind kind)
{
    std::lock_guard lock(m_mutex);
    UpdatePairingLocked();
    auto& queue = m_input[KindIndex(kind)];
    if (queue.empty() || !m_plugged[KindIndex(kind)]) {
        return std::nullopt;
    }
    std::vector<uint8_t> report = std::move(queue.front());
    queue.pop_front();
    return report;
}

void MouseFirmware::SetInputListener(std::function<void(ConnectionKind)> listener)
{
    std::lock_guard lock(m_mutex);
    m_inputListener = std::move(listener);
}

// A changed queue size shows that pairing just ended. With the receiver unplugged the link still
// comes up, but QueueLocked drops the report and no listener is called.
void MouseFirmware::Tick()
{
    bool queued = false;
    {
        std::lock_guard lock(m_mutex);
        const size_t before = m_input[KindIndex(ConnectionKind::Receiver)].size();
        UpdatePairingLocked();
        queued = m_input[KindIndex(ConnectionKind::Receiver)].size() != before;
    }
    if (queued) {
        Notify({}, {ConnectionKind::Receiver});
    }
}

void MouseFirmware::UpdatePairingLocked()
{
    // A negative delay has to leave here, before the cast below would turn it into a huge unsigned
    // number.
    if (!m_pairingSince || m_pairingDelayMs < 0) {
        return;
    }
    if (m_clock.NowMs() < *m_pairingSince + static_cast<uint64_t>(m_pairingDelayMs)) {
        return;
    }
    // Clearing the start time makes this happen once per request. With a request at 5000 ms and a
    // delay of 1000, the first check from 6000 on raises the link and queues a report whose
    // default link field is 1.
    m_pairingSince.reset();
    m_receiverLinked = true;
    EventReportFields fields;
    QueueLocked(ConnectionKind::Receiver, fields.Bytes());
}

void MouseFirmware::QueueLocked(ConnectionKind kind, std::vector<uint8_t> report)
{
    if (m_plugged[KindIndex(kind)]) {
        m_input[KindIndex(kind)].push_back(std::move(report));
    }
}

void MouseFirmware::PushInputReport(ConnectionKind kind, std::vector<uint8_t> report)
{
    {
        std::lock_guard lock(m_mutex);
        QueueLocked(kind, std::move(report));
    }
    Notify({}, {kind});
}

// The noise is computed, so each run gets the same bytes: byte 1 is 0xA5 ^ 37 = 0x80. One
// notification covers all three reports, so a listener has to pop until the queue is empty.
void MouseFirmware::PushGarbageReports(ConnectionKind kind)
{
    {
        std::lock_guard lock(m_mutex);
        std::vector<uint8_t> otherId = EventReportFields{}.Bytes();
        otherId[0] = 0x06;
        QueueLocked(kind, otherId);
        QueueLocked(kind, {kEventReportId, 0x01, 0x07});
        std::vector<uint8_t> noise(32);
        for (size_t i = 0; i < noise.size(); ++i) {
            noise[i] = static_cast<uint8_t>(0xA5 ^ (i * 37));
        }
        noise[0] = kEventReportId;
        QueueLocked(kind, noise);
    }
    Notify({}, {kind});
}

// Cancels a pairing in progress, whose end would otherwise raise a link that was just set down. No
// input report is queued.
void MouseFirmware::SetReceiverLink(bool up)
{
    std::lock_guard lock(m_mutex);
    m_receiverLinked = up;
    m_pairingSince.reset();
}

bool MouseFirmware::ReceiverLinked() const
{
    std::lock_guard lock(m_mutex);
    return m_receiverLinked;
}

void MouseFirmware::DropAcknowledges(int reads, int after)
{
    std::lock_guard lock(m_mutex);
    m_dropAcks = std::max(0, reads);
    m_keepAcks = m_dropAcks > 0 ? std::max(0, after) : 0;
}

void MouseFirmware::SetNeverAcknowledge(bool never)
{
    std::lock_guard lock(m_mutex);
    m_neverAck = never;
}

void MouseFirmware::SetAcknowledgeDelay(uint32_t milliseconds)
{
    std::lock_guard lock(m_mutex);
    m_ackDelayMs = milliseconds;
}

// Stays armed through unplugging and plugging, until the kind next takes a command.
void MouseFirmware::VanishAfterNextCommand(ConnectionKind kind)
{
    std::lock_guard lock(m_mutex);
    m_vanishAfterCommand[KindIndex(kind)] = true;
}

void MouseFirmware::FailNextSets(int count)
{
    std::lock_guard lock(m_mutex);
    m_failSets = std::max(0, count);
}

void MouseFirmware::FailNextGets(int count)
{
    std::lock_guard lock(m_mutex);
    m_failGets = std::max(0, count);
}

void MouseFirmware::SetStatusSignatureBroken(bool broken)
{
    std::lock_guard lock(m_mutex);
    m_brokenStatus = broken;
}

// Also applies to a pairing already running, still counted from its request.
void MouseFirmware::SetPairingDelay(int milliseconds)
{
    std::lock_guard lock(m_mutex);
    m_pairingDelayMs = milliseconds;
}

std::vector<FirmwareSet> MouseFirmware::Sets() const
{
    std::lock_guard lock(m_mutex);
    return m_sets;
}

// Filtered by report id alone, so refused commands and those that met an injected failure are
// included.
std::vector<FirmwareSet> MouseFirmware::Commands() const
{
    std::lock_guard lock(m_mutex);
    std::vector<FirmwareSet> commands;
    for (const FirmwareSet& set : m_sets) {
        if (!set.bytes.empty() && set.bytes[0] == kCommandReportId) {
            commands.push_back(set);
        }
    }
    return commands;
}

void MouseFirmware::ClearRecord()
{
    std::lock_guard lock(m_mutex);
    m_sets.clear();
}

std::optional<std::array<uint8_t, MouseFirmware::kPayloadLength>> MouseFirmware::CommandPayload(uint8_t command,
                                                                                                uint8_t parameter) const
{
    std::lock_guard lock(m_mutex);
    auto it = m_payloads.find(static_cast<uint16_t>(command << 8 | parameter));
    if (it == m_payloads.end()) {
        return std::nullopt;
    }
    return it->second;
}

int MouseFirmware::FactoryResets() const
{
    std::lock_guard lock(m_mutex);
    return m_factoryResets;
}

int MouseFirmware::PairingRequests() const
{
    std::lock_guard lock(m_mutex);
    return m_pairingRequests;
}

std::vector<uint8_t> MouseFirmware::MacroData(uint8_t number) const
{
    std::lock_guard lock(m_mutex);
    auto it = m_macros.find(number);
    return it == m_macros.end() ? std::vector<uint8_t>{} : it->second;
}

// Listeners are copied under the mutex and called without it, so they may call back into the
// model, for example PopInputReport. One replaced meanwhile can still be called through its copy,
// so what it captured must live that long.
void MouseFirmware::Notify(std::vector<std::pair<ConnectionKind, bool>> presence, std::vector<ConnectionKind> input)
{
    PresenceListener presenceListener;
    std::function<void(ConnectionKind)> inputListener;
    {
        std::lock_guard lock(m_mutex);
        presenceListener = m_presenceListener;
        inputListener = m_inputListener;
    }
    for (const auto& [kind, plugged] : presence) {
        if (presenceListener) {
            presenceListener(kind, plugged);
        }
    }
    for (ConnectionKind kind : input) {
        if (inputListener) {
            inputListener(kind);
        }
    }
}
