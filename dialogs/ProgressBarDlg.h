#pragma once

#include "skin/DlgBase.h"

#include <memory>

/// The short progress display after settings were written: the bar fills from the left in 2 %
/// steps every 10 ms, then the dialog ends itself with IDOK. Keys do nothing, so it always runs
/// to its end. It takes no place in g_OpenDialogs.
class CProgressBarDlg : public CDlgBase
{
public:
    static constexpr UINT_PTR TIMER_PROGRESS_STEP = 1;
    static constexpr UINT_PTR TIMER_PROGRESS_DONE = 2;

    /// `detail` is not shown.
    CProgressBarDlg(const QString& caption, const QString& detail, CWnd* parent);
    ~CProgressBarDlg() override;

    BOOL OnInitDialog() override;
    void DrawFrame(CDC* memDC, const CRect& rcClient) override;
    void CreateControls(CRect rcClient) override;

    int GetProgress() const { return m_progress; }
    /// The width of the filled band drawn last, in design pixels of the 429-wide picture.
    int GetBandWidth() const { return m_bandWidth; }

protected:
    BOOL PreTranslateMessage(MSG* msg) override;

private:
    void OnTimer(UINT_PTR id);
    void Step();

    QString m_caption;
    SkinImage m_bar;
    SkinImage m_filled;
    int m_progress = 0;
    int m_bandWidth = 0;
};
