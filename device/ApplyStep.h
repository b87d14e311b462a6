#pragma once

#include <cstdint>

class Clock;
class DeviceLink;
struct ProfileRecord;

/// The settings groups a change marks for the mouse. Motion wake-up and the pointer settings
/// have no command: they are only stored.
enum class DirtyGroup
{
    Buttons,     // WriteKeyMap, then the macros
    Performance, // WritePerformance: DPI, colours, polling, lift-off, debounce, lighting
    Power,       // WritePowerSaving
    MotionWakeup,
    Sensor, // WriteSensorOptions
    Pointer,
};

/// What the apply step asks of the main window. UI thread only; everything does nothing by
/// default.
class ApplyStepHost
{
public:
    static constexpr int TIMER_APPLY_SETTINGS = 30;
    static constexpr int kApplyDelayMs = 20;
    static constexpr int TIMER_SAVE_FILES = 70;
    static constexpr int kSaveDelayMs = 10000;

    virtual ~ApplyStepHost() = default;
    /// Starts one-shot timer `id`, replacing a pending one of the same id.
    virtual void StartTimer(int /*id*/, int /*milliseconds*/) {}
    virtual void KillTimer(int /*id*/) {}
    /// No usable link: the modeless, topmost message box (title text 150, message text 156).
    virtual void ShowNoLinkMessage() {}
    /// The mouse did not acknowledge every command of an apply and the link is still there once
    /// the progress dialog has ended: the modeless, topmost message box (title text 150, message
    /// text 315), once per apply.
    virtual void ShowNotTakenMessage() {}
    /// Something was written: the short progress dialog, modal (an empty first text and text 146).
    virtual void ShowApplyProgress() {}
    /// Fills the panels from the current profile (LoadProfileToControls).
    virtual void RefreshPanels() {}
    virtual void HideMainWindow() {}
};

/// The profile the device link writes: the one of g_CurrentProfile (the first for a bad index).
ProfileRecord& CurrentDeviceProfile();

/// Turns the settings changed in the main window into device commands: a change marks its group
/// and restarts a 20 ms timer, so a burst of changes gives one apply; the apply numbers the
/// macros, runs the writers of the marked groups, uploads changed macros, shows the progress
/// dialog when anything was written and restarts the 10 s save timer. UI thread only.
class ApplyStep
{
public:
    /// Macros are looked up in g_MacroLibrary. The references must outlive this object.
    ApplyStep(DeviceLink& link, Clock& clock, ApplyStepHost& host);

    /// Marks `group` and restarts TIMER_APPLY_SETTINGS with 20 ms.
    void MarkDirty(DirtyGroup group);
    /// Marks `group` without the timer (a slider still being dragged).
    void SetDirty(DirtyGroup group);
    /// Marks every group and restarts the timer: the current profile was switched or imported,
    /// so the mouse must get all of it (the image keeps the cost to what really differs).
    void MarkAllDirty();
    bool IsDirty(DirtyGroup group) const;
    bool AnyDirty() const;

    /// The apply: TIMER_APPLY_SETTINGS, the apply button and the macro manager call it.
    /// Without a usable link, or with no command handle open, the groups stay marked.
    void ApplyPendingChanges();
    /// The way out: sends what is still marked when the mouse can take it now, and shows,
    /// starts and refreshes nothing (the windows are going). Each way out calls it (the exit, then
    /// the window's end): what the mouse did not take is not tried again until a new change.
    void WritePendingOnExit();
    /// WM_APPLY_AND_HIDE: with lParam 2, applies, then hides the main window.
    void OnApplyAndHide(intptr_t wParam, intptr_t lParam);
    /// The hidden apply button: clicked (lParam 2) marks the buttons and the performance group
    /// and applies at once.
    void OnApplyButton(intptr_t wParam, intptr_t lParam);

    /// The image retake a device event asks for once it stored what the mouse reported. Image
    /// parts of groups still marked, and the macro caches while the buttons are marked, are
    /// kept, so a change not yet applied is still sent; the macros are numbered without taking
    /// the library's copies, and the "macro library edited" flag stays for the apply.
    void RetakeForDeviceEvent();

    bool m_bDirtyButtons = false;
    bool m_bDirtyPerformance = false;
    bool m_bDirtyPower = false;
    bool m_bDirtyMotionWakeup = false;
    bool m_bDirtySensor = false;
    bool m_bDirtyPointer = false;
    /// Set before the macro manager opens: the next apply copies the library's macros into the
    /// buttons. Only the apply clears it.
    bool m_bMacroLibraryEdited = false;
    /// Profiles and configuration wait to be saved: set by every mark of a group and by the apply,
    /// cleared when the save timer or a way out writes the files.
    bool m_bSavePending = false;

private:
    bool* Flag(DirtyGroup group);
    void ClearAllDirty();
    /// A mouse is reachable: online, and not just the receiver with its mouse link down.
    bool HasLink() const;
    /// The writers of the marked groups and the macro upload; clears the marks of the groups the
    /// mouse took.
    void WriteDirtyGroups();

    DeviceLink& m_link;
    Clock& m_clock;
    ApplyStepHost& m_host;
    bool m_bWrittenOnExit = false;
};
