#pragma once

#include "platform/Gdi.h"
#include "platform/MsgTarget.h"

#include <QString>

#include <memory>

// Windowless skin controls.
//
// A control is a plain object (no window) that owns a rectangle in its dialog's client area, in
// pixels already scaled from design units (DesignRect in platform/Scale.h). Its dialog (CDlgBase)
// keeps it in one of ten groups and:
// - draws it on every paint: Draw(dc, rcUpdate) paints into the dialog's memory image through the
//   CDC facade (platform/Gdi.h): DrawStretched for images, DrawCaption for texts, FillSolidRect;
// - routes the mouse to the one "hot" control under the pointer: OnMouseMove, OnLButtonDown,
//   OnLButtonUp, OnRButtonUp, OnLButtonDblClk get client coordinates of the dialog and return TRUE
//   when the control's look changed, and the dialog then repaints its rectangle. While the left
//   button is held the pressed control keeps all input (the release may lie outside it).
// A control tells its owner what happened with SendToParent(id, wParam, SkinControlEvent): a
// synchronous message whose number is the control's id. The owner's handler runs to its end (it may
// open a modal dialog or hide controls) before the mouse operation returns.
// Images load through LoadSkinImage(SkinPath("name.png"), slot, &w, &h): a missing file draws nothing.

/// The hover/press state of button-like controls; also the frame index of their images.
enum ControlState
{
    STATE_NORMAL = 0,  // pointer outside
    STATE_HOVER = 1,   // pointer inside
    STATE_PRESSED = 2, // left button went down inside
};

/// The lParam of a control's notification.
enum SkinControlEvent
{
    SCE_PRESSED = 1,
    SCE_CLICKED = 2, // sliders and the scroll bar: a drag ended
    SCE_DRAGGING = 3,
    SCE_HOVER = 4, // entered
    SCE_LEAVE = 5,
    SCE_DBLCLK = 10,
    SCE_RCLICK = 11,
    SCE_HOVER_MOVE = 12, // moved while hovering
};

class CControlBase
{
public:
    /// The control's font: height `g_UiFontHeight` (unscaled), face `g_UiFontName`.
    CControlBase(HWND owner, int id, CRect rect, const QString& caption, BOOL visible, BOOL shown, BOOL disabled,
                 BOOL mouseAware);
    virtual ~CControlBase();
    CControlBase(const CControlBase&) = delete;
    CControlBase& operator=(const CControlBase&) = delete;

    virtual void Draw(CDC* dc, CRect rcUpdate) = 0;
    virtual BOOL OnFocusLost(BOOL);
    /// Stores the rectangle; no repaint.
    virtual void SetRect(CRect rect);
    virtual CRect GetRect() const;
    /// Stores a different text and invalidates the control in its owner; an equal text changes nothing.
    virtual void SetText(const QString& text);
    virtual QString GetText() const;
    /// Panel-level show flag; no repaint.
    virtual void SetVisible(BOOL visible);
    /// Item-level show flag; no repaint.
    virtual void SetShow(BOOL shown);
    virtual BOOL OnMouseMove(UINT flags, int x, int y);
    virtual BOOL OnLButtonDown(UINT flags, int x, int y);
    virtual BOOL OnLButtonUp(UINT flags, int x, int y);
    virtual BOOL OnRButtonUp(UINT flags, int x, int y);
    virtual BOOL OnLButtonDblClk(UINT flags, int x, int y);
    /// Deletes the loaded images; the control then draws only its texts.
    virtual void ReleaseImages();

    /// A new font like the constructor's with this height (creators pass it scaled) and face.
    void SetFont(int height, const QString& face);
    const CFont& GetFont() const { return m_font; }
    void SetDisabled(BOOL disabled);
    /// Sends the message to the owner; TRUE when its result is non-zero.
    BOOL SendToParent(UINT msg, WPARAM wParam, LPARAM lParam);

    int GetId() const { return m_id; }
    HWND GetOwner() const { return m_owner; }
    BOOL IsVisible() const { return m_visible; }
    BOOL IsShown() const { return m_shown; }
    BOOL IsDisabled() const { return m_disabled; }
    BOOL IsMouseAware() const { return m_mouseAware; }
    /// Drawn and hit only when both show flags are set.
    bool IsDisplayed() const { return m_visible && m_shown; }
    bool Contains(int x, int y) const { return m_rect.PtInRect({x, y}); }
    CFont* GetFont() { return &m_font; }

    /// Loads a skin image into `slot` and sets the frame size; FALSE (slot empty) for a missing or
    /// broken file. Paths are absolute or relative, with '\' or '/'.
    static BOOL LoadSkinImage(const QString& path, SkinImage& slot, int* width = nullptr, int* height = nullptr);
    /// The whole image stretched over `rect` (smooth); nothing without an image.
    static void DrawStretched(CDC* dc, const Gdiplus::Image* image, const CRect& rect);

protected:
    /// The standard move: unless disabled or pressed, state follows "inside". TRUE when it changed.
    BOOL StandardMouseMove(ControlState& state, int x, int y) const;
    /// The standard press: inside and enabled, state pressed and SCE_PRESSED is sent.
    BOOL StandardLButtonDown(ControlState& state, int x, int y);
    /// Draws text in `font` (the control's when null) and `colour` on a transparent background, with
    /// `format` plus DT_SINGLELINE, DT_VCENTER and DT_WORD_ELLIPSIS; restores the DC's font and colour.
    void DrawCaption(CDC* dc, const QString& text, const CRect& rect, COLORREF colour, UINT format,
                     CFont* font = nullptr);
    /// DrawCaption, but a text too wide for `rect` is drawn smaller when that makes it fit at no less
    /// than `smallest` times the control's font size; a longer one ends in an ellipsis at full size.
    void DrawFittedCaption(CDC* dc, const QString& text, const CRect& rect, COLORREF colour, UINT format,
                           double smallest);
    void InvalidateOwner(const CRect& rect) const;

    int m_id;
    CRect m_rect;
    BOOL m_visible;
    BOOL m_shown;
    BOOL m_disabled;
    BOOL m_mouseAware;
    QString m_caption;
    HWND m_owner;
    CFont m_font;
};

/// Text colours of the controls (COLORREF).
constexpr COLORREF kTextGrey = 0xB4B4B4;
constexpr COLORREF kTextWhite = 0xFFFFFF;
constexpr COLORREF kTextYellow = 0x00FFFF;
