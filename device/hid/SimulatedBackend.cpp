/*
 * Presents a simulated firmware object as HID nodes and hands out handles that talk to it in
 * memory. Presence changes and input arrive through two listeners installed by the constructor;
 * they update one State under its mutex and wake readers waiting on its condition variable. Each
 * plug gives a kind a new generation number, and a handle keeps the one it was opened with, so a
 * mismatch means its node is gone even if the path exists again. Handles share the State and the
 * firmware, so both stay alive while a handle is open.
 */
#include "device/hid/SimulatedBackend.h"

#include "device/hid/ReportDescriptor.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>

struct SimulatedBackend::State
{
    std::mutex mutex;
    std::condition_variable inputArrived;
    // Values come from nextGeneration, which only counts up, so none is used twice: with three
    // kinds plugged at the start (1, 2, 3), replugging the first gives it 4.
    std::array<int, 3> generation{}; // 0 while unplugged
    int nextGeneration = 1;
    bool hidrawNumbers = false; // nodes are numbered as hidraw numbers them
    std::array<int, 3> node{};  // with hidrawNumbers: the node number while plugged
    HotplugCallback hotplug;
    struct Other
    {
        std::string path;
        uint16_t vendor;
        uint16_t product;
    };
    std::vector<Other> others;
    int openCount = 0;
    uint64_t wakeups = 0; // bumped by every input, presence change or interrupt
};

namespace {

constexpr const char* kPathPrefix = "sim/hidraw/";

// The node of a plugged kind; empty while unplugged.
std::string NodePath(const SimulatedBackend::State& state, ConnectionKind kind)
{
    const int generation = state.generation[KindIndex(kind)];
    if (generation == 0) {
        return {};
    }
    if (state.hidrawNumbers) {
        return kPathPrefix + std::to_string(state.node[KindIndex(kind)]);
    }
    return kPathPrefix + std::string(KindName(kind)) + "-" + std::to_string(generation);
}

// hidraw gives a new device the lowest number no present device holds.
void NumberNode(SimulatedBackend::State& state, ConnectionKind kind)
{
    // The kind's own old number is ignored, and unplugged kinds hold none. With the other two at 0
    // and 2 the search stops at 1; with them at 0 and 1 it stops at 2.
    for (int number = 0;; ++number) {
        bool taken = false;
        for (ConnectionKind other : kAllConnectionKinds) {
            taken |= other != kind && state.generation[KindIndex(other)] != 0 && state.node[KindIndex(other)] == number;
        }
        if (!taken) {
            state.node[KindIndex(kind)] = number;
            return;
        }
    }
}

class SimulatedHandle : public HidHandle
{
public:
    SimulatedHandle(std::shared_ptr<MouseFirmware> firmware, std::shared_ptr<SimulatedBackend::State> state,
                    std::string path, std::optional<ConnectionKind> kind, int generation)
        : m_firmware(std::move(firmware)), m_state(std::move(state)), m_path(std::move(path)), m_kind(kind),
          m_generation(generation)
    {}

    const std::string& Path() const override { return m_path; }

    HidResult SetFeature(std::span<const uint8_t> report) override
    {
        // A node of another device accepts a set and drops it; the firmware never sees it. This
        // test must come before Alive(), which dereferences m_kind.
        if (!m_kind) {
            return {HidStatus::Ok, report.size()};
        }
        if (!Alive()) {
            return {HidStatus::Gone};
        }
        if (!m_firmware->SetFeature(*m_kind, report)) {
            // Presence is looked up again after a refusal, so an unplug during the call is told
            // apart from a report the firmware did not take.
            return {Alive() ? HidStatus::Io : HidStatus::Gone};
        }
        return {HidStatus::Ok, report.size()};
    }

    HidResult GetFeature(std::span<uint8_t> report) override
    {
        // Byte 0 names the report to fetch, so an empty buffer cannot ask for anything.
        if (report.empty()) {
            return {HidStatus::Invalid};
        }
        if (!m_kind) {
            return {HidStatus::Io};
        }
        if (!Alive()) {
            return {HidStatus::Gone};
        }
        auto reply = m_firmware->GetFeature(*m_kind, report[0]);
        if (!reply) {
            return {Alive() ? HidStatus::Io : HidStatus::Gone};
        }
        // A reply longer than the buffer is cut: 64 bytes into a buffer of 20 copies 20 and
        // reports 20. The failure paths above leave the buffer untouched.
        const size_t n = std::min(reply->size(), report.size());
        std::memcpy(report.data(), reply->data(), n);
        return {HidStatus::Ok, n};
    }

