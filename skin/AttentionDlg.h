#pragma once

#include "skin/DlgBase.h"

/// The message box: its title with a warning sign, a message, an OK button (2010) and a close button
/// (2004) on the warning frame.
///
/// Modal: construct it on the stack and DoModal. Modeless (the notice that no mouse is connected):
/// `new` it without a parent, Create(152), ShowWindow(SW_SHOWNORMAL) and make it topmost; closing it
/// (OK, close, Enter, Esc) destroys its window after the click is handled and deletes the object.
/// It is listed in g_OpenDialogs while open.
class CAttentionDlg : public CDlgBase
{
public:
    static constexpr int kDesignWidth = 319;
    static constexpr int kDesignHeight = 102;
    static constexpr int kSignId = 2014;

    CAttentionDlg(const QString& title, const QString& message, CWnd* parent = nullptr);
    ~CAttentionDlg() override;

    BOOL OnInitDialog() override;
    void DrawFrame(CDC* memDC, const CRect& rcClient) override;
    void CreateControls(CRect rcClient) override;

    QString GetTitle() const { return m_strTitle; }
    QString GetMessage() const { return m_strMessage; }

protected:
    void PostNcDestroy() override;

private:
    QString m_strTitle;
    QString m_strMessage;
};
