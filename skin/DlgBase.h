#pragma once

#include "platform/Dialog.h"
#include "platform/Edit.h"
#include "skin/ControlBase.h"

#include <vector>

using ControlGroup = std::vector<CControlBase*>;
constexpr int kControlGroupCount = 10;
constexpr int kOpenDialogSlots = 10;

/// The open secondary dialogs, compact from slot 0 (empty slots are null, all at the end).
extern HWND g_OpenDialogs[kOpenDialogSlots];

// Standard ids of a secondary dialog.
constexpr int IDC_SKIN_CLOSE = 2004;
constexpr int IDC_SKIN_OK = 2010;
constexpr int IDC_SKIN_CANCEL = 2011;
constexpr int IDC_SKIN_EDIT = 2017;

/// The window that shows skin controls: the main window and every secondary dialog.
///
/// It owns its controls in ten groups (group 0: the frame or a whole secondary dialog; 1 to 9: the
/// main window's panels), paints them double-buffered in group order (DrawFrame, which ends with
/// DrawControls), keeps the one "hot" control under the pointer (the last in paint order) and routes
/// the mouse to it. A press off the controls drags the window.
class CDlgBase : public CDialog
{
public:
    CDlgBase(UINT templateId, CWnd* parent);
    ~CDlgBase() override;

    /// Paints the whole client area into `memDC` and ends with DrawControls.
    virtual void DrawFrame(CDC* memDC, const CRect& rcClient) = 0;
    /// Draws every displayed control whose rectangle meets rcUpdate, group 0 to 9.
    virtual void DrawControls(CDC* dc, const CRect& rcUpdate);
    virtual void CreateControls(CRect rcClient) = 0;

    /// Icon, title, size and show, then CreateControls and centring.
    BOOL OnInitDialog() override;
    /// OnInitDialog of the secondary dialogs: CDlgBase's own, then listed in g_OpenDialogs.
    BOOL OnInitSecondaryDialog();
    /// Removes the dialog from g_OpenDialogs (also done by the destructor).
    void UnregisterOpenDialog();

    /// Starts decoding, on other cores, the images of the displayed controls that are not decoded
    /// yet, and returns at once; a paint draws each as soon as it is ready. Images of hidden
    /// controls stay as they are until drawn.
    void DecodeImagesForNextPaint();

    /// The first control with this id, group 0 to 9; null when none.
    CControlBase* GetControl(int id) const;
    void ReleaseControlImages();

    /// Loads the file as the background (its size becomes the background size).
    void SetBackgroundImage(const QString& path);
    /// Makes `bitmap` the background: its average colour becomes the fill colour. Consumes it.
    void SetBackgroundBitmap(CBitmap* bitmap);

    // Closers: each posts WM_CLOSE to the popup in its slot (if its window still exists) and empties it.
    void ClosePopupMain();
    void ClosePopupProfile();
    void ClosePopupProfileMenu();
    void ClosePopupDpi();
    void ClosePopupDpiLock();
    void ClosePopupWindows();
    void ClosePopupOffice();
    void ClosePopupMultimedia();
    void ClosePopupActionInsert();
    void ClosePopupMacroList();

    /// Close and Cancel buttons: on SCE_CLICKED, release the images and cancel.
    LRESULT OnCloseClicked(WPARAM wParam, LPARAM lParam);
    /// OK button: on SCE_CLICKED, release the images and end with IDOK.
    LRESULT OnOkClicked(WPARAM wParam, LPARAM lParam);

    // Frame painters of the secondary dialogs.
    void DrawWarningFrame(CDC* dc, const CRect& rcClient);
    void DrawWarningEditFrame(CDC* dc, const CRect& rcClient);
    void DrawCommonFrame(CDC* dc, const CRect& rcClient);
    void DrawPairingFrame(CDC* dc, const CRect& rcClient);

    /// The colours of the edit box 2017: black text on white.
    static void OnCtlColorEdit(COLORREF* text, COLORREF* background);

