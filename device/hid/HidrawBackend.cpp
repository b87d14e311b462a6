#include "device/hid/HidrawBackend.h"

#include "device/hid/ConnectionKind.h"
#include "device/hid/HidrawNode.h"
#include "settings/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <libudev.h>
#include <linux/hidraw.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

constexpr size_t kMaxReportLength = 16384; // the kernel's HID_MAX_BUFFER_SIZE

class HidrawHandle : public HidHandle
{
public:
    HidrawHandle(int fd, int wakeFd, std::string path) : m_fd(fd), m_wakeFd(wakeFd), m_path(std::move(path)) {}
    ~HidrawHandle() override
    {
        ::close(m_fd);
        ::close(m_wakeFd);
    }

    const std::string& Path() const override { return m_path; }

    HidResult SetFeature(std::span<const uint8_t> report) override
    {
        if (report.empty() || report.size() > kMaxReportLength) {
            return {HidStatus::Invalid};
        }
        std::vector<uint8_t> buffer(report.begin(), report.end()); // the ioctl takes a non-const buffer
        const int n = ::ioctl(m_fd, HIDIOCSFEATURE(buffer.size()), buffer.data());
        if (n < 0) {
            return {HidStatusFromErrno(errno)};
        }
        return {HidStatus::Ok, static_cast<size_t>(n)};
    }

    HidResult GetFeature(std::span<uint8_t> report) override
    {
        if (report.empty() || report.size() > kMaxReportLength) {
            return {HidStatus::Invalid};
        }
        // A copy, so that a failed call leaves the caller's buffer as it was.
        std::vector<uint8_t> buffer(report.begin(), report.end());
        const int n = ::ioctl(m_fd, HIDIOCGFEATURE(buffer.size()), buffer.data());
        if (n < 0) {
            return {HidStatusFromErrno(errno)};
        }
        const size_t length = std::min(static_cast<size_t>(n), report.size());
        std::memcpy(report.data(), buffer.data(), length);
        return {HidStatus::Ok, length};
    }

    HidResult Read(std::span<uint8_t> report, int timeoutMs) override
    {
        pollfd fds[2] = {{m_fd, POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
        int ready;
        do {
            ready = ::poll(fds, 2, timeoutMs < 0 ? -1 : timeoutMs);
        } while (ready < 0 && errno == EINTR);
        if (ready < 0) {
            return {HidStatusFromErrno(errno)};
        }
        if (fds[1].revents & POLLIN) {
            uint64_t count;
            [[maybe_unused]] ssize_t ignored = ::read(m_wakeFd, &count, sizeof count);
            return {HidStatus::Timeout};
        }
        if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) {
            return {HidStatus::Gone};
        }
        if (ready == 0 || !(fds[0].revents & POLLIN)) {
            return {HidStatus::Timeout};
        }
        const ssize_t n = ::read(m_fd, report.data(), report.size());
        if (n < 0) {
            // hidraw answers a read on a node whose device has gone with EIO.
            return {errno == EIO ? HidStatus::Gone : HidStatusFromErrno(errno)};
        }
        return {HidStatus::Ok, static_cast<size_t>(n)};
    }

    void InterruptRead() override
    {
        const uint64_t one = 1;
        [[maybe_unused]] ssize_t ignored = ::write(m_wakeFd, &one, sizeof one);
    }

private:
    int m_fd;
    int m_wakeFd;
    std::string m_path;
};

std::optional<std::vector<uint8_t>> DescriptorByIoctl(const char* devnode)
{
    const int fd = ::open(devnode, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return std::nullopt;
    }
    int size = 0;
    hidraw_report_descriptor descriptor{};
    std::optional<std::vector<uint8_t>> result;
    if (::ioctl(fd, HIDIOCGRDESCSIZE, &size) == 0 && size > 0 && size <= HID_MAX_DESCRIPTOR_SIZE) {
        descriptor.size = static_cast<uint32_t>(size);
        if (::ioctl(fd, HIDIOCGRDESC, &descriptor) == 0) {
            result.emplace(descriptor.value, descriptor.value + size);
        }
    }
    ::close(fd);
    return result;
}

std::optional<HidDeviceInfo> NodeOf(udev_device* hidraw)
{
    const char* devnode = udev_device_get_devnode(hidraw);
    udev_device* hid = udev_device_get_parent_with_subsystem_devtype(hidraw, "hid", nullptr);
    if (!devnode || !hid) {
        return std::nullopt;
    }
    uint16_t version = 0;
    if (udev_device* usb = udev_device_get_parent_with_subsystem_devtype(hidraw, "usb", "usb_device")) {
        if (const char* bcd = udev_device_get_sysattr_value(usb, "bcdDevice")) {
            version = ParseBcdVersion(bcd);
        }
    }
    if (auto node = ReadSysfsHidDevice(udev_device_get_syspath(hid), devnode, version)) {
        return node;
    }
    const char* hidId = udev_device_get_property_value(hid, "HID_ID");
    auto id = hidId ? ParseHidId(hidId) : std::nullopt;
    auto descriptor = DescriptorByIoctl(devnode);
    if (!id || !descriptor) {
        return std::nullopt;
    }
    return MakeHidDeviceInfo(devnode, *id, *descriptor, version);
}

} // namespace

