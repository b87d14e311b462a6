/*
 * Runs a skinned window: it registers message handlers that forward to virtual methods, paints
 * through a memory DC, and passes mouse input to one hot control. A move picks the hot control, a
 * press gives it the focus and captures the mouse, and a release or cancel ends the press, so
 * these methods share the hot, held, captured and press-rectangle state. Initialisation sizes the
 * window before creating its controls. The destructor stops messages before it frees those
 * controls. Popups are closed by posting, through slots that are emptied at once.
 */
#include "skin/DlgBase.h"

#include "platform/Images.h"
#include "platform/Scale.h"

#include <QFile>

HWND g_OpenDialogs[kOpenDialogSlots] = {};

namespace {

// Tab and panel headers: their click changes other parts of the window.
bool RepaintsWholeWindow(int id)
{
    return id == 2040 || (id >= 2049 && id <= 2053) || (id >= 3001 && id <= 3004) || (id >= 3007 && id <= 3009);
}

CPoint PointOf(LPARAM lParam)
{
    // These macros keep the sign of each 16-bit half, so a captured pointer left of or above the
    // client area gives small negative coordinates instead of values near 65535.
    return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

} // namespace

CDlgBase::CDlgBase(UINT templateId, CWnd* parent) : CDialog(templateId, parent)
{
    // Icon 128, with the smaller sizes the resources carry beside it.
    for (const char* name : {"128", "128-16", "128-24", "128-32", "128-48", "128-64"}) {
        QString path = QStringLiteral(":/res/ICON/%1.png").arg(QLatin1String(name));
        if (QFile::exists(path)) {
            m_hIcon.addFile(path);
        }
    }
    // The handlers capture this and call virtual methods, so a derived dialog changes the
    // behaviour by overriding the method, without registering the message again.
    OnMessage(WM_PAINT, [this](WPARAM, LPARAM) {
        OnPaint();
        return LRESULT(0);
    });
    // Reports the background as erased, so nothing is wiped before a paint; OnPaint covers the
    // whole client area itself and an erase would only flicker.
    OnMessage(WM_ERASEBKGND, [](WPARAM, LPARAM) { return LRESULT(TRUE); });
    OnMessage(WM_MOUSEMOVE, [this](WPARAM w, LPARAM l) {
        OnMouseMove(UINT(w), PointOf(l));
        return LRESULT(0);
    });
    OnMessage(WM_MOUSELEAVE, [this](WPARAM, LPARAM) {
        OnMouseLeave();
        return LRESULT(0);
    });
    OnMessage(WM_MOUSEHOVER, [this](WPARAM w, LPARAM l) {
        OnMouseHover(UINT(w), PointOf(l));
        return LRESULT(0);
    });
    OnMessage(WM_LBUTTONDOWN, [this](WPARAM w, LPARAM l) {
        OnLButtonDown(UINT(w), PointOf(l));
        return LRESULT(0);
    });
    OnMessage(WM_LBUTTONUP, [this](WPARAM w, LPARAM l) {
        OnLButtonUp(UINT(w), PointOf(l));
        return LRESULT(0);
    });
    OnMessage(WM_RBUTTONUP, [this](WPARAM w, LPARAM l) {
        OnRButtonUp(UINT(w), PointOf(l));
        return LRESULT(0);
    });
    OnMessage(WM_LBUTTONDBLCLK, [this](WPARAM w, LPARAM l) {
        OnLButtonDblClk(UINT(w), PointOf(l));
        return LRESULT(0);
    });
    // The dialog's own press state is ended first, then the default handling of the message still
    // runs.
    OnMessage(WM_CANCELMODE, [this](WPARAM w, LPARAM l) {
        OnCancelMode();
        return CWnd::DefWindowProc(WM_CANCELMODE, w, l);
    });
}

// The order matters: the edit box goes first, then the window with its handlers cleared, and the
// controls last, so no paint or mouse message can reach a deleted control.
CDlgBase::~CDlgBase()
{
    UnregisterOpenDialog();
    // m_editFont is declared after m_pEdit and would be destroyed before it, so the edit is
    // removed here while its font still exists.
    m_pEdit.reset();
    if (GetSafeHwnd() != nullptr) {
        ClearMessageMap(); // the derived dialog is gone: its handlers must not run
        DestroyWindow();
    }
    for (ControlGroup& group : m_Groups) {
        for (CControlBase* control : group) {
            delete control;
        }
        group.clear();
    }
}

void CDlgBase::MapSkeletonButtons()
{
    // A button reports through a message whose number is its own control id, which is why ids are
    // registered here like window messages.
    OnMessage(IDC_SKIN_CLOSE, [this](WPARAM w, LPARAM l) { return OnCloseClicked(w, l); });
    OnMessage(IDC_SKIN_CANCEL, [this](WPARAM w, LPARAM l) { return OnCloseClicked(w, l); });
    OnMessage(IDC_SKIN_OK, [this](WPARAM w, LPARAM l) { return OnOkClicked(w, l); });
}

BOOL CDlgBase::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetIcon(m_hIcon);
    SetWindowText(QStringLiteral("KV518ZP Gaming Mouse"));
    // SWP_NOMOVE makes the two zeros irrelevant; only the size is applied. It has to come before
    // GetClientRect, so the controls are laid out in the final client area, and before
    // CenterWindow, which needs the final size. A derived dialog must therefore set m_nWidth and
    // m_nHeight before this runs.
    SetWindowPos(HWND_NOTOPMOST, 0, 0, m_nWidth, m_nHeight, SWP_SHOWWINDOW | SWP_NOMOVE);
    CRect client;
    GetClientRect(&client);
    CreateControls(client);
    CenterWindow();
    return TRUE;
}

