#pragma once

#include "device/Dispatcher.h"
#include "device/EventReport.h"
#include "device/hid/ConnectionKind.h"
#include "device/hid/HidBackend.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

/// The reader of one connection kind's input collection. Its thread only reads: every event
/// report (id 7, at least 17 bytes) is handed to the UI thread through the dispatcher, and when
/// the read fails (the device went) or Stop is called, the thread closes its node and hands over
/// that it ended. Start, Stop and the destructor belong to the UI thread.
class EventReader
{
public:
    using Report = std::array<uint8_t, EventReport::kLength>;
    /// Called on the UI thread, in the order the mouse sent the reports; the end comes last.
    using ReportHandler = std::function<void(ConnectionKind, const Report&)>;
    /// The end names the node the reader read.
    using EndHandler = std::function<void(ConnectionKind, const std::string& path)>;

    EventReader(ConnectionKind kind, Dispatcher& dispatcher);
    /// Stops the thread; handlers of reports still queued are not called any more.
    ~EventReader();
    EventReader(const EventReader&) = delete;
    EventReader& operator=(const EventReader&) = delete;

    void SetHandlers(ReportHandler onReport, EndHandler onEnd);

    /// Opens `path` and starts reading it, unless this kind's reader runs already (the guard is
    /// taken atomically, so two starts never make two readers). False when it was running or
    /// the node would not open.
    bool Start(HidBackend& backend, const std::string& path);
    /// Asks the thread to end and waits for it. Reports it read before still reach the handler.
    void Stop();
    /// The guard: a thread runs or is about to end.
    bool IsRunning() const { return m_running.load(); }
    ConnectionKind Kind() const { return m_kind; }

private:
    struct Handlers
    {
        ReportHandler onReport;
        EndHandler onEnd;
    };

    void Run(std::weak_ptr<Handlers> handlers, std::string path);
    void Join();

    const ConnectionKind m_kind;
    Dispatcher& m_dispatcher;
    std::shared_ptr<Handlers> m_handlers = std::make_shared<Handlers>();
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_stop{false};
    std::mutex m_handleMutex;
    std::unique_ptr<HidHandle> m_handle; // the thread closes it when it ends
    std::thread m_thread;
};
