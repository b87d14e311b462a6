#pragma once

#include "macro/KeyboardHook.h"
#include "settings/MacroLibrary.h"
#include "skin/DlgBase.h"

#include <cstdint>
#include <memory>

class CCheckButton;
class CComboButton;
class CEditShowList;
class CImageShowList;
class CVScrollBar;

/// The kinds of step the insert list offers (its result's type byte).
enum InsertActionItem : uint8_t
{
    InsertLeftClick = 0,
    InsertRightClick = 1,
    InsertMiddleClick = 2,
    InsertDelay = 3,
    InsertKey = 4,
    InsertMoveLeft = 5,
    InsertMoveRight = 6,
    InsertMoveUp = 7,
    InsertMoveDown = 8,
};

/// The commands of the tree's context list (its result's type byte).
enum MacroTreeCommand : uint8_t
{
    TreeNewMacro = 0,
    TreeNewFolder = 1,
    TreeExportMacro = 2,
    TreeImportMacro = 3,
    TreeRename = 4,
    TreeDelete = 5,
    TreeImportBundle = 6,
    TreeExportBundle = 7,
};

/// The macro manager: the library tree (g_MacroLibrary, selection in g_SelectedMacroLocation),
/// the steps of the selected macro, its loop settings, keyboard recording, step editing and the
/// library commands with import and export. Run it modal; the exit button saves the library file,
/// any other end (WM_CLOSE) does not. Choices from its two popup lists run after the next paint.
class CMacroManagerDlg : public CDlgBase
{
public:
    static constexpr int kDesignWidth = 528;
    static constexpr int kDesignHeight = 365;
    // Control ids.
    static constexpr int kNewMacroButton = 2012;
    static constexpr int kDeleteItemButton = 2013;
    static constexpr int kTree = 2015;
    static constexpr int kRealDelayCheck = 2017;
    static constexpr int kRecordButton = 2018;
    static constexpr int kFixedDelayCheck = 2019;
    static constexpr int kSteps = 2020;
    static constexpr int kTreeScroll = 2021;
    static constexpr int kStepScroll = 2022;
    static constexpr int kModifyStepButton = 2023;
    static constexpr int kDeleteStepButton = 2024;
    static constexpr int kLoopRadio1 = 2031;
    static constexpr int kLoopRadio4 = 2032;
    static constexpr int kLoopRadioRepeat = 2033;
    static constexpr int kLoopCountEdit = 2034;
    static constexpr int kInsertCombo = 2035;
    static constexpr int kFixedDelayEdit = 2036;

    explicit CMacroManagerDlg(CWnd* parent = nullptr);
    ~CMacroManagerDlg() override;

    BOOL OnInitDialog() override;
    void DrawFrame(CDC* memDC, const CRect& rcClient) override;
    void CreateControls(CRect rcClient) override;

    /// Makes the macro at the selection (null for none or a folder) the current one and refreshes
    /// both scroll bars and the loop radios.
    void LoadSelectedMacro();
    /// Shows the loop-count edit with the count for a macro that repeats a counted number of
    /// times, hides it for the other loop types and without a macro.
    void UpdateLoopCountEdit();
    /// Selects the loop radio of the current macro's loop type (none without a macro).
    void UpdateLoopTypeRadios();

    // Recording.
    /// Disables every skin control but the insert combo (lock) or enables them all.
    void LockControls(BOOL lock);
    /// Appends a recorded step and scrolls so it is the last row shown; FALSE for a full macro.
    BOOL AppendRecordedAction(MacroKey* macro, MacroAction step);

    // Step editing.
    void ModifySelectedAction();
    void DeleteSelectedAction();
    void InsertAction(uint8_t item);

    // Library commands.
    void RunTreeMenuCommand(uint8_t command);
    void NewMacro();
    void NewFolder();
    void RenameItem();
    void DeleteItem();
    void ExportMacro();
    void ExportBundle();
    void ImportMacro();
    void ImportBundle();
    /// Saves the library file and ends the dialog.
    void Exit();

