#pragma once

#include "device/hid/HidBackend.h"

#include <cstdint>
#include <span>
#include <vector>

/// The top-level collections of a HID report descriptor with their report lengths, as the HID
/// class driver of the original platform counts them: per collection and report type the longest
/// report over its report ids, in whole bytes plus one for the id. Never fails: a damaged
/// descriptor gives what could be read of it.
std::vector<HidCollection> ParseReportDescriptor(std::span<const uint8_t> descriptor);
