/*
 * Models a flash-based device in memory, driven by SET and GET reports through HID handles. OnSet
 * logs a report, passes it through the injected faults and hands it to Apply, which changes the
 * flash, the lock or the presence on the bus. OnGet never sees a request of its own: it answers
 * from the last report OnSet took, so a read is a SET followed by a GET. Time comes only from the
 * injected clock and is looked at when Handle is called. Replaced handles stay in m_handles, so
 * pointers given out earlier remain valid.
 */
#include "FlashTarget.h"

#include "firmware/FirmwareImage.h"

#include <algorithm>

namespace {
constexpr uint32_t kParameterAreaStart = 0x07C000;
} // namespace

class FlashTarget::TargetHandle : public HidHandle
{
public:
    TargetHandle(FlashTarget& target, int number) : m_target(target), m_path("flash:" + std::to_string(number)) {}

    const std::string& Path() const override { return m_path; }
    HidResult SetFeature(std::span<const uint8_t> report) override { return m_target.OnSet(*this, report); }
    HidResult GetFeature(std::span<uint8_t> report) override { return m_target.OnGet(*this, report); }
    HidResult Read(std::span<uint8_t>, int) override { return {HidStatus::Timeout, 0}; }
    void InterruptRead() override {}

    bool gone = false;

private:
    FlashTarget& m_target;
    std::string m_path;
};

FlashTarget::FlashTarget(Clock& clock, UnlockValue unlock) : m_clock(clock), m_unlock(unlock), m_flash(kFlashSize, 0xFF)
{
    m_handles.push_back(std::make_unique<TargetHandle>(*this, 0));
}

FlashTarget::~FlashTarget() = default;

void FlashTarget::Install(std::span<const uint8_t> base, std::span<const uint8_t> app)
{
    // Starts from erased cells and copies directly, so installing neither needs the unlock nor
    // counts as a base change.
    std::fill(m_flash.begin(), m_flash.end(), 0xFF);
    std::copy_n(base.begin(), std::min<size_t>(base.size(), kBaseAreaEnd), m_flash.begin());
    std::copy(app.begin(), app.end(), m_flash.begin() + kAppAddress);
    Boot();
}

HidHandle* FlashTarget::Handle()
{
    // No timer brings the mouse back: the first call at or after the return time does. Without a
    // return time it stays away.
    if (m_away && m_returnAt && m_clock.NowMs() >= *m_returnAt) {
        m_away = false;
        m_returnAt.reset();
        // The number is the count of handles so far, so the first return yields "flash:1" after
        // "flash:0" and a replug shows as a new path.
        m_handles.push_back(std::make_unique<TargetHandle>(*this, int(m_handles.size())));
    }
    return m_away ? nullptr : m_handles.back().get();
}

int FlashTarget::CountSets(uint8_t command) const
{
    // Counts reports that got past the faults and the filter, including those Apply then refused.
    return int(std::count_if(m_sets.begin(), m_sets.end(), [&](const auto& r) { return r[3] == command; }));
}

void FlashTarget::Leave(std::optional<uint64_t> returnAt)
{
    m_handles.back()->gone = true;
    m_away = true;
    m_returnAt = returnAt;
}

HidResult FlashTarget::OnSet(TargetHandle& handle, std::span<const uint8_t> report)
{
    std::array<uint8_t, kFlashReportLength> attempt{};
    std::copy_n(report.begin(), std::min(report.size(), attempt.size()), attempt.begin());
    // Logged before any check, so reports through a gone handle or of a wrong length appear too,
    // cut or zero-padded to the fixed size.
    m_attempts.push_back(attempt);
    if (handle.gone) {
        return {HidStatus::Gone, 0};
    }
    if (m_silent) {
        return {HidStatus::Timeout, 0};
    }
    if (report.size() != kFlashReportLength || report[0] != kFlashReportId) {
        return {HidStatus::Invalid, 0};
    }
    if (m_failSets > 0) {
        --m_failSets;
        return {HidStatus::Io, 0};
    }
    if (filter) {
        const HidStatus status = filter(report);
        if (status != HidStatus::Ok) {
            return {status, 0};
        }
    }
    std::array<uint8_t, kFlashReportLength> copy;
    std::copy(report.begin(), report.end(), copy.begin());
    m_sets.push_back(copy);
    // Kept even if Apply refuses the report, so the next GET echoes this request.
    m_lastRequest = copy;
    const bool taken = Apply(report);
    // Counted after Apply: with a count of 1 this report still takes effect and returns its own
    // result, then the mouse leaves. If it was a restart, the planned return is cancelled.
    if (m_vanishAfter > 0 && --m_vanishAfter == 0) {
        Leave(std::nullopt);
    }
    return taken ? HidResult{HidStatus::Ok, kFlashReportLength} : HidResult{HidStatus::Io, 0};
}

