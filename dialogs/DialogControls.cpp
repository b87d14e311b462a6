#include "dialogs/DialogControls.h"

#include "platform/Images.h"
#include "settings/Language.h"
#include "skin/CheckButton.h"
#include "skin/ImageButton.h"
#include "skin/StaticText.h"

CImageButton* MakeImageButton(HWND owner, int id, CRect rect, const QString& caption, const QString& normalImage,
                              const QString& hoverImage)
{
    auto* button = new CImageButton(owner, id, rect, caption, DT_CENTER, TRUE, TRUE, FALSE);
    button->LoadNormalImage(SkinPath(normalImage));
    button->LoadHoverImage(SkinPath(hoverImage));
    button->SetTextMargin(0, 0);
    return button;
}

CImageButton* MakeCloseButton(HWND owner, CRect rect)
{
    return MakeImageButton(owner, 2004, rect, QString(), QStringLiteral("exit_nr.png"), QStringLiteral("exit_ov.png"));
}

CImageButton* MakeTextButton(HWND owner, int id, CRect rect, int text)
{
    return MakeImageButton(owner, id, rect, DialogText(text), QStringLiteral("button2_nr.png"),
                           QStringLiteral("button2_ov.png"));
}

CStaticText* MakeLabel(HWND owner, int id, CRect rect, COLORREF colour, UINT format, const QString& text,
                       int fontHeight, const QString& face)
{
    auto* label = new CStaticText(owner, id, rect, colour, format, QString(), TRUE, TRUE, FALSE);
    label->SetFont(fontHeight, face);
    label->SetLabel(text);
    return label;
}

CStaticText* MakeUiLabel(HWND owner, int id, CRect rect, COLORREF colour, UINT format, const QString& text,
                         int fontHeight)
{
    return MakeLabel(owner, id, rect, colour, format, text, fontHeight, DialogUiFace());
}

CCheckButton* MakeCheckBox(HWND owner, int id, CRect rect)
{
    auto* check = new CCheckButton(owner, id, rect, QString(), DT_LEFT, TRUE, TRUE, FALSE);
    check->LoadNormalImage(SkinPath(QStringLiteral("check_nr.png")));
    check->LoadHoverImage(SkinPath(QStringLiteral("check_ov.png")));
    check->LoadDownImage(SkinPath(QStringLiteral("check_dn.png")));
    return check;
}

QString DialogUiFace()
{
    return QString::fromStdU16String(g_UiFontName);
}

QString DialogText(int n)
{
    return QString::fromStdU16String(LanguageText(n));
}
