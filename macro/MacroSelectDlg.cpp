/*
 * Shows the macro library as a tree and lets the user choose one macro for the parent window. The
 * choice lives in the global g_SelectedMacroLocation, not in the dialog, and the parent reads it
 * when it is told of the OK click. Controls report through messages that the constructor ties to
 * handlers. Clicks and wheel turns end in RefreshSelection, which derives the current macro from
 * that location and brings the scroll bar in line with the tree.
 */
#include "macro/MacroSelectDlg.h"

#include "macro/MacroMessageBox.h"
#include "platform/Images.h"
#include "platform/Scale.h"
#include "settings/Language.h"
#include "settings/MacroLibrary.h"
#include "skin/DialogTitle.h"
#include "skin/EditShowList.h"
#include "skin/ImageButton.h"
#include "skin/StaticText.h"
#include "skin/VScrollBar.h"

#include <algorithm>

namespace {

// The tree's constructor is given no number, so this must match the one CEditShowList uses for
// itself; otherwise Tree() finds nothing.
constexpr int kTree = 2015;
constexpr int kTreeScroll = 2021;

} // namespace

CMacroSelectDlg::CMacroSelectDlg(CWnd* parent) : CDlgBase(152, parent)
{
    m_nWidth = Sc(528);
    m_nHeight = Sc(365);
    OnMessage(IDC_SKIN_CLOSE, [this](WPARAM w, LPARAM l) { return OnCloseClicked(w, l); });
    OnMessage(IDC_SKIN_OK, [this](WPARAM, LPARAM l) { return OnOk(l); });
    OnMessage(kTree, [this](WPARAM, LPARAM l) { return OnTree(l); });
    OnMessage(kTreeScroll, [this](WPARAM w, LPARAM l) { return OnScroll(w, l); });
    OnMessage(WM_MOUSEWHEEL, [this](WPARAM w, LPARAM l) { return OnMouseWheel(w, l); });
    // While the thumb is dragged, moves that reach the dialog are passed on to the bar, so the
    // drag goes on when the pointer slips off it.
    OnMessage(WM_MOUSEMOVE, [this](WPARAM w, LPARAM l) {
        OnMouseMove(UINT(w), CPoint(GET_X_LPARAM(l), GET_Y_LPARAM(l)));
        if (CVScrollBar* bar = ScrollBar(); bar != nullptr && bar->m_dragging) {
            bar->DragTo(UINT(w), GET_X_LPARAM(l), GET_Y_LPARAM(l));
        }
        return LRESULT(0);
    });
}

CMacroSelectDlg::~CMacroSelectDlg()
{
    m_KeyboardHook.StopHook();
    UnregisterOpenDialog();
}

BOOL CMacroSelectDlg::OnInitDialog()
{
    OnInitSecondaryDialog();
    SetBackgroundImage(SkinPath(QStringLiteral("Frame_Macro_Manager.bmp")));
    return TRUE;
}

