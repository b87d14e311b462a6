#include "device/DeviceLink.h"

#include "device/ApplyStep.h"
#include "device/DeviceGlobals.h"
#include "device/DevicePayloads.h"
#include "device/MacroUpload.h"
#include "settings/ConfigTable.h"
#include "settings/Globals.h"
#include "settings/Log.h"
#include "settings/MacroLibrary.h"
#include "settings/ProfileRecord.h"
#include "settings/TextParse.h"

#include <algorithm>

namespace {

constexpr ConnectionKind kHandleOrder[] = {ConnectionKind::Wired, ConnectionKind::Ble, ConnectionKind::Receiver};

} // namespace

DeviceLink::DeviceLink(HidBackend& backend, Clock& clock, DeviceLinkHost& host, Dispatcher& dispatcher)
    : m_backend(backend), m_clock(clock), m_host(host), m_dispatcher(dispatcher),
      m_self(std::make_shared<DeviceLink*>(this))
{
    for (ConnectionKind kind : kAllConnectionKinds) {
        auto& reader = m_readers[KindIndex(kind)];
        reader = std::make_unique<EventReader>(kind, dispatcher);
        reader->SetHandlers(
            [this](ConnectionKind from, const EventReader::Report& report) {
                if (m_onEventReport) {
                    m_onEventReport(from, report);
                }
            },
            [this](ConnectionKind from, const std::string& path) { OnReaderEnded(from, path); });
    }
}

DeviceLink::~DeviceLink()
{
    m_backend.StopHotplug();
    m_self.reset();
}

const ProfileRecord& DeviceLink::Profile() const
{
    const bool valid = g_CurrentProfile >= 0 && g_CurrentProfile < static_cast<int32_t>(g_Profiles.size());
    return g_Profiles[valid ? g_CurrentProfile : 0];
}

// --- Command report and device image ---

bool DeviceLink::SendAndAcknowledge(uint8_t command, uint8_t parameter, std::span<const uint8_t> payload,
                                    size_t writeLength, bool marksWritten, uint32_t ackWaitMs)
{
    for (int sends = 0; sends < kMaxSends; ++sends) {
        CommandReport::Build(m_report, command, m_nSequence++, parameter, payload);
        bool sent = false;
        if (HidHandle* handle = CommandHandle()) {
            const HidResult result =
                Checked(*CommandKind(), handle->SetFeature(std::span(m_report).first(writeLength)));
            sent = static_cast<bool>(result);
            if (marksWritten) {
                m_bDeviceWritten = true;
            }
        }
        m_clock.SleepMs(ackWaitMs);

        std::fill_n(m_report.begin(), CommandReport::kLength, uint8_t{0});
        m_report[0] = CommandReport::kReportId;
        // After a failed write nothing is read: the mouse would answer with the acknowledge of an
        // earlier command. Looked up again: the handle used for the send may have gone meanwhile.
        HidHandle* handle = sent ? CommandHandle() : nullptr;
        if (handle) {
            const HidResult reply =
                Checked(*CommandKind(), handle->GetFeature(std::span(m_report).first(CommandReport::kLength)));
            if (reply && reply.length > 1 && CommandReport::IsAcknowledge(m_report)) {
                return true;
            }
        }
        m_clock.SleepMs(kAcknowledgeWaitMs);
    }
    // Given up; the caller puts the image part back, so the next apply sends it again.
    LogDebug("device: command " + ToUtf8(ToHex(command, 2)) + " was not acknowledged");
    ++m_nGivenUp;
    return false;
}

void DeviceLink::SyncDeviceImage()
{
    const ProfileRecord& profile = Profile();
    m_image.keyMap = BuildKeyMapPayload(profile);
    m_image.dpiTable = BuildDpiTablePayload(profile);
    m_image.dpiColors = BuildDpiColorsPayload(profile);
    m_image.pollingRate = BuildPollingPayload(profile);
    m_image.liftOff = BuildLiftPayload(profile);
    m_image.debounce = BuildDebouncePayload(profile);
    m_image.power = BuildPowerPayload(profile);
    m_image.sensorOptions = BuildSensorOptionsPayload(profile);
    m_image.lighting = BuildLightingPayload(profile);
    if (profile.lighting.Lighting1ModeValue[0] > 7) {
        m_image.lighting[0] = 0; // never equal to a built payload: the next write sends the lighting
    }
    RetakeMacroImages();
}

