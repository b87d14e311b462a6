#include "skin/DialogTitle.h"

#include "platform/Scale.h"
#include "settings/Language.h"

namespace {
constexpr float kTitleLeft = 24;       // the frame's mark, or the message box's sign, lies left of it
constexpr float kTitleRightGap = 30;   // the close button's corner
constexpr float kTitleFontHeight = 18; // a little above the 16 of the texts below it
} // namespace

CStaticText* MakeDialogTitle(HWND owner, int id, float originX, float originY, float width, const QString& text)
{
    const CRect rect = DesignRect(originX, originY, kTitleLeft, 1, width - kTitleRightGap, kDialogTitleBand - 1);
    auto* title = new CStaticText(owner, id, rect, kTextWhite, DT_LEFT | DT_SINGLELINE, QString(), TRUE, TRUE, FALSE);
    title->SetFont(Sc(kTitleFontHeight), QString::fromStdU16String(g_UiFontName));
    title->SetLabel(text);
    return title;
}
