// The main window's start-up and end: the order of its initialisation, and the saves and
// releases of its destroy handling.
#include "app/QuellixDlg.h"

#include "app/Messages.h"
#include "app/OSDDialog.h"
#include "app/QuellixDlgHosts.h"
#include "app/WindowPlacement.h"
#include "device/ApplyStep.h"
#include "device/DeviceEvents.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceLink.h"
#include "device/ProgramLauncher.h"
#include "device/hid/HidBackendFactory.h"
#include "platform/Scale.h"
#include "settings/ConfigDataFolder.h"
#include "settings/ConfigFile.h"
#include "settings/DpiTables.h"
#include "settings/Globals.h"
#include "settings/Language.h"
#include "settings/Log.h"
#include "settings/MacroLibraryFile.h"
#include "settings/ProfileFile.h"
#include "settings/TextParse.h"
#include "skin/DlgBase.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <future>
#include <thread>

int g_ConnectionState = 0;

namespace {

// Step 9 of OnInitDialog writes it to m_strVidText as four zero-padded lower-case hex digits, here
// "248a".
constexpr uint16_t kVendorId = 0x248a;

QIcon ProgramIcon()
{
    QIcon icon;
    // The five small sizes have pictures of their own, so Qt can pick a matching one instead of
    // shrinking the 256 pixel picture.
    for (int size : {16, 24, 32, 48, 64}) {
        icon.addFile(QStringLiteral(":/res/ICON/128-%1.png").arg(size), QSize(size, size));
    }
    icon.addFile(QStringLiteral(":/res/ICON/128.png"), QSize(256, 256));
    return icon;
}

} // namespace

// Has to run before OnInitDialog: without m_bStartUp that method stops after the base class's
// initialisation, and OnDestroy neither saves nor releases anything. Services left empty here are
// filled with the real ones in step 9 of OnInitDialog.
void CQuellixDlg::SetServices(AppServices services)
{
    m_services = std::move(services);
    m_bStartUp = true;
}

// Runs first in OnInitDialog, before the link and the apply step exist.
void CQuellixDlg::MapLifecycleMessages()
{
    const std::pair<UINT, MemberHandler> handlers[] = {
        {IDC_EXIT, &CQuellixDlg::OnExitButton},
        {IDC_HIDE, &CQuellixDlg::OnHideButton},
        {WM_HIDE_MAIN, &CQuellixDlg::OnHideButton},
        {IDC_SYSTEM_MOUSE_SETTINGS, &CQuellixDlg::OnSystemMouseSettings},
        {IDC_FACTORY_RESET, &CQuellixDlg::OnFactoryReset},
        {IDC_PAIRING, &CQuellixDlg::OnPairing},
        {IDC_FIRMWARE_UPDATE, &CQuellixDlg::OnFirmwareUpdate},
        {IDC_WEB_LINK, &CQuellixDlg::OnLogoLink},
        {WM_SHOW_EXISTING_INSTANCE, &CQuellixDlg::OnShowRequest},
        {WM_TRAY_NOTIFY, &CQuellixDlg::OnTrayNotify},
        {WM_COMMAND, &CQuellixDlg::OnCommand},
        {WM_SHOW_DPI_OSD, &CQuellixDlg::OnShowDpiOsd},
    };
    MapMemberHandlers(handlers);
    OnMessage(WM_TIMER, [this](WPARAM id, LPARAM) {
        OnTimer(id);
        return LRESULT(0);
    });
    OnMessage(WM_DESTROY, [this](WPARAM, LPARAM) {
        OnDestroy();
        return LRESULT(0);
    });
    // The link and the apply step exist only from step 9 of OnInitDialog until OnDestroy, so these
    // handlers test their pointer first and answer 0 outside that span.
    OnMessage(WM_START_PAIRING, [this](WPARAM, LPARAM) { return LRESULT(m_pLink ? m_pLink->OnStartPairing() : 0); });
    OnMessage(WM_APPLY_AND_HIDE, [this](WPARAM w, LPARAM l) {
        if (m_pApply) {
            m_pApply->OnApplyAndHide(intptr_t(w), l);
        }
        return LRESULT(0);
    });
    OnMessage(IDC_APPLY, [this](WPARAM w, LPARAM l) {
        if (m_pApply) {
            m_pApply->OnApplyButton(intptr_t(w), l);
        }
        return LRESULT(0);
    });
}

