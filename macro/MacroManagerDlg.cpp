/*
 * Drives the macro manager: a tree of library items, the steps of the selected macro, and the
 * delay and loop settings beside them. Controls report through messages bound in MapMessages. A
 * new selection goes through LoadSelectedMacro, which points m_pCurMacro at the library's own
 * macro, feeds the step list and sets both scroll bars; the loop handlers then write straight into
 * that macro. A choice from a popup is stored as pending, the next paint posts kRunPendingMessage,
 * and RunPending carries it out.
 */
#include "macro/MacroManagerDlg.h"

#include "dialogs/ComboActionInsertPopup.h"
#include "dialogs/DialogMessages.h"
#include "dialogs/MacroListPopup.h"
#include "macro/DigitKeyFilter.h"
#include "macro/MacroMessageBox.h"
#include "platform/Images.h"
#include "platform/Scale.h"
#include "settings/Language.h"
#include "settings/MacroLibrary.h"
#include "settings/TextParse.h"
#include "skin/CheckButton.h"
#include "skin/ComboButton.h"
#include "skin/DialogTitle.h"
#include "skin/EditShowList.h"
#include "skin/ImageButton.h"
#include "skin/ImageShowList.h"
#include "skin/RadioButton.h"
#include "skin/StaticText.h"
#include "skin/VScrollBar.h"

#include <QLineEdit>

#include <algorithm>
#include <tuple>

namespace {

// Runs a popup's choice after the paint that follows the popup's end, outside the paint itself.
constexpr UINT kRunPendingMessage = 0x8001;

// One bit of the shared g_RadioFlags word for each loop radio. Together they make the mask 0xE000,
// so clearing kLoopBits leaves the word's other bits as they were.
constexpr uint32_t kLoopBit1 = 1u << 13;
constexpr uint32_t kLoopBit4 = 1u << 14;
constexpr uint32_t kLoopBitRepeat = 1u << 15;
constexpr uint32_t kLoopBits = kLoopBit1 | kLoopBit4 | kLoopBitRepeat;

constexpr COLORREF kPaneColour = 0x949494;
constexpr COLORREF kEditText = 0xB4B4B4;
constexpr COLORREF kEditBackground = 0x141414;

QString Text(int n)
{
    return QString::fromStdU16String(LanguageText(n));
}

// The result is not range-checked here; both callers clamp it before they store it.
int ParseEditNumber(const QString& text)
{
    return ParseDecimal(text.toStdU16String());
}

} // namespace

CMacroManagerDlg::CMacroManagerDlg(CWnd* parent) : CDlgBase(152, parent)
{
    m_nWidth = Sc(kDesignWidth);
    m_nHeight = Sc(kDesignHeight);
    MapMessages();
}

CMacroManagerDlg::~CMacroManagerDlg()
{
    // Stopped first, so the key filter no longer posts to a dialog being torn down. The hook's own
    // destructor would stop it as well, but members are destroyed only after this body has run.
    m_KeyboardHook.StopHook();
    m_pLoopCountEdit.reset();
    m_pFixedDelayEdit.reset();
    UnregisterOpenDialog();
}

