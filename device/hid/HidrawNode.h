#pragma once

#include "device/hid/HidBackend.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The parts of the hidraw backend that need neither udev nor a device: reading a HID device's
// sysfs folder and turning it into a node description. Tests run them on a fake sysfs tree.

struct HidId
{
    uint16_t bus = 0;
    uint16_t vendor = 0;
    uint16_t product = 0;
};

/// "0003:0000248A:00006674" (the HID_ID of a HID device's uevent); none when malformed.
std::optional<HidId> ParseHidId(std::string_view text);
/// The HID_ID line of a uevent file's text; none when missing or malformed.
std::optional<HidId> HidIdFromUevent(std::string_view uevent);

/// A node from its parts: the ids, our parse of the descriptor, and the version.
HidDeviceInfo MakeHidDeviceInfo(std::string devnode, const HidId& id, std::span<const uint8_t> descriptor,
                                uint16_t version);

/// Reads `hidSysPath`/uevent and `hidSysPath`/report_descriptor (readable without privileges);
/// none when either is missing or the uevent has no HID_ID.
std::optional<HidDeviceInfo> ReadSysfsHidDevice(const std::string& hidSysPath, std::string devnode, uint16_t version);

/// "0201" (a USB bcdDevice attribute) as a number; 0 for none.
uint16_t ParseBcdVersion(std::string_view text);

/// Whether this process may open `devnode` for reading and writing (permissions and ACLs, as
/// open() would judge them), without opening it.
bool MayOpenReadWrite(const std::string& devnode);

/// The status a failed hidraw call's errno means.
HidStatus HidStatusFromErrno(int error);

/// A whole small file; none when it cannot be read.
std::optional<std::vector<uint8_t>> ReadSmallFile(const std::string& path, size_t limit = 65536);
