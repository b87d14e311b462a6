#pragma once

#include <chrono>
#include <cstdint>
#include <string>

/// The hidraw node whose parent HID device has this bus, vendor and product, as udev announces it:
/// waits up to `timeout` for it to appear. Empty when it does not.
std::string WaitForHidraw(uint16_t bus, uint32_t vendor, uint32_t product,
                          std::chrono::milliseconds timeout = std::chrono::seconds(10));

/// Waits up to `timeout` until udev announces the removal of `devnode`. False when it does not.
bool WaitForRemoval(const std::string& devnode, std::chrono::milliseconds timeout = std::chrono::seconds(10));

/// The udev property `name` of the hidraw device at `devnode` ("" when it has none).
std::string HidrawProperty(const std::string& devnode, const std::string& name);