// Binds the handlers once, from the constructor. Most controls send their own id as the message
// with an SCE_ code in lParam, so a handler checks the code before it acts. The lambdas capture
// this and must not outlive the dialog.
void CMacroManagerDlg::MapMessages()
{
    OnMessage(IDC_SKIN_CLOSE, [this](WPARAM, LPARAM l) {
        if (l == SCE_CLICKED) {
            Exit();
        }
        return LRESULT(0);
    });
    // OK and Cancel are created hidden, and their handlers do nothing, so neither message ends the
    // dialog from here.
    OnMessage(IDC_SKIN_OK, [](WPARAM, LPARAM) { return LRESULT(0); });
    OnMessage(IDC_SKIN_CANCEL, [](WPARAM, LPARAM) { return LRESULT(0); });
    OnMessage(kNewMacroButton, [this](WPARAM, LPARAM l) {
        if (l == SCE_CLICKED) {
            NewMacro();
        }
        return LRESULT(0);
    });
    OnMessage(kDeleteItemButton, [this](WPARAM, LPARAM l) {
        if (l == SCE_CLICKED) {
            DeleteItem();
        }
        return LRESULT(0);
    });
    OnMessage(kTree, [this](WPARAM w, LPARAM l) { return OnTree(w, l); });
    OnMessage(kRealDelayCheck, [this](WPARAM, LPARAM l) { return OnDelayModeCheck(kRealDelayCheck, l); });
    OnMessage(kFixedDelayCheck, [this](WPARAM, LPARAM l) { return OnDelayModeCheck(kFixedDelayCheck, l); });
    OnMessage(kRecordButton, [this](WPARAM, LPARAM l) { return OnRecordButton(l); });
    OnMessage(kSteps, [this](WPARAM, LPARAM l) {
        if (l == SCE_DBLCLK) {
            ModifySelectedAction();
        }
        return LRESULT(0);
    });
    OnMessage(kTreeScroll, [this](WPARAM w, LPARAM l) { return OnScroll(kTreeScroll, w, l); });
    OnMessage(kStepScroll, [this](WPARAM w, LPARAM l) { return OnScroll(kStepScroll, w, l); });
    OnMessage(kModifyStepButton, [this](WPARAM, LPARAM l) {
        if (l == SCE_CLICKED) {
            ModifySelectedAction();
        }
        return LRESULT(0);
    });
    OnMessage(kDeleteStepButton, [this](WPARAM, LPARAM l) {
        if (l == SCE_CLICKED) {
            DeleteSelectedAction();
        }
        return LRESULT(0);
    });
    // The id is captured by value: each radio's handler must keep its own number after the loop
    // variable has moved on.
    for (int id : {kLoopRadio1, kLoopRadio4, kLoopRadioRepeat}) {
        OnMessage(UINT(id), [this, id](WPARAM, LPARAM l) { return OnLoopRadio(id, l); });
    }
    OnMessage(WM_KEYHOOK_EVENT, [this](WPARAM w, LPARAM l) { return OnKeyHookEvent(w, l); });
    OnMessage(WM_INSERT_COMBO_CLICKED, [this](WPARAM w, LPARAM l) { return OnInsertCombo(w, l); });
    OnMessage(WM_INSERT_MENU_SELECTED, [this](WPARAM w, LPARAM l) { return OnInsertMenuSelected(w, l); });
    OnMessage(WM_INSERT_MENU_CLOSED, [this](WPARAM w, LPARAM l) { return OnInsertMenuClosed(w, l); });
    OnMessage(WM_TREE_MENU_SELECTED, [this](WPARAM w, LPARAM l) { return OnTreeMenuSelected(w, l); });
    OnMessage(WM_TREE_MENU_CLOSED, [this](WPARAM w, LPARAM l) { return OnTreeMenuClosed(w, l); });
    OnMessage(WM_MOUSEWHEEL, [this](WPARAM w, LPARAM l) { return OnMouseWheel(w, l); });
    OnMessage(WM_MOUSEMOVE, [this](WPARAM w, LPARAM l) {
        OnMouseMove(UINT(w), CPoint(GET_X_LPARAM(l), GET_Y_LPARAM(l)));
        // A bar in a drag follows the pointer even when it has left the bar, because the dialog
        // passes the move on while m_dragging is set. GET_X_LPARAM and GET_Y_LPARAM keep the sign,
        // so positions left of or above the window stay negative.
        for (int id : {kStepScroll, kTreeScroll}) {
            if (CVScrollBar* bar = ScrollBar(id); bar != nullptr && bar->m_dragging) {
                bar->DragTo(UINT(w), GET_X_LPARAM(l), GET_Y_LPARAM(l));
            }
        }
        return LRESULT(0);
    });
    OnMessage(WM_COMMAND, [this](WPARAM w, LPARAM l) { return OnCommand(w, l); });
    OnMessage(kRunPendingMessage, [this](WPARAM, LPARAM) {
        RunPending();
        return LRESULT(0);
    });
}

BOOL CMacroManagerDlg::OnInitDialog()
{
    // Reset before the base set-up, so that no paint of this run can pick up a pending choice or
    // the first-paint mark of an earlier run.
    m_bFirstPaintDone = FALSE;
    m_bInsertPending = false;
    m_bTreeCommandPending = false;
    m_bRecording = FALSE;
    OnInitSecondaryDialog();
    SetBackgroundImage(SkinPath(QStringLiteral("Frame_Macro_Manager.bmp")));
    return TRUE;
}

// ---- controls ----

void CMacroManagerDlg::CreateControls(CRect rcClient)
{
    // The tree starts with its folders closed and stage -1 in the selection. Both are set before
    // LoadSelectedMacro below looks up the selection and counts the visible rows.
    CollapseAllFolders();
    g_SelectedMacroLocation.stage = -1;
    const float ox = float(rcClient.left);
    const float oy = float(rcClient.top);
    m_Groups[0].push_back(MakeDialogTitle(GetSafeHwnd(), IDC_SKIN_TITLE, ox, oy, kDesignWidth,
                                          QString::fromStdU16String(LanguageText(8))));
    CreateLabels(ox, oy);
    CreateButtons(ox, oy);
    CreatePanes(ox, oy);
    CreateEdits(ox, oy);
    // Agrees with the "8" that CreateEdits puts in the fixed-delay edit, and holds even if that
    // edit could not be created.
    m_nFixedDelay = 8;
    // Comes after the panes and edits, since it finds the lists and scroll bars by id and skips
    // those that are missing.
    LoadSelectedMacro();
    UpdateLoopTypeRadios();
}

void CMacroManagerDlg::CreateLabels(float ox, float oy)
{
    const QString face = QString::fromStdU16String(g_UiFontName);
    struct Label
    {
        int id;
        float l, t, r, b;
        int text;
    };
    // Each row holds the control id, then left, top, right and bottom in design units, then the
    // number of the caption in the language table.
    for (const Label& label :
         {Label{2025, 24, 35, 124, 52, 191}, Label{2026, 189, 35, 289, 52, 192}, Label{2027, 390, 84, 590, 102, 193},
          Label{2027, 390, 113, 590, 131, 189}, Label{2028, 390, 142, 590, 159, 194},
          Label{2029, 390, 170, 590, 187, 195}, Label{2030, 390, 198, 590, 215, 196}}) {
        auto* text = new CStaticText(GetSafeHwnd(), label.id, DesignRect(ox, oy, label.l, label.t, label.r, label.b),
                                     kTextGrey, DT_LEFT, QString(), TRUE, TRUE, FALSE);
        text->SetFont(g_UiFontHeight, face);
        text->SetLabel(Text(label.text));
        m_Groups[0].push_back(text);
    }
}

