// The main window's timers, the on-screen display and what the device code asks of the window.
#include "app/QuellixDlg.h"

#include "app/Messages.h"
#include "app/OSDDialog.h"
#include "app/QuellixDlgHosts.h"
#include "device/ApplyStep.h"
#include "device/DeviceEvents.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceLink.h"
#include "dialogs/ProgressBarDlg.h"
#include "settings/ConfigFile.h"
#include "settings/DpiTables.h"
#include "settings/Language.h"
#include "settings/ProfileFile.h"
#include "settings/ProfileRecord.h"
#include "skin/AttentionDlg.h"
#include "skin/Battery.h"
#include "skin/CheckButton.h"
#include "skin/DPIValueShowControl.h"
#include "skin/StaticImage.h"
#include "skin/StaticText.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

QString Text(int n)
{
    return QString::fromStdU16String(LanguageText(n));
}

} // namespace

// Records the period only when SetTimer succeeds, so m_timerPeriods lists timers that really
// started. Starting an id again overwrites its entry with the new period.
void CQuellixDlg::StartMainTimer(UINT_PTR id, UINT milliseconds)
{
    if (SetTimer(id, milliseconds) != 0) {
        m_timerPeriods[id] = milliseconds;
    }
}

void CQuellixDlg::KillMainTimer(UINT_PTR id)
{
    KillTimer(id);
    m_timerPeriods.erase(id);
}

// Returns 0 for an id with no entry. The lookup uses find because operator[] would insert an entry
// for a timer that was never started, and cannot be used in a const method.
UINT CQuellixDlg::TimerPeriod(UINT_PTR id) const
{
    const auto it = m_timerPeriods.find(id);
    return it == m_timerPeriods.end() ? 0 : it->second;
}

void CQuellixDlg::OnTimer(UINT_PTR id)
{
    // Without a link the tick is dropped but the timer stays armed, so its work is done on a later
    // tick once the link exists.
    if (!m_pLink) {
        return;
    }
    switch (id) {
    case TIMER_LEFT_CLICK_WARNING: {
        // Killed before DoModal: the box runs its own message loop, and a timer still ticking
        // there could open a second box on top of the first.
        KillMainTimer(id);
        CAttentionDlg box(Text(150), Text(151), this);
        box.DoModal();
        break;
    }
    case TIMER_APPLY_SETTINGS:
        KillMainTimer(id);
        m_pApply->ApplyPendingChanges();
        break;
    case TIMER_HIDE:
        if (!m_pLink->m_bDeviceOnline && IsWindowVisible()) {
            ShowWindow(SW_HIDE);
        }
        break;
    case TIMER_OSD:
        OnOsdTimer();
        break;
    case TIMER_PROFILE_ACTION:
        RunProfileAction(); // kills the timer first
        break;
    case TIMER_SAVE_FILES:
        KillMainTimer(id);
        // The flag goes down together with the one-shot timer, before the files are written.
        m_pApply->m_bSavePending = false;
        SaveSettingsFiles();
        break;
    case TIMER_CONNECTION:
        KillMainTimer(id);
        OnConnectionTimer();
        break;
    case TIMER_BATTERY:
        OnBatteryTimer();
        break;
    case TIMER_RESCAN:
        KillMainTimer(id);
        m_pLink->ScanDevices();
        break;
    default:
        // A whole range of ids shares this branch; the id is passed on so that the handler knows
        // which toggle fired.
        if (id >= TIMER_COLOR_TOGGLE_FIRST && id <= TIMER_COLOR_TOGGLE_LAST) {
            ToggleLightingColor(int(id)); // kills the timer first
        }
        break;
    }
}

