#pragma once

#include "device/hid/HidBackend.h"
#include "device/hid/MouseFirmware.h"

#include <memory>

/// The simulated mouse as a HID backend, in-process: one node per plugged kind of `firmware`,
/// whose collections come from parsing the firmware's report descriptors. A kind that is
/// unplugged and plugged again comes back at a new path, as a replugged node does; handles of
/// the old node then report Gone (see UseHidrawNumbers for paths that are reused). Extra nodes of other ids can be
/// added to be ignored.
class SimulatedBackend : public HidBackend
{
public:
    explicit SimulatedBackend(std::shared_ptr<MouseFirmware> firmware);
    ~SimulatedBackend() override;

    std::vector<HidDeviceInfo> Enumerate() override;
    std::unique_ptr<HidHandle> Open(const std::string& path, HidStatus* status = nullptr) override;
    void WatchHotplug(HotplugCallback callback) override;
    void StopHotplug() override;

    MouseFirmware& Firmware() { return *m_firmware; }
    /// The node of a kind while it is plugged, else empty.
    std::string PathOf(ConnectionKind kind) const;
    /// Adds a node with the wired mouse's descriptor but these ids; returns its path.
    std::string AddOtherDevice(uint16_t vendor, uint16_t product);
    /// Names nodes from now on as hidraw does: a new node takes the lowest number no present node
    /// holds, so a replugged kind, or another kind, may come back at the path an old handle names.
    void UseHidrawNumbers();
    /// How many handles were opened so far.
    int OpenCount() const;

    struct State; // shared with the handles, which may outlive the backend

private:
    std::shared_ptr<MouseFirmware> m_firmware;
    std::shared_ptr<State> m_state;
};
