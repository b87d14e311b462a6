/*
 * Takes what the mouse reports, such as its DPI level, lighting or polling rate, into the current
 * profile. A receiver report must first show its link up; then the fields are compared one by one
 * with the stored values, and one flag collects the differences. If it is set, a single pass at
 * the end marks the save, refreshes the window and retakes the device image. Program starts and
 * sensor changes take their own route and leave the flag alone.
 */
#include "device/DeviceEvents.h"

#include "device/ApplyStep.h"
#include "device/DeviceGlobals.h"
#include "device/DeviceLink.h"
#include "device/ProgramLauncher.h"
#include "settings/ConfigFile.h"
#include "settings/DpiTables.h"
#include "settings/Globals.h"
#include "settings/KeyTables.h"
#include "settings/Language.h"
#include "settings/ProfileRecord.h"

namespace {

constexpr uint8_t kLaunchFunction = 0x05; // p1 of a special function that starts a program
constexpr int kMaxDpiLevel = 7;

bool InTimeRange(uint8_t minutes)
{
    return minutes >= 1 && minutes <= 30;
}

} // namespace

int DeviceEventsHost::CurDpiLevel()
{
    return CurrentDeviceProfile().CurrentDPILevelValue;
}

DeviceEvents::DeviceEvents(DeviceLink& link, ApplyStep& apply, DeviceEventsHost& host, ProgramLauncher& launcher)
    : m_link(link), m_apply(apply), m_host(host), m_launcher(launcher)
{}

bool DeviceEvents::HandleReceiverLink(const EventReport& report)
{
    const bool linkUp = report.link != 0;
    const bool otherPath = m_link.IsPresent(ConnectionKind::Wired) || m_link.IsPresent(ConnectionKind::Ble);
    if (!otherPath) {
        // Must run before g_DeviceConnected is overwritten below. With the link down, a connection
        // state other than 2 also starts the check, even if g_DeviceConnected was already false.
        const bool disagrees = linkUp != g_DeviceConnected || (!linkUp && m_host.ConnectionState() != 2);
        if (disagrees) {
            m_host.StartTimer(DeviceEventsHost::TIMER_CONNECTION, DeviceEventsHost::kConnectionCheckMs);
        }
    }
    g_DeviceConnected = linkUp;
    if (!linkUp && !otherPath) {
        m_nBatteryPercent = 0;
        m_nChargeState = 0;
    }
    return linkUp;
}

void DeviceEvents::OnEventReport(ConnectionKind kind, std::span<const uint8_t> bytes)
{
    const std::optional<EventReport> parsed = EventReport::Parse(bytes);
    if (!parsed) {
        return;
    }
    const EventReport& report = *parsed;
    if (kind == ConnectionKind::Receiver && !HandleReceiverLink(report)) {
        return;
    }

    ProfileRecord& profile = CurrentDeviceProfile();
    LightingSettings& lighting = profile.lighting;
    bool changed = false;

    if (report.dpiLevel <= kMaxDpiLevel && report.dpiLevel != m_host.CurDpiLevel()) {
        profile.CurrentDPILevelValue = report.dpiLevel;
        m_host.SetCurDpiLevel(report.dpiLevel);
        changed = true;
    }

    m_nBatteryPercent = report.battery;
    // Code 2 overrides the reported battery figure with 100; codes other than 1 and 2 are stored
    // as 0.
    m_nChargeState = report.charge == 1 ? 1 : report.charge == 2 ? 2 : 0;
    if (report.charge == 2) {
        m_nBatteryPercent = 100;
    }

    const int polling = PollingIndexFromCode(report.pollingCode, kind);
    if (polling != profile.PollingRateValue[0]) {
        profile.PollingRateValue = {static_cast<uint8_t>(polling), 0, 0};
        profile.PollingRateName = g_PollingRateNames[polling];
        changed = true;
    }

    if (report.lightingMode < LightingSettings::kModeCount && report.lightingMode != lighting.Lighting1ModeValue[0]) {
        lighting.Lighting1ModeValue = {report.lightingMode, 0, 0};
        lighting.SetName(LanguageText(LightingModeText(report.lightingMode)));
        changed = true;
    }

    HandleLaunch(kind, report.launch);
    HandleSensor(report.sensorCode);

    // Any nonzero report counts as on. A stored mode other than 0 or 1 matches neither branch and
    // is kept.
    const int32_t moving = profile.GetMoveLightingOnOffMode();
    if (report.movingLight != 0 && moving == 0) {
        profile.SetMoveLightingOnOffMode(1);
        changed = true;
    } else if (report.movingLight == 0 && moving == 1) {
        profile.SetMoveLightingOnOffMode(0);
        changed = true;
    }

    if (InTimeRange(report.powerDownTime) && report.powerDownTime != profile.GetPowerDownTime()) {
        profile.SetPowerDownTime(report.powerDownTime);
        changed = true;
    }
    if (InTimeRange(report.rgbOffTime) && report.rgbOffTime != profile.GetRgbOffTime()) {
        profile.SetRgbOffTime(report.rgbOffTime);
        changed = true;
    }

    if (report.Color() != lighting.Lighting1FixedColor[6][0]) {
        lighting.Lighting1FixedColor[6][0] = report.Color();
        lighting.Lighting1FixedColor[3][0] = report.Color();
        changed = true;
    }

    // Reported speeds 1 to 3 are stored as 0 to 2, and entry 3 is the one compared: a report of 3
    // against a stored 1 sets all eight entries to 2.
    if (report.speed >= 1 && report.speed <= 3 && report.speed - 1 != lighting.Lighting1Speed[3]) {
        for (int mode = 0; mode < 8; ++mode) {
            lighting.Lighting1Speed[mode] = static_cast<uint8_t>(report.speed - 1);
        }
        changed = true;
    }

    if (changed) {
        // Only the save is requested here: no group is marked dirty, so the values the mouse has
        // just reported do not start an apply that sends them back.
        m_apply.m_bSavePending = true;
        m_host.PostShowDpiOsd();
        m_host.RefreshPanels();
        m_apply.RetakeForDeviceEvent();
    }
}

void DeviceEvents::HandleLaunch(ConnectionKind kind, uint8_t launch)
{
    // Kept per connection kind, so a held button repeated in later reports starts its program
    // once; a report of 0 re-arms it. Numbers count from 1: launch 3 looks up key 2.
    uint8_t& last = m_nLastLaunchKey[KindIndex(kind)];
    if (launch == 0) {
        last = 0;
        return;
    }
    if (launch == last) {
        return; // the button is still held
    }
    last = launch;
    const KeyMapEntry* key = GetKeyMapEntry(CurrentDeviceProfile(), launch - 1u);
    if (!key) {
        return;
    }
    // Only a button whose function is "launch a program" starts one, and only a named one.
    const bool launches = key->KeyFunctionCode[0] == KEYFN_SPECIAL && key->KeyFunctionCode[1] == kLaunchFunction;
    if (launches && !key->url.empty()) {
        m_launcher.Launch(key->GetUrl()); // a failure is silent
    }
}

void DeviceEvents::HandleSensor(uint8_t code)
{
    const std::optional<uint16_t> sensor = SensorIdFromCode(code);
    if (!sensor || *sensor == g_SensorId) {
        return;
    }
    // ChangeSensor updates g_SensorId, so a later report with the same code stops at the test
    // above.
    ChangeSensor(*sensor); // g_SensorId, Sensor, PreST, the five profiles and their files
    BuildDpiTables(*sensor);
    m_host.SensorChanged(*sensor);
}
