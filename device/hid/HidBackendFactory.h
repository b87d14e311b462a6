#pragma once

#include "device/hid/Clock.h"
#include "device/hid/ConnectionKind.h"
#include "device/hid/HidBackend.h"

#include <memory>
#include <string_view>
#include <vector>

/// The kinds of a comma list such as "wired,ble"; unknown names are skipped with a warning.
/// An empty list gives the wired kind alone.
std::vector<ConnectionKind> ParseSimulatedKinds(std::string_view list);

/// The backend the program runs on, from its environment:
/// - QUELLIX_DEVICE=simulated: the simulated mouse in real time, presenting the kinds of
///   QUELLIX_SIMULATED_KINDS (default: wired); anything else: the hidraw backend.
/// - QUELLIX_HID_TRACE=<file>: every report set, got or read is appended to that file.
/// `clock` times the simulated mouse and the trace, and must outlive the backend.
std::unique_ptr<HidBackend> MakeHidBackend(Clock& clock);

/// The same with the variables given (null for unset).
std::unique_ptr<HidBackend> MakeHidBackend(Clock& clock, const char* device, const char* simulatedKinds,
                                           const char* tracePath);
