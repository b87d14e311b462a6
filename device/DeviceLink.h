#pragma once

#include "device/CommandReport.h"
#include "device/DeviceImage.h"
#include "device/DeviceLinkHost.h"
#include "device/Dispatcher.h"
#include "device/EventReader.h"
#include "device/hid/Clock.h"
#include "device/hid/ConnectionKind.h"
#include "device/hid/HidBackend.h"

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>

struct ProfileRecord;

/// What the factory-reset command achieved.
enum class FactoryResetResult
{
    Acknowledged,
    NotAcknowledged, // sent four times without an acknowledge
    NoHandle         // no command handle was open: nothing was sent
};

/// The program's link to the mouse: discovery of its three personalities, one command handle
/// per kind, the command report with its sequence number and acknowledge, the device image and
/// the settings commands, and the status query. The main window owns one and calls it on the UI
/// thread; the backend's hotplug events reach it through the dispatcher.
class DeviceLink
{
public:
    static constexpr uint32_t kAcknowledgeWaitMs = 60; // after a send, and after a missing acknowledge
    static constexpr int kMaxSends = 4;
    static constexpr size_t kInputReportLength = 32; // the input collection's report
    static constexpr size_t kFeatureLength = 32;     // the command collection's reports

    /// The references must outlive the link.
    DeviceLink(HidBackend& backend, Clock& clock, DeviceLinkHost& host, Dispatcher& dispatcher);
    ~DeviceLink();
    DeviceLink(const DeviceLink&) = delete;
    DeviceLink& operator=(const DeviceLink&) = delete;

    // --- Command report and device image ---

    DeviceImage& Image() { return m_image; }
    const DeviceImage& Image() const { return m_image; }
    /// The sequence number of the next packet; starts at 1 and counts every packet sent.
    uint8_t Sequence() const { return m_nSequence; }
    void SetSequence(uint8_t sequence) { m_nSequence = sequence; }
    /// Retakes every image part from the current profile, so that what the profile holds now is
    /// taken as what the mouse holds. A lighting mode outside 0..7 leaves the lighting part
    /// marked as different, so the next performance write sends it.
    void SyncDeviceImage();

    /// Sends one command report until the mouse acknowledges it, on the first open command handle
    /// (looked up again for every call): `ackWaitMs` after each send before the acknowledge read,
    /// kAcknowledgeWaitMs more after a missing acknowledge, at most kMaxSends packets, each with
    /// the next sequence number. A send that failed, a failed or short read and a reply whose
    /// byte 1 is 0 are no acknowledge; after a failed send nothing is read. A handle whose device
    /// went during a call is closed and opened again, and the next packet takes the next kind.
    /// Every send through a handle sets m_bDeviceWritten when `marksWritten`. True when
    /// acknowledged.
    bool SendAndAcknowledge(uint8_t command, uint8_t parameter, std::span<const uint8_t> payload,
                            size_t writeLength = CommandReport::kLength, bool marksWritten = true,
                            uint32_t ackWaitMs = kAcknowledgeWaitMs);

    /// Set by every send of the group writers; the apply step clears it and reads it.
    bool m_bDeviceWritten = false;
    /// Commands given up unacknowledged so far.
    uint64_t GivenUpCount() const { return m_nGivenUp; }

    // --- Settings commands ---
    // Each sends only the parts whose payload differs from the image. A part the mouse did not
    // acknowledge keeps what the image held before, so the next write sends it again. True when
    // the mouse took every part that differed; false also when no command handle is open (then
    // nothing is compared or stored).

    /// DEVCMD_KEYS. Also empties every macro cache, so the next macro write uploads them all.
    bool WriteKeyMap();
    /// DEVCMD_DPI_TABLE (X, Y), DEVCMD_DPI_COLORS, DEVCMD_POLLING, DEVCMD_LIFT, DEVCMD_DEBOUNCE,
    /// DEVCMD_LIGHTING, in this order.
    bool WritePerformance();
    /// DEVCMD_POWER.
    bool WritePowerSaving();
    /// DEVCMD_SENSOR_OPTIONS.
    bool WriteSensorOptions();
    /// DEVCMD_FACTORY_RESET with the acknowledge loop; does not touch the image or
    /// m_bDeviceWritten.
    FactoryResetResult SendFactoryReset();
    /// Asks the receiver to pair (report 0xBC), only on the receiver's command handle; no reply
    /// is read. Returns 0.
    int OnStartPairing();

    // --- Discovery and connection ---