void DeviceLink::RetakeMacroImages()
{
    // The library's copies are taken only by the apply step, which owns the "edited" flag.
    ProfileRecord& profile = CurrentDeviceProfile();
    PrepareMacroIds(profile, g_MacroLibrary, false);
    WriteMacros(*this, m_clock, profile, false);
}

// --- Settings commands ---

namespace {

std::span<const uint8_t> PartBytes(const uint8_t& part)
{
    return {&part, 1};
}

template <size_t N> std::span<const uint8_t> PartBytes(const std::array<uint8_t, N>& part)
{
    return part;
}

} // namespace

template <typename Part>
bool DeviceLink::SendIfChanged(uint8_t command, Part& part, const Part& next, size_t writeLength)
{
    const Part old = part;
    if (!StoreIfChanged(part, next) ||
        SendAndAcknowledge(command, CommandReport::kDefaultParameter, PartBytes(part), writeLength, true)) {
        return true;
    }
    part = old; // not taken: the next write sends it again
    return false;
}

bool DeviceLink::WriteKeyMap()
{
    if (!CommandHandle()) {
        return false; // nothing could be sent: still owed
    }
    m_image.EmptyMacroCaches();
    return SendIfChanged(DEVCMD_KEYS, m_image.keyMap, BuildKeyMapPayload(Profile()));
}

bool DeviceLink::WritePerformance()
{
    if (!CommandHandle()) {
        return false; // nothing could be sent: still owed
    }
    const ProfileRecord& profile = Profile();
    bool all = true;
    const auto oldTable = m_image.dpiTable;
    const bool dpiChanged = StoreIfChanged(m_image.dpiTable, BuildDpiTablePayload(profile));
    if (dpiChanged && !SendDpiTable()) {
        m_image.dpiTable = oldTable; // not taken: the next write sends it again
        all = false;
    }
    // The colours follow every new table. Sent for one, they may equal their part: the flag keeps
    // them owed when the mouse did not take them.
    const auto oldColours = m_image.dpiColors;
    const bool coloursChanged = StoreIfChanged(m_image.dpiColors, BuildDpiColorsPayload(profile));
    if (dpiChanged || coloursChanged || m_image.dpiColorsOwed) {
        m_image.dpiColorsOwed = !SendAndAcknowledge(DEVCMD_DPI_COLORS, CommandReport::kDefaultParameter,
                                                    m_image.dpiColors, CommandReport::kLength, true);
        if (m_image.dpiColorsOwed) {
            m_image.dpiColors = oldColours;
            all = false;
        }
    }
    all = SendIfChanged(DEVCMD_POLLING, m_image.pollingRate, BuildPollingPayload(profile)) && all;
    all = SendIfChanged(DEVCMD_LIFT, m_image.liftOff, BuildLiftPayload(profile)) && all;
    all = SendIfChanged(DEVCMD_DEBOUNCE, m_image.debounce, BuildDebouncePayload(profile)) && all;
    all = SendIfChanged(DEVCMD_LIGHTING, m_image.lighting, BuildLightingPayload(profile),
                        CommandReport::kLightingWriteLength) &&
          all;
    return all;
}