HidrawBackend::HidrawBackend() : m_udev(udev_new())
{
    if (!m_udev) {
        LogError("device: libudev could not start; no mouse can be found");
    }
}

HidrawBackend::~HidrawBackend()
{
    StopHotplug();
    if (m_udev) {
        udev_unref(m_udev);
    }
}

std::vector<HidDeviceInfo> HidrawBackend::Enumerate()
{
    std::vector<HidDeviceInfo> nodes;
    if (!m_udev) {
        return nodes;
    }
    udev_enumerate* enumerate = udev_enumerate_new(m_udev);
    if (!enumerate) {
        return nodes;
    }
    udev_enumerate_add_match_subsystem(enumerate, "hidraw");
    udev_enumerate_scan_devices(enumerate);
    udev_list_entry* entry;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumerate))
    {
        udev_device* device = udev_device_new_from_syspath(m_udev, udev_list_entry_get_name(entry));
        if (!device) {
            continue;
        }
        if (auto node = NodeOf(device)) {
            // A node this user may not open is no device to the link: the program then says no
            // mouse is there rather than show one it cannot set.
            if (MayOpenReadWrite(node->path)) {
                nodes.push_back(std::move(*node));
            } else if (node->vendor == kMouseVendorId && KindFromProduct(node->product)) {
                WarnNoAccess(node->path);
            }
        }
        udev_device_unref(device);
    }
    udev_enumerate_unref(enumerate);
    return nodes;
}

std::unique_ptr<HidHandle> HidrawBackend::Open(const std::string& path, HidStatus* status)
{
    auto fail = [&](HidStatus s) -> std::unique_ptr<HidHandle> {
        if (status) {
            *status = s;
        }
        return nullptr;
    };
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == EACCES || error == EPERM) {
            WarnNoAccess(path);
        }
        return fail(HidStatusFromErrno(error));
    }
    const int wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd < 0) {
        ::close(fd);
        return fail(HidStatus::Io);
    }
    if (status) {
        *status = HidStatus::Ok;
    }
    return std::make_unique<HidrawHandle>(fd, wakeFd, path);
}

void HidrawBackend::WarnNoAccess(const std::string& path)
{
    if (!m_warnedAccess) {
        m_warnedAccess = true;
        LogWarning("device: no access to " + path + "; install packaging/70-quellix.rules and replug the mouse");
    }
}

void HidrawBackend::WatchHotplug(HotplugCallback callback)
{
    StopHotplug();
    {
        std::lock_guard lock(m_mutex);
        m_callback = std::move(callback);
    }
    // The watcher gets a udev context of its own: a context is not shared between threads.
    udev* context = udev_new();
    udev_monitor* monitor = context ? udev_monitor_new_from_netlink(context, "udev") : nullptr;
    // Without the stop event the watcher could never be ended.
    const int stopFd = monitor ? ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK) : -1;
    if (stopFd < 0 || udev_monitor_filter_add_match_subsystem_devtype(monitor, "hidraw", nullptr) < 0 ||
        udev_monitor_enable_receiving(monitor) < 0) {
        LogWarning("device: cannot watch for mice being plugged in or out");
        if (stopFd >= 0) {
            ::close(stopFd);
        }
        if (monitor) {
            udev_monitor_unref(monitor);
        }
        if (context) {
            udev_unref(context);
        }
        return;
    }
    m_stopFd = stopFd;
    m_watcher = std::thread([this, context, monitor, stopFd] {
        WatchLoop(monitor, stopFd);
        udev_monitor_unref(monitor);
        udev_unref(context);
    });
}

void HidrawBackend::WatchLoop(udev_monitor* monitor, int stopFd)
{
    pollfd fds[2] = {{udev_monitor_get_fd(monitor), POLLIN, 0}, {stopFd, POLLIN, 0}};
    while (true) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        if (fds[1].revents & POLLIN) {
            return;
        }
        udev_device* device = udev_monitor_receive_device(monitor);
        if (!device) {
            continue;
        }
        const char* action = udev_device_get_action(device);
        const char* devnode = udev_device_get_devnode(device);
        if (action && devnode && (!std::strcmp(action, "add") || !std::strcmp(action, "remove"))) {
            HotplugEvent event{
                std::strcmp(action, "add") == 0 ? HotplugEvent::Action::Add : HotplugEvent::Action::Remove, devnode};
            std::lock_guard lock(m_mutex);
            if (m_callback) {
                m_callback(event);
            }
        }
        udev_device_unref(device);
    }
}

void HidrawBackend::StopHotplug()
{
    if (m_watcher.joinable()) {
        const uint64_t one = 1;
        [[maybe_unused]] ssize_t ignored = ::write(m_stopFd, &one, sizeof one);
        m_watcher.join();
    }
    if (m_stopFd >= 0) {
        ::close(m_stopFd);
        m_stopFd = -1;
    }
    std::lock_guard lock(m_mutex);
    m_callback = {};
}
