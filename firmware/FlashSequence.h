#pragma once

#include "device/hid/Clock.h"
#include "device/hid/HidBackend.h"
#include "firmware/FirmwareImage.h"
#include "firmware/FlashReport.h"

#include <functional>
#include <string>

/// The wired command handle as it is now: null while the mouse is off the bus. Asked again for
/// every transaction, since the mouse comes back at a new node after its restart.
using WiredHandleSource = std::function<HidHandle*()>;

/// What the update shows in its dialog: the device checksum line, the status, the percent line and
/// the progress bar.
class FlashSequenceHost
{
public:
    virtual ~FlashSequenceHost() = default;
    virtual void ShowDeviceCs(const std::u16string& text) = 0;
    virtual void ShowStatus(const std::u16string& text) = 0;
    virtual void ShowPercent(const std::u16string& text) = 0;
    virtual void ShowProgress(unsigned position, unsigned maximum) = 0;
};

struct FlashSettings
{
    /// The guard value FLASHCMD_UNLOCK carries before the base area is erased. It is fixed by the
    /// mouse's boot code; this default is ours, so give the mouse's own value here.
    UnlockValue unlockValue{0x51, 0x58, 0xA5, 0x5A};
};

/// How a check or an update ended; each has its own status text.
enum class FlashOutcome
{
    NotRun,
    NoImage,            // no usable application image: nothing was sent
    Unsupported,        // text 292: nothing was sent
    NoAnswer,           // text 291: the device header could not be read, nothing was written
    BadImage,           // text 162: the base image cannot be used, nothing was written
    ReadFailed,         // text 163: the base area could not be read to compare, nothing was written
    Current,            // text 293
    BaseWriteFailed,    // text 296
    BaseVerifyFailed,   // text 298
    AppWriteFailed,     // text 301
    AppTailWriteFailed, // text 302
    ChecksumWrong,      // text 307: the application area was cleared
    NotCurrent,         // text 308: the mouse came back without the new firmware (or not at all)
};

/// The firmware check and update over feature report 0xBF, on the UI thread. Every wait goes
/// through the clock (the dialog's clock keeps the messages flowing while it waits).
class FlashSequence
{
public:
    static constexpr int kMaxWriteTries = 4;
    static constexpr unsigned kBasePackets = kBaseAreaEnd / kPacketSize; // 1376
    static constexpr unsigned kBaseSectors = kBaseAreaEnd / kSectorSize; // 43
    static constexpr unsigned kBaseSteps = kBaseSectors + kBasePackets;  // 1419
    static constexpr unsigned kProbeBlocks = kProbeSize / kPacketSize;   // 32

    /// The references must outlive the sequence; the images are read, never changed.
    FlashSequence(WiredHandleSource wired, Clock& clock, FlashSequenceHost& host, const FirmwareImage& app,
                  const FirmwareImage& base, FlashSettings settings = {});

    /// The check 100 ms after the dialog opened: nothing for an unsupported mouse; else reads the
    /// device header and, when its CS is not the application's, runs the update.
    FlashOutcome CheckAndUpdate(bool supported);
    /// Base area: probed against the base image, and erased, written and verified only when three
    /// probe passes all differ. True to go on with the application.
    bool UpdateBaseImage();
    /// The whole update: base area, application area, parameter area, restart and final check.
    FlashOutcome RunFirmwareUpdate();

    FlashOutcome Outcome() const { return m_outcome; }
    uint32_t AppCs() const { return m_appCs; }
    unsigned Position() const { return m_nPos; }
    unsigned Maximum() const { return m_nMax; }

    // Transactions. Each asks for the wired handle once; without one nothing is sent.
    /// SET {0xBF, 0, n, 0, 0, address}, a 5 ms wait, GET; `out` gets data bytes 0..n-1. False when
    /// there is no handle, a call fails or the reply is shorter than the data asked for.
    bool ReadFlash(uint32_t address, uint8_t count, std::span<uint8_t> out);
    /// One SET of {0xBF, n, 0, 0, 0, address, data}; n is data's size, at most 128.
    bool WriteFlash(uint32_t address, std::span<const uint8_t> data);
    /// One SET of a bare command (erase, clear, restart) at `address`.
    bool SendFlashCommand(uint8_t command, uint32_t address = 0);
    /// FLASHCMD_WRITE_BYTES of `data` (count in byte 4) at `address`.
    bool WriteBytes(uint32_t address, std::span<const uint8_t> data);
    bool Unlock(const UnlockValue& value);

private:
    enum class Probe
    {
        Same,
        Differs,
        Failed
    };

    /// Reads the probe window block by block against the base image; stops at the first block
    /// that differs (or cannot be read).
    Probe ProbePass();
    /// WriteFlash up to kMaxWriteTries times, 100 ms apart.
    bool WritePacket(uint32_t address, std::span<const uint8_t> data);
    bool WriteApplication();
    bool ReadBackApplication(std::vector<uint8_t>& readBack);
    void WriteParameterArea();
    void RestartAndCountDown();
    FlashOutcome FinalCheck();
    bool ReadDeviceCs(uint32_t& cs);

    bool Send(HidHandle* handle);
    FlashOutcome End(FlashOutcome outcome, int text);
    void Status(int text);
    void StatusCount(int text, unsigned n, unsigned of);
    void Advance(unsigned steps);
    void ShowPercent();

    WiredHandleSource m_wired;
    Clock& m_clock;
    FlashSequenceHost& m_host;
    const FirmwareImage& m_app;
    const FirmwareImage& m_base;
    FlashSettings m_settings;
    uint32_t m_appCs = 0;
    FlashReport m_report;
    unsigned m_nPos = 0;
    unsigned m_nMax = 0;
    FlashOutcome m_outcome = FlashOutcome::NotRun;
};