    /// Starts the hotplug watch; call once, before the first scan.
    void RegisterHidNotification();
    /// Finds the personalities, opens or closes their command handles, shows the icon of the one
    /// in use, queries its status when it is new, and starts the connection timers. A scan that
    /// finds no kind where the previous one found some ends the program (unless a firmware update
    /// is restarting the mouse).
    void ScanDevices();
    /// A node was added or removed: rescans (an arrival not when all three kinds are present, a
    /// removal not when none is).
    void OnDeviceChange(const HotplugEvent& event);

    bool IsPresent(ConnectionKind kind) const { return Kind(kind).present; }
    bool AnyPresent() const { return m_bAnyPresent; }
    /// The kind's open command handle, or null.
    HidHandle* KindHandle(ConnectionKind kind) { return Kind(kind).command.get(); }
    /// The first open command handle in the order wired, Bluetooth LE, receiver; null for none.
    HidHandle* CommandHandle();
    std::optional<ConnectionKind> CommandKind() const;
    /// The node of the kind's input collection found by the last scan; empty when absent.
    const std::string& InputPath(ConnectionKind kind) const { return Kind(kind).inputPath; }
    /// Where the event reports that the kinds' readers read go, on the UI thread.
    void SetEventReportHandler(EventReader::ReportHandler handler) { m_onEventReport = std::move(handler); }
    /// The reader of a kind's input collection, started by the scans.
    const EventReader& Reader(ConnectionKind kind) const { return *m_readers[KindIndex(kind)]; }

    // --- Status query ---

    /// Reads the status report on the first open command handle and evaluates it.
    void QueryDeviceStatus();
    /// Evaluates a status reply: sets g_DeviceConnected; the first valid reply shows the main
    /// window, a later one with the link down minimises it once.
    void OnDeviceStatus(std::span<const uint8_t> reply);

    /// The mouse has answered (or is taken to have, depending on the start mode).
    bool m_bDeviceOnline = true;
    bool m_bShownByStatus = false;

private:
    struct KindState
    {
        bool present = false;
        bool wasPresent = false; // at the previous scan
        std::string commandPath;
        std::string inputPath;
        std::unique_ptr<HidHandle> command;
        uint64_t readerScan = 0; // m_nScans when the kind's reader last started
    };

    KindState& Kind(ConnectionKind kind) { return m_kinds[KindIndex(kind)]; }
    const KindState& Kind(ConnectionKind kind) const { return m_kinds[KindIndex(kind)]; }
    const ProfileRecord& Profile() const;

    /// Stores `next` into `part` and sends it as `command` when a byte differed. A send the mouse
    /// does not acknowledge puts the old part back and returns false.
    template <typename Part>
    bool SendIfChanged(uint8_t command, Part& part, const Part& next, size_t writeLength = CommandReport::kLength);
    /// Both DPI table packets; true when the mouse acknowledged both.
    bool SendDpiTable();
    /// Notes a call's result: a handle whose device has gone is closed and opened again.
    HidResult Checked(ConnectionKind kind, HidResult result);
    /// The last personality has gone: hide, close the dialogs and quit, or survive the restart of
    /// a firmware update once.
    void OnLastKindGone();
    void ProbeHidInterface(const HidDeviceInfo& node);
    void OpenCommandHandle(ConnectionKind kind);
    void ReopenCommandHandle(ConnectionKind kind);
    /// A fresh enumeration shows the kind's input (or command) collection at `path`.
    bool KindHasCollectionAt(ConnectionKind kind, const std::string& path, bool input);
    void PublishInputPaths();
    /// Starts the kind's event reader on its input node; false when one runs already or the node
    /// would not open.
    bool StartReader(ConnectionKind kind);
    /// A reader ended: when a scan found the kind again meanwhile (a quick replug, often at the
    /// same node), a reader starts there; otherwise its input path is forgotten.
    void OnReaderEnded(ConnectionKind kind, const std::string& path);
    /// Numbers the macros and refills the macro caches from the current profile.
    void RetakeMacroImages();

    HidBackend& m_backend;
    Clock& m_clock;
    DeviceLinkHost& m_host;
    Dispatcher& m_dispatcher;
    std::shared_ptr<DeviceLink*> m_self; // posted tasks hold it weakly: none runs after the link is gone

    DeviceImage m_image;
    std::array<uint8_t, CommandReport::kBufferSize> m_report{};
    uint8_t m_nSequence = 1;
    uint64_t m_nGivenUp = 0;

    std::array<KindState, 3> m_kinds;
    bool m_bAnyPresent = false;
    uint64_t m_nScans = 0;

    EventReader::ReportHandler m_onEventReport;
    std::array<std::unique_ptr<EventReader>, 3> m_readers; // last: they stop before the rest goes
};
