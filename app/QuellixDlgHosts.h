#pragma once

#include "app/QuellixDlg.h"
#include "device/ApplyStep.h"
#include "device/DeviceEvents.h"
#include "device/DeviceLinkHost.h"

/// What the device link, the apply step and the device events ask of the main window, answered
/// by it. UI thread only.
class CQuellixDlg::Hosts : public DeviceLinkHost, public ApplyStepHost, public DeviceEventsHost
{
public:
    explicit Hosts(CQuellixDlg& dlg) : m_dlg(dlg) {}

    void StartTimer(int id, int milliseconds) override;
    void KillTimer(int id) override;
    void ShowConnectionIcon(int iconId) override;
    void SetPollingHeader(bool enabled, bool collapse) override;
    void RefreshPanels() override;
    int CurDpiLevel() override;
    void SetCurDpiLevel(int level) override;
    void ShowMainWindow() override;
    void MinimiseMainWindow() override;
    void QuitProgram() override;
    void ShowNoLinkMessage() override;
    void ShowNotTakenMessage() override;
    void ShowApplyProgress() override;
    void HideMainWindow() override;
    int ConnectionState() override;
    void PostShowDpiOsd() override;
    void SensorChanged(uint16_t sensorId) override;

private:
    CQuellixDlg& m_dlg;
};
