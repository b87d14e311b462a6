#pragma once

/// What the device link asks of the main window. Called on the UI thread only. Every function
/// does nothing by default, so a test implements only what it watches.
class DeviceLinkHost
{
public:
    // Main-window timers the link starts (the window owns and handles them).
    static constexpr int TIMER_CONNECTION = 80;
    static constexpr int TIMER_BATTERY = 110;
    static constexpr int TIMER_RESCAN = 120;

    // Connection icons; kNoConnectionIcon hides all three.
    static constexpr int kNoConnectionIcon = 0;
    static constexpr int kBleIcon = 3408;
    static constexpr int kWiredIcon = 3409;
    static constexpr int kReceiverIcon = 3410;

    virtual ~DeviceLinkHost() = default;

    /// Starts (or restarts) timer `id`; TIMER_BATTERY is periodic, the other two one-shot.
    virtual void StartTimer(int /*id*/, int /*milliseconds*/) {}
    /// Shows icon `iconId` and hides the other two (all three for kNoConnectionIcon), then
    /// repaints their rectangle.
    virtual void ShowConnectionIcon(int /*iconId*/) {}
    /// The polling-rate panel header 3004: enabled, or disabled; `collapse` closes its panel
    /// and lays the panels out again when it was open.
    virtual void SetPollingHeader(bool /*enabled*/, bool /*collapse*/) {}
    /// Fills the panels from the current profile (LoadProfileToControls).
    virtual void RefreshPanels() {}
    /// The first valid status reply: bring the main window to the front and show it normally.
    virtual void ShowMainWindow() {}
    /// A later status reply with the link down: minimise the main window.
    virtual void MinimiseMainWindow() {}
    /// The last personality has gone: hide the window, close every open dialog and quit.
    virtual void QuitProgram() {}
};
