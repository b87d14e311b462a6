/*
 * Turns a request into a modal Qt file dialog and returns the first chosen path, or a null string
 * on cancel. An answer function, once set, takes the dialog's place.
 */
#include "macro/MacroFileDialog.h"

#include "platform/Wnd.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {

std::function<QString(const MacroFileRequest&)>& TestAnswer()
{
    static std::function<QString(const MacroFileRequest&)> answer;
    return answer;
}

} // namespace

QString CMacroFileDialog::Run(CWnd* owner, const MacroFileRequest& request)
{
    if (TestAnswer()) {
        return TestAnswer()(request);
    }
    QFileDialog dialog(owner != nullptr ? owner->widget() : nullptr, request.title, request.folder, request.filter);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    // A proposed name is used for saving alone; an open request ignores it.
    if (!request.initialName.isEmpty() && request.save) {
        dialog.selectFile(request.initialName);
    }
    // An accepted dialog with an empty selection counts as a cancel, which also keeps constFirst()
    // off an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return QString();
    }
    return dialog.selectedFiles().constFirst();
}

void CMacroFileDialog::SetAnswerForTest(std::function<QString(const MacroFileRequest&)> answer)
{
    TestAnswer() = std::move(answer);
}
