#pragma once

#include "device/hid/MouseFirmware.h"
#include "tools/uhid-mouse/UhidDevice.h"

#include <array>
#include <memory>
#include <mutex>
#include <string>

/// The firmware model served as kernel HID devices through /dev/uhid: one device per plugged kind,
/// with the model's report descriptor, created and destroyed as the model plugs and unplugs the
/// kind. The kernel's SET_REPORT and GET_REPORT requests go to the model; the input reports it
/// queues go out at once. A kind the model lets vanish after a command answers that command and
/// disappears before its acknowledge is read.
class UhidMouse
{
public:
    explicit UhidMouse(std::shared_ptr<MouseFirmware> firmware);
    ~UhidMouse();
    UhidMouse(const UhidMouse&) = delete;
    UhidMouse& operator=(const UhidMouse&) = delete;

    MouseFirmware& Firmware() { return *m_firmware; }
    /// Whether the kernel device of a kind exists now.
    bool IsServed(ConnectionKind kind) const;
    /// Why the last device creation failed ("" when none did).
    std::string LastError() const;

    static UhidIdentity IdentityOf(const MouseFirmware& firmware, ConnectionKind kind);

private:
    void OnPresence(ConnectionKind kind, bool plugged);
    void OnInput(ConnectionKind kind);
    std::shared_ptr<UhidDevice> DeviceOf(ConnectionKind kind) const;

    std::shared_ptr<MouseFirmware> m_firmware;
    mutable std::mutex m_mutex; // guards the table, never held while a device thread is joined
    std::array<std::shared_ptr<UhidDevice>, 3> m_devices;
    std::string m_lastError;
};