void CMacroManagerDlg::CreateButtons(float ox, float oy)
{
    const HWND self = GetSafeHwnd();
    auto* close =
        new CImageButton(self, IDC_SKIN_CLOSE, DesignRect(ox, oy, 505, 3, 520, 18), QString(), 0, TRUE, TRUE, FALSE);
    close->LoadNormalImage(SkinPath(QStringLiteral("exit_nr.png")));
    close->LoadHoverImage(SkinPath(QStringLiteral("exit_ov.png")));
    m_Groups[0].push_back(close);

    auto* record = new CCheckButton(self, kRecordButton, DesignRect(ox, oy, 370, 53, 460, 71), QString(), DT_CENTER,
                                    TRUE, TRUE, FALSE);
    record->SetTexts(Text(198), Text(199));
    record->LoadNormalImage(SkinPath(QStringLiteral("macro_record_nr.png")));
    record->LoadHoverImage(SkinPath(QStringLiteral("macro_record_nr.png")));
    record->LoadDownImage(SkinPath(QStringLiteral("macro_record_dn.png")));
    m_Groups[0].push_back(record);

    // Real delay starts checked and fixed delay clear, so exactly one of the two modes is on at
    // the start. A box is 11 design units high: the first spans 86 to 97.
    for (auto [id, top, checked] :
         {std::tuple{kRealDelayCheck, 86.0f, TRUE}, std::tuple{kFixedDelayCheck, 115.0f, FALSE}}) {
        auto* check =
            new CCheckButton(self, id, DesignRect(ox, oy, 370, top, 381, top + 11), QString(), 0, TRUE, TRUE, FALSE);
        check->LoadNormalImage(SkinPath(QStringLiteral("check_nr.png")));
        check->LoadHoverImage(SkinPath(QStringLiteral("check_ov.png")));
        check->LoadDownImage(SkinPath(QStringLiteral("check_dn.png")));
        check->SetCheck(checked);
        m_Groups[0].push_back(check);
    }

    // No radio is checked here. Their state lives in g_RadioFlags, which UpdateLoopTypeRadios sets
    // from the macro's loop type.
    for (auto [id, top] :
         {std::pair{kLoopRadio1, 142.0f}, std::pair{kLoopRadio4, 170.0f}, std::pair{kLoopRadioRepeat, 198.0f}}) {
        auto* radio =
            new CRadioButton(self, id, DesignRect(ox, oy, 368, top, 383, top + 15), QString(), TRUE, TRUE, FALSE);
        radio->LoadNormalImage(SkinPath(QStringLiteral("radio_nr.png")));
        radio->LoadHoverImage(SkinPath(QStringLiteral("radio_ov.png")));
        radio->LoadDownImage(SkinPath(QStringLiteral("radio_dn.png")));
        m_Groups[0].push_back(radio);
    }

    // The six push buttons share one row, from 333 to 356, so the table gives only what differs:
    // id, left and right edge, caption and whether the button shows.
    struct Push
    {
        int id;
        float l, r;
        int text;
        BOOL shown;
    };
    for (const Push& push : {Push{kNewMacroButton, 24, 89, 200, TRUE}, Push{kDeleteItemButton, 104, 169, 202, TRUE},
                             Push{kModifyStepButton, 189, 254, 201, TRUE}, Push{kDeleteStepButton, 269, 334, 202, TRUE},
                             Push{IDC_SKIN_OK, 367, 432, 203, FALSE}, Push{IDC_SKIN_CANCEL, 444, 509, 204, FALSE}}) {
        auto* button = new CImageButton(self, push.id, DesignRect(ox, oy, push.l, 333, push.r, 356), Text(push.text),
                                        DT_CENTER, TRUE, TRUE, FALSE);
        button->LoadNormalImage(SkinPath(QStringLiteral("button2_nr.png")));
        button->LoadHoverImage(SkinPath(QStringLiteral("button2_ov.png")));
        button->SetShow(push.shown);
        m_Groups[0].push_back(button);
    }
}

