// Editing the steps of the current macro without recording.
#include "macro/MacroManagerDlg.h"

#include "macro/ActionKeyModifyDlg.h"
#include "macro/ActionTimeModifyDlg.h"
#include "macro/ActionXYModifyDlg.h"
#include "macro/MacroMessageBox.h"
#include "skin/ComboButton.h"
#include "skin/ImageShowList.h"
#include "skin/KeyFunctionResult.h"
#include "skin/PopupKind.h"
#include "skin/VScrollBar.h"

namespace {

constexpr MacroAction kClickDelay = MacroAction::FromBytes(MacroAction::kDelay, 0, 0, 0x32);    // 50 ms
constexpr MacroAction kInsertedDelay = MacroAction::FromBytes(MacroAction::kDelay, 0, 0, 0x64); // 100 ms

// Codes below 8 stand for delays. The recorder drops keys below 8, so a recorded key is never read
// as a delay.
bool IsDelayCode(MacroAction action)
{
    return action.Byte(0) < 8;
}

/// The message for `commands` more non-delay steps (at most 125) and `steps` more slots (at most
/// 250), or 0 when both fit.
int NoRoomText(const MacroKey& macro, int commands, int steps)
{
    // The command limit is tested first, so its text wins when both limits are exceeded. For the
    // slots, a click of 3 steps fits a macro of 247 (250 in all) but not one of 248.
    if (macro.commandActionNum + commands > MacroKey::kMaxCommandActions) {
        return 237;
    }
    return macro.ValidActionCount() + steps > MacroKey::kMaxActions ? kMacroFullText : 0;
}

// Has a meaning only for key and button steps: in a delay, byte 1 is the top byte of the time.
bool IsRelease(MacroAction action)
{
    return (action.Byte(1) & MacroAction::kRelease) != 0;
}

/// The step that pairs with key step `row`: for a press the next release of its key after it, for
/// a release the last press of its key before it; -1 when there is none.
int MatchingKeyStep(const MacroKey& macro, int row)
{
    const MacroAction step = macro.GetAction(uint32_t(row));
    const bool release = IsRelease(step);
    // Comparing byte 0 first also rules out the delays between the halves, whose code differs from
    // any key. In "A down, 50 ms, A up", row 0 finds row 2 and row 2 finds row 0.
    const auto pairs = [&](int i) {
        const MacroAction other = macro.GetAction(uint32_t(i));
        return other.Byte(0) == step.Byte(0) && IsRelease(other) != release;
    };
    if (release) {
        for (int i = row - 1; i >= 0; --i) {
            if (pairs(i)) {
                return i;
            }
        }
    } else {
        for (int i = row + 1; i < macro.ValidActionCount(); ++i) {
            if (pairs(i)) {
                return i;
            }
        }
    }
    return -1;
}

// Byte 0 is the low byte of the value, so only the key changes and the release flag in byte 1
// survives.
MacroAction WithKey(MacroAction step, uint8_t key)
{
    return MacroAction((step.value & ~0xFFu) | key);
}

} // namespace

// Copies the list's first row into the bar, so callers adjust m_firstRow before calling this.
// Without a macro the range is 0.
void CMacroManagerDlg::RefreshStepScroll()
{
    CImageShowList* steps = Steps();
    CVScrollBar* bar = ScrollBar(kStepScroll);
    if (steps == nullptr || bar == nullptr) {
        return;
    }
    bar->SetScrollInfo(steps->m_firstRow, steps->VisibleRows(), m_pCurMacro ? m_pCurMacro->ValidActionCount() : 0);
    InvalidateControl(bar);
}

void CMacroManagerDlg::ShowLastStepsRow()
{
    CImageShowList* steps = Steps();
    if (steps == nullptr || m_pCurMacro == nullptr) {
        return;
    }
    const int rows = steps->VisibleRows();
    // 30 steps in a list of 12 rows give first row 18, which shows rows 18 to 29. When all steps
    // fit, the first row is left as it is.
    if (m_pCurMacro->ValidActionCount() > rows) {
        steps->m_firstRow = m_pCurMacro->ValidActionCount() - rows;
    }
}

