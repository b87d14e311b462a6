#pragma once

#include "skin/DlgBase.h"
#include "skin/KeyFunctionResult.h"

#include <functional>

/// Picks a program for a launch button. OK ends the dialog and, when a program was chosen, sends
/// WM_QUICK_LAUNCH_SELECTED (pointer to the full path, pointer to {file name, 0x60, 0x05, 0x00})
/// to the owner. Close, Cancel, Enter and Esc send nothing.
class CQuickLaunchDlg : public CDlgBase
{
public:
    /// Asks the user for a program file: the full path, or empty when cancelled. Tests replace it.
    using ProgramChooser = std::function<QString(CWnd* owner, const QString& folder)>;
    static ProgramChooser s_chooseProgram;

    explicit CQuickLaunchDlg(CWnd* owner);
    ~CQuickLaunchDlg() override;

    BOOL OnInitDialog() override;
    void DrawFrame(CDC* memDC, const CRect& rcClient) override;
    void CreateControls(CRect rcClient) override;

    QString GetPath() const { return m_strPath; }
    /// The path the result message points to.
    const QString& GetPathRef() const { return m_strPath; }
    const KeyFunctionResult& GetResult() const { return m_result; }

private:
    LRESULT OnOkClicked(WPARAM wParam, LPARAM lParam);
    LRESULT OnCloseClicked(WPARAM wParam, LPARAM lParam);
    LRESULT OnBrowseClicked(WPARAM wParam, LPARAM lParam);

    KeyFunctionResult m_result;
    QString m_strPath;
};