BOOL CDlgBase::OnInitSecondaryDialog()
{
    // The qualified call bypasses virtual dispatch, so a derived OnInitDialog can call this method
    // without being entered again.
    CDlgBase::OnInitDialog();
    // Takes the first empty slot. When all are in use the dialog still opens but is not listed,
    // and m_hRegistered stays null, so unregistering later does nothing.
    for (HWND& slot : g_OpenDialogs) {
        if (slot == nullptr) {
            slot = GetSafeHwnd();
            m_hRegistered = slot;
            break;
        }
    }
    return TRUE;
}

void CDlgBase::UnregisterOpenDialog()
{
    // Makes a second call harmless, such as the destructor's after an explicit one. The stored
    // handle is used because the window itself may already be gone.
    if (m_hRegistered == nullptr) {
        return;
    }
    for (int i = 0; i < kOpenDialogSlots; ++i) {
        if (g_OpenDialogs[i] == m_hRegistered) {
            // Closes the gap so the list stays compact: removing B from A, B, C moves C into slot
            // 1 and the null after it into slot 2. The last slot has no successor, so it is
            // cleared separately.
            for (int j = i; j + 1 < kOpenDialogSlots; ++j) {
                g_OpenDialogs[j] = g_OpenDialogs[j + 1];
            }
            g_OpenDialogs[kOpenDialogSlots - 1] = nullptr;
            break;
        }
    }
    m_hRegistered = nullptr;
}

CControlBase* CDlgBase::GetControl(int id) const
{
    for (const ControlGroup& group : m_Groups) {
        for (CControlBase* control : group) {
            if (control != nullptr && control->GetId() == id) {
                return control;
            }
        }
    }
    return nullptr;
}

void CDlgBase::ReleaseControlImages()
{
    for (ControlGroup& group : m_Groups) {
        for (CControlBase* control : group) {
            if (control != nullptr) {
                control->ReleaseImages();
            }
        }
    }
}

void CDlgBase::SetBackgroundImage(const QString& path)
{
    CBitmap bitmap;
    // Writes m_sizeBackground, which SetBackgroundBitmap reads next; a caller that passes its own
    // bitmap must have that size set beforehand.
    LoadBitmapFromFile(path, bitmap, &m_sizeBackground);
    SetBackgroundBitmap(&bitmap);
}