void CMacroManagerDlg::CreatePanes(float ox, float oy)
{
    const HWND self = GetSafeHwnd();
    // Neither list is given an id here; Tree() and Steps() look them up as kTree and kSteps.
    auto* tree = new CEditShowList(self, DesignRect(ox, oy, 25, 54, 168, 323), QString(), TRUE, TRUE, FALSE);
    tree->LoadOpenFolderImage(SkinPath(QStringLiteral("foldr_open.png")));
    tree->LoadClosedFolderImage(SkinPath(QStringLiteral("foldr_close.png")));
    m_Groups[0].push_back(tree);

    auto* steps = new CImageShowList(self, DesignRect(ox, oy, 190, 54, 333, 323), QString(), TRUE, TRUE, FALSE);
    steps->LoadDelayImage(SkinPath(QStringLiteral("macro_time.png")));
    steps->LoadImage(SkinPath(QStringLiteral("macro_up.png")));
    steps->LoadPressImage(SkinPath(QStringLiteral("macro_down.png")));
    steps->LoadMoveImage(SkinPath(QStringLiteral("macro_move.png")));
    m_Groups[0].push_back(steps);

    // The bars run from 53 to 324, one unit past the lists at both ends, to match the pane
    // backgrounds that DrawFrame fills.
    for (auto [id, l, r] : {std::tuple{kTreeScroll, 169.0f, 187.0f}, std::tuple{kStepScroll, 334.0f, 352.0f}}) {
        auto* bar = new CVScrollBar(self, id, DesignRect(ox, oy, l, 53, r, 324), QString(), TRUE, TRUE, FALSE);
        bar->LoadArrowImages();
        m_Groups[0].push_back(bar);
    }

    auto* caption = new CStaticText(self, 2026, DesignRect(ox, oy, 370, 259, 470, 276), kTextGrey, DT_LEFT, QString(),
                                    TRUE, TRUE, FALSE);
    caption->SetFont(g_UiFontHeight, QString::fromStdU16String(g_UiFontName));
    caption->SetLabel(Text(197));
    m_Groups[0].push_back(caption);

    // Unlike the plain buttons, the combo reports with WM_INSERT_COMBO_CLICKED as the message and
    // its id in wParam; OnInsertCombo checks both.
    auto* combo = new CComboButton(self, WM_INSERT_COMBO_CLICKED, kInsertCombo, DesignRect(ox, oy, 370, 279, 487, 293),
                                   QString(), DT_CENTER, TRUE, TRUE, FALSE, QString());
    combo->SetTextMargin(0, 0);
    combo->LoadNormalImage(SkinPath(QStringLiteral("combo3_nr.png")));
    combo->LoadHoverImage(SkinPath(QStringLiteral("combo3_ov.png")));
    m_Groups[0].push_back(combo);
}

void CMacroManagerDlg::CreateEdits(float ox, float oy)
{
    // Dropping the old font first lets the same font object be filled again when the controls are
    // rebuilt.
    m_editsFont.DeleteObject();
    // The size is in tenths of a point: equal scale and screen factor give 100, a 10-point font,
    // while a scale of 1.5 on a factor of 1 gives 150, or 15 points.
    m_editsFont.CreatePointFont(int(100.0f * g_DpiScale / g_ScreenDpiFactor), QStringLiteral("Tahoma"));
    const bool chinese = LanguageText(0) == u"中文";
    // Clear of the right border; the shorter Chinese caption lets it sit further left.
    const float delayLeft = chinese ? 455 : 470;
    struct EditPlace
    {
        std::unique_ptr<CEdit>* slot;
        UINT id;
        CRect rect;
        QString text;
    };
    for (const EditPlace& place :
         {EditPlace{&m_pFixedDelayEdit, kFixedDelayEdit, DesignRect(ox, oy, delayLeft, 110, delayLeft + 40, 130),
                    QStringLiteral("8")},
          EditPlace{&m_pLoopCountEdit, kLoopCountEdit, DesignRect(ox, oy, 392, 219, 470, 239), QString()}}) {
        // The edit is set up in a local and moved into its member before it gets its text, so a
        // change notice raised by that text finds the member filled.
        auto edit = std::make_unique<CEdit>();
        // On failure the member is left as it was, which may be null. That is why the code using
        // the edits tests the pointer first.
        if (!edit->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_CENTER, place.rect, this, place.id)) {
            continue;
        }
        edit->SetFont(&m_editsFont);
        edit->SetColors(kEditText, kEditBackground);
        edit->lineEdit()->setObjectName(place.id == kFixedDelayEdit ? QStringLiteral("fixedDelayEdit")
                                                                    : QStringLiteral("loopCountEdit"));
        *place.slot = std::move(edit);
        (*place.slot)->SetWindowText(place.text);
        // An End key press puts the caret behind the text; the same step follows the other places
        // that replace an edit's text.
        SendMessage((*place.slot)->GetSafeHwnd(), WM_KEYDOWN, VK_END, 0);
    }
    // Must be stored before the next call, which works out both the shown and the parked position
    // from this rectangle.
    m_rcLoopCountEdit = DesignRect(ox, oy, 392, 219, 470, 239);
    ShowLoopCountEdit(false);
}

// Null when GetControl gives null or the control is of another class, so callers test the result.
// The same holds for the three lookups below.
CEditShowList* CMacroManagerDlg::Tree() const
{
    return dynamic_cast<CEditShowList*>(GetControl(kTree));
}

CImageShowList* CMacroManagerDlg::Steps() const
{
    return dynamic_cast<CImageShowList*>(GetControl(kSteps));
}

CVScrollBar* CMacroManagerDlg::ScrollBar(int id) const
{
    return dynamic_cast<CVScrollBar*>(GetControl(id));
}

