#include "tools/uhid-mouse/UhidMouse.h"

#include <cerrno>

namespace {

// The kind whose device thread runs the current handler, if any: presence changes made from
// inside a handler cannot join that thread.
thread_local UhidDevice* t_servingDevice = nullptr;
thread_local int t_servingKind = -1;

struct ServingScope
{
    ServingScope(UhidDevice* device, ConnectionKind kind)
    {
        t_servingDevice = device;
        t_servingKind = KindIndex(kind);
    }
    ~ServingScope()
    {
        t_servingDevice = nullptr;
        t_servingKind = -1;
    }
};

} // namespace

UhidMouse::UhidMouse(std::shared_ptr<MouseFirmware> firmware) : m_firmware(std::move(firmware))
{
    m_firmware->SetPresenceListener([this](ConnectionKind kind, bool plugged) { OnPresence(kind, plugged); });
    m_firmware->SetInputListener([this](ConnectionKind kind) { OnInput(kind); });
    for (ConnectionKind kind : kAllConnectionKinds) {
        if (m_firmware->IsPlugged(kind)) {
            OnPresence(kind, true);
        }
    }
}

UhidMouse::~UhidMouse()
{
    m_firmware->SetPresenceListener({});
    m_firmware->SetInputListener({});
    std::array<std::shared_ptr<UhidDevice>, 3> devices;
    {
        std::lock_guard lock(m_mutex);
        devices.swap(m_devices);
    }
    for (auto& device : devices) {
        if (device) {
            device->Unplug();
        }
    }
}

bool UhidMouse::IsServed(ConnectionKind kind) const
{
    auto device = DeviceOf(kind);
    return device && device->IsPlugged();
}

std::string UhidMouse::LastError() const
{
    std::lock_guard lock(m_mutex);
    return m_lastError;
}

UhidIdentity UhidMouse::IdentityOf(const MouseFirmware& firmware, ConnectionKind kind)
{
    UhidIdentity identity;
    identity.name = "quellix uhid mouse (" + std::string(KindName(kind)) + ")";
    identity.bus = MouseFirmware::Bus(kind);
    identity.vendor = kMouseVendorId;
    identity.product = ProductOf(kind);
    identity.version = firmware.Version(kind);
    identity.descriptor = MouseFirmware::ReportDescriptor(kind);
    return identity;
}

void UhidMouse::OnPresence(ConnectionKind kind, bool plugged)
{
    if (!plugged && t_servingKind == KindIndex(kind)) {
        t_servingDevice->VanishAfterNextSet(); // gone before the acknowledge is read
        return;
    }
    std::shared_ptr<UhidDevice> old;
    {
        std::lock_guard lock(m_mutex);
        old = std::move(m_devices[KindIndex(kind)]);
    }
    if (old) {
        old->Unplug();
    }
    if (!plugged) {
        return;
    }
    UhidHandlers handlers;
    auto device = std::make_shared<UhidDevice>(IdentityOf(*m_firmware, kind), UhidHandlers{});
    UhidDevice* raw = device.get();
    handlers.setFeature = [this, kind, raw](std::span<const uint8_t> report) {
        ServingScope scope(raw, kind);
        m_firmware->Tick();
        return m_firmware->SetFeature(kind, report) ? 0 : EPIPE;
    };
    handlers.getFeature = [this, kind, raw](uint8_t reportId, std::vector<uint8_t>& reply) {
        ServingScope scope(raw, kind);
        m_firmware->Tick();
        auto report = m_firmware->GetFeature(kind, reportId);
        if (!report) {
            return EPIPE; // a stall, as a USB device answers a request it refuses
        }
        reply = std::move(*report);
        return 0;
    };
    device->SetHandlers(std::move(handlers));
    std::string error;
    bool ok = device->Plug(error);
    std::lock_guard lock(m_mutex);
    m_lastError = ok ? "" : error;
    if (ok) {
        m_devices[KindIndex(kind)] = std::move(device);
    }
    // Reports queued before the device existed have nowhere to go; the model keeps them.
}

void UhidMouse::OnInput(ConnectionKind kind)
{
    auto device = DeviceOf(kind);
    if (!device) {
        return;
    }
    while (auto report = m_firmware->PopInputReport(kind)) {
        device->SendInput(*report);
    }
}

std::shared_ptr<UhidDevice> UhidMouse::DeviceOf(ConnectionKind kind) const
{
    std::lock_guard lock(m_mutex);
    return m_devices[KindIndex(kind)];
}
