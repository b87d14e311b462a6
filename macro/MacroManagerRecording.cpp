// Recording the keyboard into the current macro.
#include "macro/MacroManagerDlg.h"

#include "macro/MacroMessageBox.h"
#include "settings/KeyTables.h"
#include "settings/MacroLibraryFile.h"
#include "skin/CheckButton.h"
#include "skin/ImageShowList.h"
#include "skin/VScrollBar.h"

namespace {

// Byte 0 holds the virtual-key code and byte 1 the release flag; a press leaves byte 1 at 0.
MacroAction KeyStep(uint8_t code, bool release)
{
    return MacroAction::FromBytes(code, release ? MacroAction::kRelease : 0, 0, 0);
}

// Stores the time as 24 bits, high byte first: 300 ms is 0x00012C and becomes bytes 1 to 3 = 00,
// 01, 2C. Bits above the 24th are dropped.
MacroAction DelayStep(uint32_t ms)
{
    return MacroAction::FromBytes(MacroAction::kDelay, uint8_t(ms >> 16), uint8_t(ms >> 8), uint8_t(ms));
}

// The hook packs two values into its lParam: the top bit marks a release, the low 31 bits are a
// time in milliseconds.
bool IsRelease(uint32_t param)
{
    return (param & 0x80000000u) != 0;
}

} // namespace

// Sweeps every control of every group, the record button included, so a caller that locks must
// enable that button again afterwards or the recording could not be stopped with it.
void CMacroManagerDlg::LockControls(BOOL lock)
{
    for (ControlGroup& group : m_Groups) {
        for (CControlBase* control : group) {
            if (control != nullptr) {
                control->SetDisabled(lock);
            }
        }
    }
    if (CControlBase* combo = GetControl(kInsertCombo)) {
        combo->SetDisabled(FALSE); // the insert list stays usable while recording
    }
    for (CEdit* edit : {m_pFixedDelayEdit.get(), m_pLoopCountEdit.get()}) {
        if (edit != nullptr) {
            PostMessage(edit->GetSafeHwnd(), lock ? WM_KILLFOCUS : WM_SETFOCUS, 0, 0);
        }
    }
    Invalidate();
}

// Adds the step behind the last valid one and scrolls to it. It does not touch commandActionNum;
// the caller counts the key steps. The first row is set before the scroll bar is refreshed,
// because the bar copies it.
BOOL CMacroManagerDlg::AppendRecordedAction(MacroKey* macro, MacroAction step)
{
    if (macro == nullptr || !macro->InsertAction(uint32_t(macro->ValidActionCount()), step)) {
        return FALSE;
    }
    ShowLastStepsRow();
    RefreshStepScroll();
    return TRUE;
}

// The hook stops before the file is written, so no key can change the macro during the save or
// while the failure message is up.
void CMacroManagerDlg::StopRecordingAndSave()
{
    m_KeyboardHook.StopHook();
    m_bRecording = FALSE;
    if (!WriteMacroLibraryFile(MacroLibraryFilePath(), MacroItemLocation::None())) {
        // The library stays in memory; the exit button tries the file again.
        Message(kMacroSaveFailedText);
    }
}

LRESULT CMacroManagerDlg::OnRecordButton(LPARAM lParam)
{
    CCheckButton* record = Check(kRecordButton);
    if (lParam != SCE_CLICKED || record == nullptr) {
        return 0;
    }
    // The check state is already the new one here: unchecked means the user has just ended the
    // recording, checked that one is to begin.
    if (!record->IsChecked()) {
        m_KeyboardHook.StopHook();
        m_bRecording = FALSE;
        LockControls(FALSE);
        record->SetDisabled(FALSE);
        StopRecordingAndSave();
        return 0;
    }
    if (m_pCurMacro == nullptr) {
        record->SetCheck(FALSE);
        InvalidateControl(record);
        Message(234);
        return 0;
    }
    m_KeyboardHook.StartHook(GetSafeHwnd());
    m_bRecording = TRUE;
    // 0 can never equal a recorded key, since codes below 8 are rejected, so the first key is not
    // mistaken for an auto-repeat.
    m_nLastHookKey = 0;
    m_nLastHookParam = 0;
    // A new recording replaces the macro: both counters restart together, and the old steps are
    // gone from here on.
    m_pCurMacro->actionCount = 0;
    m_pCurMacro->commandActionNum = 0;
    if (CImageShowList* steps = Steps()) {
        steps->m_selectedRow = -1;
        steps->m_firstRow = 0;
        InvalidateControl(steps);
    }
    RefreshStepScroll();
    LockControls(TRUE);
    record->SetDisabled(FALSE);
    return 0;
}