CCheckButton* CMacroManagerDlg::Check(int id) const
{
    return dynamic_cast<CCheckButton*>(GetControl(id));
}

// ---- painting ----

void CMacroManagerDlg::DrawFrame(CDC* memDC, const CRect& rcClient)
{
    DrawSkinFrame(memDC, rcClient, QStringLiteral("Frame_Macro_Manager.bmp"), kDesignWidth, kDesignHeight);
    // The pane backgrounds go down before DrawControls, or they would cover the lists.
    memDC->FillSolidRect(DesignRect(24, 53, 169, 324), kPaneColour);
    memDC->FillSolidRect(DesignRect(189, 53, 334, 324), kPaneColour);
    DrawControls(memDC, rcClient);
    // Done once per run of the dialog, after the first drawing of the controls.
    if (!m_bFirstPaintDone) {
        m_bFirstPaintDone = TRUE;
        if (m_pLoopCountEdit) {
            SendMessage(m_pLoopCountEdit->GetSafeHwnd(), WM_KEYDOWN, VK_END, 0);
        }
    }
    // The flags stay set here, so a further paint may post the message again. That does no harm:
    // RunPending clears each flag before acting, and a second message finds nothing to do.
    if (m_bInsertPending || m_bTreeCommandPending) {
        // A modal editor must not open inside the paint: run the choice right after it.
        PostMessage(GetSafeHwnd(), kRunPendingMessage, 0, 0);
    }
}

void CMacroManagerDlg::RunPending()
{
    if (m_bInsertPending) {
        // Cleared before the action runs. A modal editor makes this dialog paint while it is open,
        // and a flag still set would post the message again and start the same choice a second
        // time.
        m_bInsertPending = false;
        InsertAction(m_nPendingInsertItem);
        for (int id : {IDC_SKIN_OK, IDC_SKIN_CANCEL}) {
            InvalidateControl(GetControl(id));
        }
    }
    // Tested apart from the insert choice, so one message can carry out both.
    if (m_bTreeCommandPending) {
        m_bTreeCommandPending = false;
        RunTreeMenuCommand(m_nPendingTreeCommand);
    }
}

// ---- selection, scroll bars, loop settings ----

void CMacroManagerDlg::LoadSelectedMacro()
{
    const MacroItem* item = g_MacroLibrary.ItemAt(g_SelectedMacroLocation);
    // A macro is current only when the selection is a used item that is not a folder; otherwise
    // the pointer is null and the step list goes empty. The library item owns the macro and
    // m_pCurMacro just borrows it, so this must run again after the selected item changes or goes
    // away.
    MacroKey* macro = item != nullptr && item->IsUsed() && !item->isFolder ? item->macro.get() : nullptr;
    CImageShowList* steps = Steps();
    // The step list goes back to its top and drops its selection only when another macro becomes
    // current. Calls that merely refresh the bars, such as the wheel over the tree, leave its
    // place alone.
    if (macro != m_pCurMacro) {
        m_pCurMacro = macro;
        if (steps != nullptr) {
            steps->m_macro = macro;
            steps->m_firstRow = 0;
            steps->m_selectedRow = -1;
            InvalidateControl(steps);
        }
    }
    if (CVScrollBar* bar = ScrollBar(kStepScroll); bar != nullptr && steps != nullptr) {
        // The arguments are position, page and range: first row shown, rows that fit, rows in all.
        // Without a macro the range is 0.
        bar->SetScrollInfo(steps->m_firstRow, steps->VisibleRows(), m_pCurMacro ? m_pCurMacro->ValidActionCount() : 0);
        InvalidateControl(bar);
    }
    if (CVScrollBar* bar = ScrollBar(kTreeScroll); bar != nullptr && Tree() != nullptr) {
        // The range counts the visible items, so it has to be set again whenever a folder opens or
        // closes.
        bar->SetScrollInfo(Tree()->m_firstRow, Tree()->VisibleRows(), g_MacroLibrary.CountVisibleItems());
        InvalidateControl(bar);
    }
    UpdateLoopTypeRadios();
}

// Carries the macro's loop type into the radios, the opposite way to OnLoopRadio. Without a macro
// all three are cleared.
void CMacroManagerDlg::UpdateLoopTypeRadios()
{
    if (m_pCurMacro != nullptr) {
        uint32_t bit = 0;
        switch (m_pCurMacro->loopType) {
        case MacroLoopMode1:
            bit = kLoopBit1;
            break;
        case MacroLoopMode4:
            bit = kLoopBit4;
            break;
        case MacroLoopRepeat:
            bit = kLoopBitRepeat;
            break;
        default:
            break;
        }
        // A loop type outside the three known ones leaves the flags as they are.
        if (bit != 0) {
            // The old loop bit goes before the new one comes, so the three exclude each other.
            // With 0x2000 set and MacroLoopMode4 current, the result has 0x4000 in its place.
            g_RadioFlags = (g_RadioFlags & ~kLoopBits) | bit;
        }
    } else {
        g_RadioFlags &= ~kLoopBits;
    }
    for (int id : {kLoopRadio1, kLoopRadio4, kLoopRadioRepeat}) {
        InvalidateControl(GetControl(id));
    }
}