// Opens the editor that suits the selected step. Each editor works on a local copy, so cancelling
// leaves the macro unchanged. Steps with codes from kLeftButton to kWheel have no editor here and
// are only repainted.
void CMacroManagerDlg::ModifySelectedAction()
{
    CImageShowList* steps = Steps();
    if (m_pCurMacro == nullptr || steps == nullptr || steps->m_selectedRow < 0 ||
        steps->m_selectedRow >= m_pCurMacro->ValidActionCount()) {
        return;
    }
    const uint32_t row = uint32_t(steps->m_selectedRow);
    MacroAction copy = m_pCurMacro->GetAction(row);
    const uint8_t code = copy.Byte(0);
    if (IsDelayCode(copy)) {
        CActionTimeModifyDlg editor(&copy, this);
        if (editor.DoModal() == IDOK) {
            m_pCurMacro->SetAction(row, copy);
        }
    } else if (code < MacroAction::kLeftButton || code > MacroAction::kWheel) {
        uint8_t key = code;
        CActionKeyModifyDlg editor(&key, this);
        if (editor.DoModal() == IDOK && m_pCurMacro != nullptr) {
            // The press and its release change together: a lone changed half would leave a key
            // held down when the mouse plays the macro.
            const int partner = MatchingKeyStep(*m_pCurMacro, int(row));
            // The partner had to be looked up before this write: afterwards the row holds the new
            // key, and the search would look for that one instead of the old.
            m_pCurMacro->SetAction(row, WithKey(copy, key));
            if (partner >= 0) {
                m_pCurMacro->SetAction(uint32_t(partner), WithKey(m_pCurMacro->GetAction(uint32_t(partner)), key));
            }
        }
    }
    InvalidateControl(steps);
}

void CMacroManagerDlg::DeleteSelectedAction()
{
    CImageShowList* steps = Steps();
    if (m_pCurMacro == nullptr || steps == nullptr || steps->m_selectedRow < 0) {
        return;
    }
    const int row = steps->m_selectedRow;
    // Read before the removal, because its code decides below whether the command count goes down.
    const MacroAction removed = m_pCurMacro->GetAction(uint32_t(row));
    if (!m_pCurMacro->RemoveAction(uint32_t(row))) {
        return;
    }
    // Delays take a slot but are not commands, so only codes from 8 up lower the count.
    if (removed.Byte(0) >= 8 && m_pCurMacro->commandActionNum > 0) {
        --m_pCurMacro->commandActionNum;
    }
    const int count = m_pCurMacro->ValidActionCount();
    if (count == 0) {
        steps->m_selectedRow = -1;
    } else if (row >= count) {
        steps->m_selectedRow = count - 1; // the last one went: select the one before
    }
    // Pulls the view back when fewer rows remain below it: with 20 steps, 12 visible rows and
    // first row 9, it becomes 8. With 5 steps the difference is -7, and the outer max keeps the
    // row at 0.
    steps->m_firstRow = std::max(0, std::min(steps->m_firstRow, count - steps->VisibleRows()));
    RefreshStepScroll();
    InvalidateControl(steps);
}

// Only notes the chosen item and asks for a repaint; no step is inserted in this handler. Items
// beyond InsertMoveDown close the popup without setting the pending flag.
LRESULT CMacroManagerDlg::OnInsertMenuSelected(WPARAM wParam, LPARAM lParam)
{
    auto* combo = wParam != 0 ? dynamic_cast<CComboButton*>(GetControl(int(wParam))) : nullptr;
    if (combo == nullptr || lParam == 0) {
        return 0;
    }
    combo->m_highlightHeld = FALSE;
    ClosePopupActionInsert();
    m_nPendingInsertItem = reinterpret_cast<const KeyFunctionResult*>(lParam)->type;
    if (m_nPendingInsertItem <= InsertMoveDown) {
        m_bInsertPending = true;
        Invalidate();
    }
    return 0;
}

