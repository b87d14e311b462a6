/*
 * Builds the warning box: the constructor keeps the texts and scales the size, CreateControls
 * fills group 0 with the buttons, sign, title and message, and DrawFrame picks the warning frame.
 * Modal and modeless boxes share this code and differ in PostNcDestroy, where a modeless one
 * arranges its own deletion.
 */
#include "skin/AttentionDlg.h"

#include "platform/Images.h"
#include "platform/Scale.h"
#include "settings/Language.h"
#include "skin/DialogTitle.h"
#include "skin/ImageButton.h"
#include "skin/StaticImage.h"
#include "skin/StaticText.h"

CAttentionDlg::CAttentionDlg(const QString& title, const QString& message, CWnd* parent)
    : CDlgBase(152, parent), m_strTitle(title), m_strMessage(message)
{
    // The size is held in scaled pixels, whereas CreateControls places its parts in design units
    // and lets DesignRect scale them.
    m_nWidth = Sc(kDesignWidth);
    m_nHeight = Sc(kDesignHeight);
    MapSkeletonButtons();
}

CAttentionDlg::~CAttentionDlg()
{
    // A modeless box has already been unregistered by PostNcDestroy when it gets here, so
    // unregistering must stay harmless when repeated.
    UnregisterOpenDialog();
}

BOOL CAttentionDlg::OnInitDialog()
{
    return OnInitSecondaryDialog();
}

void CAttentionDlg::DrawFrame(CDC* memDC, const CRect& rcClient)
{
    DrawWarningFrame(memDC, rcClient);
}

void CAttentionDlg::CreateControls(CRect rcClient)
{
    const float ox = float(rcClient.left);
    const float oy = float(rcClient.top);
    const QString face = QString::fromStdU16String(g_UiFontName);

    auto* close = new CImageButton(GetSafeHwnd(), IDC_SKIN_CLOSE, DesignRect(ox, oy, 300, 4, 315, 19), QString(), 0,
                                   TRUE, TRUE, FALSE);
    close->LoadNormalImage(SkinPath(QStringLiteral("exit_nr.png")));
    close->LoadHoverImage(SkinPath(QStringLiteral("exit_ov.png")));
    m_Groups[0].push_back(close);

    auto* ok = new CImageButton(GetSafeHwnd(), IDC_SKIN_OK, DesignRect(ox, oy, 240, 70, 309, 90),
                                QString::fromStdU16String(LanguageText(4)), DT_CENTER, TRUE, TRUE, FALSE);
    ok->LoadNormalImage(SkinPath(QStringLiteral("button2_nr.png")));
    ok->LoadHoverImage(SkinPath(QStringLiteral("button2_ov.png")));
    m_Groups[0].push_back(ok);

    // The box warns: its sign stands where the other dialogs have the frame's mark, left of the title.
    auto* sign =
        new CStaticImage(GetSafeHwnd(), kSignId, DesignRect(ox, oy, 1, 3, 21, 21), QString(), TRUE, TRUE, FALSE);
    sign->LoadImage(SkinPath(QStringLiteral("attention_sign.png")));
    m_Groups[0].push_back(sign);
    m_Groups[0].push_back(MakeDialogTitle(GetSafeHwnd(), 2012, ox, oy, kDesignWidth, m_strTitle));

    auto* message =
        new CStaticText(GetSafeHwnd(), 2013, DesignRect(ox, oy, 0, 40, 319, 60), kTextGrey,
                        DT_CENTER | DT_VCENTER | DT_WORDBREAK | DT_EDITCONTROL, QString(), TRUE, TRUE, FALSE);
    message->SetFont(g_UiFontHeight, face);
    message->SetLabel(m_strMessage);
    m_Groups[0].push_back(message);
}

void CAttentionDlg::PostNcDestroy()
{
    // A modal box belongs to its caller's stack and must not delete itself. A modeless one leaves
    // the list at once, but its deletion waits: the button whose click closed it may still be on
    // the call stack, because notices are synchronous.
    if (IsModeless()) {
        UnregisterOpenDialog();
        DeleteWhenUnwound();
    }
}