// The edit's x position is the only record of its being shown, since ShowLoopCountEdit moves it
// instead of hiding it. A test of Qt visibility would not tell the two states apart.
bool CMacroManagerDlg::IsLoopCountEditShown() const
{
    return m_pLoopCountEdit && m_pLoopCountEdit->lineEdit() != nullptr &&
           m_pLoopCountEdit->lineEdit()->x() == m_rcLoopCountEdit.left;
}

void CMacroManagerDlg::ShowLoopCountEdit(bool show)
{
    if (!m_pLoopCountEdit || m_pLoopCountEdit->lineEdit() == nullptr) {
        return;
    }
    // Parked 1000 units to the right, out of the dialog, rather than hidden.
    const int x = show ? m_rcLoopCountEdit.left : m_rcLoopCountEdit.left + Sc(1000);
    m_pLoopCountEdit->lineEdit()->move(x, m_rcLoopCountEdit.top);
}

// Matches the edit to the current macro: parked without a macro or in modes 1 and 4, shown with
// loopNum in repeat mode. A loop type outside these leaves the edit where it is.
void CMacroManagerDlg::UpdateLoopCountEdit()
{
    if (m_pCurMacro == nullptr || m_pCurMacro->loopType == MacroLoopMode1 || m_pCurMacro->loopType == MacroLoopMode4) {
        ShowLoopCountEdit(false);
        return;
    }
    if (m_pCurMacro->loopType != MacroLoopRepeat) {
        return;
    }
    ShowLoopCountEdit(true);
    if (m_pLoopCountEdit) {
        m_pLoopCountEdit->SetWindowText(QString::number(m_pCurMacro->loopNum));
        SendMessage(m_pLoopCountEdit->GetSafeHwnd(), WM_KEYDOWN, VK_END, 0);
    }
}

// Takes the user's choice from the radio flags into the macro. It relies on the clicked radio
// having updated g_RadioFlags before its message arrives.
LRESULT CMacroManagerDlg::OnLoopRadio(int id, LPARAM lParam)
{
    if (lParam != SCE_CLICKED) {
        return 0;
    }
    if (m_pCurMacro != nullptr) {
        if (g_RadioFlags & kLoopBit1) {
            m_pCurMacro->loopType = MacroLoopMode1;
        } else if (g_RadioFlags & kLoopBit4) {
            m_pCurMacro->loopType = MacroLoopMode4;
        } else if (g_RadioFlags & kLoopBitRepeat) {
            m_pCurMacro->loopType = MacroLoopRepeat;
        }
    } else {
        // With no macro to hold the choice, the click is undone and the radios go blank again.
        g_RadioFlags &= ~kLoopBits;
    }
    // Sets the flags again from the stored type and repaints all three radios, not just the one
    // clicked.
    UpdateLoopTypeRadios();
    if (id != kLoopRadioRepeat) {
        ShowLoopCountEdit(false);
        return 0;
    }
    ShowLoopCountEdit(true);
    if (m_pLoopCountEdit) {
        if (m_pCurMacro != nullptr) {
            // The count is kept in the macro while another mode is chosen, so going back to repeat
            // brings the earlier number up again.
            m_pLoopCountEdit->SetWindowText(QString::number(m_pCurMacro->loopNum));
        }
        m_pLoopCountEdit->EnableWindow(TRUE);
        if (m_pLoopCountEdit->lineEdit() != nullptr) {
            m_pLoopCountEdit->lineEdit()->setEnabled(true);
        }
        SendMessage(m_pLoopCountEdit->GetSafeHwnd(), WM_KEYDOWN, VK_END, 0);
    }
    return 0;
}

LRESULT CMacroManagerDlg::OnCommand(WPARAM wParam, LPARAM)
{
    // The notification code is in the high word and the edit's id in the low word. While
    // m_bCorrectingEdit is set, the change comes from a handler's own SetWindowText and is
    // ignored, which stops the handlers from calling themselves again.
    if (HIWORD(wParam) != EN_CHANGE || m_bCorrectingEdit) {
        return 0;
    }
    if (LOWORD(wParam) == kLoopCountEdit) {
        OnLoopCountChanged();
    } else if (LOWORD(wParam) == kFixedDelayEdit) {
        OnFixedDelayChanged();
    }
    return 0;
}

void CMacroManagerDlg::OnLoopCountChanged()
{
    // The count is taken over in repeat mode only, so text changes in a parked edit leave the
    // macro alone.
    if (!m_pLoopCountEdit || m_pCurMacro == nullptr || m_pCurMacro->loopType != MacroLoopRepeat) {
        return;
    }
    int value = ParseEditNumber(m_pLoopCountEdit->GetWindowText());
    // 0 becomes 1 and 300 becomes 255. The upper bound is also the largest value the uint8_t cast
    // below can hold.
    const int clamped = std::clamp(value, 1, 255);
    // The text is rewritten only when the number was out of range; otherwise the caret would jump
    // to the end at each key typed.
    if (clamped != value) {
        m_bCorrectingEdit = true;
        m_pLoopCountEdit->SetWindowText(QString::number(clamped));
        m_bCorrectingEdit = false;
        SendMessage(m_pLoopCountEdit->GetSafeHwnd(), WM_KEYDOWN, VK_END, 0);
    }
    m_pCurMacro->loopNum = uint8_t(clamped);
}

