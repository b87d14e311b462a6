/*
 * Finds hidraw nodes through libudev and blocks until one appears or goes away. Both waits fix a
 * steady-clock deadline on entry, start a monitor before they look at the present state, and then
 * take events from NextEvent until one fits or time runs out. A node is recognised by the HID_ID
 * of its HID parent, which Matches compares with the text HidId builds. No state is kept between
 * calls: each makes its own udev context and releases it through UdevPtr.
 */
#include "tests/kernel/KernelNodes.h"

#include <cstdio>
#include <libudev.h>
#include <memory>
#include <poll.h>
#include <sys/stat.h>

namespace {

using Clock = std::chrono::steady_clock;

struct UdevDeleter
{
    void operator()(udev* u) const { udev_unref(u); }
    void operator()(udev_monitor* m) const { udev_monitor_unref(m); }
    void operator()(udev_enumerate* e) const { udev_enumerate_unref(e); }
    void operator()(udev_device* d) const { udev_device_unref(d); }
};
template <class T> using UdevPtr = std::unique_ptr<T, UdevDeleter>;

std::string HidId(uint16_t bus, uint32_t vendor, uint32_t product)
{
    char text[32];
    // The comparison is textual, so padding and upper case must be those of the kernel: bus 3,
    // vendor 0x1209, product 1 gives "0003:00001209:00000001".
    std::snprintf(text, sizeof(text), "%04X:%08X:%08X", bus, vendor, product);
    return text;
}

bool Matches(udev_device* hidraw, const std::string& hidId)
{
    // The parent is borrowed from `hidraw` and must not get a UdevPtr of its own.
    udev_device* parent = udev_device_get_parent_with_subsystem_devtype(hidraw, "hid", nullptr);
    const char* id = parent ? udev_device_get_property_value(parent, "HID_ID") : nullptr;
    // Requiring a devnode here lets callers build a std::string from it without a null check.
    return id && hidId == id && udev_device_get_devnode(hidraw);
}

UdevPtr<udev_monitor> StartMonitor(udev* u)
{
    // The "udev" source announces a device after the rules have run, so its properties and tags
    // are already set.
    UdevPtr<udev_monitor> monitor(udev_monitor_new_from_netlink(u, "udev"));
    if (monitor) {
        udev_monitor_filter_add_match_subsystem_devtype(monitor.get(), "hidraw", nullptr);
        udev_monitor_enable_receiving(monitor.get());
    }
    return monitor;
}

/// Waits for the next event of `monitor` until `deadline`; null when none came.
UdevPtr<udev_device> NextEvent(udev_monitor* monitor, Clock::time_point deadline)
{
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            return nullptr;
        }
        pollfd fd{udev_monitor_get_fd(monitor), POLLIN, 0};
        // A timeout and an interrupted poll both go round again; the check above then decides
        // whether time is left.
        if (poll(&fd, 1, static_cast<int>(left)) <= 0) {
            continue;
        }
        if (UdevPtr<udev_device> device{udev_monitor_receive_device(monitor)}) {
            return device;
        }
    }
}

} // namespace

std::string WaitForHidraw(uint16_t bus, uint32_t vendor, uint32_t product, std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    const std::string hidId = HidId(bus, vendor, product);
    UdevPtr<udev> u(udev_new());
    // Monitor first, then enumerate: a node that appears in between is not missed.
    auto monitor = StartMonitor(u.get());
    UdevPtr<udev_enumerate> enumerate(udev_enumerate_new(u.get()));
    udev_enumerate_add_match_subsystem(enumerate.get(), "hidraw");
    // Skips nodes udev is still working on; their "add" event reaches the monitor later.
    udev_enumerate_add_match_is_initialized(enumerate.get());
    udev_enumerate_scan_devices(enumerate.get());
    udev_list_entry* entry = nullptr;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumerate.get()))
    {
        UdevPtr<udev_device> device(udev_device_new_from_syspath(u.get(), udev_list_entry_get_name(entry)));
        if (device && Matches(device.get(), hidId)) {
            return udev_device_get_devnode(device.get());
        }
    }
    while (monitor) {
        auto device = NextEvent(monitor.get(), deadline);
        if (!device) {
            break;
        }
        const char* action = udev_device_get_action(device.get());
        if (action && std::string(action) == "add" && Matches(device.get(), hidId)) {
            return udev_device_get_devnode(device.get());
        }
    }
    return {};
}

bool WaitForRemoval(const std::string& devnode, std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    UdevPtr<udev> u(udev_new());
    auto monitor = StartMonitor(u.get());
    struct stat st
    {};
    // The monitor is already running, so a removal just after this check still arrives as an event
    // instead of costing the whole timeout.
    if (stat(devnode.c_str(), &st) != 0) {
        return true; // gone already
    }
    while (monitor) {
        auto device = NextEvent(monitor.get(), deadline);
        if (!device) {
            return false;
        }
        const char* action = udev_device_get_action(device.get());
        const char* node = udev_device_get_devnode(device.get());
        if (action && node && std::string(action) == "remove" && devnode == node) {
            return true;
        }
    }
    return false;
}

std::string HidrawProperty(const std::string& devnode, const std::string& name)
{
    struct stat st
    {};
    if (stat(devnode.c_str(), &st) != 0) {
        return {};
    }
    UdevPtr<udev> u(udev_new());
    // Looked up by device number, so `devnode` may also be a symlink to the node.
    UdevPtr<udev_device> device(udev_device_new_from_devnum(u.get(), 'c', st.st_rdev));
    const char* value = device ? udev_device_get_property_value(device.get(), name.c_str()) : nullptr;
    return value ? value : "";
}