// Sets g_ExeFolder and g_DataFolder. A folder given in the services wins over the detected one,
// and is given a closing slash if it lacks one, so "/home/data" becomes "/home/data/". With no
// data folder the error is logged and the language files are not copied, but the start goes on.
void CQuellixDlg::PrepareFolders()
{
    const QString program = !m_services.programFolder.isEmpty() ? m_services.programFolder
                                                                : ProgramFolder(QCoreApplication::applicationDirPath());
    g_ExeFolder = program.toStdU16String();
    // back() is undefined on an empty string, so emptiness is tested first.
    if (!g_ExeFolder.empty() && g_ExeFolder.back() != u'/') {
        g_ExeFolder += u'/';
    }
    if (!m_services.dataFolder.isEmpty()) {
        g_DataFolder = m_services.dataFolder.toStdU16String();
        if (g_DataFolder.back() != u'/') {
            g_DataFolder += u'/';
        }
        CreateDataFolders(g_DataFolder);
    } else {
        g_DataFolder = PrepareDataFolder();
    }
    if (g_DataFolder.empty()) {
        LogError("no data folder: the settings cannot be kept");
        return;
    }
    CopyDefaultLanguageFiles(QString::fromStdU16String(g_ExeFolder), QString::fromStdU16String(g_DataFolder));
}

// Needs the screen size and g_DpiScale, so it can only run after step 4 of OnInitDialog. The
// screen origin is passed along because the usable area need not start at 0, 0, for example beside
// a panel on the left.
void CQuellixDlg::PlaceMainWindow()
{
    const CRect rect = MainWindowRect(m_services.screenOrigin.x(), m_services.screenOrigin.y(), m_nScreenWidth,
                                      m_nScreenHeight, g_DpiScale);
    SetWindowPos(HWND_NOTOPMOST, rect.left, rect.top, rect.Width(), rect.Height(), 0);
}