void CDlgBase::SetBackgroundBitmap(CBitmap* bitmap)
{
    const int bw = m_sizeBackground.cx;
    const int bh = m_sizeBackground.cy;
    // The corner is nonzero only if the background is smaller than the dialog in some direction.
    // For example, 1127 x 740 in a 2254 x 1480 dialog gives min(1127, 100, 740) = 100, while a
    // background at least as large both ways gives 0.
    m_nCorner = (bw < m_nWidth || bh < m_nHeight) ? std::min({bw, 100, bh}) : 0;
    if (bitmap == nullptr || bitmap->IsNull()) {
        // Without a usable bitmap the earlier background copy and fill colour stay in use.
        return;
    }
    m_pBackgroundDC.reset();
    GetBitmapAverageColor(nullptr, bitmap, &m_sizeBackground, &m_crFill);
    m_pBackgroundDC = std::make_unique<CMemDC>(bw, bh);
    {
        CDC source;
        source.SelectObject(bitmap);
        // Always the main background's source rectangle, whatever the bitmap's size.
        m_pBackgroundDC->StretchBlt(0, 0, Sc(float(bw - m_nCorner)), Sc(float(bh - m_nCorner)), &source, 0, 0, 1127,
                                    740);
        // Deselects the bitmap before it is deleted below, since GDI does not allow deleting a
        // bitmap that is still selected into a DC.
        source.SelectObject(static_cast<CBitmap*>(nullptr));
    }
    bitmap->DeleteObject();
}

// ---- painting ----

void CDlgBase::DecodeImagesForNextPaint()
{
    CRect client;
    GetClientRect(&client);
    // One pixel is enough, because this drawing pass is made only to find out which images are
    // needed. The collector must exist before DrawControls runs, and the full client rectangle
    // lets every displayed control in it take part.
    CMemDC scratch(1, 1);
    Gdiplus::ImageCollector collector;
    DrawControls(&scratch, client);
    m_decoder = std::make_unique<Gdiplus::ImageDecoder>(collector.Take());
}

void CDlgBase::OnPaint()
{
    if (IsIconic()) {
        return;
    }
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // The frame is built off screen and copied in one step, so half-drawn layers never show.
    CMemDC memDC(client.Width(), client.Height());
    DrawFrame(&memDC, client);
    dc.BitBlt(0, 0, client.Width(), client.Height(), &memDC, 0, 0, SRCCOPY);
}

void CDlgBase::DrawControls(CDC* dc, const CRect& rcUpdate)
{
    for (ControlGroup& group : m_Groups) {
        // Indexing reads the group's size again at each step, so the loop stays valid if a Draw
        // adds to the group, where an iterator could be left dangling.
        for (size_t i = 0; i < group.size(); ++i) {
            CControlBase* control = group[i];
            if (control == nullptr || !control->IsDisplayed()) {
                continue;
            }
            CRect common;
            if (common.IntersectRect(control->GetRect(), rcUpdate)) {
                control->Draw(dc, rcUpdate);
            }
        }
    }
}

void CDlgBase::DrawSkinFrame(CDC* dc, const CRect& rcClient, const QString& frameFile, int frameWidth, int frameHeight)
{
    dc->FillSolidRect(rcClient, m_crFill);
    if (m_pBackgroundDC) {
        dc->BitBlt(0, 0, std::min(m_sizeBackground.cx, rcClient.Width()),
                   std::min(m_sizeBackground.cy, rcClient.Height()), m_pBackgroundDC.get(), 0, 0, SRCCOPY);
    }
    const QString path = SkinPath(frameFile);
    // The decoded frame is reused while the path stays the same. If loading fails, both cache
    // members are left empty, so the next paint tries again and this one shows just the fill and
    // the background.
    if (path != m_strFramePath || !m_pFrameImage) {
        m_pFrameImage.reset();
        m_strFramePath.clear();
        CBitmap bitmap;
        if (LoadBitmapFromFile(path, bitmap, nullptr)) {
            m_strFramePath = path;
            m_pFrameImage = std::make_unique<Gdiplus::Image>(bitmap.Image(), bitmap.Ratio());
        }
    }
    if (m_pFrameImage) {
        m_sizeBackground = CSize(int(m_pFrameImage->GetWidth()), int(m_pFrameImage->GetHeight()));
        // Smoothly, so a frame without a version for this scale is not blocky.
        dc->DrawImage(m_pFrameImage.get(), QRectF(0, 0, Sc(float(frameWidth)), Sc(float(frameHeight))), 0, 0,
                      float(frameWidth), float(frameHeight));
    }
}

void CDlgBase::DrawWarningFrame(CDC* dc, const CRect& rcClient)
{
    DrawSkinFrame(dc, rcClient, QStringLiteral("Frame_warning.bmp"), 319, 102);
    DrawControls(dc, rcClient);
}