    HidResult Read(std::span<uint8_t> report, int timeoutMs) override
    {
        std::unique_lock lock(m_state->mutex);
        while (true) {
            // Taken before the lock is released for the pop below. If this is 7 and input arrives
            // during the pop, the count is 8 and the wait returns at once; a bare notify would
            // have been missed.
            const uint64_t seen = m_state->wakeups;
            auto ready = [&] { return m_interrupted || m_state->wakeups != seen; };
            if (m_interrupted) {
                // One interrupt ends one Read. The flag stays set when no Read is running, so the
                // next one returns at once; several interrupts before it count as one. A queued
                // report stays with the firmware for a later Read.
                m_interrupted = false;
                return {HidStatus::Timeout};
            }
            if (!m_kind || m_state->generation[KindIndex(*m_kind)] != m_generation) {
                return {m_kind ? HidStatus::Gone : HidStatus::Timeout};
            }
            // The listeners lock this same mutex, so it is not held while the firmware is asked
            // for a report.
            lock.unlock();
            auto next = m_firmware->PopInputReport(*m_kind);
            lock.lock();
            if (next) {
                const size_t n = std::min(next->size(), report.size());
                std::memcpy(report.data(), next->data(), n);
                return {HidStatus::Ok, n};
            }
            // The kind may have been unplugged while the lock was free. A report that was already
            // popped is still delivered first.
            if (m_state->generation[KindIndex(*m_kind)] != m_generation) {
                return {HidStatus::Gone};
            }
            // A negative timeout waits without limit; 0 only polls, since wait_for then just tests
            // the predicate. A wakeup proves no report for this handle: the count is shared by all
            // kinds and handles, so the loop checks everything again.
            if (timeoutMs < 0) {
                m_state->inputArrived.wait(lock, ready);
            } else if (!m_state->inputArrived.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready)) {
                return {HidStatus::Timeout};
            }
        }
    }

    void InterruptRead() override
    {
        std::lock_guard lock(m_state->mutex);
        m_interrupted = true;
        ++m_state->wakeups;
        // Every waiting handle wakes, but only this one finds its own flag set; the others go back
        // to waiting.
        m_state->inputArrived.notify_all();
    }

private:
    // Requires m_kind to be set. The answer can be outdated as soon as the lock is released, which
    // is why failed firmware calls ask again.
    bool Alive() const
    {
        std::lock_guard lock(m_state->mutex);
        return m_state->generation[KindIndex(*m_kind)] == m_generation;
    }

    std::shared_ptr<MouseFirmware> m_firmware;
    std::shared_ptr<SimulatedBackend::State> m_state;
    std::string m_path;
    std::optional<ConnectionKind> m_kind; // none: another device
    int m_generation;
    bool m_interrupted = false; // guarded by the state's mutex
};

} // namespace

SimulatedBackend::SimulatedBackend(std::shared_ptr<MouseFirmware> firmware)
    : m_firmware(std::move(firmware)), m_state(std::make_shared<State>())
{
    // Kinds plugged before the listener exists are recorded here, without a hotplug event.
    for (ConnectionKind kind : kAllConnectionKinds) {
        if (m_firmware->IsPlugged(kind)) {
            m_state->generation[KindIndex(kind)] = m_state->nextGeneration++;
        }
    }
    // The listeners hold the state weakly, so the firmware does not keep it alive; once it is gone
    // they do nothing.
    std::weak_ptr<State> weak = m_state;
    m_firmware->SetPresenceListener([weak](ConnectionKind kind, bool plugged) {
        auto state = weak.lock();
        if (!state) {
            return;
        }
        HotplugCallback callback;
        HotplugEvent event;
        {
            std::lock_guard lock(state->mutex);
            int& generation = state->generation[KindIndex(kind)];
            if (plugged) {
                generation = state->nextGeneration++;
                NumberNode(*state, kind);
                event = {HotplugEvent::Action::Add, NodePath(*state, kind)};
            } else {
                // The path is built before the generation is cleared, because NodePath returns an
                // empty string for generation 0.
                event = {HotplugEvent::Action::Remove, NodePath(*state, kind)};
                generation = 0;
            }
            ++state->wakeups;
            state->inputArrived.notify_all();
            // The callback is copied under the lock and called after it, so it may call Enumerate
            // or Open, which lock the same mutex.
            callback = state->hotplug;
        }
        if (callback) {
            callback(event);
        }
    });
    m_firmware->SetInputListener([weak](ConnectionKind) {
        if (auto state = weak.lock()) {
            std::lock_guard lock(state->mutex);
            ++state->wakeups;
            state->inputArrived.notify_all();
        }
    });
}