// The steps build on each other: the folders are known before the settings are loaded, the scale
// before any size is computed from it, and the link, apply step and events exist before the scan
// and the timers start. Without SetServices only the message map and the base class's
// initialisation run.
BOOL CQuellixDlg::OnInitDialog()
{
    MapLifecycleMessages();
    if (!m_bStartUp) {
        return CDlgBase::OnInitDialog();
    }

    // 1, 2: the program and data folders.
    PrepareFolders();

    // 3, 4: the scale from the usable screen area.
    QScreen* screen = QGuiApplication::primaryScreen();
    // A screen size given in the services is kept together with its origin; the real screen is
    // asked only when none was given.
    if (m_services.screenSize.isEmpty() && screen != nullptr) {
        const QRect area = screen->availableGeometry();
        m_services.screenOrigin = area.topLeft();
        m_services.screenSize = area.size();
    }
    m_nScreenWidth = m_services.screenSize.width();
    m_nScreenHeight = m_services.screenSize.height();
    g_DpiScale = UiScaleForScreen(m_nScreenWidth, m_nScreenHeight);
    // 96 dots per inch count as factor 1, so a screen reporting 144 gives 1.5.
    g_ScreenDpiFactor = screen != nullptr ? float(screen->logicalDotsPerInchX() / 96.0) : 1.0f;

    // 5: the settings. The background, the largest image, decodes on another core meanwhile.
    std::future<CBitmap> background = std::async(std::launch::async, [] {
        CBitmap bitmap;
        // A failed load leaves the bitmap null. Step 14 then skips it, and ScaledBackground tries
        // to load the picture itself at the next paint.
        bitmap.LoadBitmap(364);
        return bitmap;
    });
    if (!LoadLanguage()) {
        LogWarning("the language file could not be read to its end");
    }
    LoadMacroLibrary();
    LoadConfig();
    // Comes after LoadConfig because it reads the configuration table.
    g_CurrentProfile = g_ConfigTable.CurrentProfileIndex();
    BuildDpiTables();

    // 6, 7: the controls, once, at the size of the scale; the icons.
    m_nWidth = int(float(kMainDesignWidth) * g_DpiScale);
    // The product is cut to whole pixels, not rounded: a design size of 1001 at scale 0.5 gives
    // 500.
    m_nHeight = int(float(kMainDesignHeight) * g_DpiScale);
    // Goes straight to CDialog and not through CDlgBase as the early return above does; the
    // controls are created a few lines below by CreateControls.
    CDialog::OnInitDialog();
    m_hIcon = ProgramIcon();
    SetIcon(m_hIcon);
    SetWindowText(QStringLiteral("KV518ZP Gaming Mouse"));
    // SWP_NOMOVE makes the two zeros irrelevant. The size has to be set before GetClientRect,
    // whose result CreateControls receives.
    SetWindowPos(HWND_NOTOPMOST, 0, 0, m_nWidth, m_nHeight, SWP_NOMOVE);
    CRect client;
    GetClientRect(&client);
    CreateControls(client);

    // 8: centred; shown once the start mode is known, so a hidden start never flashes.
    PlaceMainWindow();

    // 9: the device link and a clean state.
    if (!m_services.clock) {
        m_services.clock = std::make_shared<SystemClock>();
    }
    // The clock is filled in before this because the default backend is built on it.
    if (!m_services.backend) {
        m_services.backend = MakeHidBackend(*m_services.clock);
    }
    if (!m_services.dispatcher) {
        m_services.dispatcher = std::make_shared<QtDispatcher>();
    }
    if (!m_services.launcher) {
        m_services.launcher = std::make_shared<SpawnLauncher>();
    }
    if (!m_services.shell) {
        m_services.shell = MakeDesktopShell();
    }
    if (!m_services.tray) {
        m_services.tray = MakeTrayIcon();
    }
    if (!m_services.quit) {
        m_services.quit = [] { PostQuitMessage(0); };
    }
    // Each object is handed the ones built before it: the link gets the hosts, the apply step gets
    // the link, and the events get both. OnDestroy therefore releases them in the opposite order.
    m_pHosts = std::make_shared<Hosts>(*this);
    m_pLink = std::make_shared<DeviceLink>(*m_services.backend, *m_services.clock, *m_pHosts, *m_services.dispatcher);
    m_pApply = std::make_shared<ApplyStep>(*m_pLink, *m_services.clock, *m_pHosts);
    m_pEvents = std::make_shared<DeviceEvents>(*m_pLink, *m_pApply, *m_pHosts, *m_services.launcher);
    m_pLink->SetEventReportHandler([events = m_pEvents.get()](ConnectionKind kind, const EventReader::Report& report) {
        events->OnEventReport(kind, report);
    });
    // These start values are all set before ScanDevices runs in step 13, so they cannot overwrite
    // what the scan finds.
    std::fill(std::begin(g_OpenDialogs), std::end(g_OpenDialogs), nullptr);
    m_nCurDpiLevel = 2;
    m_pLink->SetSequence(1);
    m_pEvents->m_nChargeState = 0;
    m_pEvents->m_nBatteryPercent = 100;
    m_pEvents->m_nLastLaunchKey = {};
    m_nKeySequenceState = 0;
    g_DeviceConnected = false;
    g_ConnectionState = 0;
    m_pLink->m_bShownByStatus = false;
    g_WiredInputPath.clear();
    g_ReceiverInputPath.clear();
    g_BleInputPath.clear();
    m_strVidText = QStringLiteral("%1").arg(kVendorId, 4, 16, QLatin1Char('0'));

    // 10.
    AddTrayIcon();

    // 11: the start mode. 0: the mouse counts as online; 1: minimised; any other value: hidden
    // until the mouse answers the status query.
    m_nStartMode = ParseDecimal(g_ConfigTable.GetConfigEntry(ConfigTable::NeedPassword, 1));
    // Mode 0 sets both online flags and shows the window. Mode 1 clears both and minimises it;
    // mode 2, for example, clears both and makes no ShowWindow call here.
    const bool online = m_nStartMode == 0;
    m_pLink->m_bDeviceOnline = online;
    g_DeviceConnected = online;
    if (m_nStartMode == 0) {
        ShowWindow(SW_SHOWNORMAL);
    } else if (m_nStartMode == 1) {
        ShowWindow(SW_SHOWMINIMIZED);
    }

    // 12, 13: the panels, then the mouse. What the panels show decodes on other cores meanwhile;
    // hidden controls decode when shown.
    LoadProfileToControls();
    DecodeImagesForNextPaint();
    m_pLink->RegisterHidNotification();
    m_pLink->SyncDeviceImage();
    m_pLink->ScanDevices();

    // 14: the painted background shares the decoded bitmap.
    if (CBitmap bitmap = background.get(); !bitmap.IsNull()) {
        // get() has waited for the decoding thread if it was still busy. ScaledBackground loads
        // the picture only while m_background is null, so keeping it here spares a second decode.
        m_background = bitmap.Image();
        SetBackgroundBitmap(&bitmap);
    }

    // 15: the start-up connection check replaces the scan's.
    StartMainTimer(TIMER_HIDE, 100);
    StartMainTimer(TIMER_CONNECTION, 2000);
    return TRUE;
}