// Other popup kinds are ignored. For the insert list, the highlight held while the popup was open
// is released, whether or not an item was chosen.
LRESULT CMacroManagerDlg::OnInsertMenuClosed(WPARAM wParam, LPARAM lParam)
{
    auto* combo = wParam != 0 ? dynamic_cast<CComboButton*>(GetControl(int(wParam))) : nullptr;
    if (lParam != PK_INSERT_ACTION || combo == nullptr) {
        return 0;
    }
    combo->m_highlightHeld = FALSE;
    InvalidateControl(combo);
    ClosePopupActionInsert();
    return 0;
}

// Puts the chosen item behind the selected step, or at the end when nothing valid is selected:
// with 5 steps, selected row 1 gives position 2 and no selection gives 5. The helpers it calls use
// m_pCurMacro without testing it at their start, so the null check here is their precondition.
void CMacroManagerDlg::InsertAction(uint8_t item)
{
    if (m_pCurMacro == nullptr) {
        Message(236);
        return;
    }
    const bool recording = m_bRecording != FALSE;
    if (recording) {
        m_KeyboardHook.StopHook(); // one hook at a time: the key editor has its own
    }
    CImageShowList* steps = Steps();
    const uint32_t position =
        steps != nullptr && steps->m_selectedRow >= 0 && steps->m_selectedRow < m_pCurMacro->ValidActionCount()
            ? uint32_t(steps->m_selectedRow + 1)
            : uint32_t(m_pCurMacro->ValidActionCount());
    switch (item) {
    case InsertLeftClick:
    case InsertRightClick:
    case InsertMiddleClick:
        // Adds the item number to the left button's code, so the three click items must count up
        // from 0 in the same order as the button codes.
        InsertClick(uint8_t(MacroAction::kLeftButton + item), position);
        break;
    case InsertDelay:
        InsertDelayAt(position);
        break;
    case InsertKey:
        InsertKeyAt(position);
        break;
    case InsertMoveLeft:
    case InsertMoveRight:
    case InsertMoveUp:
    case InsertMoveDown:
        InsertMove(item, position);
        break;
    default:
        break;
    }
    // m_bRecording is read again because the modal editors and messages above let other handlers
    // run, and the recording may have ended meanwhile; the hook must then stay off.
    if (recording && m_bRecording) {
        m_KeyboardHook.StartHook(GetSafeHwnd());
    }
}

// A click is a press, a 50 ms delay and a release: 2 commands in 3 slots. Room for all three is
// checked before the first goes in, so the macro never ends up with half a click.
void CMacroManagerDlg::InsertClick(uint8_t button, uint32_t position)
{
    if (const int text = NoRoomText(*m_pCurMacro, 2, 3)) {
        Message(text);
        return;
    }
    m_pCurMacro->commandActionNum += 2;
    m_pCurMacro->InsertAction(position, MacroAction::FromBytes(button, 0, 0, 0));
    m_pCurMacro->InsertAction(position + 1, kClickDelay);
    m_pCurMacro->InsertAction(position + 2, MacroAction::FromBytes(button, MacroAction::kRelease, 0, 0));
    if (CImageShowList* steps = Steps()) {
        // Selecting the release makes the next insertion land behind the whole click, not inside
        // it.
        steps->m_selectedRow = int(position + 2);
    }
    LoadSelectedMacro();
    ShowLastStepsRow();
    RefreshStepScroll();
    InvalidateControl(Steps());
}

