#pragma once

#include "device/hid/Clock.h"
#include "device/hid/HidBackend.h"
#include "firmware/FlashReport.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

/// A model of the wired mouse's flash and boot code as report 0xBF reaches them: 512 KB of flash
/// whose writes can only clear bits, a base area that takes erases and writes only while
/// unlocked, a restart that copies a valid application header to the device header and leaves
/// the bus for a while, and faults to inject. The mouse on the bus is a handle; a handle of a
/// mouse that left answers Gone and stays valid, as a closed node would.
class FlashTarget
{
public:
    static constexpr size_t kFlashSize = 0x80000;

    explicit FlashTarget(Clock& clock, UnlockValue unlock);
    ~FlashTarget();
    FlashTarget(const FlashTarget&) = delete;
    FlashTarget& operator=(const FlashTarget&) = delete;

    /// The flash of a mouse running `app` on `base`: both areas written, the device header taken
    /// from the application, everything else erased.
    void Install(std::span<const uint8_t> base, std::span<const uint8_t> app);

    /// The handle of the mouse on the bus now, or null while it is away.
    HidHandle* Handle();

    // Faults.
    /// How long a restart keeps the mouse off the bus; negative: it never comes back.
    void SetRestartAbsence(int milliseconds) { m_restartAbsenceMs = milliseconds; }
    /// The mouse leaves the bus for good once it has taken `reports` more SET reports.
    void VanishAfterSets(int reports) { m_vanishAfter = reports; }
    /// From the next report on every SET and GET times out (the mouse hangs on the bus).
    void StopAnswering() { m_silent = true; }
    void FailNextSets(int count) { m_failSets = count; }
    void FailNextGets(int count) { m_failGets = count; }
    /// Sees every SET before the mouse takes it; a result other than Ok refuses it with that status.
    std::function<HidStatus(std::span<const uint8_t>)> filter;
    /// Every write to `address` stores its byte with bit 0 flipped.
    void CorruptWritesAt(uint32_t address) { m_corruptAt = address; }
    /// GET replies carry only the 8 header bytes.
    void SetShortReplies(bool shortReplies) { m_shortReplies = shortReplies; }

    // What the model holds and received.
    std::span<const uint8_t> Memory() const { return m_flash; }
    std::span<uint8_t> Memory() { return m_flash; }
    const std::vector<std::array<uint8_t, kFlashReportLength>>& Sets() const { return m_sets; }
    /// Every SET sent to the mouse, refused or not, in order.
    const std::vector<std::array<uint8_t, kFlashReportLength>>& Attempts() const { return m_attempts; }
    int CountSets(uint8_t command) const;
    /// Accepted ACCESS writes and erases below the base area end.
    int BaseChanges() const { return m_baseChanges; }
    int Restarts() const { return m_restarts; }
    bool Unlocked() const { return m_unlocked; }

private:
    class TargetHandle;

    HidResult OnSet(TargetHandle& handle, std::span<const uint8_t> report);
    HidResult OnGet(TargetHandle& handle, std::span<uint8_t> report);
    bool Apply(std::span<const uint8_t> report);
    bool Program(uint32_t address, std::span<const uint8_t> data);
    bool Erase(uint32_t address, uint32_t size);
    void Boot();
    void Leave(std::optional<uint64_t> returnAt);

    Clock& m_clock;
    UnlockValue m_unlock;
    std::vector<uint8_t> m_flash;
    std::vector<std::unique_ptr<TargetHandle>> m_handles; // the last one is on the bus unless away
    bool m_away = false;
    std::optional<uint64_t> m_returnAt;
    std::array<uint8_t, kFlashReportLength> m_lastRequest{};
    std::vector<std::array<uint8_t, kFlashReportLength>> m_sets;
    std::vector<std::array<uint8_t, kFlashReportLength>> m_attempts;
    bool m_unlocked = false;
    int m_restartAbsenceMs = 2000;
    int m_vanishAfter = 0;
    bool m_silent = false;
    int m_failSets = 0;
    int m_failGets = 0;
    std::optional<uint32_t> m_corruptAt;
    bool m_shortReplies = false;
    int m_baseChanges = 0;
    int m_restarts = 0;
};
