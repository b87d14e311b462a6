#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

// The seam between the device code and the HID devices: hidraw + libudev for real mice, the
// simulated mouse for tests and for trying the program without one. Device code never opens a
// node itself.

enum class HidStatus
{
    Ok,
    Gone,    // the device was removed; the handle is dead
    Timeout, // nothing arrived in time, or a read was interrupted
    Io,      // the device refused or failed the transfer
    Invalid  // a bad argument, or no access to the node
};

const char* HidStatusName(HidStatus status);

struct HidResult
{
    HidStatus status = HidStatus::Ok;
    size_t length = 0; // bytes transferred, report id included
    explicit operator bool() const { return status == HidStatus::Ok; }
};

/// One top-level collection of a report descriptor, with the longest input, output and feature
/// report of the collection in bytes, counting the report id byte (also when the device uses no
/// report ids). 0 when the collection has no report of that type.
struct HidCollection
{
    uint16_t usagePage = 0;
    uint16_t usage = 0;
    uint16_t inputLength = 0;
    uint16_t outputLength = 0;
    uint16_t featureLength = 0;
    std::vector<uint8_t> reportIds; // the ids its reports use, ascending; empty without ids

    friend bool operator==(const HidCollection&, const HidCollection&) = default;
};

/// One HID device node. On Linux one node carries every top-level collection of its interface.
struct HidDeviceInfo
{
    std::string path;
    uint16_t bus = 0; // BUS_USB 3, BUS_BLUETOOTH 5
    uint16_t vendor = 0;
    uint16_t product = 0;
    uint16_t version = 0; // USB bcdDevice; 0 where the bus has none
    std::vector<HidCollection> collections;
};

/// An open node. Set, Get and Read may be called from different threads; InterruptRead from any.
class HidHandle
{
public:
    virtual ~HidHandle() = default;

    virtual const std::string& Path() const = 0;
    /// Sends `report` (byte 0 is the report id) as a feature report of exactly its length.
    virtual HidResult SetFeature(std::span<const uint8_t> report) = 0;
    /// Reads the feature report whose id is `report[0]` into `report`. On failure `report` is left
    /// as it was; a short reply leaves the tail as it was.
    virtual HidResult GetFeature(std::span<uint8_t> report) = 0;
    /// Waits up to `timeoutMs` (negative: no limit) for the next input report of any collection of
    /// the node. Timeout when none came or InterruptRead was called.
    virtual HidResult Read(std::span<uint8_t> report, int timeoutMs) = 0;
    /// Wakes a Read that is blocked now or starts next; thread-safe.
    virtual void InterruptRead() = 0;
};

struct HotplugEvent
{
    enum class Action
    {
        Add,
        Remove
    };
    Action action = Action::Add;
    std::string path;
};

using HotplugCallback = std::function<void(const HotplugEvent&)>;

class HidBackend
{
public:
    virtual ~HidBackend() = default;

    /// Every HID node present now that may be opened for reading and writing (others are skipped,
    /// as a node that cannot be opened is no device to the link), with its ids and its
    /// collections from our own descriptor parse.
    virtual std::vector<HidDeviceInfo> Enumerate() = 0;
    /// Opens `path` for reading and writing; null on failure, with the reason in `status`.
    virtual std::unique_ptr<HidHandle> Open(const std::string& path, HidStatus* status = nullptr) = 0;
    /// Calls `callback` for every node added or removed from now on, from a thread of the
    /// backend's choice. Start it before the first Enumerate so nothing is missed. Replaces an
    /// earlier callback.
    virtual void WatchHotplug(HotplugCallback callback) = 0;
    /// Stops the watch; no callback runs once it returns.
    virtual void StopHotplug() = 0;
};
