#include "dialogs/ProfileNameCheck.h"

#include "dialogs/DialogControls.h"
#include "settings/ConfigTable.h"
#include "skin/AttentionDlg.h"

std::u16string TakeProfileName(const QString& typed)
{
    // A pasted line break never reaches the file; a name of nothing but such characters is empty.
    std::u16string name = StripControlCharacters(typed.toStdU16String());
    if (name.empty()) {
        CAttentionDlg box(QStringLiteral("警告!"), DialogText(147), nullptr);
        box.DoModal();
    }
    return name;
}
