#include "firmware/FlashSequence.h"

#include "device/DeviceGlobals.h"
#include "settings/Language.h"
#include "settings/TextParse.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr uint32_t kReadWaitMs = 5;
constexpr uint32_t kRetryWaitMs = 100;
constexpr uint32_t kPacketWaitMs = 40;
constexpr uint32_t kEraseWaitMs = 200;
constexpr uint32_t kCommandWaitMs = 100;
constexpr uint32_t kClearWaitMs = 3000;
constexpr uint32_t kCountdownStepMs = 1000;
constexpr uint32_t kParameterBump = 0x07E000;
constexpr uint32_t kEmptyCs = 0xFFFFFFFFu;

std::u16string CsText(const char* format, uint32_t cs)
{
    char text[32];
    std::snprintf(text, sizeof text, format, unsigned(cs));
    return FromAscii(text);
}

} // namespace

FlashSequence::FlashSequence(WiredHandleSource wired, Clock& clock, FlashSequenceHost& host, const FirmwareImage& app,
                             const FirmwareImage& base, FlashSettings settings)
    : m_wired(std::move(wired)), m_clock(clock), m_host(host), m_app(app), m_base(base), m_settings(settings)
{
    FirmwareImageHeader header;
    ParseFirmwareHeader(m_app.Bytes(), header);
    m_appCs = header.cs;
    m_nMax = unsigned(m_app.size / kPacketSize) * 5;
}

// --- Transactions ---

bool FlashSequence::Send(HidHandle* handle)
{
    return handle && handle->SetFeature(m_report.bytes).status == HidStatus::Ok;
}

bool FlashSequence::ReadFlash(uint32_t address, uint8_t count, std::span<uint8_t> out)
{
    count = uint8_t(std::min<size_t>({count, kFlashDataSize, out.size()}));
    m_report.Prepare(0, count, FLASHCMD_ACCESS, 0, address);
    HidHandle* handle = m_wired();
    if (!Send(handle)) {
        return false;
    }
    m_clock.SleepMs(kReadWaitMs);
    // The wait may have let the device go: ask again, and read only from the handle we wrote to.
    if (m_wired() != handle) {
        return false;
    }
    const HidResult got = handle->GetFeature(m_report.bytes);
    if (!got || got.length < kFlashDataOffset + count || m_report.bytes[0] != kFlashReportId) {
        return false; // a short or foreign reply carries no flash data
    }
    std::copy_n(m_report.Data().begin(), count, out.begin());
    return true;
}

bool FlashSequence::WriteFlash(uint32_t address, std::span<const uint8_t> data)
{
    const size_t n = std::min(data.size(), kFlashDataSize);
    m_report.Prepare(uint8_t(n), 0, FLASHCMD_ACCESS, 0, address);
    std::copy_n(data.begin(), n, m_report.Data().begin());
    return Send(m_wired());
}

bool FlashSequence::SendFlashCommand(uint8_t command, uint32_t address)
{
    m_report.Prepare(0, 0, command, 0, address);
    return Send(m_wired());
}

bool FlashSequence::WriteBytes(uint32_t address, std::span<const uint8_t> data)
{
    const size_t n = std::min(data.size(), kFlashDataSize);
    m_report.Prepare(0, 0, FLASHCMD_WRITE_BYTES, uint8_t(n), address);
    std::copy_n(data.begin(), n, m_report.Data().begin());
    return Send(m_wired());
}

bool FlashSequence::Unlock(const UnlockValue& value)
{
    m_report.PrepareUnlock(value);
    return Send(m_wired());
}

// --- Texts ---

void FlashSequence::Status(int text)
{
    m_host.ShowStatus(LanguageText(text));
}

void FlashSequence::StatusCount(int text, unsigned n, unsigned of)
{
    m_host.ShowStatus(LanguageText(text) + u"(" + ToDecimal(n) + u"/" + ToDecimal(of) + u")");
}

void FlashSequence::ShowPercent()
{
    // A small image has a maximum of 0, and its packets can run past it: show at most 100 %.
    const double percent = m_nMax == 0 ? 100.0 : std::min(100.0, double(m_nPos) * 100.0 / double(m_nMax));
    char text[16];
    std::snprintf(text, sizeof text, "%.1f%%", percent);
    m_host.ShowPercent(FromAscii(text));
}

void FlashSequence::Advance(unsigned steps)
{
    m_nPos += steps;
    m_host.ShowProgress(m_nPos, m_nMax);
    ShowPercent();
}

FlashOutcome FlashSequence::End(FlashOutcome outcome, int text)
{
    if (text > 0) {
        Status(text);
    }
    m_outcome = outcome;
    return outcome;
}

// --- The check ---

