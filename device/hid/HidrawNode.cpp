#include "device/hid/HidrawNode.h"

#include "device/hid/ReportDescriptor.h"
#include "settings/TextParse.h"

#include <cerrno>
#include <fcntl.h>
#include <iterator>
#include <unistd.h>

namespace {

bool IsHexDigits(std::string_view text)
{
    if (text.empty()) {
        return false;
    }
    for (char c : text) {
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!hex) {
            return false;
        }
    }
    return true;
}

uint32_t Hex(std::string_view text)
{
    return static_cast<uint32_t>(ParseHex(FromAscii(text)));
}

} // namespace

std::optional<HidId> ParseHidId(std::string_view text)
{
    const size_t first = text.find(':');
    const size_t second = first == std::string_view::npos ? first : text.find(':', first + 1);
    if (second == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view bus = text.substr(0, first);
    const std::string_view vendor = text.substr(first + 1, second - first - 1);
    const std::string_view product = text.substr(second + 1);
    if (!IsHexDigits(bus) || !IsHexDigits(vendor) || !IsHexDigits(product) || bus.size() > 8 || vendor.size() > 8 ||
        product.size() > 8) {
        return std::nullopt;
    }
    const uint32_t v = Hex(vendor);
    const uint32_t p = Hex(product);
    if (v > 0xFFFF || p > 0xFFFF) {
        return std::nullopt;
    }
    return HidId{static_cast<uint16_t>(Hex(bus)), static_cast<uint16_t>(v), static_cast<uint16_t>(p)};
}

std::optional<HidId> HidIdFromUevent(std::string_view uevent)
{
    constexpr std::string_view kKey = "HID_ID=";
    size_t pos = 0;
    while (pos < uevent.size()) {
        size_t end = uevent.find('\n', pos);
        if (end == std::string_view::npos) {
            end = uevent.size();
        }
        const std::string_view line = uevent.substr(pos, end - pos);
        if (line.substr(0, kKey.size()) == kKey) {
            return ParseHidId(line.substr(kKey.size()));
        }
        pos = end + 1;
    }
    return std::nullopt;
}

HidDeviceInfo MakeHidDeviceInfo(std::string devnode, const HidId& id, std::span<const uint8_t> descriptor,
                                uint16_t version)
{
    HidDeviceInfo info;
    info.path = std::move(devnode);
    info.bus = id.bus;
    info.vendor = id.vendor;
    info.product = id.product;
    info.version = version;
    info.collections = ParseReportDescriptor(descriptor);
    return info;
}

std::optional<HidDeviceInfo> ReadSysfsHidDevice(const std::string& hidSysPath, std::string devnode, uint16_t version)
{
    auto uevent = ReadSmallFile(hidSysPath + "/uevent");
    auto descriptor = ReadSmallFile(hidSysPath + "/report_descriptor");
    if (!uevent || !descriptor) {
        return std::nullopt;
    }
    auto id = HidIdFromUevent(std::string_view(reinterpret_cast<const char*>(uevent->data()), uevent->size()));
    if (!id) {
        return std::nullopt;
    }
    return MakeHidDeviceInfo(std::move(devnode), *id, *descriptor, version);
}

uint16_t ParseBcdVersion(std::string_view text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.remove_suffix(1);
    }
    if (!IsHexDigits(text) || text.size() > 4) {
        return 0;
    }
    return static_cast<uint16_t>(Hex(text));
}

bool MayOpenReadWrite(const std::string& devnode)
{
    return ::faccessat(AT_FDCWD, devnode.c_str(), R_OK | W_OK, AT_EACCESS) == 0;
}

HidStatus HidStatusFromErrno(int error)
{
    switch (error) {
    case ENODEV:
    case ENXIO:
    case ESHUTDOWN:
    case ENOENT:
        return HidStatus::Gone;
    case ETIMEDOUT:
    case EAGAIN:
    case EINTR:
        return HidStatus::Timeout;
    case EINVAL:
    case EACCES:
    case EPERM:
    case EFAULT:
    case ENOTTY:
        return HidStatus::Invalid;
    default:
        return HidStatus::Io;
    }
}

std::optional<std::vector<uint8_t>> ReadSmallFile(const std::string& path, size_t limit)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(limit);
    size_t filled = 0;
    while (filled < limit) {
        const ssize_t got = ::read(fd, bytes.data() + filled, limit - filled);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        filled += size_t(got);
    }
    ::close(fd);
    bytes.resize(filled);
    return bytes;
}