// Starts with all folders closed and nothing selected, dropping whatever location was chosen
// before. Coordinates are design units relative to the client corner. RefreshSelection comes last
// because it needs both the tree and the bar to exist.
void CMacroSelectDlg::CreateControls(CRect rcClient)
{
    CollapseAllFolders();
    g_SelectedMacroLocation.stage = -1;
    const float ox = float(rcClient.left);
    const float oy = float(rcClient.top);
    const HWND self = GetSafeHwnd();

    m_Groups[0].push_back(
        MakeDialogTitle(self, IDC_SKIN_TITLE, ox, oy, 528, QString::fromStdU16String(LanguageText(28))));
    auto* title = new CStaticText(self, 2025, DesignRect(ox, oy, 24, 35, 124, 52), kTextGrey, DT_LEFT, QString(), TRUE,
                                  TRUE, FALSE);
    title->SetFont(g_UiFontHeight, QString::fromStdU16String(g_UiFontName));
    title->SetLabel(QString::fromStdU16String(LanguageText(191)));
    m_Groups[0].push_back(title);

    auto* close =
        new CImageButton(self, IDC_SKIN_CLOSE, DesignRect(ox, oy, 505, 3, 520, 18), QString(), 0, TRUE, TRUE, FALSE);
    close->LoadNormalImage(SkinPath(QStringLiteral("exit_nr.png")));
    close->LoadHoverImage(SkinPath(QStringLiteral("exit_ov.png")));
    m_Groups[0].push_back(close);

    auto* ok = new CImageButton(self, IDC_SKIN_OK, DesignRect(ox, oy, 232, 333, 297, 356),
                                QString::fromStdU16String(LanguageText(4)), DT_CENTER, TRUE, TRUE, FALSE);
    ok->LoadNormalImage(SkinPath(QStringLiteral("button2_nr.png")));
    ok->LoadHoverImage(SkinPath(QStringLiteral("button2_ov.png")));
    m_Groups[0].push_back(ok);

    auto* tree = new CEditShowList(self, DesignRect(ox, oy, 25, 54, 488, 323), QString(), TRUE, TRUE, FALSE);
    tree->LoadOpenFolderImage(SkinPath(QStringLiteral("foldr_open.png")));
    tree->LoadClosedFolderImage(SkinPath(QStringLiteral("foldr_close.png")));
    m_Groups[0].push_back(tree);

    auto* bar = new CVScrollBar(self, kTreeScroll, DesignRect(ox, oy, 489, 53, 507, 324), QString(), TRUE, TRUE, FALSE);
    bar->LoadArrowImages();
    m_Groups[0].push_back(bar);

    RefreshSelection();
}

CEditShowList* CMacroSelectDlg::Tree() const
{
    return dynamic_cast<CEditShowList*>(GetControl(kTree));
}

CVScrollBar* CMacroSelectDlg::ScrollBar() const
{
    return dynamic_cast<CVScrollBar*>(GetControl(kTreeScroll));
}

void CMacroSelectDlg::DrawFrame(CDC* memDC, const CRect& rcClient)
{
    DrawSkinFrame(memDC, rcClient, QStringLiteral("Frame_Macro_Manager.bmp"), 528, 365);
    // One unit larger on each side than the tree (25, 54 to 488, 323), which leaves a thin grey
    // border. It must be filled before DrawControls, or it would cover the tree.
    memDC->FillSolidRect(DesignRect(24, 53, 489, 324), 0x949494);
    DrawControls(memDC, rcClient);
}

// m_pCurMacro is borrowed from the library item and is null for a folder or an unused slot. The
// bar's range counts visible items only, so this has to run again after a folder opens or closes.
void CMacroSelectDlg::RefreshSelection()
{
    MacroItem* item = g_MacroLibrary.ItemAt(g_SelectedMacroLocation);
    m_pCurMacro = item != nullptr && item->IsUsed() && !item->isFolder ? item->macro.get() : nullptr;
    if (CVScrollBar* bar = ScrollBar(); bar != nullptr && Tree() != nullptr) {
        bar->SetScrollInfo(Tree()->m_firstRow, Tree()->VisibleRows(), g_MacroLibrary.CountVisibleItems());
        InvalidateControl(bar);
    }
}

LRESULT CMacroSelectDlg::OnTree(LPARAM lParam)
{
    CEditShowList* tree = Tree();
    if (tree == nullptr) {
        return 0;
    }
    if (lParam == SCE_CLICKED || lParam == SCE_RCLICK) {
        // Comes before the refresh, so that the bar takes over the first row this leaves behind.
        tree->EnsureSelectionVisible();
        RefreshSelection();
    } else if (lParam == SCE_DBLCLK) {
        tree->EnsureSelectionVisible();
        RefreshSelection();
        Invalidate();
    }
    return 0;
}