SimulatedBackend::~SimulatedBackend()
{
    // The firmware is shared and may live on, so it is given empty listeners.
    m_firmware->SetPresenceListener({});
    m_firmware->SetInputListener({});
}

std::vector<HidDeviceInfo> SimulatedBackend::Enumerate()
{
    std::vector<HidDeviceInfo> nodes;
    std::lock_guard lock(m_state->mutex);
    for (ConnectionKind kind : kAllConnectionKinds) {
        const int generation = m_state->generation[KindIndex(kind)];
        if (generation == 0) {
            continue;
        }
        HidDeviceInfo info;
        info.path = NodePath(*m_state, kind);
        info.bus = MouseFirmware::Bus(kind);
        info.vendor = kMouseVendorId;
        info.product = ProductOf(kind);
        info.version = m_firmware->Version(kind);
        info.collections = ParseReportDescriptor(MouseFirmware::ReportDescriptor(kind));
        nodes.push_back(std::move(info));
    }
    for (const State::Other& other : m_state->others) {
        HidDeviceInfo info;
        info.path = other.path;
        info.bus = 3;
        info.vendor = other.vendor;
        info.product = other.product;
        info.collections = ParseReportDescriptor(MouseFirmware::ReportDescriptor(ConnectionKind::Wired));
        nodes.push_back(std::move(info));
    }
    return nodes;
}

std::unique_ptr<HidHandle> SimulatedBackend::Open(const std::string& path, HidStatus* status)
{
    std::lock_guard lock(m_state->mutex);
    auto result = [&](HidStatus s) {
        if (status) {
            *status = s;
        }
    };
    for (ConnectionKind kind : kAllConnectionKinds) {
        const int generation = m_state->generation[KindIndex(kind)];
        // Without the test for 0, an empty path would match an unplugged kind, whose NodePath is
        // empty too.
        if (generation != 0 && path == NodePath(*m_state, kind)) {
            ++m_state->openCount;
            result(HidStatus::Ok);
            return std::make_unique<SimulatedHandle>(m_firmware, m_state, path, kind, generation);
        }
    }
    for (const State::Other& other : m_state->others) {
        if (other.path == path) {
            ++m_state->openCount;
            result(HidStatus::Ok);
            // The generation 0 is never compared, because each handle method tests for a missing
            // kind first.
            return std::make_unique<SimulatedHandle>(m_firmware, m_state, path, std::nullopt, 0);
        }
    }
    result(HidStatus::Gone);
    return nullptr;
}

void SimulatedBackend::WatchHotplug(HotplugCallback callback)
{
    std::lock_guard lock(m_state->mutex);
    m_state->hotplug = std::move(callback);
}

void SimulatedBackend::StopHotplug()
{
    std::lock_guard lock(m_state->mutex);
    m_state->hotplug = {};
}

std::string SimulatedBackend::PathOf(ConnectionKind kind) const
{
    std::lock_guard lock(m_state->mutex);
    return NodePath(*m_state, kind);
}

void SimulatedBackend::UseHidrawNumbers()
{
    std::lock_guard lock(m_state->mutex);
    m_state->hidrawNumbers = true;
    // Plugged kinds still carry the initial 0 here, which would block that number. With -1 nobody
    // holds one yet, so three plugged kinds get 0, 1 and 2 in order. Paths handed out before this
    // call no longer open, while open handles go on, as they compare generations.
    m_state->node.fill(-1);
    for (ConnectionKind kind : kAllConnectionKinds) {
        if (m_state->generation[KindIndex(kind)] != 0) {
            NumberNode(*m_state, kind);
        }
    }
}

std::string SimulatedBackend::AddOtherDevice(uint16_t vendor, uint16_t product)
{
    std::lock_guard lock(m_state->mutex);
    // Other nodes are never removed, so the size plus one is a fresh number: the first path ends
    // in "other-1".
    std::string path = kPathPrefix + std::string("other-") + std::to_string(m_state->others.size() + 1);
    m_state->others.push_back({path, vendor, product});
    return path;
}

int SimulatedBackend::OpenCount() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->openCount;
}