HidResult FlashTarget::OnGet(TargetHandle& handle, std::span<uint8_t> report)
{
    if (handle.gone) {
        return {HidStatus::Gone, 0};
    }
    if (m_silent) {
        return {HidStatus::Timeout, 0};
    }
    if (m_failGets > 0) {
        --m_failGets;
        return {HidStatus::Io, 0};
    }
    std::array<uint8_t, kFlashReportLength> reply{};
    std::copy_n(m_lastRequest.begin(), kFlashDataOffset, reply.begin());
    // The address is big-endian in bytes 5 to 7: 07 C0 00 gives 0x07C000. Byte 2 is the read
    // length, while Apply takes the write length from byte 1.
    const uint32_t address = uint32_t(m_lastRequest[5]) << 16 | uint32_t(m_lastRequest[6]) << 8 | m_lastRequest[7];
    const size_t count = std::min<size_t>(m_lastRequest[2], kFlashDataSize);
    // For other commands or a range past the end, the data stays zero and the GET still succeeds.
    if (m_lastRequest[3] == FLASHCMD_ACCESS && address + count <= kFlashSize) {
        std::copy_n(m_flash.begin() + address, count, reply.begin() + kFlashDataOffset);
    }
    const size_t length = std::min(report.size(), m_shortReplies ? kFlashDataOffset : kFlashReportLength);
    std::copy_n(reply.begin(), length, report.begin());
    return {HidStatus::Ok, length};
}

bool FlashTarget::Program(uint32_t address, std::span<const uint8_t> data)
{
    if (address + data.size() > kFlashSize) {
        return false;
    }
    if (address < kBaseAreaEnd) {
        if (!m_unlocked) {
            return false;
        }
        ++m_baseChanges;
    }
    for (size_t i = 0; i < data.size(); ++i) {
        uint8_t byte = data[i];
        // The flip comes before the AND: 0x12 lands as 0x13 on an erased cell, but a bit already
        // cleared stays 0.
        if (m_corruptAt && address + i == *m_corruptAt) {
            byte ^= 1;
        }
        // For example, writing 0x3C over 0xF0 leaves 0x30; only an erase brings bits back to 1.
        m_flash[address + i] &= byte; // flash: a write only clears bits
    }
    return true;
}

bool FlashTarget::Erase(uint32_t address, uint32_t size)
{
    if (address + size > kFlashSize) {
        return false;
    }
    if (address < kBaseAreaEnd) {
        if (!m_unlocked) {
            return false;
        }
        ++m_baseChanges;
    }
    std::fill_n(m_flash.begin() + address, size, 0xFF);
    return true;
}

bool FlashTarget::Apply(std::span<const uint8_t> r)
{
    const uint32_t address = uint32_t(r[5]) << 16 | uint32_t(r[6]) << 8 | r[7];
    const auto data = r.subspan(kFlashDataOffset);
    switch (r[3]) {
    case FLASHCMD_ACCESS:
        // A write length of 0 makes this a pure read request, accepted without touching the flash
        // or needing the unlock.
        return r[1] == 0 || Program(address, data.first(std::min<size_t>(r[1], kFlashDataSize)));
    case FLASHCMD_CLEAR_APP:
        return Erase(kAppAddress, kParameterAreaStart - kAppAddress);
    case FLASHCMD_RESTART:
        ++m_restarts;
        // A restart drops the unlock, so base writes after it need a new UNLOCK.
        m_unlocked = false;
        Boot();
        if (m_restartAbsenceMs >= 0) {
            // With the default 2000 ms, a restart at 1000 makes Handle return a new handle from
            // 3000 on.
            Leave(m_clock.NowMs() + uint64_t(m_restartAbsenceMs));
        } else {
            Leave(std::nullopt);
        }
        return true;
    case FLASHCMD_ERASE_SECTOR:
        // Rounds down to the start of the sector, so any address inside it erases the whole
        // sector. The mask needs a power-of-two size.
        return Erase(address & ~(kSectorSize - 1), kSectorSize);
    case FLASHCMD_WRITE_BYTES: {
        // The parameter area is rewritten by the mouse itself, erase included.
        const size_t n = std::min<size_t>(r[4], kFlashDataSize);
        if (address < kParameterAreaStart || address + n > kFlashSize) {
            return false;
        }
        // A plain copy instead of Program, so bits can go from 0 to 1 here.
        std::copy_n(data.begin(), n, m_flash.begin() + address);
        return true;
    }
    case FLASHCMD_UNLOCK: {
        const UnlockValue value{r[4], r[5], r[6], r[7]};
        // The lock follows this comparison each time, so a value that does not match also locks an
        // unlocked base area again.
        m_unlocked = value == m_unlock;
        return value == m_unlock || value == UnlockValue{0, 0, 0, 0};
    }
    default:
        return false;
    }
}

void FlashTarget::Boot()
{
    // The boot code takes the application when its header's CS matches its bytes (field3: size).
    FirmwareImageHeader header;
    ParseFirmwareHeader(std::span(m_flash).subspan(kAppAddress, kImageHeaderSize), header);
    const auto app = std::span<const uint8_t>(m_flash).subspan(kAppAddress);
    // The size limits are tested before the checksum, so ComputeImageCrc never gets a length from
    // an erased or damaged header.
    const bool valid = header.cs != 0xFFFFFFFFu && header.field3 > kImageHeaderSize &&
                       header.field3 <= kAppImageLimit && ComputeImageCrc(app, header.field3) == header.cs;
    auto target = m_flash.begin() + kDeviceHeaderAddress;
    if (valid) {
        std::copy_n(app.begin(), kImageHeaderSize, target);
    } else {
        std::fill_n(target, kImageHeaderSize, 0xFF);
    }
}