    MacroKey* CurrentMacro() const { return m_pCurMacro; }
    BOOL IsRecording() const { return m_bRecording; }
    int FixedDelay() const { return m_nFixedDelay; }
    CEdit* LoopCountEdit() const { return m_pLoopCountEdit.get(); }
    CEdit* FixedDelayEdit() const { return m_pFixedDelayEdit.get(); }
    /// The loop-count edit is at its home place (shown), not parked outside the dialog.
    bool IsLoopCountEditShown() const;
    CEditShowList* Tree() const;
    CImageShowList* Steps() const;
    CVScrollBar* ScrollBar(int id) const;
    CCheckButton* Check(int id) const;
    const CKeyboardHook& Hook() const { return m_KeyboardHook; }
    /// The open tree list, or null.
    CWnd* TreePopup() const { return m_pPopupMacroList; }
    bool IsInsertPending() const { return m_bInsertPending; }
    bool IsTreeCommandPending() const { return m_bTreeCommandPending; }

protected:
    BOOL PreTranslateMessage(MSG* msg) override;

private:
    void MapMessages();
    void CreateLabels(float ox, float oy);
    void CreateButtons(float ox, float oy);
    void CreatePanes(float ox, float oy);
    void CreateEdits(float ox, float oy);

    // Handlers of the dialog itself.
    LRESULT OnTree(WPARAM wParam, LPARAM lParam);
    LRESULT OnScroll(int id, WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseWheel(WPARAM wParam, LPARAM lParam);
    LRESULT OnLoopRadio(int id, LPARAM lParam);
    LRESULT OnTreeMenuSelected(WPARAM wParam, LPARAM lParam);
    LRESULT OnTreeMenuClosed(WPARAM wParam, LPARAM lParam);
    LRESULT OnInsertCombo(WPARAM wParam, LPARAM lParam);
    LRESULT OnInsertMenuSelected(WPARAM wParam, LPARAM lParam);
    LRESULT OnInsertMenuClosed(WPARAM wParam, LPARAM lParam);
    LRESULT OnCommand(WPARAM wParam, LPARAM lParam);
    void OnLoopCountChanged();
    void OnFixedDelayChanged();
    void OpenTreeMenu(CPoint clientPoint);
    void RunPending();
    void ShowLoopCountEdit(bool show);
    /// One row up (delta > 0) or down within the limits; TRUE when the first row moved.
    static bool WheelStep(int& firstRow, int delta, int rows, int count);

    // Recording.
    LRESULT OnRecordButton(LPARAM lParam);
    LRESULT OnDelayModeCheck(int id, LPARAM lParam);
    LRESULT OnKeyHookEvent(WPARAM wParam, LPARAM lParam);
    void StopRecordingAndSave();
    void ApplyRecordLimit();

    // Step editing helpers.
    void ShowLastStepsRow();
    void RefreshStepScroll();
    void InsertClick(uint8_t button, uint32_t position);
    void InsertDelayAt(uint32_t position);
    void InsertKeyAt(uint32_t position);
    void InsertMove(uint8_t item, uint32_t position);

    // Library helpers.
    INT_PTR Message(int textId);
    void SelectTreeRow(const MacroItemLocation& location);
    void AfterImport();
    void CopyMacroContents(const MacroKey& source, const MacroItemLocation& target);
    MacroItemLocation AddImportedItem(const MacroItem& source, const MacroItemLocation& sourceLocation,
                                      const MacroItemLocation& target, bool withSubfolders);

    MacroKey* m_pCurMacro = nullptr;
    CKeyboardHook m_KeyboardHook;
    BOOL m_bRecording = FALSE;
    uint8_t m_nLastHookKey = 0;
    int m_nLastHookParam = 0;
    std::unique_ptr<CEdit> m_pLoopCountEdit;
    std::unique_ptr<CEdit> m_pFixedDelayEdit;
    CFont m_editsFont;
    BOOL m_bFirstPaintDone = FALSE;
    bool m_bInsertPending = false;
    uint8_t m_nPendingInsertItem = 0;
    bool m_bTreeCommandPending = false;
    uint8_t m_nPendingTreeCommand = 0;
    CRect m_rcLoopCountEdit;
    int m_nFixedDelay = 8;
    bool m_bCorrectingEdit = false;
    bool m_bImportLevelFull = false; // an imported item found its list full
};
