#pragma once

#include "device/EventReport.h"
#include "device/hid/ConnectionKind.h"

#include <array>
#include <cstdint>
#include <span>

class ApplyStep;
class DeviceLink;
class ProgramLauncher;

/// What the device events ask of the main window. UI thread only; everything does nothing by
/// default.
class DeviceEventsHost
{
public:
    static constexpr int TIMER_CONNECTION = 80;
    static constexpr int kConnectionCheckMs = 100;

    virtual ~DeviceEventsHost() = default;
    /// g_ConnectionState of the connection timer: 1 connected, 2 receiver without its mouse.
    virtual int ConnectionState() { return 1; }
    virtual void StartTimer(int /*id*/, int /*milliseconds*/) {}
    /// Posts WM_SHOW_DPI_OSD (1, 0) to the main window: it runs after this report's handling.
    virtual void PostShowDpiOsd() {}
    /// Fills the panels from the current profile (LoadProfileToControls).
    virtual void RefreshPanels() {}
    /// The DPI level the DPI panel shows as current (the window's m_nCurDpiLevel): a reported level
    /// is judged against it. Without a window, the current profile's.
    virtual int CurDpiLevel();
    /// The mouse went to `level` (0..7); the current profile holds it already.
    virtual void SetCurDpiLevel(int /*level*/) {}
    /// The mouse reported another sensor; g_SensorId, the configuration, the five profiles and
    /// the DPI tables already follow it. The window updates what depends on it: the mouse
    /// pictures, the 0x3205 layout, header 3011, the DPI value displays' step count, the panels,
    /// and repaints everything.
    virtual void SensorChanged(uint16_t /*sensorId*/) {}
};

/// The effects of the mouse's event reports, on the UI thread: what the mouse reports is stored
/// into the current profile and the window's state, a launch button starts its program, a new
/// sensor resets the DPI settings of all five profiles, and after any change the on-screen
/// display is posted, the panels refreshed and the device image retaken, so that the reported
/// values are not written back.
class DeviceEvents
{
public:
    /// The references must outlive this object.
    DeviceEvents(DeviceLink& link, ApplyStep& apply, DeviceEventsHost& host, ProgramLauncher& launcher);

    /// Handles one report read from `kind`'s input collection. A report of another id, a short
    /// one, and values out of range (a DPI level above 7, a lighting mode of 10 or more, times
    /// outside 1..30, a speed outside 1..3, an unknown sensor) change nothing.
    void OnEventReport(ConnectionKind kind, std::span<const uint8_t> bytes);

    int m_nBatteryPercent = 100;
    /// 0 discharging, 1 charging, 2 full.
    int m_nChargeState = 0;
    /// The launch byte of each kind's last report: a button starts its program once per press.
    std::array<uint8_t, 3> m_nLastLaunchKey{};

private:
    /// The receiver's link byte; false when the rest of the report is not to be used.
    bool HandleReceiverLink(const EventReport& report);
    void HandleLaunch(ConnectionKind kind, uint8_t launch);
    void HandleSensor(uint8_t code);

    DeviceLink& m_link;
    ApplyStep& m_apply;
    DeviceEventsHost& m_host;
    ProgramLauncher& m_launcher;
};
