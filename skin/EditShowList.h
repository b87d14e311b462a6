#pragma once

#include "settings/MacroLibrary.h"
#include "skin/ControlBase.h"

#include <memory>

/// The macro library's tree (g_MacroLibrary): folders that open and close,
/// macros, three levels. The selection is kept in g_SelectedMacroLocation; the
/// owner sets the first row shown and connects a scroll bar. Presses send
/// nothing; releases, double clicks and right clicks do.
class CEditShowList : public CControlBase
{
public:
    static constexpr int kId = 2015;

    CEditShowList(HWND owner, CRect rect, QString caption, BOOL visible, BOOL shown, BOOL disabled);

    BOOL LoadOpenFolderImage(const QString& path);
    BOOL LoadClosedFolderImage(const QString& path);
    /// Scrolls so that the selection (or the end of the list) is in view.
    void EnsureSelectionVisible();
    /// The number of whole rows that fit (a half row counts).
    int VisibleRows() const;

    void Draw(CDC* dc, CRect rcUpdate) override;
    BOOL OnMouseMove(UINT flags, int x, int y) override;
    BOOL OnLButtonDown(UINT flags, int x, int y) override;
    BOOL OnLButtonUp(UINT flags, int x, int y) override;
    BOOL OnRButtonUp(UINT flags, int x, int y) override;
    BOOL OnLButtonDblClk(UINT flags, int x, int y) override;
    void ReleaseImages() override;

    int m_selectedRow = -1;
    int m_firstRow = 0; // set by the owner
    ControlState m_state = STATE_NORMAL;

private:
    /// The shown index under a pointer row, or -1 when that row holds no item.
    int IndexAt(int y) const;
    /// Selects the row under y (or clears the selection); returns its item's
    /// location.
    MacroItemLocation SelectAt(int y);

    SkinImage m_openImage;
    SkinImage m_closedImage;
    int m_iconWidth = 0;
    int m_iconHeight = 0;
};
