/*
 * Writes HID traffic to a text file while passing it on unchanged. The backend wraps another one,
 * and each handle it opens is wrapped too, sharing the trace and carrying a kind name fixed at
 * opening. That name comes from a path table which Enumerate rebuilds, so a path opened before it
 * was enumerated is traced as "other". The trace composes each line on the calling thread and
 * takes its mutex only to write it out.
 */
#include "device/hid/TracingBackend.h"

#include "device/hid/ConnectionKind.h"

#include <string>

// The clock is kept by reference and must outlive the trace, which handles share and may hold
// longer than the backend.
HidTrace::HidTrace(const std::string& path, Clock& clock) : m_clock(clock)
{
    // "e": close-on-exec, so a program that a launch key starts does not inherit the trace.
    m_file = std::fopen(path.c_str(), "ae");
}

HidTrace::~HidTrace()
{
    // fclose must not be given a null pointer, which m_file is when opening failed.
    if (m_file) {
        std::fclose(m_file);
    }
}

namespace {

// "<ms> <kind> <direction>", the start of every line.
std::string LineStart(uint64_t ms, std::string_view kind, std::string_view direction)
{
    std::string line = std::to_string(ms);
    line += ' ';
    line += kind;
    line += ' ';
    line += direction;
    return line;
}

void AppendHex(std::string& line, std::span<const uint8_t> bytes)
{
    static constexpr char kHex[] = "0123456789abcdef";
    // Each byte brings its own leading space, so an empty span adds nothing. 0x5A is appended as "
    // 5a": high half 5, low half 10.
    for (uint8_t b : bytes) {
        line += ' ';
        line += kHex[b >> 4];
        line += kHex[b & 0xF];
    }
}

} // namespace

void HidTrace::Write(std::string_view kind, std::string_view direction, std::span<const uint8_t> bytes)
{
    // m_file is set only in the constructor, so it can be tested without the mutex.
    if (!m_file) {
        return;
    }
    std::string line = LineStart(m_clock.NowMs(), kind, direction);
    line += ' ';
    line += std::to_string(bytes.size());
    // Three bytes set on an unknown node at 1234 ms give "1234 other set 3 05 1a ff".
    AppendHex(line, bytes);
    WriteLine(std::move(line));
}

void HidTrace::WriteFailure(std::string_view kind, std::string_view direction, size_t length,
                            std::span<const uint8_t> bytes, HidStatus error)
{
    if (!m_file) {
        return;
    }
    std::string line = LineStart(m_clock.NowMs(), kind, direction);
    line += " failed ";
    line += std::to_string(length);
    AppendHex(line, bytes);
    line += ' ';
    line += HidStatusName(error);
    WriteLine(std::move(line));
}

// Callers have checked that m_file is open. The whole line goes out in one locked step, so lines
// of different threads do not mix, and the flush hands it to the system before the next one.
void HidTrace::WriteLine(std::string line)
{
    line += '\n';
    std::lock_guard lock(m_mutex);
    std::fputs(line.c_str(), m_file);
    std::fflush(m_file);
}

namespace {

class TracingHandle : public HidHandle
{
public:
    TracingHandle(std::unique_ptr<HidHandle> inner, std::shared_ptr<HidTrace> trace, std::string kind)
        : m_inner(std::move(inner)), m_trace(std::move(trace)), m_kind(std::move(kind))
    {}

    const std::string& Path() const override { return m_inner->Path(); }

    HidResult SetFeature(std::span<const uint8_t> report) override
    {
        // Written before the call, so the attempt is on record even if the call does not return; a
        // failure adds a second line.
        m_trace->Write(m_kind, "set", report);
        HidResult result = m_inner->SetFeature(report);
        if (!result) {
            // first(1) on an empty span is undefined, hence the choice of 0.
            m_trace->WriteFailure(m_kind, "set", report.size(), report.first(report.empty() ? 0 : 1), result.status);
        }
        return result;
    }

    HidResult GetFeature(std::span<uint8_t> report) override
    {
        // On failure the report is left as it was: its id is still the one asked for.
        const uint8_t id = report.empty() ? 0 : report[0];
        HidResult result = m_inner->GetFeature(report);
        if (result) {
            // The length is capped because first() must not reach past the buffer, whatever length
            // the wrapped handle reports.
            m_trace->Write(m_kind, "get", report.first(std::min(result.length, report.size())));
        } else {
            // Uses the id copied before the call, since the wrapped handle works in the same
            // buffer.
            m_trace->WriteFailure(m_kind, "get", report.size(), std::span(&id, report.empty() ? 0 : 1), result.status);
        }
        return result;
    }

    HidResult Read(std::span<uint8_t> report, int timeoutMs) override
    {
        HidResult result = m_inner->Read(report, timeoutMs);
        if (result) {
            m_trace->Write(m_kind, "read", report.first(std::min(result.length, report.size())));
        } else if (result.status != HidStatus::Timeout) {
            m_trace->WriteFailure(m_kind, "read", report.size(), {}, result.status);
        }
        return result;
    }

    void InterruptRead() override { m_inner->InterruptRead(); }

private:
    std::unique_ptr<HidHandle> m_inner;
    std::shared_ptr<HidTrace> m_trace;
    std::string m_kind;
};

} // namespace

TracingBackend::TracingBackend(std::unique_ptr<HidBackend> inner, std::shared_ptr<HidTrace> trace)
    : m_inner(std::move(inner)), m_trace(std::move(trace))
{}

std::vector<HidDeviceInfo> TracingBackend::Enumerate()
{
    // The wrapped backend is asked before the lock is taken, so a slow enumeration does not hold
    // up Open.
    std::vector<HidDeviceInfo> nodes = m_inner->Enumerate();
    std::lock_guard lock(m_mutex);
    m_kindOfPath.clear();
    for (const HidDeviceInfo& node : nodes) {
        // KindFromProduct sees only the product id, so the vendor is tested first; another vendor
        // may use the same number.
        auto kind = node.vendor == kMouseVendorId ? KindFromProduct(node.product) : std::nullopt;
        m_kindOfPath[node.path] = kind ? std::string(KindName(*kind)) : "other";
    }
    return nodes;
}

std::unique_ptr<HidHandle> TracingBackend::Open(const std::string& path, HidStatus* status)
{
    // The wrapped backend fills in status; a failed open is passed on and leaves no line in the
    // trace.
    std::unique_ptr<HidHandle> handle = m_inner->Open(path, status);
    if (!handle) {
        return nullptr;
    }
    std::string kind = "other";
    {
        std::lock_guard lock(m_mutex);
        if (auto it = m_kindOfPath.find(path); it != m_kindOfPath.end()) {
            kind = it->second;
        }
    }
    return std::make_unique<TracingHandle>(std::move(handle), m_trace, std::move(kind));
}