bool DeviceLink::SendDpiTable()
{
    // Both packets carry the level and the mask, then the eight registers of their axis.
    constexpr size_t kAxisBytes = 16;
    std::array<uint8_t, 2 + kAxisBytes> packet{};
    packet[0] = m_image.dpiTable[0];
    packet[1] = m_image.dpiTable[1];
    std::copy_n(m_image.dpiTable.begin() + 2, kAxisBytes, packet.begin() + 2);
    const bool x =
        SendAndAcknowledge(DEVCMD_DPI_TABLE, CommandReport::kDpiTableX, packet, CommandReport::kLength, true);
    std::copy_n(m_image.dpiTable.begin() + 2 + kAxisBytes, kAxisBytes, packet.begin() + 2);
    const bool y =
        SendAndAcknowledge(DEVCMD_DPI_TABLE, CommandReport::kDpiTableY, packet, CommandReport::kLength, true);
    return x && y;
}

bool DeviceLink::WritePowerSaving()
{
    if (!CommandHandle()) {
        return false; // nothing could be sent: still owed
    }
    return SendIfChanged(DEVCMD_POWER, m_image.power, BuildPowerPayload(Profile()));
}

bool DeviceLink::WriteSensorOptions()
{
    if (!CommandHandle()) {
        return false; // nothing could be sent: still owed
    }
    return SendIfChanged(DEVCMD_SENSOR_OPTIONS, m_image.sensorOptions, BuildSensorOptionsPayload(Profile()));
}

FactoryResetResult DeviceLink::SendFactoryReset()
{
    if (!CommandHandle()) {
        return FactoryResetResult::NoHandle;
    }
    static constexpr uint8_t kPayload[] = {0xFF};
    const bool acknowledged = SendAndAcknowledge(DEVCMD_FACTORY_RESET, CommandReport::kDefaultParameter, kPayload,
                                                 CommandReport::kLength, false);
    return acknowledged ? FactoryResetResult::Acknowledged : FactoryResetResult::NotAcknowledged;
}

int DeviceLink::OnStartPairing()
{
    HidHandle* receiver = KindHandle(ConnectionKind::Receiver);
    if (!receiver) {
        return 0;
    }
    std::fill(m_report.begin(), m_report.end(), uint8_t{0});
    m_report[0] = PairingReport::kReportId;
    m_report[1] = PairingReport::kStartPairing;
    Checked(ConnectionKind::Receiver, receiver->SetFeature(std::span(m_report).first(PairingReport::kLength)));
    return 0;
}

// --- Discovery and connection ---

HidHandle* DeviceLink::CommandHandle()
{
    auto kind = CommandKind();
    return kind ? KindHandle(*kind) : nullptr;
}

std::optional<ConnectionKind> DeviceLink::CommandKind() const
{
    for (ConnectionKind kind : kHandleOrder) {
        if (Kind(kind).command) {
            return kind;
        }
    }
    return std::nullopt;
}

HidResult DeviceLink::Checked(ConnectionKind kind, HidResult result)
{
    if (result.status == HidStatus::Gone) {
        LogInfo("device: the " + std::string(KindName(kind)) + " personality went away during a call");
        ReopenCommandHandle(kind);
    }
    return result;
}

bool DeviceLink::KindHasCollectionAt(ConnectionKind kind, const std::string& path, bool input)
{
    for (const HidDeviceInfo& node : m_backend.Enumerate()) {
        if (node.path != path || node.vendor != kMouseVendorId || node.product != ProductOf(kind)) {
            continue;
        }
        return std::any_of(node.collections.begin(), node.collections.end(), [input](const HidCollection& c) {
            return input ? c.inputLength == kInputReportLength
                         : c.inputLength != kInputReportLength && c.featureLength == kFeatureLength;
        });
    }
    return false;
}

void DeviceLink::ReopenCommandHandle(ConnectionKind kind)
{
    KindState& state = Kind(kind);
    state.command.reset();
    // A fast replug may have brought the kind back at the same node; open it only when a fresh
    // look shows the kind's command collection there again.
    if (KindHasCollectionAt(kind, state.commandPath, false)) {
        OpenCommandHandle(kind);
    }
}

