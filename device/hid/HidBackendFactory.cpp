#include "device/hid/HidBackendFactory.h"

#include "device/hid/HidrawBackend.h"
#include "device/hid/MouseFirmware.h"
#include "device/hid/SimulatedBackend.h"
#include "device/hid/TracingBackend.h"
#include "settings/Log.h"

#include <cstdlib>
#include <string>

std::vector<ConnectionKind> ParseSimulatedKinds(std::string_view list)
{
    std::vector<ConnectionKind> kinds;
    size_t pos = 0;
    while (pos <= list.size()) {
        size_t end = list.find(',', pos);
        if (end == std::string_view::npos) {
            end = list.size();
        }
        std::string_view name = list.substr(pos, end - pos);
        while (!name.empty() && name.front() == ' ') {
            name.remove_prefix(1);
        }
        while (!name.empty() && name.back() == ' ') {
            name.remove_suffix(1);
        }
        if (auto kind = KindFromName(name)) {
            if (std::find(kinds.begin(), kinds.end(), *kind) == kinds.end()) {
                kinds.push_back(*kind);
            }
        } else if (!name.empty()) {
            LogWarning("QUELLIX_SIMULATED_KINDS: unknown kind \"" + std::string(name) + "\" (wired, receiver, ble)");
        }
        pos = end + 1;
    }
    if (kinds.empty()) {
        kinds.push_back(ConnectionKind::Wired);
    }
    return kinds;
}

std::unique_ptr<HidBackend> MakeHidBackend(Clock& clock, const char* device, const char* simulatedKinds,
                                           const char* tracePath)
{
    std::unique_ptr<HidBackend> backend;
    if (device && std::string_view(device) == "simulated") {
        auto firmware = std::make_shared<MouseFirmware>(clock);
        for (ConnectionKind kind : ParseSimulatedKinds(simulatedKinds ? simulatedKinds : "")) {
            firmware->Plug(kind);
        }
        backend = std::make_unique<SimulatedBackend>(firmware);
        LogInfo("device: running against the simulated mouse");
    } else {
        if (device && *device && std::string_view(device) != "hidraw") {
            LogWarning("QUELLIX_DEVICE: unknown value \"" + std::string(device) + "\"; using the real mice");
        }
        backend = std::make_unique<HidrawBackend>();
    }
    if (tracePath && *tracePath) {
        auto trace = std::make_shared<HidTrace>(tracePath, clock);
        if (!trace->IsOpen()) {
            LogWarning("QUELLIX_HID_TRACE: cannot open " + std::string(tracePath));
        } else {
            backend = std::make_unique<TracingBackend>(std::move(backend), std::move(trace));
        }
    }
    return backend;
}

std::unique_ptr<HidBackend> MakeHidBackend(Clock& clock)
{
    return MakeHidBackend(clock, std::getenv("QUELLIX_DEVICE"), std::getenv("QUELLIX_SIMULATED_KINDS"),
                          std::getenv("QUELLIX_HID_TRACE"));
}
