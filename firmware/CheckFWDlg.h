#pragma once

#include "firmware/FirmwareImage.h"
#include "firmware/FlashSequence.h"
#include "firmware/PumpingClock.h"
#include "skin/DlgBase.h"

#include <functional>
#include <memory>
#include <optional>

class CStaticProgressBar;
class CStaticText;

/// What the firmware dialog works with.
struct FirmwareUpdateServices
{
    /// The wired command handle as it is now (the main window's device link).
    WiredHandleSource wiredHandle;
    /// Null: the message-pumping clock. Tests give a virtual one.
    Clock* clock = nullptr;
    /// The bytes of an image resource (366, 367). Null: the program's resources.
    std::function<std::vector<uint8_t>(int resource)> readImage;
    FlashSettings flash;
};

/// The modal firmware dialog: 100 ms after it opens it reads the wired mouse's firmware checksum
/// and, when it is not the application image's, updates the mouse (FlashSequence) inside its
/// timer handler while the waits keep the messages flowing. It stays open with its last status.
/// Closing it during the update hides it; the update goes on until it has ended.
class CCheckFWDlg : public CDlgBase, private FlashSequenceHost
{
public:
    static constexpr int kDesignWidth = 429;
    static constexpr int kDesignHeight = 200;
    static constexpr UINT_PTR TIMER_FW_CHECK = 1;
    static constexpr int IDC_FW_APP_CS = 3003;
    static constexpr int IDC_FW_DEVICE_CS = 3004;
    static constexpr int IDC_FW_STATUS = 3005;
    static constexpr int IDC_FW_PERCENT = 3006;

    CCheckFWDlg(CWnd* parent, FirmwareUpdateServices services);
    ~CCheckFWDlg() override;

    BOOL OnInitDialog() override;
    void CreateControls(CRect rcClient) override;
    void DrawFrame(CDC* memDC, const CRect& rcClient) override;

    /// Loads resource 366; a missing, too large or broken image shows "App File is Error!".
    BOOL LoadAppImage();
    /// Loads resource 367 (FALSE when missing, too large or too short for the base area).
    BOOL LoadBaseImage();
    /// Parses both headers and formats the application checksum line.
    void ReadImageHeaders();
    void OnTimer(UINT_PTR id);

    FlashOutcome Outcome() const { return m_outcome; }
    bool IsUnsupported() const { return m_bUnsupported; }
    bool IsUpdating() const { return m_bUpdating; }
    const FirmwareImage& AppImage() const { return m_appImage; }
    const FirmwareImage& BaseImage() const { return m_baseImage; }
    QString AppCsText() const { return m_strAppCs; }
    QString DeviceCsText() const { return m_strDeviceCs; }
    QString StatusText() const { return m_strStatus; }
    QString PercentText() const { return m_strPercent; }
    unsigned ProgressPos() const { return m_nPos; }
    unsigned ProgressMax() const { return m_nMax; }

protected:
    BOOL PreTranslateMessage(MSG* msg) override;

private:
    void ShowDeviceCs(const std::u16string& text) override;
    void ShowStatus(const std::u16string& text) override;
    void ShowPercent(const std::u16string& text) override;
    void ShowProgress(unsigned position, unsigned maximum) override;
    void SetLabel(CStaticText* control, QString& store, const QString& text);

    FirmwareUpdateServices m_services;
    PumpingClock m_pumpingClock;
    FirmwareImage m_appImage;
    FirmwareImage m_baseImage;
    FirmwareImageHeader m_appHeader;
    FirmwareImageHeader m_baseHeader;
    std::unique_ptr<FlashSequence> m_pSequence;
    FlashOutcome m_outcome = FlashOutcome::NotRun;
    bool m_bUnsupported = false;
    bool m_bUpdating = false;
    unsigned m_nPos = 0;
    unsigned m_nMax = 0;
    QString m_strAppCs;
    QString m_strDeviceCs;
    QString m_strStatus;
    QString m_strPercent = QStringLiteral("0%");
    CStaticText* m_pAppCs = nullptr;
    CStaticText* m_pDeviceCs = nullptr;
    CStaticText* m_pStatus = nullptr;
    CStaticText* m_pPercent = nullptr;
    CStaticProgressBar* m_pProgress = nullptr;
};