void DeviceLink::RegisterHidNotification()
{
    for (KindState& state : m_kinds) {
        state.command.reset();
    }
    std::weak_ptr<DeviceLink*> self = m_self;
    Dispatcher& dispatcher = m_dispatcher;
    m_backend.WatchHotplug([self, &dispatcher](const HotplugEvent& event) {
        dispatcher.Post([self, event] {
            if (auto link = self.lock()) {
                (*link)->OnDeviceChange(event);
            }
        });
    });
}

void DeviceLink::ProbeHidInterface(const HidDeviceInfo& node)
{
    // The vendor comes from the device itself; a node's name says nothing on Linux.
    if (node.vendor != kMouseVendorId) {
        return;
    }
    const auto kind = KindFromProduct(node.product);
    if (!kind) {
        return;
    }
    KindState& state = Kind(*kind);
    for (const HidCollection& collection : node.collections) {
        if (collection.inputLength == kInputReportLength) {
            state.inputPath = node.path;
        } else if (collection.featureLength == kFeatureLength) {
            state.present = true;
            state.commandPath = node.path;
            if (*kind == ConnectionKind::Wired) {
                g_WiredDeviceVersion = node.version;
            }
        }
    }
}

void DeviceLink::OpenCommandHandle(ConnectionKind kind)
{
    KindState& state = Kind(kind);
    state.command.reset();
    if (state.commandPath.empty()) {
        return;
    }
    HidStatus status = HidStatus::Ok;
    state.command = m_backend.Open(state.commandPath, &status);
    if (!state.command) {
        LogDebug("device: cannot open " + state.commandPath + " (" + HidStatusName(status) + ")");
    }
}

void DeviceLink::ScanDevices()
{
    const bool hadAny = m_bAnyPresent;
    ++m_nScans;
    for (KindState& state : m_kinds) {
        state.present = false;
        state.commandPath.clear();
        state.inputPath.clear();
    }
    for (const HidDeviceInfo& node : m_backend.Enumerate()) {
        ProbeHidInterface(node);
    }
    m_bAnyPresent = std::any_of(m_kinds.begin(), m_kinds.end(), [](const KindState& s) { return s.present; });
    PublishInputPaths();

    for (ConnectionKind kind : kAllConnectionKinds) {
        KindState& state = Kind(kind);
        if (state.present) {
            StartReader(kind);
            // Also reopen a handle left on an old node by a fast unplug and replug.
            if (!state.command || state.command->Path() != state.commandPath) {
                OpenCommandHandle(kind);
            }
        } else {
            state.command.reset();
        }
    }

    const bool wired = IsPresent(ConnectionKind::Wired);
    const bool ble = IsPresent(ConnectionKind::Ble);
    if (m_bAnyPresent) {
        m_host.StartTimer(DeviceLinkHost::TIMER_BATTERY, 1000);
        const ConnectionKind shown = wired  ? ConnectionKind::Wired
                                     : !ble ? ConnectionKind::Receiver
                                            : ConnectionKind::Ble;
        m_host.ShowConnectionIcon(shown == ConnectionKind::Wired      ? DeviceLinkHost::kWiredIcon
                                  : shown == ConnectionKind::Receiver ? DeviceLinkHost::kReceiverIcon
                                                                      : DeviceLinkHost::kBleIcon);
        if (!Kind(shown).wasPresent) {
            QueryDeviceStatus();
        }
        if (shown == ConnectionKind::Ble) {
            m_host.SetPollingHeader(false, !Kind(ConnectionKind::Ble).wasPresent);
        } else {
            m_host.SetPollingHeader(true, false);
        }
        m_host.StartTimer(DeviceLinkHost::TIMER_CONNECTION, 1000);
    } else {
        m_host.ShowConnectionIcon(DeviceLinkHost::kNoConnectionIcon);
    }

    KindState& bleState = Kind(ConnectionKind::Ble);
    const bool bleLeft = bleState.wasPresent && !ble;
    for (KindState& state : m_kinds) {
        state.wasPresent = state.present;
    }
    if (bleLeft) {
        // The rescan takes the receiver as new, so its status is asked for again.
        Kind(ConnectionKind::Receiver).wasPresent = false;
        m_host.StartTimer(DeviceLinkHost::TIMER_RESCAN, 300);
    }
    // Whichever scan finds the last kind gone ends the program: on a busy machine the arrivals of a
    // quick plug and unplug are often handled after the mouse has left again, and the rescan timer
    // may look before a removal is handled. Last, with the scan's state complete: closing the
    // dialogs may run a loop that scans again.
    if (hadAny && !m_bAnyPresent) {
        OnLastKindGone();
    }
}