LRESULT CMacroManagerDlg::OnDelayModeCheck(int id, LPARAM lParam)
{
    CCheckButton* clicked = Check(id);
    CCheckButton* other = Check(id == kRealDelayCheck ? kFixedDelayCheck : kRealDelayCheck);
    if (lParam != SCE_CLICKED || clicked == nullptr || other == nullptr) {
        return 0;
    }
    // Keeps the two boxes opposite: unticking one ticks the other, so one delay mode is in force
    // after every click.
    other->SetCheck(!clicked->IsChecked());
    InvalidateControl(clicked);
    InvalidateControl(other);
    return 0;
}

// Ends a recording that has no room for another key. The button is unchecked by code, so the
// unlocking and saving that a click would do is repeated here; the save waits until the message is
// closed.
void CMacroManagerDlg::ApplyRecordLimit()
{
    CCheckButton* record = Check(kRecordButton);
    if (record == nullptr || !record->IsChecked()) {
        return;
    }
    LockControls(FALSE);
    record->SetDisabled(FALSE);
    record->SetCheck(FALSE);
    InvalidateControl(record);
    // Keys typed while the box is up must reach it, and add nothing here.
    m_KeyboardHook.StopHook();
    Message(235);
    StopRecordingAndSave();
}

LRESULT CMacroManagerDlg::OnKeyHookEvent(WPARAM wParam, LPARAM lParam)
{
    const uint8_t code = uint8_t(wParam & 0xFF);
    const uint32_t param = uint32_t(lParam);
    if (code < 8 || VkToHidUsage[code] == 0 || m_pCurMacro == nullptr || !m_bRecording) {
        // Mouse buttons, keys the mouse cannot send, the closing popups' 0, and events after the
        // recording ended.
        return 0;
    }
    // A held key repeats its press without a release between, so the same key in the same
    // direction as the last event adds nothing.
    if (code == m_nLastHookKey && IsRelease(param) == IsRelease(uint32_t(m_nLastHookParam))) {
        return 0; // auto-repeat
    }
    MacroKey* macro = m_pCurMacro;
    const MacroAction key = KeyStep(code, IsRelease(param));
    // The first step has no earlier event to measure from, so it gets no delay in front of it.
    if (macro->ValidActionCount() == 0) {
        ++macro->commandActionNum;
        AppendRecordedAction(macro, key);
    } else if (macro->commandActionNum + 1 > MacroKey::kMaxCommandActions ||
               macro->ValidActionCount() + 2 > MacroKey::kMaxActions) {
        ApplyRecordLimit();
    } else {
        uint32_t delay = uint32_t(m_nFixedDelay);
        const CCheckButton* real = Check(kRealDelayCheck);
        if (real != nullptr && real->IsChecked()) {
            // Masking the difference to 31 bits keeps it right when the time wraps: 0x7FFFFFF0
            // followed by 0x00000010 gives 0x20, or 32 ms. The release bits are masked off first.
            delay = ((param & 0x7FFFFFFFu) - (uint32_t(m_nLastHookParam) & 0x7FFFFFFFu)) & 0x7FFFFFFFu;
            delay = std::min(delay, MacroAction::kMaxDelayMs);
        }
        ++macro->commandActionNum;
        AppendRecordedAction(macro, DelayStep(delay));
        AppendRecordedAction(macro, key);
    }
    InvalidateControl(Steps());
    m_nLastHookKey = code;
    // Kept whole, with the release bit, because the next event compares its direction and its time
    // with this one.
    m_nLastHookParam = int(param);
    return 0;
}