void CDlgBase::DrawWarningEditFrame(CDC* dc, const CRect& rcClient)
{
    DrawSkinFrame(dc, rcClient, QStringLiteral("Frame_warning.bmp"), 319, 102);
    // Painted after the frame and before the controls, so the white field covers the art but no
    // control.
    dc->FillSolidRect(DesignRect(11, 40, 306, 62), RGB(255, 255, 255));
    DrawControls(dc, rcClient);
}

void CDlgBase::DrawCommonFrame(CDC* dc, const CRect& rcClient)
{
    DrawSkinFrame(dc, rcClient, QStringLiteral("Frame_common.bmp"), 429, 140);
    DrawControls(dc, rcClient);
}

void CDlgBase::DrawPairingFrame(CDC* dc, const CRect& rcClient)
{
    DrawSkinFrame(dc, rcClient, QStringLiteral("Frame_pairing.bmp"), 429, 200);
    DrawControls(dc, rcClient);
}

void CDlgBase::OnCtlColorEdit(COLORREF* text, COLORREF* background)
{
    *text = RGB(0, 0, 0);
    *background = RGB(255, 255, 255);
}

CEdit* CDlgBase::CreateSkinEdit(float left, float top, float right, float bottom, const QString& text)
{
    m_pEdit = std::make_unique<CEdit>();
    // On failure m_pEdit is emptied again, so GetSkinEdit returns null too and callers must test
    // for it.
    if (!m_pEdit->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_CENTER, DesignRect(left, top, right, bottom), this,
                         IDC_SKIN_EDIT)) {
        m_pEdit.reset();
        return nullptr;
    }
    SendMessage(m_pEdit->GetSafeHwnd(), WM_KEYDOWN, VK_END, 0);
    // Frees the font of an earlier call before a new one is created in the same object. The font
    // is a member because the edit goes on using it after this method returns.
    m_editFont.DeleteObject();
    // The size is in tenths of a point, and points already grow with the screen's DPI, so that
    // factor is divided out. With both factors at 1.5 the result is 100, or 10 points; a scale of
    // 1.5 on a factor of 1 gives 150.
    m_editFont.CreatePointFont(int(100.0f * g_DpiScale / g_ScreenDpiFactor), QStringLiteral("Tahoma"));
    SendMessage(m_pEdit->GetSafeHwnd(), WM_SETFONT, WPARAM(&m_editFont), TRUE);
    m_pEdit->SetWindowText(text);
    COLORREF ink = 0, paper = 0;
    OnCtlColorEdit(&ink, &paper);
    m_pEdit->SetColors(ink, paper);
    m_pEdit->SetFocus();
    return m_pEdit.get();
}

void CDlgBase::InvalidateControl(const CControlBase* control)
{
    if (control != nullptr) {
        CRect rect = control->GetRect();
        InvalidateRect(&rect, TRUE);
    }
}

// ---- mouse ----

void CDlgBase::OnMouseMove(UINT flags, CPoint point)
{
    // Tracking ends once a leave has been reported, so OnMouseLeave clears the flag and the next
    // move requests it again.
    if (!m_bTracking) {
        m_bTracking = TrackMouseEvent(TME_LEAVE | TME_HOVER, 1) != FALSE;
    }
    // While the pointer stays inside the hot control, that control alone gets the move and no
    // search is made. A control overlapping it can become hot only after the pointer has left the
    // current one.
    if (m_pHotControl != nullptr && m_pHotControl->Contains(point.x, point.y) && m_bTracking) {
        CControlBase* hot = m_pHotControl;
        m_ptLast = point;
        if (hot->OnMouseMove(flags, point.x, point.y)) {
            InvalidateControl(hot);
        }
        return;
    }
    if (m_bButtonHeld) {
        return; // dialogs that drag sliders forward moves themselves
    }
    CControlBase* oldHot = m_pHotControl;
    CControlBase* newHot = nullptr;
    m_ptLast = point;
    if (m_bTracking) {
        for (ControlGroup& group : m_Groups) {
            for (size_t i = 0; i < group.size(); ++i) {
                CControlBase* control = group[i];
                if (control == nullptr || !control->IsDisplayed() || !control->IsMouseAware()) {
                    continue;
                }
                // Controls away from the pointer get the move as well, so each can drop its hover
                // state. There is no early exit: a later match replaces an earlier one, so where
                // group 0 and group 3 overlap, the control in group 3, painted on top, becomes
                // hot.
                control->OnMouseMove(flags, point.x, point.y);
                if (control->Contains(point.x, point.y)) {
                    newHot = control;
                }
            }
        }
    }
    InvalidateControl(oldHot);
    if (newHot != nullptr) {
        m_pHotControl = newHot;
        InvalidateControl(newHot);
    } else {
        m_pHotControl = nullptr;
    }
}

