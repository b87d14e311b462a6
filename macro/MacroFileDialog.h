#pragma once

#include <QString>

#include <functional>

class CWnd;

/// What the manager asks the file dialog for.
struct MacroFileRequest
{
    bool save = false;
    QString defaultSuffix; // "mkf" or "mbf"
    QString initialName;   // proposed file name, no folder
    QString filter;        // "mkf file(*.mkf)"
    QString title;
    QString folder; // the folder it opens in
};

/// The file dialog of the import and export commands: an open dialog asks for an existing file,
/// a save dialog adds the default suffix to a name without one.
class CMacroFileDialog
{
public:
    /// The chosen path, or empty when the user cancelled.
    static QString Run(CWnd* owner, const MacroFileRequest& request);
    /// Tests answer here instead (an empty path cancels); null restores the dialog.
    static void SetAnswerForTest(std::function<QString(const MacroFileRequest&)> answer);
};