void CMacroManagerDlg::OnFixedDelayChanged()
{
    if (!m_pFixedDelayEdit) {
        return;
    }
    const int value = ParseEditNumber(m_pFixedDelayEdit->GetWindowText());
    // Works like the loop count, but the range ends at MacroAction::kMaxDelayMs and the value
    // stays in the dialog, so it does not depend on a selected macro.
    m_nFixedDelay = std::clamp(value, 1, int(MacroAction::kMaxDelayMs));
    if (m_nFixedDelay != value) {
        m_bCorrectingEdit = true;
        m_pFixedDelayEdit->SetWindowText(QString::number(m_nFixedDelay));
        m_bCorrectingEdit = false;
        SendMessage(m_pFixedDelayEdit->GetSafeHwnd(), WM_KEYDOWN, VK_END, 0);
    }
}

// ---- tree, scroll bars, wheel ----

LRESULT CMacroManagerDlg::OnTree(WPARAM wParam, LPARAM lParam)
{
    CEditShowList* tree = Tree();
    if (tree == nullptr) {
        return 0;
    }
    switch (lParam) {
    case SCE_CLICKED:
        // Each of the three cases scrolls the selection into view first, as this can change the
        // first row that LoadSelectedMacro then passes to the tree's scroll bar.
        tree->EnsureSelectionVisible();
        LoadSelectedMacro();
        UpdateLoopCountEdit();
        break;
    case SCE_DBLCLK:
        tree->EnsureSelectionVisible();
        LoadSelectedMacro(); // the row count changed with the folder
        Invalidate();
        break;
    case SCE_RCLICK: {
        // The selection is loaded before the menu opens, since OpenTreeMenu picks its entries by
        // the selected item.
        tree->EnsureSelectionVisible();
        LoadSelectedMacro();
        UpdateLoopCountEdit();
        // wParam carries the address of the click point, or 0 for none. The point is copied at
        // once, so nothing later depends on the sender's memory.
        const CPoint point = wParam != 0 ? *reinterpret_cast<const CPoint*>(wParam) : CPoint();
        OpenTreeMenu(point);
        break;
    }
    default:
        break;
    }
    return 0;
}

void CMacroManagerDlg::OpenTreeMenu(CPoint clientPoint)
{
    const MacroItem* item = g_MacroLibrary.ItemAt(g_SelectedMacroLocation);
    // The mode tells the popup what was clicked: 0 for an empty place, 1 for a macro, 2 for a
    // folder.
    const int mode = item == nullptr || !item->IsUsed() ? 0 : item->isFolder ? 2 : 1;
    const PopupImagePaths paths = PopupImagePaths::Standard();
    auto* popup = new CMacroListPopup(paths.normal, paths.hot, paths.subNormal, paths.subHot, mode);
    // The earlier popup is closed while m_pPopupMacroList still refers to it; after the assignment
    // below it could no longer be reached through that member.
    ClosePopupMacroList();
    CPoint screen = clientPoint;
    // The click is in client coordinates, while the popup is placed on the screen.
    ClientToScreen(&screen);
    m_pPopupMacroList = popup;
    popup->Create(this, CRect(screen.x, screen.y, screen.x + Sc(300), screen.y + Sc(300)), WM_TREE_MENU_SELECTED,
                  WPARAM(kTree));
}

LRESULT CMacroManagerDlg::OnTreeMenuSelected(WPARAM wParam, LPARAM lParam)
{
    if (wParam == 0 || lParam == 0) {
        return 0;
    }
    // The command is copied out before the popup closes, because the result behind lParam may not
    // outlast it.
    const uint8_t command = reinterpret_cast<const KeyFunctionResult*>(lParam)->type;
    ClosePopupMacroList();
    m_nPendingTreeCommand = command;
    // Values above TreeExportBundle are not run. For the others, Invalidate brings on the paint
    // that posts kRunPendingMessage; without it the command would wait for some later paint.
    if (command <= TreeExportBundle) {
        m_bTreeCommandPending = true;
        Invalidate();
    }
    return 0;
}

LRESULT CMacroManagerDlg::OnTreeMenuClosed(WPARAM, LPARAM lParam)
{
    // Notices that carry another popup kind in lParam are left alone.
    if (lParam == PK_MACRO_TREE) {
        Invalidate();
        ClosePopupMacroList();
    }
    return 0;
}

LRESULT CMacroManagerDlg::OnInsertCombo(WPARAM wParam, LPARAM lParam)
{
    if (lParam != SCE_CLICKED || wParam != WPARAM(kInsertCombo)) {
        return 0;
    }
    auto* combo = dynamic_cast<CComboButton*>(GetControl(kInsertCombo));
    if (combo == nullptr) {
        return 0;
    }
    // Both kinds of popup are closed first, so the insert menu does not open next to a tree menu.
    ClosePopupActionInsert();
    ClosePopupMacroList();
    combo->m_highlightHeld = TRUE;
    const PopupImagePaths paths = PopupImagePaths::Standard();
    auto* popup = new CComboActionInsertPopup(paths.normal, paths.hot, paths.subNormal, paths.subHot);
    // The menu hangs from the combo's lower left corner, converted to screen coordinates like the
    // tree menu's.
    CPoint corner(combo->GetRect().left, combo->GetRect().bottom);
    ClientToScreen(&corner);
    m_pPopupActionInsert = popup;
    popup->Create(this, CRect(corner.x, corner.y, corner.x + 300, corner.y + 300), WM_INSERT_MENU_SELECTED,
                  WPARAM(kInsertCombo));
    return 0;
}

