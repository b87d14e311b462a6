/*
 * Shows a message box in the program's language and returns how it ended, unless a test has
 * installed an answer function, which then receives the text number while no window opens.
 */
#include "macro/MacroMessageBox.h"

#include "settings/Language.h"
#include "skin/AttentionDlg.h"

namespace {

std::function<INT_PTR(int)>& TestAnswer()
{
    static std::function<INT_PTR(int)> answer;
    return answer;
}

} // namespace

INT_PTR MacroMessageBox(CWnd* owner, int textId)
{
    if (TestAnswer()) {
        return TestAnswer()(textId);
    }
    const QString message = QString::fromStdU16String(LanguageText(textId));
    CAttentionDlg box(QString::fromStdU16String(LanguageText(150)), message, owner);
    return box.DoModal();
}

void SetMacroMessageBoxForTest(std::function<INT_PTR(int)> answer)
{
    TestAnswer() = std::move(answer);
}