// Keeps bar and tree on the same first row. Arrow and page presses compute the position here and
// write it to both; during a drag the bar has already moved and the tree follows it.
LRESULT CMacroSelectDlg::OnScroll(WPARAM wParam, LPARAM lParam)
{
    CVScrollBar* bar = ScrollBar();
    CEditShowList* tree = Tree();
    if (bar == nullptr || tree == nullptr) {
        return 0;
    }
    if (lParam == SCE_PRESSED) {
        int position = bar->m_position;
        const int page = bar->m_page;
        const int range = bar->m_range;
        switch (int(wParam)) {
        case SBP_LINEUP:
            position = position > 0 ? position - 1 : position;
            break;
        case SBP_LINEDOWN:
            position = position < range - page ? position + 1 : position;
            break;
        case SBP_PAGEUP:
            // A page step keeps one row in view for orientation. With page 10 and range 35, paging
            // down goes from 0 to 9, and from 20 to 25, the last full page; paging up goes from 25
            // to 16, and from 5 to 0.
            position = position > 0 ? std::max(0, position - page + 1) : position;
            break;
        case SBP_PAGEDOWN:
            position = position < range - page ? std::min(range - page, position + page - 1) : position;
            break;
        default:
            return 0;
        }
        bar->SetScrollInfo(position, page, range);
        tree->m_firstRow = position;
        InvalidateControl(tree);
        InvalidateControl(bar);
    } else if (lParam == SCE_DRAGGING) {
        tree->m_firstRow = bar->m_position;
        InvalidateControl(tree);
    } else if (lParam == SCE_CLICKED) {
        InvalidateControl(bar);
    }
    return 0;
}

LRESULT CMacroSelectDlg::OnMouseWheel(WPARAM wParam, LPARAM lParam)
{
    CEditShowList* tree = Tree();
    // Wheel messages carry screen coordinates, so they are converted before the test whether the
    // pointer is over the tree.
    CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    ScreenToClient(&point);
    if (tree == nullptr || !tree->Contains(point.x, point.y)) {
        return 0;
    }
    const int rows = tree->VisibleRows();
    const int count = g_MacroLibrary.CountVisibleItems();
    // The delta is signed: one notch down arrives as 0xFF88, which is -120. Without the 16-bit
    // cast it would read as 65416 and scroll up.
    const int delta = int(int16_t(HIWORD(wParam)));
    if (rows >= count) {
        return 0;
    }
    // Moves one row per message, whatever the size of the delta. With 30 visible items and 12
    // rows, the first row stays between 0 and 18.
    if (delta > 0 && tree->m_firstRow > 0) {
        --tree->m_firstRow;
    } else if (delta <= 0 && tree->m_firstRow < count - rows) {
        ++tree->m_firstRow;
    } else {
        return 0;
    }
    RefreshSelection();
    InvalidateControl(tree);
    return 0;
}

LRESULT CMacroSelectDlg::OnOk(LPARAM lParam)
{
    if (lParam != SCE_CLICKED) {
        return 0;
    }
    // Looks the item up afresh instead of using m_pCurMacro. A folder, an empty slot or no
    // selection gives a message and leaves the dialog open.
    const MacroItem* item = g_MacroLibrary.ItemAt(g_SelectedMacroLocation);
    if (item == nullptr || !item->IsUsed() || item->isFolder || item->macro == nullptr) {
        MacroMessageBox(this, 234);
        return 0;
    }
    if (CWnd* parent = GetParent()) {
        // SendMessage returns only when the parent has handled the choice, so the parent acts on
        // it while this dialog still exists.
        SendMessage(parent->GetSafeHwnd(), kMacroSelectedMessage, WPARAM(IDC_SKIN_OK), 0);
    }
    ReleaseControlImages();
    EndDialog(IDCANCEL);
    return 0;
}

// Swallows Enter and Escape, which would otherwise close the dialog through CDialog's key
// handling: Enter would end it without the check in OnOk and without telling the parent.
BOOL CMacroSelectDlg::PreTranslateMessage(MSG* msg)
{
    return msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE);
}
