// The main window's commands: the tray icon and its menu, show and hide, exit, the web link, the
// desktop's mouse settings, factory reset, and the keys the window keeps to itself.
#include "app/QuellixDlg.h"
#include "app/WebLink.h"

#include "app/Messages.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceLink.h"
#include "dialogs/FirmwareResetDlg.h"
#include "dialogs/ParingDlg.h"
#include "dialogs/ProgressBarDlg.h"
#include "firmware/CheckFWDlg.h"
#include "settings/ConfigTable.h"
#include "settings/Language.h"
#include "settings/Log.h"
#include "settings/ProfileFile.h"
#include "settings/ProfileRecord.h"
#include "skin/AttentionDlg.h"

namespace {

constexpr char kTrayTip[] = "KV518ZP Gaming Mouse";
// Typed in the main window, it shows the support box.
constexpr char kSupportSequence[] = "QUELLIXHLP";
static_assert(sizeof(kSupportSequence) == 11, "ten letters");

QString Text(int n)
{
    return QString::fromStdU16String(LanguageText(n));
}

} // namespace

void CQuellixDlg::AddTrayIcon()
{
    if (m_services.tray) {
        m_services.tray->Add(GetSafeHwnd(), m_hIcon, QString::fromLatin1(kTrayTip), Text(1), Text(2));
    }
}

LRESULT CQuellixDlg::OnTrayNotify(WPARAM wParam, LPARAM lParam)
{
    if (wParam != kTrayIconId) {
        return 1;
    }
    if (lParam == WM_LBUTTONDBLCLK) {
        ShowMainWindow();
    } else if (lParam == WM_RBUTTONUP && m_services.tray) {
        const CPoint at = GetCursorPos();
        m_services.tray->PopupMenu(QPoint(at.x, at.y));
    }
    return 0;
}

LRESULT CQuellixDlg::OnCommand(WPARAM wParam, LPARAM)
{
    switch (LOWORD(wParam)) {
    case ID_TRAY_SHOW:
        return OnTrayShow();
    case ID_TRAY_EXIT:
        return OnTrayExit();
    default:
        return 0;
    }
}

void CQuellixDlg::ShowMainWindow()
{
    if (!m_pLink) {
        return;
    }
    if (m_pLink->m_bDeviceOnline && g_DeviceConnected) {
        SetForegroundWindow();
        ShowWindow(SW_SHOWNORMAL);
    } else {
        m_pLink->QueryDeviceStatus();
    }
}

LRESULT CQuellixDlg::OnShowRequest(WPARAM, LPARAM)
{
    ShowMainWindow();
    return 0;
}

LRESULT CQuellixDlg::OnTrayShow()
{
    ShowMainWindow();
    return 0;
}

LRESULT CQuellixDlg::OnTrayExit()
{
    ExitProgram();
    return 0;
}

void CQuellixDlg::CloseOpenDialogs()
{
    // A closed dialog leaves its slot at once and the rest move up: take the list first.
    HWND open[kOpenDialogSlots];
    std::copy(std::begin(g_OpenDialogs), std::end(g_OpenDialogs), std::begin(open));
    for (HWND dialog : open) {
        if (dialog != nullptr && IsWindow(dialog)) {
            SendMessage(dialog, WM_CLOSE, 0, 0);
        }
    }
}

void CQuellixDlg::ExitProgram()
{
    // A dialog closed here may run a loop of its own, in which another way out can arrive.
    if (m_bExiting) {
        return;
    }
    m_bExiting = true;
    CloseOpenDialogs();
    // Saved first, before anything can wait: the window's end may come only once a modal loop
    // that a handler of ours runs has returned.
    SavePendingChanges();
    OnOK();
    EndModalLoops();
}

LRESULT CQuellixDlg::OnExitButton(WPARAM, LPARAM lParam)
{
    if (lParam == SCE_CLICKED) {
        ExitProgram();
    }
    return 0;
}

LRESULT CQuellixDlg::OnHideButton(WPARAM, LPARAM lParam)
{
    if (lParam != SCE_CLICKED) {
        return 0;
    }
    // Without a notification area a hidden window could not be brought back.
    if (m_services.tray && m_services.tray->IsAvailable()) {
        ShowWindow(SW_HIDE);
    } else {
        ShowWindow(SW_MINIMIZE);
    }
    return 0;
}