void DeviceLink::OnLastKindGone()
{
    if (!g_FirmwareUpdating) {
        m_bDeviceOnline = false;
        m_host.QuitProgram();
    }
    g_FirmwareUpdating = false; // the restart of an update is survived once
}

void DeviceLink::PublishInputPaths()
{
    g_WiredInputPath = FromUtf8(InputPath(ConnectionKind::Wired));
    g_ReceiverInputPath = FromUtf8(InputPath(ConnectionKind::Receiver));
    g_BleInputPath = FromUtf8(InputPath(ConnectionKind::Ble));
}

bool DeviceLink::StartReader(ConnectionKind kind)
{
    KindState& state = Kind(kind);
    if (state.inputPath.empty() || !m_readers[KindIndex(kind)]->Start(m_backend, state.inputPath)) {
        return false;
    }
    state.readerScan = m_nScans;
    return true;
}

void DeviceLink::OnReaderEnded(ConnectionKind kind, const std::string& /*path*/)
{
    if (m_readers[KindIndex(kind)]->IsRunning()) {
        return; // a scan started the next reader after this one had let go; that one reads on
    }
    KindState& state = Kind(kind);
    // A scan since this reader started found the kind (a quick replug, at the same node or a new
    // one) while the old reader still held the guard: read it now, if the node is still the
    // kind's. A reader that ended while no scan ran is not started again before the next scan.
    if (state.present && state.readerScan != m_nScans && !state.inputPath.empty() &&
        KindHasCollectionAt(kind, state.inputPath, true) && StartReader(kind)) {
        return;
    }
    if (!state.inputPath.empty()) {
        state.inputPath.clear();
        PublishInputPaths();
    }
}

void DeviceLink::OnDeviceChange(const HotplugEvent& event)
{
    const bool hadAny = m_bAnyPresent;
    if (event.action == HotplugEvent::Action::Add) {
        const bool allPresent =
            std::all_of(m_kinds.begin(), m_kinds.end(), [](const KindState& s) { return s.present; });
        if (allPresent) {
            return;
        }
        ScanDevices();
        if (m_bAnyPresent || !hadAny) { // else this scan has ended the program
            m_host.RefreshPanels();
        }
        return;
    }
    // Removal events are not filtered by vendor: the node's parents are gone by now.
    if (hadAny) {
        ScanDevices();
    }
}

// --- Status query ---

void DeviceLink::QueryDeviceStatus()
{
    HidHandle* handle = CommandHandle();
    if (!handle) {
        return;
    }
    const ConnectionKind kind = *CommandKind();
    std::fill(m_report.begin(), m_report.end(), uint8_t{0xFF});
    m_report[0] = StatusReport::kReportId;
    const auto reply = std::span(m_report).first(StatusReport::kLength);
    if (Checked(kind, handle->GetFeature(reply))) {
        OnDeviceStatus(reply);
    }
}

void DeviceLink::OnDeviceStatus(std::span<const uint8_t> reply)
{
    if (!StatusReport::IsValid(reply)) {
        return;
    }
    const bool linkUp = StatusReport::LinkUp(reply);
    g_DeviceConnected = linkUp;
    if (!m_bDeviceOnline) {
        m_bShownByStatus = true;
        m_bDeviceOnline = true;
        m_host.ShowMainWindow();
    } else if (!linkUp && m_bShownByStatus) {
        m_bShownByStatus = false;
        m_host.MinimiseMainWindow();
    }
}