// Called by OnDestroy while the link still exists. It does nothing unless a save is pending or a
// group is dirty. Failures are only logged, without the retry timer and message of ReportSave,
// because the window is already going away.
void CQuellixDlg::SavePendingChanges()
{
    if (!m_pApply || !(m_pApply->m_bSavePending || m_pApply->AnyDirty())) {
        return;
    }
    // A change still waiting for its apply goes to the mouse first: the next start takes the
    // saved profile for what the mouse holds.
    KillMainTimer(TIMER_APPLY_SETTINGS);
    m_pApply->WritePendingOnExit();
    KillMainTimer(TIMER_SAVE_FILES);
    m_pApply->m_bSavePending = false;
    // A file left as it is on purpose is no failure.
    if (SaveCurrentProfileSetting().status == SaveStatus::Failed) {
        LogWarning("config.ini could not be written");
    }
    if (SaveAllProfiles().status == SaveStatus::Failed) {
        LogWarning("a profile file could not be written");
    }
}

// The profiles are written even if the configuration failed. Taking the larger status reports a
// failure of either one, which relies on Failed comparing greater than the other SaveStatus
// values.
void CQuellixDlg::SaveSettingsFiles()
{
    const SaveResult config = SaveCurrentProfileSetting();
    const SaveResult profiles = SaveAllProfiles();
    ReportSave({std::max(config.status, profiles.status)});
}

// A failed save stays pending and the save timer is started again, so it is also retried by
// SavePendingChanges at exit. The message appears once per run of failures: three in a row show it
// once, and only after a save that did not fail can it appear again.
void CQuellixDlg::ReportSave(SaveResult result)
{
    if (result.status != SaveStatus::Failed) {
        m_bSaveFailed = false;
        return;
    }
    if (m_pApply) {
        m_pApply->m_bSavePending = true;
    }
    StartMainTimer(TIMER_SAVE_FILES, ApplyStepHost::kSaveDelayMs);
    if (!m_bSaveFailed) {
        m_bSaveFailed = true;
        ShowAttention(157);
    }
}

void CQuellixDlg::OnDestroy()
{
    // A second WM_DESTROY, or a window that never got its services, has nothing to save or
    // release.
    if (m_bDestroyed || !m_bStartUp) {
        return;
    }
    m_bDestroyed = true;
    // Lets a command still on its way to the mouse finish.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Must come before the resets below, since SavePendingChanges returns without saving once
    // m_pApply is null.
    SavePendingChanges();
    m_pOsd.reset();
    // The readers stop with the link; the handles close with it.
    m_pEvents.reset();
    m_pApply.reset();
    m_pLink.reset();
    if (m_services.tray) {
        m_services.tray->Remove();
    }
    if (m_services.quit) {
        // Called last, after the saves and releases; the default posts the quit message that ends
        // the message loop.
        m_services.quit();
    }
}