LRESULT CMacroManagerDlg::OnScroll(int id, WPARAM wParam, LPARAM lParam)
{
    CVScrollBar* bar = ScrollBar(id);
    CControlBase* list = id == kTreeScroll ? static_cast<CControlBase*>(Tree()) : Steps();
    if (bar == nullptr || list == nullptr) {
        return 0;
    }
    // A reference to the list's own first row, so list and bar are changed together. It is taken
    // after the null test above, which makes the dereference valid.
    int& firstRow = id == kTreeScroll ? Tree()->m_firstRow : Steps()->m_firstRow;
    if (lParam == SCE_PRESSED) {
        int position = bar->m_position;
        // The last valid position is range - page. When all rows fit, that is zero or less and the
        // two downward steps do nothing.
        const int page = bar->m_page;
        const int range = bar->m_range;
        switch (int(wParam)) {
        case SBP_LINEUP:
            if (position > 0) {
                --position;
            }
            break;
        case SBP_LINEDOWN:
            if (position < range - page) {
                ++position;
            }
            break;
        case SBP_PAGEUP:
            if (position > 0) {
                // A page step moves by one row less than a page, which keeps one row in view for
                // orientation. With 12 rows shown of 40, page down goes from 5 to 16 and page up
                // from 16 back to 5; from 20, page down stops at 28.
                position = std::max(0, position - page + 1);
            }
            break;
        case SBP_PAGEDOWN:
            if (position < range - page) {
                position = std::min(range - page, position + page - 1);
            }
            break;
        default:
            // A press on any other part of the bar moves nothing and needs no repaint.
            return 0;
        }
        bar->SetScrollInfo(position, page, range);
        firstRow = position;
        InvalidateControl(list);
        InvalidateControl(bar);
    } else if (lParam == SCE_DRAGGING) {
        // In a drag the bar has already moved itself, so its position is just copied to the list.
        firstRow = bar->m_position;
        InvalidateControl(list);
    } else if (lParam == SCE_CLICKED) {
        InvalidateControl(bar);
    }
    return 0;
}

// Moves the list one row, however large delta is, and returns true only when the row changed, so
// callers repaint only then. With 12 rows shown of 14, firstRow runs from 0 to 2 and a further
// step down returns false. The caller passes the list's own firstRow, which is changed in place.
bool CMacroManagerDlg::WheelStep(int& firstRow, int delta, int rows, int count)
{
    if (rows >= count) {
        return false; // every row fits
    }
    if (delta > 0) {
        if (firstRow > 0) {
            --firstRow;
            return true;
        }
    } else if (firstRow < count - rows) {
        ++firstRow;
        return true;
    }
    return false;
}

LRESULT CMacroManagerDlg::OnMouseWheel(WPARAM wParam, LPARAM lParam)
{
    CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    // Wheel messages give the pointer in screen coordinates, but Contains is asked in client ones.
    ScreenToClient(&point);
    // The high word is signed: 0xFF88 means -120. Without the int16_t cast it would be 65416 and
    // each turn would count as upward.
    const int delta = int(int16_t(HIWORD(wParam)));
    CEditShowList* tree = Tree();
    CImageShowList* steps = Steps();
    // The list under the pointer scrolls, whichever control has the focus. Elsewhere in the dialog
    // the wheel does nothing.
    if (tree != nullptr && tree->Contains(point.x, point.y)) {
        if (WheelStep(tree->m_firstRow, delta, tree->VisibleRows(), g_MacroLibrary.CountVisibleItems())) {
            // Called for its scroll bar update: the tree's bar takes the new first row, and the
            // step list keeps its place because the macro is the same.
            LoadSelectedMacro();
            InvalidateControl(tree);
        }
    } else if (steps != nullptr && m_pCurMacro != nullptr && steps->Contains(point.x, point.y)) {
        if (WheelStep(steps->m_firstRow, delta, steps->VisibleRows(), m_pCurMacro->ValidActionCount())) {
            RefreshStepScroll();
            InvalidateControl(steps);
        }
    }
    return 0;
}

// ---- keys ----

BOOL CMacroManagerDlg::PreTranslateMessage(MSG* msg)
{
    // Return and Escape are swallowed, so neither key can close the manager or set off a button
    // while the user types in an edit.
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE)) {
        return TRUE;
    }
    // Sees the remaining messages but cannot hold them back: FALSE is returned whatever it does,
    // and the message goes on its usual way.
    WarnOnNonDigit(this, msg);
    return FALSE;
}

INT_PTR CMacroManagerDlg::Message(int textId)
{
    return MacroMessageBox(this, textId);
}
