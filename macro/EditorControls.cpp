#include "macro/EditorControls.h"

#include "platform/Images.h"
#include "platform/Scale.h"
#include "settings/ConfigTable.h"
#include "settings/Language.h"
#include "skin/ImageButton.h"
#include "skin/StaticText.h"

void CreateEditorButtons(HWND owner, ControlGroup& group, float ox, float oy)
{
    auto* close =
        new CImageButton(owner, IDC_SKIN_CLOSE, DesignRect(ox, oy, 300, 4, 315, 19), QString(), 0, TRUE, TRUE, FALSE);
    close->LoadNormalImage(SkinPath(QStringLiteral("exit_nr.png")));
    close->LoadHoverImage(SkinPath(QStringLiteral("exit_ov.png")));
    group.push_back(close);
    for (auto [id, left, text] : {std::tuple{IDC_SKIN_OK, 170.0f, 4}, std::tuple{IDC_SKIN_CANCEL, 240.0f, 5}}) {
        auto* button = new CImageButton(owner, id, DesignRect(ox, oy, left, 70, left + 65, 93),
                                        QString::fromStdU16String(LanguageText(text)), DT_CENTER, TRUE, TRUE, FALSE);
        button->LoadNormalImage(SkinPath(QStringLiteral("button2_nr.png")));
        button->LoadHoverImage(SkinPath(QStringLiteral("button2_ov.png")));
        group.push_back(button);
    }
}

QString CleanName(const QString& text)
{
    return QString::fromStdU16String(StripControlCharacters(text.toStdU16String()));
}