bool FlashSequence::ReadDeviceCs(uint32_t& cs)
{
    std::array<uint8_t, kImageHeaderSize> bytes{};
    const bool read = ReadFlash(kDeviceHeaderAddress, uint8_t(kImageHeaderSize), bytes);
    m_clock.SleepMs(kReadWaitMs);
    FirmwareImageHeader header;
    ParseFirmwareHeader(bytes, header);
    cs = header.cs;
    return read;
}

FlashOutcome FlashSequence::CheckAndUpdate(bool supported)
{
    if (!m_app.loaded) {
        return End(FlashOutcome::NoImage, 0);
    }
    if (!supported) {
        m_host.ShowDeviceCs(u"");
        return End(FlashOutcome::Unsupported, 292);
    }
    uint32_t deviceCs = 0;
    if (!ReadDeviceCs(deviceCs)) {
        // No header came back: its bytes would be the request's, never a reason to flash.
        m_host.ShowDeviceCs(u"");
        return End(FlashOutcome::NoAnswer, 291);
    }
    m_host.ShowDeviceCs(CsText("Device CS:%.8x", deviceCs));
    if (deviceCs == m_appCs) {
        return End(FlashOutcome::Current, 293);
    }
    return RunFirmwareUpdate();
}

// --- Base area ---

FlashSequence::Probe FlashSequence::ProbePass()
{
    std::array<uint8_t, kPacketSize> block{};
    for (unsigned i = 0; i < kProbeBlocks; ++i) {
        const uint32_t address = kProbeAddress + i * kPacketSize;
        if (!ReadFlash(address, uint8_t(kPacketSize), block)) {
            return Probe::Failed;
        }
        if (!std::equal(block.begin(), block.end(), m_base.buffer.begin() + address)) {
            return Probe::Differs;
        }
        m_clock.SleepMs(kReadWaitMs);
    }
    return Probe::Same;
}

bool FlashSequence::UpdateBaseImage()
{
    if (!m_base.loaded) {
        // Without a base image the base area can be neither compared nor written.
        End(FlashOutcome::BadImage, 162);
        return false;
    }
    int differing = 0;
    for (int pass = 0; pass < 3; ++pass) {
        const Probe probe = ProbePass();
        if (probe == Probe::Failed) {
            // An unread window is no reason to erase the base area.
            End(FlashOutcome::ReadFailed, 163);
            return false;
        }
        if (probe == Probe::Differs) {
            ++differing;
        } else if (differing == 0) {
            break;
        }
    }
    if (differing < 3) {
        return true;
    }

    Unlock(m_settings.unlockValue);
    m_clock.SleepMs(kCommandWaitMs);
    for (unsigned n = 1; n <= kBaseSectors; ++n) {
        SendFlashCommand(FLASHCMD_ERASE_SECTOR, (n - 1) * kSectorSize);
        m_clock.SleepMs(kEraseWaitMs);
        StatusCount(295, n, kBaseSteps);
    }
    ProbePass(); // the device expects this read after the erase; its outcome says nothing

    for (unsigned n = 1; n <= kBasePackets; ++n) {
        const uint32_t address = (n - 1) * kPacketSize;
        if (!WritePacket(address, std::span(m_base.buffer).subspan(address, kPacketSize))) {
            End(FlashOutcome::BaseWriteFailed, 296);
            return false;
        }
        StatusCount(295, kBaseSectors + n, kBaseSteps);
        m_clock.SleepMs(kPacketWaitMs);
    }
    Unlock({0, 0, 0, 0});
    m_clock.SleepMs(kCommandWaitMs);

    std::array<uint8_t, kPacketSize> block{};
    for (unsigned n = 1; n <= kBasePackets; ++n) {
        const uint32_t address = (n - 1) * kPacketSize;
        const bool read = ReadFlash(address, uint8_t(kPacketSize), block);
        m_clock.SleepMs(kReadWaitMs);
        if (!read || !std::equal(block.begin(), block.end(), m_base.buffer.begin() + address)) {
            End(FlashOutcome::BaseVerifyFailed, 298);
            return false;
        }
        StatusCount(297, n, kBasePackets);
    }
    return true;
}

bool FlashSequence::WritePacket(uint32_t address, std::span<const uint8_t> data)
{
    for (int attempt = 0; attempt < kMaxWriteTries; ++attempt) {
        if (attempt > 0) {
            m_clock.SleepMs(kRetryWaitMs);
        }
        if (WriteFlash(address, data)) {
            return true;
        }
    }
    return false;
}

// --- Application area ---