    /// The edit box (2017) of a text-input dialog at a design rectangle, relative to the client area:
    /// centred text, caret at the end, "Tahoma" at 100 * s / g_ScreenDpiFactor tenths of a point, the
    /// initial text, black on white, and the focus. The dialog owns it.
    CEdit* CreateSkinEdit(float left, float top, float right, float bottom, const QString& text);
    CEdit* GetSkinEdit() const { return m_pEdit.get(); }

    CControlBase* GetHotControl() const { return m_pHotControl; }
    CControlBase* GetFocusControl() const { return m_pFocusControl; }
    bool IsButtonHeld() const { return m_bButtonHeld; }
    bool IsCaptured() const { return m_bCaptured; }
    COLORREF GetFillColor() const { return m_crFill; }
    int GetDialogWidth() const { return m_nWidth; }
    int GetDialogHeight() const { return m_nHeight; }

protected:
    /// Maps 2004 and 2011 to OnCloseClicked and 2010 to OnOkClicked; a dialog's own handler
    /// registered afterwards replaces these.
    void MapSkeletonButtons();

    virtual void OnPaint();
    virtual void OnMouseMove(UINT flags, CPoint point);
    virtual void OnMouseLeave();
    virtual void OnMouseHover(UINT flags, CPoint point);
    virtual void OnLButtonDown(UINT flags, CPoint point);
    virtual void OnLButtonUp(UINT flags, CPoint point);
    virtual void OnRButtonUp(UINT flags, CPoint point);
    virtual void OnLButtonDblClk(UINT flags, CPoint point);
    /// Capture lost mid-press: the held state ends and the pressed control gets a release at
    /// (-1, -1), so it returns to normal without a notice.
    virtual void OnCancelMode();

    /// Fill, background, the frame file stretched from W x H design pixels, then the controls.
    void DrawSkinFrame(CDC* dc, const CRect& rcClient, const QString& frameFile, int frameWidth, int frameHeight);
    void ClosePopup(CWnd*& slot);
    void InvalidateControl(const CControlBase* control);

    int m_nWidth = 2254;
    int m_nHeight = 1480;
    COLORREF m_crFill = 0xEFE2BA;
    QIcon m_hIcon;
    CSize m_sizeBackground{100, 100};
    int m_nCorner = 0;
    std::unique_ptr<CMemDC> m_pBackgroundDC;
    std::unique_ptr<Gdiplus::ImageDecoder> m_decoder; // images the next paint shows, decoding
    BOOL m_bControlsCreated = FALSE;
    bool m_bTracking = false;
    bool m_bButtonHeld = false;
    bool m_bCaptured = false;
    CRect m_rcPress{-1, -1, -1, -1};
    CPoint m_ptLast{-1, -1};
    ControlGroup m_Groups[kControlGroupCount];
    CControlBase* m_pHotControl = nullptr;
    CControlBase* m_pFocusControl = nullptr;

    // Popup slots: the popups this window has open. Openers store the new popup here.
    CWnd* m_pPopupMain = nullptr;
    CWnd* m_pPopupProfile = nullptr;
    CWnd* m_pPopupProfileMenu = nullptr;
    CWnd* m_pPopupDpi = nullptr;
    CWnd* m_pPopupDpiLock = nullptr;
    CWnd* m_pPopupWindows = nullptr;
    CWnd* m_pPopupOffice = nullptr;
    CWnd* m_pPopupMultimedia = nullptr;
    CWnd* m_pPopupActionInsert = nullptr;
    CWnd* m_pPopupMacroList = nullptr;

    std::unique_ptr<CEdit> m_pEdit;
    CFont m_editFont;

private:
    HWND m_hRegistered = nullptr;
    // The frame file as decoded by the last paint, so a repaint does not read the file again.
    QString m_strFramePath;
    std::unique_ptr<Gdiplus::Image> m_pFrameImage;
};