LRESULT CQuellixDlg::OnSystemMouseSettings(WPARAM, LPARAM lParam)
{
    if (lParam == SCE_CLICKED && m_services.shell) {
        m_services.shell->OpenMouseSettings();
    }
    return 0;
}

LRESULT CQuellixDlg::OnFactoryReset(WPARAM, LPARAM lParam)
{
    if (lParam != SCE_CLICKED || !m_pLink) {
        return 0;
    }
    // Only a handle that reaches the mouse counts: the start mode sets g_DeviceConnected with
    // no mouse at all.
    const bool reachable = m_pLink->KindHandle(ConnectionKind::Wired) || m_pLink->KindHandle(ConnectionKind::Ble) ||
                           (g_DeviceConnected && m_pLink->KindHandle(ConnectionKind::Receiver));
    if (!reachable) {
        ShowAttention(156);
        return 0;
    }
    bool confirmed = false;
    if (m_services.confirmFactoryReset) {
        confirmed = m_services.confirmFactoryReset();
    } else {
        CFirmwareResetDlg confirm(this);
        confirmed = confirm.DoModal() == IDOK;
    }
    if (!confirmed) {
        return 0;
    }
    if (m_pLink->SendFactoryReset() != FactoryResetResult::Acknowledged) {
        LogWarning("device: the factory reset was not acknowledged");
        ShowAttention(156);
        return 0;
    }
    const int index = g_ConfigTable.CurrentProfileIndex();
    ProfileRecord& profile = g_Profiles[size_t(index)];
    const std::u16string name = profile.pairs[ProfileRecord::ProfileName].value;
    InitProfileDefaults(profile, index);
    profile.pairs[ProfileRecord::ProfileName].value = name;
    // As every save of the running program: a failure says so, and the save timer tries again.
    ReportSave(
        {WriteProfileFile(index, g_ConfigTable.GetProfileSlotUrl(index)) ? SaveStatus::Written : SaveStatus::Failed});
    m_pLink->SyncDeviceImage();
    LoadProfileToControls();
    Invalidate();
    CProgressBarDlg progress(Text(146), QString(), this);
    progress.DoModal();
    return 0;
}

LRESULT CQuellixDlg::OnPairing(WPARAM, LPARAM lParam)
{
    if (lParam == SCE_CLICKED) {
        CParingDlg pairing(this);
        pairing.DoModal();
    }
    return 0;
}

LRESULT CQuellixDlg::OnFirmwareUpdate(WPARAM, LPARAM lParam)
{
    if (lParam != SCE_CLICKED || !m_pLink) {
        return 0;
    }
    if (!m_pLink->IsPresent(ConnectionKind::Wired)) {
        CAttentionDlg box(Text(150), Text(291), this);
        box.DoModal();
        return 0;
    }
    // The program carries no firmware images, so the dialog reports a missing application image
    // and writes nothing; the button is created hidden.
    FirmwareUpdateServices services;
    services.wiredHandle = [this] { return m_pLink ? m_pLink->KindHandle(ConnectionKind::Wired) : nullptr; };
    CCheckFWDlg dialog(this, std::move(services));
    dialog.DoModal();
    return 0;
}

LRESULT CQuellixDlg::OnLogoLink(WPARAM, LPARAM lParam)
{
    if (lParam == SCE_CLICKED && m_services.shell && !m_services.shell->OpenUrl(WebLinkTarget())) {
        ShowMessageBox(150, 331);
    }
    return 0;
}

BOOL CQuellixDlg::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN) {
        const UINT vk = UINT(msg->wParam);
        if (vk == VK_RETURN || vk == VK_ESCAPE) {
            m_nKeySequenceState = 0;
            return TRUE;
        }
        if (vk == UINT(kSupportSequence[m_nKeySequenceState])) {
            ++m_nKeySequenceState;
        } else {
            m_nKeySequenceState = vk == UINT(kSupportSequence[0]) ? 1 : 0;
        }
        if (m_nKeySequenceState == 10) {
            m_nKeySequenceState = 0;
            CAttentionDlg box(QStringLiteral("Technical support"),
                              QStringLiteral("quellix, mouse vendor 0x%1").arg(m_strVidText), this);
            box.DoModal();
            return TRUE;
        }
    }
    return CDlgBase::PreTranslateMessage(msg);
}
