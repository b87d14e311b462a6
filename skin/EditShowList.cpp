/*
 * Paints g_MacroLibrary as an indented tree and turns mouse input into selection, folder toggles
 * and messages to the parent. IndexAt turns a pointer's y into a shown index, and the library
 * turns that index into a location and then an item; Draw takes the same path from index to item,
 * so a click meets the row that was painted. The selection is held twice, as m_selectedRow for
 * painting and as a location in g_SelectedMacroLocation, and SelectAt keeps the two in step.
 */
#include "skin/EditShowList.h"

#include "platform/Scale.h"
#include "skin/ListRows.h"
#include "skin/SkinMath.h"
#include "skin/StandardRelease.h"

CEditShowList::CEditShowList(HWND owner, CRect rect, QString caption, BOOL visible, BOOL shown, BOOL disabled)
    : CControlBase(owner, kId, rect, caption, visible, shown, disabled, TRUE)
{}

// Both folder loaders hand over the same width and height fields, so the open and closed pictures
// need one size: Draw and the click zone use it for either.
BOOL CEditShowList::LoadOpenFolderImage(const QString& path)
{
    return LoadSkinImage(path, m_openImage, &m_iconWidth, &m_iconHeight);
}

BOOL CEditShowList::LoadClosedFolderImage(const QString& path)
{
    return LoadSkinImage(path, m_closedImage, &m_iconWidth, &m_iconHeight);
}

// Uses the same row calculation and scale as DrawListRows, so scrolling agrees with the rows
// really painted.
int CEditShowList::VisibleRows() const
{
    return skinmath::ListVisibleRows(m_rect.Height(), g_DpiScale);
}

void CEditShowList::EnsureSelectionVisible()
{
    m_firstRow =
        skinmath::EnsureVisibleFirstRow(m_selectedRow, m_firstRow, VisibleRows(), g_MacroLibrary.CountVisibleItems());
}

// With m_firstRow 4 and a y 45 units below the top, the pointer is on the third painted row (20
// units each), giving index 6.
int CEditShowList::IndexAt(int y) const
{
    const int index = m_firstRow + skinmath::ListRowFromY(y, m_rect.top, g_DpiScale);
    return index >= 0 && index < g_MacroLibrary.CountVisibleItems() ? index : -1;
}

MacroItemLocation CEditShowList::SelectAt(int y)
{
    const int index = IndexAt(y);
    m_selectedRow = index;
    if (index < 0) {
        // Just the stage is reset here and the other fields keep their old values, so readers must
        // test the stage first.
        g_SelectedMacroLocation.stage = -1;
        return MacroItemLocation::None();
    }
    g_SelectedMacroLocation = g_MacroLibrary.ItemFromRow(index);
    return g_SelectedMacroLocation;
}

void CEditShowList::Draw(CDC* dc, CRect /*rcUpdate*/)
{
    const float s = g_DpiScale;
    DrawListRows(dc, &m_font, m_rect, 2, m_firstRow, g_MacroLibrary.CountVisibleItems(), m_selectedRow,
                 [&](int index, const CRect& row) {
                     const MacroItemLocation location = g_MacroLibrary.ItemFromRow(index);
                     const MacroItem* item = g_MacroLibrary.ItemAt(location);
                     if (!item) {
                         return;
                     }
                     // Each level moves the content right by one icon plus 3 units. With 16-unit
                     // icons at scale 1, stage 2 gives 38. A macro's name starts where a folder of
                     // the same stage has its icon.
                     const int indent = int(float(m_iconWidth + 3) * s * float(location.stage));
                     const int contentLeft = row.left + int(kRowTextInset * s) + indent;
                     int textLeft = contentLeft;
                     if (item->isFolder) {
                         const Gdiplus::Image* icon = item->isOpen ? m_openImage.get() : m_closedImage.get();
                         if (icon) {
                             dc->DrawImage(icon, QRectF(float(contentLeft), float(row.top) + s, float(m_iconWidth) * s,
                                                        float(m_iconHeight) * s));
                         }
                         textLeft += Sc(float(m_iconWidth + 3));
                     }
                     dc->DrawText(QString::fromStdU16String(item->name),
                                  CRect{textLeft, row.top, row.right, row.bottom},
                                  DT_SINGLELINE | DT_VCENTER | DT_WORD_ELLIPSIS);
                 });
}

BOOL CEditShowList::OnMouseMove(UINT /*flags*/, int x, int y)
{
    return StandardMouseMove(m_state, x, y);
}

namespace {

// Units from the list's left edge to the first icon or name: the row's own 2 plus its text inset.
constexpr float kIconsLeft = 2 + kRowTextInset;

} // namespace

BOOL CEditShowList::OnLButtonDown(UINT /*flags*/, int x, int y)
{
    if (m_disabled || !m_rect.PtInRect({x, y})) {
        return FALSE;
    }
    m_state = STATE_PRESSED;
    const MacroItemLocation location = SelectAt(y);
    MacroItem* item = g_MacroLibrary.ItemAt(location);
    // A press on a folder's icon (the zone grows with the depth, and takes in the
    // margin before the icons) opens or closes it.
    if (item && item->isFolder &&
        float(x - m_rect.left) < (kIconsLeft + float(m_iconWidth) * float(location.stage + 1)) * g_DpiScale) {
        // With 16-unit icons at scale 1, a stage 0 folder toggles for presses less than 5 + 16 =
        // 21 units from the list's left edge.
        item->isOpen = item->isOpen ? 0 : 1;
    }
    return TRUE;
}

BOOL CEditShowList::OnLButtonUp(UINT /*flags*/, int x, int y)
{
    return StandardLButtonUp(*this, m_state, x, y);
}

BOOL CEditShowList::OnLButtonDblClk(UINT /*flags*/, int x, int y)
{
    if (m_disabled) {
        return FALSE;
    }
    if (!m_rect.PtInRect({x, y})) {
        m_state = STATE_NORMAL;
        return TRUE;
    }
    m_state = STATE_HOVER;
    const int index = IndexAt(y);
    if (index >= 0) {
        m_selectedRow = index;
        if (MacroItem* item = g_MacroLibrary.ItemAt(g_MacroLibrary.ItemFromRow(index))) {
            item->isOpen = item->isOpen ? 0 : 1;
        }
        // Sent after the toggle, so the receiver finds the new open state. g_SelectedMacroLocation
        // is not written here and keeps what the last SelectAt stored.
        SendToParent(kId, 0, SCE_DBLCLK);
    }
    return TRUE;
}

BOOL CEditShowList::OnRButtonUp(UINT /*flags*/, int x, int y)
{
    if (m_disabled || !m_rect.PtInRect({x, y})) {
        return FALSE;
    }
    m_state = STATE_HOVER;
    // Selecting comes before the send, so the receiver finds g_SelectedMacroLocation already on
    // the clicked row, or cleared for an empty one.
    SelectAt(y);
    CPoint point{x, y}; // lives through the synchronous send
    SendToParent(kId, reinterpret_cast<WPARAM>(&point), SCE_RCLICK);
    return TRUE;
}

// The icon size stays, so rows drawn without icons keep their indents.
void CEditShowList::ReleaseImages()
{
    m_openImage.reset();
    m_closedImage.reset();
}
