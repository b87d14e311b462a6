#pragma once

#include "device/hid/HidBackend.h"

#include <atomic>
#include <mutex>
#include <thread>

struct udev;

/// Real mice: hidraw nodes this user may open, found and watched with libudev, report descriptors from sysfs (or
/// HIDIOCGRDESC when sysfs cannot be read) parsed by our own parser, feature reports through
/// HIDIOCSFEATURE / HIDIOCGFEATURE, input reports through poll() and read().
class HidrawBackend : public HidBackend
{
public:
    HidrawBackend();
    ~HidrawBackend() override;
    HidrawBackend(const HidrawBackend&) = delete;
    HidrawBackend& operator=(const HidrawBackend&) = delete;

    std::vector<HidDeviceInfo> Enumerate() override;
    std::unique_ptr<HidHandle> Open(const std::string& path, HidStatus* status = nullptr) override;
    void WatchHotplug(HotplugCallback callback) override;
    void StopHotplug() override;

private:
    void WatchLoop(struct udev_monitor* monitor, int stopFd);
    /// Says once how to get access to the mouse's nodes.
    void WarnNoAccess(const std::string& path);

    struct udev* m_udev = nullptr; // enumeration; the caller's thread
    std::mutex m_mutex;
    HotplugCallback m_callback;
    std::thread m_watcher;
    int m_stopFd = -1;
    bool m_warnedAccess = false;
};
