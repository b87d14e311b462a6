#pragma once

#include "device/hid/HidBackend.h"

/// A backend for tests that must never reach a real device: it sees no nodes, and any open
/// aborts the program with a message, so a test that would touch hardware fails loudly.
class AbortingBackend : public HidBackend
{
public:
    std::vector<HidDeviceInfo> Enumerate() override { return {}; }
    std::unique_ptr<HidHandle> Open(const std::string& path, HidStatus* status = nullptr) override;
    void WatchHotplug(HotplugCallback) override {}
    void StopHotplug() override {}
};