// When the step before the position is already a delay, that one is edited instead of putting a
// second behind it. With a delay selected in row 1, position is 2 and row 1 is what the editor
// opens.
void CMacroManagerDlg::InsertDelayAt(uint32_t position)
{
    CImageShowList* steps = Steps();
    if (position > 0 && IsDelayCode(m_pCurMacro->GetAction(position - 1))) {
        MacroAction copy = m_pCurMacro->GetAction(position - 1);
        CActionTimeModifyDlg editor(&copy, this);
        if (editor.DoModal() == IDOK && m_pCurMacro != nullptr) {
            m_pCurMacro->SetAction(position - 1, copy);
        }
    } else {
        if (const int text = NoRoomText(*m_pCurMacro, 0, 1)) {
            Message(text);
            return;
        }
        // Goes in before the editor opens and comes out again on cancel. commandActionNum stays as
        // it is, since delays are not counted.
        m_pCurMacro->InsertAction(position, kInsertedDelay);
        MacroAction edited = kInsertedDelay;
        CActionTimeModifyDlg editor(&edited, this);
        if (editor.DoModal() == IDOK) {
            m_pCurMacro->SetAction(position, edited);
            if (steps != nullptr) {
                steps->m_selectedRow = int(position);
            }
        } else {
            m_pCurMacro->RemoveAction(position);
        }
    }
    ShowLastStepsRow();
    RefreshStepScroll();
    InvalidateControl(steps);
}

// Puts a press, delay and release of A into the macro first, so the list behind the editor shows
// the new steps; the chosen key then overwrites both key steps.
void CMacroManagerDlg::InsertKeyAt(uint32_t position)
{
    if (const int text = NoRoomText(*m_pCurMacro, 2, 3)) {
        Message(text);
        return;
    }
    constexpr uint8_t kKeyA = 0x41;
    m_pCurMacro->InsertAction(position, MacroAction::FromBytes(kKeyA, 0, 0, 0));
    m_pCurMacro->InsertAction(position + 1, kClickDelay);
    m_pCurMacro->InsertAction(position + 2, MacroAction::FromBytes(kKeyA, MacroAction::kRelease, 0, 0));
    InvalidateControl(Steps());
    uint8_t key = kKeyA;
    CActionKeyModifyDlg editor(&key, this);
    if (editor.DoModal() != IDOK) {
        // Each removal moves the following steps up by one, so the same position is removed three
        // times. The command count was not raised yet and needs no undoing.
        for (int i = 0; i < 3; ++i) {
            m_pCurMacro->RemoveAction(position);
        }
        InvalidateControl(Steps());
        return;
    }
    m_pCurMacro->commandActionNum += 2;
    m_pCurMacro->SetAction(position, MacroAction::FromBytes(key, 0, 0, 0));
    m_pCurMacro->SetAction(position + 2, MacroAction::FromBytes(key, MacroAction::kRelease, 0, 0));
    if (CImageShowList* steps = Steps()) {
        steps->m_selectedRow = int(position + 2);
    }
    ShowLastStepsRow();
    RefreshStepScroll();
    InvalidateControl(Steps());
}

// A movement is a single step with no release, so it needs one command and one slot.
void CMacroManagerDlg::InsertMove(uint8_t item, uint32_t position)
{
    if (const int text = NoRoomText(*m_pCurMacro, 1, 1)) {
        Message(text);
        return;
    }
    const bool horizontal = item == InsertMoveLeft || item == InsertMoveRight;
    const bool negative = item == InsertMoveLeft || item == InsertMoveUp;
    MacroAction move =
        MacroAction::FromBytes(horizontal ? MacroAction::kMoveX : MacroAction::kMoveY, 0, 0, negative ? 0xFF : 0x01);
    m_pCurMacro->InsertAction(position, move);
    InvalidateControl(Steps());
    CActionXYModifyDlg editor(&move, item, this);
    if (editor.DoModal() != IDOK) {
        m_pCurMacro->RemoveAction(position);
        InvalidateControl(Steps());
        return;
    }
    // Counted only after OK, so that cancelling above has just the step to take back.
    ++m_pCurMacro->commandActionNum;
    m_pCurMacro->SetAction(position, move);
    if (CImageShowList* steps = Steps()) {
        steps->m_selectedRow = int(position);
    }
    ShowLastStepsRow();
    RefreshStepScroll();
    InvalidateControl(Steps());
}