bool FlashSequence::WriteApplication()
{
    Status(300);
    const size_t full = m_app.size / kPacketSize;
    const size_t tail = m_app.size % kPacketSize;
    for (size_t i = 0; i < full + (tail ? 1 : 0); ++i) {
        const size_t offset = i * kPacketSize;
        const size_t n = i < full ? kPacketSize : tail;
        if (!WritePacket(kAppAddress + uint32_t(offset), std::span(m_app.buffer).subspan(offset, n))) {
            End(i < full ? FlashOutcome::AppWriteFailed : FlashOutcome::AppTailWriteFailed, i < full ? 301 : 302);
            return false;
        }
        Advance(4);
        m_clock.SleepMs(kPacketWaitMs);
    }
    return true;
}

bool FlashSequence::ReadBackApplication(std::vector<uint8_t>& readBack)
{
    Status(303);
    bool complete = true;
    for (size_t offset = 0; offset < m_app.size; offset += kPacketSize) {
        const size_t n = std::min(kPacketSize, uint32_t(m_app.size - offset));
        complete =
            ReadFlash(kAppAddress + uint32_t(offset), uint8_t(n), std::span(readBack).subspan(offset, n)) && complete;
        m_clock.SleepMs(kReadWaitMs);
        Advance(1);
    }
    return complete;
}

void FlashSequence::WriteParameterArea()
{
    SendFlashCommand(FLASHCMD_ERASE_SECTOR, 0x07F000);
    m_clock.SleepMs(kCommandWaitMs);
    std::array<uint8_t, kPacketSize> block{};
    const bool read = ReadFlash(kParameterBump, uint8_t(kPacketSize), block);
    m_clock.SleepMs(kReadWaitMs);
    if (read) {
        // Only a block that was read goes back: an unread one would overwrite the mouse's values.
        ++block[1];
        WriteBytes(kParameterBump, block);
    }
    m_clock.SleepMs(kCommandWaitMs);
    SendFlashCommand(FLASHCMD_ERASE_SECTOR, 0x07C000);
    m_clock.SleepMs(kCommandWaitMs);
    SendFlashCommand(FLASHCMD_ERASE_SECTOR, 0x07D000);
    m_clock.SleepMs(kCommandWaitMs);
    std::array<uint8_t, 0x24> ones;
    ones.fill(0xFF);
    WriteBytes(0x07E008, ones);
    m_clock.SleepMs(kCommandWaitMs);
}

void FlashSequence::RestartAndCountDown()
{
    const std::u16string dots = u"  ....";
    m_host.ShowStatus(LanguageText(304) + dots + u"3");
    SendFlashCommand(FLASHCMD_RESTART);
    g_FirmwareUpdating = true;
    m_clock.SleepMs(kCountdownStepMs);
    m_host.ShowStatus(LanguageText(304) + dots + u"2");
    m_clock.SleepMs(kCountdownStepMs);
    m_host.ShowStatus(LanguageText(304) + dots + u"1");
    m_clock.SleepMs(kCountdownStepMs);
    for (int n = 3; n >= 1; --n) {
        m_host.ShowStatus(LanguageText(305) + dots + ToDecimal(n));
        m_clock.SleepMs(kCountdownStepMs);
    }
    for (int n = 20; n >= 1; --n) {
        m_host.ShowStatus(LanguageText(306) + dots + ToDecimal(n));
        m_clock.SleepMs(kCountdownStepMs);
    }
}

FlashOutcome FlashSequence::FinalCheck()
{
    uint32_t deviceCs = 0;
    const bool read = ReadDeviceCs(deviceCs);
    m_host.ShowDeviceCs(read ? CsText("Device CS:%.8x", deviceCs) : u"");
    if (read && deviceCs == m_appCs) {
        return End(FlashOutcome::Current, 293);
    }
    // A mouse that did not come back proves nothing, whatever the request bytes hold.
    return End(FlashOutcome::NotCurrent, 308);
}

FlashOutcome FlashSequence::RunFirmwareUpdate()
{
    m_host.ShowPercent(u"0%");
    if (!UpdateBaseImage()) {
        return m_outcome;
    }

    std::array<uint8_t, kPacketSize> block{};
    const bool read = ReadFlash(kAppAddress, uint8_t(kPacketSize), block);
    FirmwareImageHeader header;
    ParseFirmwareHeader(block, header);
    if (!read || header.cs != kEmptyCs) {
        Status(299);
        SendFlashCommand(FLASHCMD_CLEAR_APP);
        m_clock.SleepMs(kClearWaitMs);
    }

    if (!WriteApplication()) {
        return m_outcome;
    }
    std::vector<uint8_t> readBack(kImageBufferSize, 0);
    const bool complete = ReadBackApplication(readBack);
    if (!complete || ComputeImageCrc(readBack, m_app.size) != m_appCs) {
        Status(307);
        SendFlashCommand(FLASHCMD_CLEAR_APP);
        m_clock.SleepMs(kClearWaitMs);
        return End(FlashOutcome::ChecksumWrong, 0);
    }

    WriteParameterArea();
    RestartAndCountDown();
    return FinalCheck();
}
