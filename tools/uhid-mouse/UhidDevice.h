#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

/// What the kernel is told about a device when it is created through /dev/uhid.
struct UhidIdentity
{
    std::string name;
    uint16_t bus = 0; // BUS_USB, BUS_BLUETOOTH, ...
    uint32_t vendor = 0;
    uint32_t product = 0;
    uint32_t version = 0;
    std::vector<uint8_t> descriptor;
};

/// Answers the kernel's report requests. Reports carry their report id in byte 0.
struct UhidHandlers
{
    /// A SET_REPORT of a feature report (HIDIOCSFEATURE on the hidraw node). Returns 0 or an errno.
    std::function<int(std::span<const uint8_t> report)> setFeature;
    /// A GET_REPORT of feature report `reportId` (HIDIOCGFEATURE). Fills `reply` (id in byte 0)
    /// and returns 0, or returns an errno.
    std::function<int(uint8_t reportId, std::vector<uint8_t>& reply)> getFeature;
    /// An output report written to the hidraw node.
    std::function<void(std::span<const uint8_t> report)> output;
};

/// One kernel HID device served through /dev/uhid. A thread answers the kernel's requests while
/// the device exists; the handlers run on that thread.
class UhidDevice
{
public:
    UhidDevice(UhidIdentity identity, UhidHandlers handlers);
    ~UhidDevice();
    UhidDevice(const UhidDevice&) = delete;
    UhidDevice& operator=(const UhidDevice&) = delete;

    /// Replaces the handlers; only while not plugged.
    void SetHandlers(UhidHandlers handlers) { m_handlers = std::move(handlers); }

    /// Opens /dev/uhid and creates the device (plug in). Returns false with `error` set on failure;
    /// true at once when already plugged.
    bool Plug(std::string& error);
    /// Destroys the device (unplug): its hidraw node goes away. Nothing when not plugged.
    void Unplug();
    bool IsPlugged() const;

    /// Sends an input report (id in byte 0). False when not plugged or the kernel refused it.
    bool SendInput(std::span<const uint8_t> report);
    /// The device answers the next feature SET_REPORT and disappears when the kernel asks it for a
    /// report after that: the host's read of the acknowledge fails (EIO) and the node goes away.
    void VanishAfterNextSet();

    const UhidIdentity& Identity() const { return m_identity; }

private:
    void Serve();
    void HandleEvent(const void* event);
    bool Write(const void* event);
    void Destroy();

    UhidIdentity m_identity;
    UhidHandlers m_handlers;
    mutable std::mutex m_mutex; // guards the descriptors and the thread
    int m_fd = -1;
    int m_wakeFd = -1;
    std::thread m_thread;
    std::atomic<bool> m_vanishArmed{false};
    std::atomic<bool> m_vanishPending{false};
    std::atomic<bool> m_vanished{false};
};