void CQuellixDlg::ShowAttention(int messageText)
{
    if (m_bExiting) {
        return; // the windows are going
    }
    // Modeless and self-deleting; listed in g_OpenDialogs while open.
    auto* box = new CAttentionDlg(Text(150), Text(messageText));
    if (!box->Create(152)) {
        // A box whose window was never created gets no window destruction to delete itself on, so
        // it is freed here.
        delete box;
        return;
    }
    box->ShowWindow(SW_SHOWNORMAL);
    box->SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// Works out the connection state: 1 with a wired or Bluetooth handle, otherwise 1 or 2 for a
// receiver, depending on g_DeviceConnected. With no handle at all it shows a message and leaves
// g_ConnectionState as it was. The status text is visible in state 2 only and is touched only when
// the state changes.
void CQuellixDlg::OnConnectionTimer()
{
    int state = 1;
    if (m_pLink->KindHandle(ConnectionKind::Wired) || m_pLink->KindHandle(ConnectionKind::Ble)) {
        state = 1;
    } else if (!m_pLink->KindHandle(ConnectionKind::Receiver)) {
        ShowAttention(155);
        return;
    } else {
        state = g_DeviceConnected ? 1 : 2;
    }
    if (state != g_ConnectionState) {
        g_ConnectionState = state;
        if (CControlBase* text = GetControl(IDC_STATUS_TEXT)) {
            text->SetShow(state == 2);
            InvalidateControl(text);
        }
    }
}

void CQuellixDlg::OnBatteryTimer()
{
    if (!m_pLink->m_bDeviceOnline) {
        return;
    }
    // A reference, so the correction below is also written back to the event object: a reading of
    // 255 becomes 0 there and shows as 0%.
    int& battery = m_pEvents->m_nBatteryPercent;
    if (battery > 100) {
        battery = 0;
    }
    // Only what looks different is repainted: an idle window paints nothing once a second.
    if (auto* gauge = Control<CBattery>(IDC_BATTERY)) {
        // Copied before the fields are overwritten, for the comparison that decides on repainting.
        const int before[] = {gauge->m_mode, gauge->m_level, gauge->m_chargingLevel};
        // Steps 25, 50, 75, 100 and back to 25. It advances on every tick online, charging or not,
        // but forces a repaint only in charging mode.
        gauge->m_chargingLevel = uint8_t(gauge->m_chargingLevel >= 100 ? 25 : gauge->m_chargingLevel + 25);
        gauge->m_level = uint8_t(battery);
        gauge->m_mode = m_pEvents->m_nChargeState;
        const bool animated = gauge->m_mode == CBattery::ModeCharging;
        if (gauge->m_mode != before[0] || gauge->m_level != before[1] ||
            (animated && gauge->m_chargingLevel != before[2])) {
            InvalidateControl(gauge);
        }
    }
    if (auto* text = Control<CStaticText>(IDC_BATTERY_TEXT)) {
        const QString label = QStringLiteral("%1%").arg(battery);
        if (text->GetLabel() != label || !text->IsShown()) {
            text->SetLabel(label);
            text->SetShow(TRUE);
            InvalidateControl(text);
        }
    }
}

LRESULT CQuellixDlg::OnShowDpiOsd(WPARAM wParam, LPARAM)
{
    if (wParam != 1) {
        return 0;
    }
    const OsdTexts texts = MakeOsdTexts(CurrentProfileRecord());
    ShowOsd(texts.stage, texts.value, texts.rate);
    return 0;
}

void CQuellixDlg::ShowOsd(const QString& stage, const QString& value, const QString& rate)
{
    // An open display is reused: new texts and a full countdown, with the timer left running, so
    // quick changes do not stack windows.
    if (m_pOsd) {
        m_nOsdCountdown = 5;
        m_pOsd->SetTexts(stage, value, rate);
        return;
    }
    CRect workArea(0, 0, m_nScreenWidth, m_nScreenHeight);
    // The rectangle starts at 0,0 and is moved to the screen's origin. A 1920 wide screen starting
    // at x = 1920 gives 1920 to 3840.
    workArea.OffsetRect(m_services.screenOrigin.x(), m_services.screenOrigin.y());
    m_pOsd = std::make_shared<COSDDialog>();
    if (!m_pOsd->Create(workArea)) {
        // A non-null m_pOsd means an open display; keeping a failed one would make later calls
        // only set texts on it.
        m_pOsd.reset();
        return;
    }
    m_pOsd->SetTexts(stage, value, rate);
    StartMainTimer(TIMER_OSD, 300);
    m_nOsdCountdown = 5;
}

void CQuellixDlg::OnOsdTimer()
{
    if (m_nOsdCountdown > 0) {
        --m_nOsdCountdown;
        return;
    }
    KillMainTimer(TIMER_OSD);
    m_pOsd.reset();
}

void CQuellixDlg::RefreshFromDevice()
{
    LoadProfileToControls();
    Invalidate();
}

// --- What the device code asks of the window ---

int CQuellixDlg::Hosts::CurDpiLevel()
{
    return m_dlg.m_nCurDpiLevel;
}

void CQuellixDlg::Hosts::SetCurDpiLevel(int level)
{
    m_dlg.m_nCurDpiLevel = level;
}

void CQuellixDlg::Hosts::StartTimer(int id, int milliseconds)
{
    m_dlg.StartMainTimer(UINT_PTR(id), UINT(milliseconds));
}

void CQuellixDlg::Hosts::KillTimer(int id)
{
    m_dlg.KillMainTimer(UINT_PTR(id));
}

void CQuellixDlg::Hosts::ShowConnectionIcon(int iconId)
{
    // An id that is none of these three hides all the icons.
    for (int id : {IDC_STATUS_BLE, IDC_STATUS_WIRED, IDC_STATUS_RECEIVER}) {
        if (CControlBase* icon = m_dlg.GetControl(id)) {
            icon->SetShow(id == iconId);
            m_dlg.InvalidateControl(icon);
        }
    }
}

void CQuellixDlg::Hosts::SetPollingHeader(bool enabled, bool collapse)
{
    auto* header = m_dlg.Control<CCheckButton>(IDC_HEADER_POLLING);
    if (header == nullptr) {
        return;
    }
    header->SetDisabled(!enabled);
    // Unchecking the header changes which panels show, so the whole window is repainted; otherwise
    // the header alone is enough.
    if (collapse && header->IsChecked()) {
        header->SetCheck(FALSE);
        m_dlg.ShowPanels();
        m_dlg.Invalidate();
        return;
    }
    m_dlg.InvalidateControl(header);
}

void CQuellixDlg::Hosts::RefreshPanels()
{
    m_dlg.RefreshFromDevice();
}

void CQuellixDlg::Hosts::ShowMainWindow()
{
    m_dlg.SetForegroundWindow();
    m_dlg.ShowWindow(SW_SHOWNORMAL);
}

void CQuellixDlg::Hosts::MinimiseMainWindow()
{
    m_dlg.ShowWindow(SW_MINIMIZE);
}

void CQuellixDlg::Hosts::QuitProgram()
{
    m_dlg.ShowWindow(SW_HIDE);
    m_dlg.ExitProgram();
}

void CQuellixDlg::Hosts::ShowNoLinkMessage()
{
    m_dlg.ShowAttention(156);
}

void CQuellixDlg::Hosts::ShowNotTakenMessage()
{
    m_dlg.ShowAttention(315);
}

void CQuellixDlg::Hosts::ShowApplyProgress()
{
    CProgressBarDlg progress(Text(146), QString(), &m_dlg);
    progress.DoModal();
}

void CQuellixDlg::Hosts::HideMainWindow()
{
    m_dlg.ShowWindow(SW_HIDE);
}

int CQuellixDlg::Hosts::ConnectionState()
{
    return g_ConnectionState;
}

void CQuellixDlg::Hosts::PostShowDpiOsd()
{
    // Posted, not sent: the caller goes on at once, and OnShowDpiOsd reads the profile record when
    // the message is handled.
    PostMessage(m_dlg.GetSafeHwnd(), WM_SHOW_DPI_OSD, 1, 0);
}

void CQuellixDlg::Hosts::SensorChanged(uint16_t sensorId)
{
    constexpr uint16_t kSensor3395 = 0x3395;
    constexpr uint16_t kSensor3205 = 0x3205;
    if (g_MousePictureA != nullptr && g_MousePictureB != nullptr) {
        g_MousePictureA->SetVisible(sensorId == kSensor3395);
        g_MousePictureB->SetVisible(sensorId != kSensor3395);
    }
    if (CControlBase* header = m_dlg.GetControl(IDC_HEADER_LIFT_OFF)) {
        header->SetShow(g_SensorHasLiftOffOption);
    }
    // At least 1, so a step count of 0 never reaches the bars.
    const int steps = std::max(DpiStepCount(), 1);
    for (int k = 0; k < 8; ++k) {
        if (auto* bar = m_dlg.Control<CDPIValueShowControl>(IDC_DPI_BAR_FIRST + k)) {
            bar->SetStepCount(steps);
        }
    }
    m_dlg.m_bSensor3205Variant = sensorId == kSensor3205;
    m_dlg.UpdateLightingPanelVisibility();
    m_dlg.ShowPanels();
    // Comes last: its full repaint also covers the header and bars changed above, which are not
    // invalidated one by one.
    m_dlg.RefreshFromDevice();
}