void CDlgBase::OnMouseLeave()
{
    m_bTracking = false;
    // A press in progress keeps its hot control, which still has to receive the release.
    if (m_bButtonHeld) {
        return;
    }
    if (CControlBase* hot = m_pHotControl) {
        CPoint cursor = GetCursorPos();
        ScreenToClient(&cursor);
        // In a maximised window the cursor may still be over the control, and then its real
        // position is used. Otherwise (-1, -1) stands for a pointer outside, so the control gets a
        // move that misses it.
        m_ptLast = IsZoomed() && hot->Contains(cursor.x, cursor.y) ? cursor : CPoint(-1, -1);
        hot->OnMouseMove(0, m_ptLast.x, m_ptLast.y);
        InvalidateControl(hot);
    }
    m_pHotControl = nullptr;
}

void CDlgBase::OnMouseHover(UINT, CPoint point)
{
    if (m_pHotControl != nullptr && m_pHotControl->Contains(point.x, point.y)) {
        m_ptLast = point;
        InvalidateControl(m_pHotControl);
    }
}

void CDlgBase::OnLButtonDown(UINT flags, CPoint point)
{
    // A press away from the focused control ends its focus before the new target is handled.
    if (m_pFocusControl != nullptr && m_pFocusControl != m_pHotControl) {
        m_pFocusControl->OnFocusLost(FALSE);
        m_pFocusControl = nullptr;
    }
    if (m_pHotControl != nullptr && m_pHotControl->Contains(point.x, point.y)) {
        CControlBase* hot = m_pHotControl;
        m_bButtonHeld = true;
        m_pFocusControl = hot;
        // Kept so OnLButtonUp can tell whether the release falls where the press began, even if
        // the control has moved or the hot control has changed.
        m_rcPress = hot->GetRect();
        if (hot->OnLButtonDown(flags, point.x, point.y)) {
            InvalidateControl(hot);
        }
        if (!m_bButtonHeld) {
            return; // the press handler ran a modal loop, which took the press and its release
        }
        // Capture brings the release here even when the pointer is outside the window by then.
        if (!m_bCaptured) {
            SetCapture();
            m_bCaptured = true;
            return;
        }
    }
    m_rcPress = CRect(-1, -1, -1, -1);
    // The frame (or a second press while captured) moves the window while the button is held.
    PostMessage(GetSafeHwnd(), WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
}

void CDlgBase::OnLButtonUp(UINT flags, CPoint point)
{
    if (m_bCaptured) {
        ReleaseCapture();
        m_bCaptured = false;
    }
    m_bButtonHeld = false;
    CRect rect(-1, -1, -1, -1);
    if (CControlBase* hot = m_pHotControl) {
        // The rectangle is read before the handler runs, because the owner's reaction may change
        // the layout or clear m_pHotControl, which is tested again afterwards.
        rect = hot->GetRect();
        if (hot->OnLButtonUp(flags, point.x, point.y)) {
            if (m_pHotControl == nullptr) {
                m_rcPress = CRect(-1, -1, -1, -1); // the owner's handler reset the hot control
                return;
            }
            if (RepaintsWholeWindow(hot->GetId())) {
                Invalidate();
            } else {
                InvalidateRect(&rect, TRUE);
            }
        }
    }
    // The control stays hot if the release is inside the pressed or the current rectangle. With
    // both at (10, 10, 50, 30), a release at (60, 20) misses and clears the hot control. An unused
    // rectangle of all -1 is empty and contains no point.
    if (m_rcPress.PtInRect(point) || rect.PtInRect(point)) {
        m_ptLast = point;
    } else {
        m_ptLast = CPoint(-1, -1);
        m_pHotControl = nullptr;
    }
    m_rcPress = CRect(-1, -1, -1, -1);
}

void CDlgBase::OnRButtonUp(UINT flags, CPoint point)
{
    for (CControlBase* control : m_Groups[0]) {
        // The group 0 control under the point only decides that the click counts; the hot control
        // receives it, and that may be a different one.
        if (control != nullptr && control->Contains(point.x, point.y)) {
            if (CControlBase* hot = m_pHotControl) {
                if (hot->OnRButtonUp(flags, point.x, point.y)) {
                    InvalidateControl(hot);
                }
                return;
            }
        }
    }
}

void CDlgBase::OnLButtonDblClk(UINT flags, CPoint point)
{
    for (ControlGroup& group : m_Groups) {
        for (CControlBase* control : group) {
            if (control != nullptr && control->Contains(point.x, point.y)) {
                if (CControlBase* hot = m_pHotControl) {
                    if (hot->OnLButtonDblClk(flags, point.x, point.y)) {
                        InvalidateControl(hot);
                    }
                    // A double click replaces the second press, so the press rectangle is set here
                    // for the release that follows it.
                    m_rcPress = control->GetRect();
                }
                return;
            }
        }
    }
}

void CDlgBase::OnCancelMode()
{
    // Saved before the flags are cleared, because the release below is sent only if a press was in
    // progress. Clearing first means the control's handler already sees the press as ended.
    bool held = m_bButtonHeld;
    if (m_bCaptured) {
        ReleaseCapture();
    }
    m_bCaptured = false;
    m_bButtonHeld = false;
    m_rcPress = CRect(-1, -1, -1, -1);
    if (CControlBase* hot = m_pHotControl; held && hot != nullptr) {
        if (hot->OnLButtonUp(0, -1, -1)) {
            InvalidateControl(hot);
        }
    }
    m_pHotControl = nullptr;
    m_ptLast = CPoint(-1, -1);
}

// ---- popups ----

void CDlgBase::ClosePopup(CWnd*& slot)
{
    if (slot == nullptr) {
        return;
    }
    if (m_pFocusControl != nullptr && m_pFocusControl != m_pHotControl) {
        m_pFocusControl->OnFocusLost(FALSE);
        m_pFocusControl = nullptr;
    }
    // The popup deletes itself once its window is gone, so look before touching it.
    if (CMsgTarget::IsAlive(slot) && IsWindow(slot->GetSafeHwnd())) {
        // Posting lets the current handler finish before the popup closes. The slot is emptied
        // without waiting for that, so a repeated call returns at once and a new popup can be
        // stored straight away.
        PostMessage(slot->GetSafeHwnd(), WM_CLOSE, 0, 0);
    }
    slot = nullptr;
}

void CDlgBase::ClosePopupMain()
{
    ClosePopup(m_pPopupMain);
}
void CDlgBase::ClosePopupProfile()
{
    ClosePopup(m_pPopupProfile);
}
void CDlgBase::ClosePopupProfileMenu()
{
    ClosePopup(m_pPopupProfileMenu);
}
void CDlgBase::ClosePopupDpi()
{
    ClosePopup(m_pPopupDpi);
}
void CDlgBase::ClosePopupDpiLock()
{
    ClosePopup(m_pPopupDpiLock);
}
void CDlgBase::ClosePopupWindows()
{
    ClosePopup(m_pPopupWindows);
}
void CDlgBase::ClosePopupOffice()
{
    ClosePopup(m_pPopupOffice);
}
void CDlgBase::ClosePopupMultimedia()
{
    ClosePopup(m_pPopupMultimedia);
}
void CDlgBase::ClosePopupActionInsert()
{
    ClosePopup(m_pPopupActionInsert);
}
void CDlgBase::ClosePopupMacroList()
{
    ClosePopup(m_pPopupMacroList);
}

// ---- skeleton ----

LRESULT CDlgBase::OnCloseClicked(WPARAM, LPARAM lParam)
{
    // Other notices from the same button arrive with a different lParam and are ignored. The
    // images are released while the controls still exist, before the dialog is ended.
    if (lParam == SCE_CLICKED) {
        ReleaseControlImages();
        CDialog::OnCancel();
    }
    return 0;
}

LRESULT CDlgBase::OnOkClicked(WPARAM, LPARAM lParam)
{
    if (lParam == SCE_CLICKED) {
        ReleaseControlImages();
        CDialog::OnOK();
    }
    return 0;
}
