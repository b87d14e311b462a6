#pragma once

#include "../settings/TempFolder.h"
#include "device/hid/Clock.h"
#include "device/hid/MouseFirmware.h"
#include "device/hid/SimulatedBackend.h"
#include "device/hid/TracingBackend.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

/// The whole of a text file; empty when it cannot be read.
inline std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// A simulated mouse with one kind plugged, in virtual time, behind a trace in a fresh folder.
struct TracedMouse
{
    explicit TracedMouse(ConnectionKind kind) { firmware->Plug(kind); }

    std::string Trace() const { return ReadText(path); }

    TempFolder folder;
    std::filesystem::path path = folder.Path() / "hid.trace";
    VirtualClock clock;
    std::shared_ptr<MouseFirmware> firmware = std::make_shared<MouseFirmware>(clock);
    TracingBackend backend{std::make_unique<SimulatedBackend>(firmware),
                           std::make_shared<HidTrace>(path.string(), clock)};
};
