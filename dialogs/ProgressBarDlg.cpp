#include "dialogs/ProgressBarDlg.h"

#include "dialogs/DialogControls.h"
#include "platform/Images.h"
#include "platform/Scale.h"
#include "skin/DialogTitle.h"
#include "skin/StaticText.h"

#include <algorithm>

namespace {
constexpr int kPictureWidth = 429;
constexpr int kPictureHeight = 140;
constexpr int kBandTop = 66;
constexpr int kBandHeight = 12;
} // namespace

CProgressBarDlg::CProgressBarDlg(const QString& caption, const QString& /*detail*/, CWnd* parent)
    : CDlgBase(152, parent), m_caption(caption)
{
    m_nWidth = Sc(kPictureWidth);
    m_nHeight = Sc(kPictureHeight);
    MapSkeletonButtons();
    OnMessage(WM_TIMER, [this](WPARAM id, LPARAM) -> LRESULT {
        OnTimer(id);
        return 0;
    });
    OnMessage(WM_ERASEBKGND, [](WPARAM, LPARAM) -> LRESULT { return TRUE; });
}

CProgressBarDlg::~CProgressBarDlg() = default;

BOOL CProgressBarDlg::OnInitDialog()
{
    if (!m_bar) {
        m_bar = Gdiplus::Image::FromFile(SkinPath(QStringLiteral("Frame_progress_nr.bmp")));
    }
    if (!m_filled) {
        m_filled = Gdiplus::Image::FromFile(SkinPath(QStringLiteral("Frame_progress_ov.bmp")));
    }
    CRect client;
    GetClientRect(&client);
    CreateControls(client);
    CDlgBase::OnInitDialog(); // not listed in g_OpenDialogs
    m_progress = 0;
    m_bandWidth = 0;
    // Note: the steps run on the UI thread's timer; drawing from another thread is not allowed here.
    SetTimer(TIMER_PROGRESS_STEP, 10);
    return TRUE;
}

void CProgressBarDlg::CreateControls(CRect rcClient)
{
    if (m_bControlsCreated) {
        return;
    }
    m_bControlsCreated = TRUE;
    m_Groups[0].push_back(
        MakeDialogTitle(GetSafeHwnd(), 2012, float(rcClient.left), float(rcClient.top), kPictureWidth, m_caption));
}

void CProgressBarDlg::DrawFrame(CDC* memDC, const CRect& rcClient)
{
    memDC->FillSolidRect(rcClient, m_crFill);
    Gdiplus::Graphics graphics(memDC);
    if (m_bar) {
        graphics.DrawImage(m_bar.get(), Gdiplus::RectF(0, 0, float(Sc(kPictureWidth)), float(Sc(kPictureHeight))), 0, 0,
                           kPictureWidth, kPictureHeight, Gdiplus::UnitPixel);
    }
    if (m_filled && m_bandWidth > 0) {
        const float s = g_DpiScale;
        graphics.DrawImage(m_filled.get(), Gdiplus::RectF(0, kBandTop * s, float(m_bandWidth) * s, kBandHeight * s), 0,
                           kBandTop, float(m_bandWidth), kBandHeight, Gdiplus::UnitPixel);
    }
    DrawControls(memDC, rcClient);
}

void CProgressBarDlg::OnTimer(UINT_PTR id)
{
    if (id == TIMER_PROGRESS_STEP) {
        Step();
    } else if (id == TIMER_PROGRESS_DONE) {
        KillTimer(TIMER_PROGRESS_DONE);
        m_bar.reset();
        m_filled.reset();
        ReleaseControlImages();
        EndDialog(IDOK);
    }
}

void CProgressBarDlg::Step()
{
    m_bandWidth = m_progress * kPictureWidth / 100;
    Invalidate(FALSE);
    m_progress = std::min(m_progress + 2, 100);
    if (m_progress >= 100) { // the last band drawn is that of 98 %
        KillTimer(TIMER_PROGRESS_STEP);
        SetTimer(TIMER_PROGRESS_DONE, 20);
    }
}

BOOL CProgressBarDlg::PreTranslateMessage(MSG* msg)
{
    // Enter and Esc would end the display before it has run.
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE)) {
        return TRUE;
    }
    return CDlgBase::PreTranslateMessage(msg);
}
