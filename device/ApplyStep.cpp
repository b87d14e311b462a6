#include "device/ApplyStep.h"

#include "device/DeviceGlobals.h"
#include "device/DeviceLink.h"
#include "device/MacroUpload.h"
#include "settings/ConfigTable.h"
#include "settings/MacroLibrary.h"
#include "settings/ProfileRecord.h"

ProfileRecord& CurrentDeviceProfile()
{
    const bool valid = g_CurrentProfile >= 0 && g_CurrentProfile < static_cast<int32_t>(g_Profiles.size());
    return g_Profiles[valid ? g_CurrentProfile : 0];
}

ApplyStep::ApplyStep(DeviceLink& link, Clock& clock, ApplyStepHost& host) : m_link(link), m_clock(clock), m_host(host)
{}

bool* ApplyStep::Flag(DirtyGroup group)
{
    switch (group) {
    case DirtyGroup::Buttons:
        return &m_bDirtyButtons;
    case DirtyGroup::Performance:
        return &m_bDirtyPerformance;
    case DirtyGroup::Power:
        return &m_bDirtyPower;
    case DirtyGroup::MotionWakeup:
        return &m_bDirtyMotionWakeup;
    case DirtyGroup::Sensor:
        return &m_bDirtySensor;
    case DirtyGroup::Pointer:
        return &m_bDirtyPointer;
    }
    return &m_bDirtyPointer;
}

void ApplyStep::SetDirty(DirtyGroup group)
{
    *Flag(group) = true;
    // From here until the files are written, every way out saves.
    m_bSavePending = true;
    m_bWrittenOnExit = false;
}

void ApplyStep::MarkDirty(DirtyGroup group)
{
    SetDirty(group);
    m_host.StartTimer(ApplyStepHost::TIMER_APPLY_SETTINGS, ApplyStepHost::kApplyDelayMs);
}

void ApplyStep::MarkAllDirty()
{
    for (DirtyGroup group : {DirtyGroup::Buttons, DirtyGroup::Performance, DirtyGroup::Power, DirtyGroup::MotionWakeup,
                             DirtyGroup::Sensor, DirtyGroup::Pointer}) {
        SetDirty(group);
    }
    m_host.StartTimer(ApplyStepHost::TIMER_APPLY_SETTINGS, ApplyStepHost::kApplyDelayMs);
}

bool ApplyStep::IsDirty(DirtyGroup group) const
{
    return *const_cast<ApplyStep*>(this)->Flag(group);
}

bool ApplyStep::AnyDirty() const
{
    return m_bDirtyButtons || m_bDirtyPerformance || m_bDirtyPower || m_bDirtyMotionWakeup || m_bDirtySensor ||
           m_bDirtyPointer;
}

void ApplyStep::ClearAllDirty()
{
    m_bDirtyButtons = m_bDirtyPerformance = m_bDirtyPower = false;
    m_bDirtyMotionWakeup = m_bDirtySensor = m_bDirtyPointer = false;
}

void ApplyStep::ApplyPendingChanges()
{
    m_link.m_bDeviceWritten = false;
    if (!m_link.m_bDeviceOnline) {
        return;
    }
    if (!HasLink()) {
        m_host.ShowNoLinkMessage();
        return;
    }

    // Marked before the writers clear the groups and the progress box runs its loop, in which
    // a signal or the exit button may end the program.
    m_bSavePending = true;
    // With no command handle the writers could send nothing: the groups, the macro caches and
    // the library flag all wait for an apply that can.
    if (m_link.CommandHandle()) {
        const uint64_t givenUp = m_link.GivenUpCount();
        WriteDirtyGroups();
        // Counted before the progress box: an apply run inside its loop counts its own.
        const bool notTaken = m_link.GivenUpCount() != givenUp;
        if (m_link.m_bDeviceWritten) {
            m_host.ShowApplyProgress();
        }
        // A link gone meanwhile shows itself; the groups still marked wait for it.
        if (notTaken && HasLink()) {
            m_host.ShowNotTakenMessage();
        }
    }

    m_host.KillTimer(ApplyStepHost::TIMER_SAVE_FILES);
    m_host.StartTimer(ApplyStepHost::TIMER_SAVE_FILES, ApplyStepHost::kSaveDelayMs);
    m_host.RefreshPanels();
}

bool ApplyStep::HasLink() const
{
    // The receiver alone with its mouse link down does not count as a link.
    return m_link.m_bDeviceOnline &&
           (g_DeviceConnected || m_link.KindHandle(ConnectionKind::Wired) || m_link.KindHandle(ConnectionKind::Ble));
}

void ApplyStep::WriteDirtyGroups()
{
    ProfileRecord& profile = CurrentDeviceProfile();
    PrepareMacroIds(profile, g_MacroLibrary, m_bMacroLibraryEdited);
    m_bMacroLibraryEdited = false;
    // A group the mouse did not take whole stays marked: its image parts were put back, and a
    // retake for a device event keeps them, so the next apply sends them again.
    const bool buttonsTaken = !m_bDirtyButtons || m_link.WriteKeyMap();
    const bool performanceTaken = !m_bDirtyPerformance || m_link.WritePerformance();
    const bool powerTaken = !m_bDirtyPower || m_link.WritePowerSaving();
    const bool sensorTaken = !m_bDirtySensor || m_link.WriteSensorOptions();
    ClearAllDirty();
    m_bDirtyButtons = !buttonsTaken;
    m_bDirtyPerformance = !performanceTaken;
    m_bDirtyPower = !powerTaken;
    m_bDirtySensor = !sensorTaken;
    WriteMacros(m_link, m_clock, profile, true);
}

void ApplyStep::WritePendingOnExit()
{
    if (!m_bWrittenOnExit && AnyDirty() && HasLink() && m_link.CommandHandle()) {
        m_bWrittenOnExit = true;
        WriteDirtyGroups();
    }
}

void ApplyStep::OnApplyAndHide(intptr_t, intptr_t lParam)
{
    if (lParam == 2) {
        ApplyPendingChanges();
        m_host.HideMainWindow();
    }
}

void ApplyStep::OnApplyButton(intptr_t, intptr_t lParam)
{
    if (lParam == 2) {
        m_bDirtyButtons = true;
        m_bDirtyPerformance = true;
        ApplyPendingChanges();
    }
}

void ApplyStep::RetakeForDeviceEvent()
{
    const DeviceImage before = m_link.Image();
    m_link.SyncDeviceImage();
    DeviceImage& image = m_link.Image();
    if (m_bDirtyButtons) {
        image.keyMap = before.keyMap;
        image.macroCaches = before.macroCaches;
    }
    if (m_bDirtyPerformance) {
        image.dpiTable = before.dpiTable;
        image.dpiColors = before.dpiColors;
        image.pollingRate = before.pollingRate;
        image.liftOff = before.liftOff;
        image.debounce = before.debounce;
        image.lighting = before.lighting;
    }
    if (m_bDirtyPower) {
        image.power = before.power;
    }
    if (m_bDirtySensor) {
        image.sensorOptions = before.sensorOptions;
    }
}
