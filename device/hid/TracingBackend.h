#pragma once

#include "device/hid/Clock.h"
#include "device/hid/HidBackend.h"

#include <cstdio>
#include <map>
#include <memory>
#include <mutex>

/// Appends one line per report to a file, for bug reports:
///   <monotonic ms> <kind> <set|get|read> <length> <bytes in hex>
/// A set is written as sent, a get and a read with the bytes received. A set, get or read that
/// fails is written (after the set's own line) with what was asked and the error:
///   <monotonic ms> <kind> set failed <length> <report id in hex> <error>
///   <monotonic ms> <kind> get failed <length> <report id in hex> <error>
///   <monotonic ms> <kind> read failed <length> <error>
/// A read that only timed out or was woken is no failure and writes nothing.
/// Buffered and flushed per line; safe from every thread.
class HidTrace
{
public:
    /// Opens `path` for appending; a trace that cannot be opened writes nothing.
    HidTrace(const std::string& path, Clock& clock);
    ~HidTrace();
    HidTrace(const HidTrace&) = delete;
    HidTrace& operator=(const HidTrace&) = delete;

    bool IsOpen() const { return m_file != nullptr; }
    void Write(std::string_view kind, std::string_view direction, std::span<const uint8_t> bytes);
    /// `bytes` are what identifies the request (the report id of a get), written before the error.
    void WriteFailure(std::string_view kind, std::string_view direction, size_t length, std::span<const uint8_t> bytes,
                      HidStatus error);

private:
    void WriteLine(std::string line);

    std::mutex m_mutex;
    std::FILE* m_file = nullptr;
    Clock& m_clock;
};

/// Wraps another backend and traces every report set, got or read through it.
class TracingBackend : public HidBackend
{
public:
    TracingBackend(std::unique_ptr<HidBackend> inner, std::shared_ptr<HidTrace> trace);

    std::vector<HidDeviceInfo> Enumerate() override;
    std::unique_ptr<HidHandle> Open(const std::string& path, HidStatus* status = nullptr) override;
    void WatchHotplug(HotplugCallback callback) override { m_inner->WatchHotplug(std::move(callback)); }
    void StopHotplug() override { m_inner->StopHotplug(); }

    HidBackend& Inner() { return *m_inner; }

private:
    std::unique_ptr<HidBackend> m_inner;
    std::shared_ptr<HidTrace> m_trace;
    std::mutex m_mutex;
    std::map<std::string, std::string> m_kindOfPath; // from the last enumeration
};
