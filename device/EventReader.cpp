#include "device/EventReader.h"

#include "settings/Log.h"

#include <algorithm>

EventReader::EventReader(ConnectionKind kind, Dispatcher& dispatcher) : m_kind(kind), m_dispatcher(dispatcher) {}

EventReader::~EventReader()
{
    Stop();
    m_handlers.reset();
}

void EventReader::SetHandlers(ReportHandler onReport, EndHandler onEnd)
{
    // Queued tasks hold the old handlers weakly: they are dropped with them.
    m_handlers = std::make_shared<Handlers>(Handlers{std::move(onReport), std::move(onEnd)});
}

bool EventReader::Start(HidBackend& backend, const std::string& path)
{
    if (m_running.exchange(true)) {
        return false;
    }
    Join(); // a thread that ended on its own is finished or about to be
    HidStatus status = HidStatus::Ok;
    std::unique_ptr<HidHandle> handle = backend.Open(path, &status);
    if (!handle) {
        LogDebug(std::string("device: cannot open the ") + std::string(KindName(m_kind)) +
                 " input node: " + HidStatusName(status));
        m_running = false;
        return false;
    }
    {
        std::lock_guard lock(m_handleMutex);
        m_handle = std::move(handle);
    }
    m_stop = false;
    m_thread = std::thread(&EventReader::Run, this, std::weak_ptr<Handlers>(m_handlers), path);
    return true;
}

void EventReader::Stop()
{
    m_stop = true;
    {
        std::lock_guard lock(m_handleMutex);
        if (m_handle) {
            m_handle->InterruptRead();
        }
    }
    Join();
}

void EventReader::Join()
{
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void EventReader::Run(std::weak_ptr<Handlers> handlers, std::string path)
{
    HidHandle* handle = nullptr;
    {
        std::lock_guard lock(m_handleMutex);
        handle = m_handle.get();
    }
    const ConnectionKind kind = m_kind;
    Report report{};
    while (!m_stop) {
        report.fill(0);
        // Blocks until a report comes or Stop wakes it: an idle reader never wakes.
        const HidResult result = handle->Read(report, -1);
        if (result.status == HidStatus::Timeout) {
            continue; // woken by Stop
        }
        if (!result) {
            break; // the device went, or its node failed
        }
        if (result.length < EventReport::kMinLength || report[0] != EventReport::kReportId) {
            continue; // other collections' reports share the node
        }
        m_dispatcher.Post([handlers, kind, report] {
            if (auto live = handlers.lock(); live && live->onReport) {
                live->onReport(kind, report);
            }
        });
    }
    {
        std::lock_guard lock(m_handleMutex);
        m_handle.reset();
    }
    // Free before the end is handed over, so the end's handler may start a reader on a new node.
    m_running = false;
    m_dispatcher.Post([handlers, kind, path = std::move(path)] {
        if (auto live = handlers.lock(); live && live->onEnd) {
            live->onEnd(kind, path);
        }
    });
}
