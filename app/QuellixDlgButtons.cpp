// Button assignment: the button-function list and its sub-lists, the function dialogs, the
// left-click guard and the macro manager button.
#include "app/QuellixDlg.h"

#include "app/Messages.h"
#include "app/QuellixDlgHandlers.h"
#include "device/ApplyStep.h"
#include "device/MacroUpload.h"
#include "dialogs/ComboPopup.h"
#include "dialogs/DPILockPopup.h"
#include "dialogs/DPIPopup.h"
#include "dialogs/FireKeyDlg.h"
#include "dialogs/MultimediaPopup.h"
#include "dialogs/OfficePopup.h"
#include "dialogs/ProfilePopup.h"
#include "dialogs/QuickLaunchDlg.h"
#include "dialogs/ShortcutDlg.h"
#include "dialogs/WindowsManagePopup.h"
#include "macro/KeyboardHook.h"
#include "macro/MacroManagerDlg.h"
#include "macro/MacroSelectDlg.h"
#include "platform/Images.h"
#include "settings/MacroLibrary.h"
#include "settings/MacroLibraryFile.h"
#include "settings/ProfileFile.h"
#include "skin/ComboButton.h"
#include "skin/WndPopup.h"

#include <QDir>
#include <QFileInfo>

using handlers::CurrentProfile;

namespace {

bool Holds(const CWnd* slot)
{
    return slot != nullptr && CMsgTarget::IsAlive(slot);
}

/// Reads the protected tracking flag of a popup list (the pointer is over it). A list that went
/// on its own leaves its slot set, so look before reading it.
struct PopupTracking : CWndPopup
{
    static bool Of(const CWnd* wnd)
    {
        const auto* popup = Holds(wnd) ? dynamic_cast<const CWndPopup*>(wnd) : nullptr;
        return popup != nullptr && popup->*(&PopupTracking::m_tracking);
    }
};

QString Image(const char* name)
{
    return SkinPath(QString::fromUtf8(name));
}

enum class SubList
{
    Dpi,
    DpiLock,
    Windows,
    Office,
    Multimedia,
    Profile,
};

struct SubListSpec
{
    SubList list;
    UINT request;
    UINT result;
    UINT closed;
    int kind;
    CWnd* CDlgBase::*slot;
    float below;   // top under the combo when the main list is not moved
    float movedUp; // top under the main list's moved top
};

/// Reaches the protected popup slots of the window base.
struct Slots : CDlgBase
{
    static constexpr CWnd* CDlgBase::*kDpi = &Slots::m_pPopupDpi;
    static constexpr CWnd* CDlgBase::*kDpiLock = &Slots::m_pPopupDpiLock;
    static constexpr CWnd* CDlgBase::*kWindows = &Slots::m_pPopupWindows;
    static constexpr CWnd* CDlgBase::*kOffice = &Slots::m_pPopupOffice;
    static constexpr CWnd* CDlgBase::*kMultimedia = &Slots::m_pPopupMultimedia;
    static constexpr CWnd* CDlgBase::*kProfile = &Slots::m_pPopupProfile;
};

const SubListSpec kSubLists[] = {
    {SubList::Dpi, WM_OPEN_DPI_SUBMENU, WM_DPI_SUBMENU_SELECTED, WM_DPI_SUBMENU_CLOSED, PK_DPI, Slots::kDpi, 102, 118},
    {SubList::DpiLock, WM_OPEN_DPILOCK_SUBMENU, WM_DPILOCK_SUBMENU_SELECTED, WM_DPILOCK_SUBMENU_CLOSED, PK_DPI_LOCK,
     Slots::kDpiLock, 296, 118},
    {SubList::Windows, WM_OPEN_WINDOWS_SUBMENU, WM_WINDOWS_SUBMENU_SELECTED, WM_WINDOWS_SUBMENU_CLOSED, PK_WINDOWS,
     Slots::kWindows, 257, 176},
    {SubList::Office, WM_OPEN_OFFICE_SUBMENU, WM_OFFICE_SUBMENU_SELECTED, WM_OFFICE_SUBMENU_CLOSED, PK_OFFICE,
     Slots::kOffice, 235, 110},
    {SubList::Multimedia, WM_OPEN_MULTIMEDIA_SUBMENU, WM_MULTIMEDIA_SUBMENU_SELECTED, WM_MULTIMEDIA_SUBMENU_CLOSED,
     PK_MULTIMEDIA, Slots::kMultimedia, 213, 89},
    {SubList::Profile, WM_OPEN_PROFILE_SUBMENU, WM_PROFILE_SUBMENU_SELECTED, WM_PROFILE_SUBMENU_CLOSED, PK_PROFILE_SUB,
     Slots::kProfile, 0, 0},
};

const SubListSpec* FindSubList(UINT message)
{
    for (const SubListSpec& s : kSubLists) {
        if (s.request == message || s.result == message || s.closed == message) {
            return &s;
        }
    }
    return nullptr;
}

CWndPopup* MakeSubList(SubList list)
{
    const QString n = Image("menu_nr.png");
    const QString h = Image("menu_ov.png");
    const QString sn = Image("menusub_nr.png");
    const QString sh = Image("menusub_ov.png");
    switch (list) {
    case SubList::Dpi:
        return new CDPIPopup(n, h, sn, sh);
    case SubList::DpiLock:
        return new CDPILockPopup(n, h, sn, sh);
    case SubList::Windows:
        return new CWindowsManagePopup(n, h, sn, sh);
    case SubList::Office:
        return new COfficePopup(n, h, sn, sh);
    case SubList::Multimedia:
        return new CMultimediaPopup(n, h, sn, sh);
    case SubList::Profile:
        return new CProfilePopup();
    }
    return nullptr;
}

int CountLeftClicks(const ProfileRecord& r)
{
    int count = 0;
    for (const KeyMapEntry& key : r.keys) {
        if (key.KeyFunctionCode[0] == KEYFN_MOUSE_BUTTON && key.KeyFunctionCode[1] == 0x01) {
            ++count;
        }
    }
    return count;
}

} // namespace

void CQuellixDlg::MapButtonHandlers()
{
    const std::pair<UINT, MemberHandler> handlers[] = {
        {WM_KEY_COMBO_NOTIFY, &CQuellixDlg::OnKeyComboNotify},
        {WM_ACTION_SELECTED, &CQuellixDlg::OnActionSelected},
        {WM_ACTION_POPUP_CLOSED, &CQuellixDlg::OnActionPopupClosed},
        {WM_POPUPS_TO_FRONT, &CQuellixDlg::OnPopupsToFront},
        {WM_SHORTCUT_SELECTED, &CQuellixDlg::OnKeyDialogResult},
        {WM_FIRE_KEY_SELECTED, &CQuellixDlg::OnKeyDialogResult},
        {WM_MACRO_SELECTED, &CQuellixDlg::OnMacroSelected},
        {WM_QUICK_LAUNCH_SELECTED, &CQuellixDlg::OnQuickLaunchSelected},
        {IDC_MACRO_MANAGER, &CQuellixDlg::OnMacroManagerButton},
    };
    MapMemberHandlers(handlers);
    for (const SubListSpec& s : kSubLists) {
        const UINT request = s.request;
        const UINT result = s.result;
        const UINT closed = s.closed;
        OnMessage(request, [this, request](WPARAM w, LPARAM) { return OnOpenSubmenu(request, w); });
        OnMessage(result, [this, result](WPARAM w, LPARAM l) { return OnSubmenuSelected(result, w, l); });
        OnMessage(closed, [this, closed](WPARAM w, LPARAM l) { return OnSubmenuClosed(closed, w, l); });
    }
    for (UINT request : {WM_REQUEST_SHORTCUT, WM_REQUEST_FIRE_KEY, WM_REQUEST_MACRO, WM_REQUEST_QUICK_LAUNCH}) {
        OnMessage(request, [this, request](WPARAM w, LPARAM) { return OnRequestKeyDialog(request, w); });
    }
    for (UINT open : {WM_OPEN_SHORTCUT_DLG, WM_OPEN_FIRE_KEY_DLG, WM_OPEN_MACRO_SELECT_DLG, WM_OPEN_QUICK_LAUNCH_DLG}) {
        OnMessage(open, [this, open](WPARAM, LPARAM) {
            RunKeyDialog(open);
            return LRESULT(0);
        });
    }
}

void CQuellixDlg::RunKeyDialog(UINT open)
{
    if (m_dialogs.keyDialog) {
        m_dialogs.keyDialog(open);
        return;
    }
    // Each dialog sends its result to this window before it closes; the result code is not used.
    switch (open) {
    case WM_OPEN_SHORTCUT_DLG: {
        // The dialog takes its keys from the program's keyboard hook while it is open.
        // (never destroyed: it must outlive the hook's own filter at exit).
        static CKeyboardHook* hook = new CKeyboardHook;
        if (!CShortcutDlg::s_startHook) {
            CShortcutDlg::s_startHook = [](HWND target) { hook->StartHook(target); };
            CShortcutDlg::s_stopHook = [] { hook->StopHook(); };
        }
        CShortcutDlg dialog(this);
        dialog.DoModal();
        break;
    }
    case WM_OPEN_FIRE_KEY_DLG: {
        CFireKeyDlg dialog(this);
        dialog.DoModal();
        break;
    }
    case WM_OPEN_QUICK_LAUNCH_DLG: {
        CQuickLaunchDlg dialog(this);
        dialog.DoModal();
        break;
    }
    case WM_OPEN_MACRO_SELECT_DLG: {
        // The picker sends its choice to its owner, so the main window owns it.
        CMacroSelectDlg dialog(this);
        dialog.DoModal();
        break;
    }
    default:
        break;
    }
}

LRESULT CQuellixDlg::OnKeyComboNotify(WPARAM wParam, LPARAM lParam)
{
    if (lParam == SCE_HOVER) {
        SetHoverButton(int(wParam));
        InvalidateMousePicture();
        return 0;
    }
    if (lParam == SCE_LEAVE) {
        m_nHoverButton = 0;
        InvalidateMousePicture();
        return 0;
    }
    if (lParam != SCE_CLICKED) {
        return 0;
    }
    auto* combo = Control<CComboButton>(int(wParam));
    if (combo == nullptr) {
        return 0;
    }
    combo->m_highlightHeld = TRUE;
    auto* list =
        new CComboPopup(Image("menu_nr.png"), Image("menu_ov.png"), Image("menusub_nr.png"), Image("menusub_ov.png"));
    const float s = g_DpiScale;
    const CRect r = combo->GetRect();
    CRect window;
    GetWindowRect(&window);
    const float h = float(ListScreenHeight());
    int top = int(float(r.bottom) - 20.0f * s);
    if (float(top + window.top) + 314.0f * s > h) {
        top = int(float(top) + 20.0f * s - (314.0f * s - (h - float(window.top) - float(top))));
    }
    const int left = int(float(r.left) + 161.0f * s);
    const CRect rect(left, top, int(float(left) + 300.0f * s), int(float(top) + 300.0f * s));
    ClosePopupMain();
    m_pPopupMain = list;
    list->Create(this, ScreenRect(rect), WM_ACTION_SELECTED, wParam);
    return 0;
}

LRESULT CQuellixDlg::OnActionSelected(WPARAM wParam, LPARAM lParam)
{
    if (wParam == 0) {
        for (CWnd* slot :
             {m_pPopupDpi, m_pPopupDpiLock, m_pPopupWindows, m_pPopupOffice, m_pPopupProfile, m_pPopupMultimedia}) {
            if (Holds(slot)) {
                slot->SetForegroundWindow();
            }
        }
        return 0;
    }
    auto* combo = Control<CComboButton>(int(wParam));
    const auto* result = reinterpret_cast<const KeyFunctionResult*>(lParam);
    if (combo == nullptr || result == nullptr) {
        return 0;
    }
    combo->SetValueText(result->text);
    const uint8_t code[3] = {result->type, result->param1, result->param2};
    AssignKeyFunction(int(wParam), result->text, QString(), code, nullptr);
    combo->m_highlightHeld = FALSE;
    ClosePopupMain();
    EnsureLeftClickKept(combo, int(wParam));
    return 0;
}

void CQuellixDlg::EnsureLeftClickKept(CComboButton* combo, int comboId)
{
    if (CountLeftClicks(CurrentProfile()) > 0) {
        MarkDirty(DirtyGroup::Buttons);
        return;
    }
    // The change took the last left click: put it back and warn.
    const QString left = handlers::Text(20);
    if (combo != nullptr) {
        combo->SetValueText(left);
        InvalidateControl(combo);
    }
    const uint8_t code[3] = {KEYFN_MOUSE_BUTTON, 0x01, 0x00};
    AssignKeyFunction(comboId, left, QString(), code, nullptr);
    StartMainTimer(TIMER_LEFT_CLICK_WARNING, 100);
}

void CQuellixDlg::CloseSubPopups()
{
    const std::pair<CWnd*&, void (CDlgBase::*)()> closers[] = {
        {m_pPopupProfile, &CDlgBase::ClosePopupProfile},
        {m_pPopupProfileMenu, &CDlgBase::ClosePopupProfileMenu},
        {m_pPopupDpi, &CDlgBase::ClosePopupDpi},
        {m_pPopupDpiLock, &CDlgBase::ClosePopupDpiLock},
        {m_pPopupWindows, &CDlgBase::ClosePopupWindows},
        {m_pPopupOffice, &CDlgBase::ClosePopupOffice},
        {m_pPopupMultimedia, &CDlgBase::ClosePopupMultimedia},
    };
    for (const auto& [slot, closer] : closers) {
        if (slot != nullptr) {
            (this->*closer)();
        }
    }
}

LRESULT CQuellixDlg::OnOpenSubmenu(UINT request, WPARAM wParam)
{
    const SubListSpec* def = FindSubList(request);
    if (def == nullptr || Holds(this->*(def->slot))) {
        return 0;
    }
    CloseSubPopups();
    auto* combo = Control<CComboButton>(int(wParam));
    if (combo == nullptr) {
        return 0;
    }
    const CRect r = combo->GetRect();
    CRect rect;
    if (def->list == SubList::Profile) {
        rect = CRect(r.right - 6, r.bottom + 16, r.right + 294, r.bottom + 316);
    } else {
        const float s = g_DpiScale;
        CRect window;
        GetWindowRect(&window);
        const float h = float(ListScreenHeight());
        const int t = int(float(r.bottom) - 20.0f * s);
        int top = int(float(r.bottom) + def->below * s);
        if (float(t + window.top) + 314.0f * s > h) {
            const int moved = int(float(t) + 20.0f * s - (314.0f * s - (h - float(window.top) - float(t))));
            top = int(float(moved) + def->movedUp * s);
        }
        const int left = int(float(r.right) + 161.0f * s);
        rect = CRect(left, top, int(float(left) + 300.0f * s), int(float(top) + 300.0f * s));
    }
    CWndPopup* list = MakeSubList(def->list);
    ClosePopup(this->*(def->slot));
    this->*(def->slot) = list;
    list->Create(this, ScreenRect(BesideList(rect, m_pPopupMain)), def->result, wParam);
    return 0;
}

LRESULT CQuellixDlg::OnSubmenuSelected(UINT result, WPARAM wParam, LPARAM lParam)
{
    const SubListSpec* def = FindSubList(result);
    auto* combo = Control<CComboButton>(int(wParam));
    const auto* choice = reinterpret_cast<const KeyFunctionResult*>(lParam);
    if (def == nullptr || combo == nullptr || choice == nullptr) {
        return 0;
    }
    combo->SetValueText(choice->text);
    InvalidateControl(combo);
    const uint8_t code[3] = {choice->type, choice->param1, choice->param2};
    AssignKeyFunction(int(wParam), choice->text, QString(), code, nullptr);
    combo->m_highlightHeld = FALSE;
    ClosePopupMain();
    ClosePopup(this->*(def->slot));
    if (def->list != SubList::Profile) {
        EnsureLeftClickKept(combo, int(wParam));
    }
    return 0;
}

LRESULT CQuellixDlg::OnSubmenuClosed(UINT closed, WPARAM wParam, LPARAM lParam)
{
    const SubListSpec* def = FindSubList(closed);
    if (def == nullptr || lParam != def->kind || !Holds(this->*(def->slot)) || PopupTracking::Of(m_pPopupMain)) {
        return 0;
    }
    auto* combo = Control<CComboButton>(int(wParam));
    if (combo != nullptr) {
        InvalidateControl(combo);
    }
    ClosePopup(this->*(def->slot));
    bool other = false;
    for (const SubListSpec& s : kSubLists) {
        other = other || Holds(this->*(s.slot));
    }
    if (!other) {
        ClosePopupMain();
        if (combo != nullptr) {
            combo->m_highlightHeld = FALSE;
        }
    }
    return 0;
}

LRESULT CQuellixDlg::OnActionPopupClosed(WPARAM wParam, LPARAM lParam)
{
    if (lParam != PK_ACTION) {
        return 0;
    }
    auto* combo = Control<CComboButton>(int(wParam));
    if (combo == nullptr) {
        return 0;
    }
    for (const SubListSpec& s : kSubLists) {
        if (Holds(this->*(s.slot))) {
            return 0; // the sub-list took the activation; the main list stays
        }
    }
    combo->m_highlightHeld = FALSE;
    InvalidateControl(combo);
    ClosePopupMain();
    return 0;
}

LRESULT CQuellixDlg::OnPopupsToFront(WPARAM, LPARAM)
{
    for (const SubListSpec& s : kSubLists) {
        if (Holds(this->*(s.slot))) {
            ClosePopup(this->*(s.slot));
        }
    }
    if (Holds(m_pPopupMain)) {
        m_pPopupMain->SetForegroundWindow();
    }
    return 0;
}

LRESULT CQuellixDlg::OnRequestKeyDialog(UINT request, WPARAM wParam)
{
    auto* combo = Control<CComboButton>(int(wParam));
    if (combo == nullptr) {
        return 0;
    }
    combo->m_highlightHeld = FALSE;
    ClosePopupMain();
    UINT open = 0;
    switch (request) {
    case WM_REQUEST_SHORTCUT:
    case WM_REQUEST_FIRE_KEY:
        m_pKeyDialogCombo = combo;
        m_nKeyDialogComboId = int(wParam);
        open = request == WM_REQUEST_SHORTCUT ? WM_OPEN_SHORTCUT_DLG : WM_OPEN_FIRE_KEY_DLG;
        break;
    case WM_REQUEST_MACRO:
        m_pMacroCombo = combo;
        m_nMacroComboId = int(wParam);
        open = WM_OPEN_MACRO_SELECT_DLG;
        break;
    default:
        m_pLaunchCombo = combo;
        m_nLaunchComboId = int(wParam);
        open = WM_OPEN_QUICK_LAUNCH_DLG;
        break;
    }
    // Posted, so the list's WM_CLOSE is handled before the modal dialog starts.
    PostMessage(GetSafeHwnd(), open, 0, 0);
    return 0;
}

LRESULT CQuellixDlg::OnKeyDialogResult(WPARAM, LPARAM lParam)
{
    const auto* result = reinterpret_cast<const KeyFunctionResult*>(lParam);
    if (m_pKeyDialogCombo == nullptr || result == nullptr) {
        return 0;
    }
    m_pKeyDialogCombo->SetValueText(result->text);
    InvalidateControl(m_pKeyDialogCombo);
    const uint8_t code[3] = {result->type, result->param1, result->param2};
    AssignKeyFunction(m_nKeyDialogComboId, result->text, QString(), code, nullptr);
    m_pKeyDialogCombo->m_highlightHeld = FALSE;
    EnsureLeftClickKept(m_pKeyDialogCombo, m_nKeyDialogComboId);
    return 0;
}

LRESULT CQuellixDlg::OnMacroSelected(WPARAM, LPARAM)
{
    if (m_pMacroCombo == nullptr) {
        return 0;
    }
    const MacroItem* item = g_MacroLibrary.ItemAt(g_SelectedMacroLocation);
    QString text;
    uint8_t code[3] = {KEYFN_DISABLED, 0x00, 0x00};
    const MacroKey* macro = nullptr;
    if (item != nullptr && item->macro != nullptr) {
        text = QString::fromStdU16String(MacroButtonName(item->name));
        code[0] = KEYFN_MACRO;
        macro = item->macro.get();
    } else {
        text = handlers::Text(34);
    }
    m_pMacroCombo->SetValueText(text);
    AssignKeyFunction(m_nMacroComboId, text, QString(), code, macro);
    m_pMacroCombo->m_highlightHeld = FALSE;
    EnsureLeftClickKept(m_pMacroCombo, m_nMacroComboId);
    return 0;
}

LRESULT CQuellixDlg::OnQuickLaunchSelected(WPARAM wParam, LPARAM lParam)
{
    const auto* path = reinterpret_cast<const QString*>(wParam);
    const auto* result = reinterpret_cast<const KeyFunctionResult*>(lParam);
    if (m_pLaunchCombo == nullptr || path == nullptr || result == nullptr) {
        return 0;
    }
    // Nothing chosen, or not a program file: the button keeps its function.
    if (!IsLaunchablePath(*path)) {
        if (!path->isEmpty()) {
            ShowMessageBox(150, 159);
        }
        return 0;
    }
    m_pLaunchCombo->SetValueText(result->text);
    InvalidateControl(m_pLaunchCombo);
    const uint8_t code[3] = {result->type, result->param1, result->param2};
    AssignKeyFunction(m_nLaunchComboId, result->text, *path, code, nullptr);
    m_pLaunchCombo->m_highlightHeld = FALSE;
    EnsureLeftClickKept(m_pLaunchCombo, m_nLaunchComboId);
    return 0;
}

LRESULT CQuellixDlg::OnMacroManagerButton(WPARAM, LPARAM lParam)
{
    if (lParam != SCE_CLICKED) {
        return 0;
    }
    if (ApplyStep* apply = Apply()) {
        apply->m_bMacroLibraryEdited = true;
    }
    OpenMacroManager();
    return 0;
}

void CQuellixDlg::OpenMacroManager()
{
    if (m_dialogs.macroManager) {
        m_dialogs.macroManager();
    } else {
        CMacroManagerDlg dialog(this);
        dialog.DoModal();
    }
    LoadMacroLibrary();
    // A macro renamed in the manager is named anew on every button that runs it.
    bool renamed = false;
    for (ProfileRecord& profile : g_Profiles) {
        renamed = RenameMacroButtons(profile, g_MacroLibrary) || renamed;
    }
    if (renamed) {
        ReportSave(SaveAllProfiles());
    }
    if (ProfileHasMacroKey(CurrentProfile())) {
        if (ApplyStep* apply = Apply()) {
            apply->m_bDirtyButtons = true;
            apply->ApplyPendingChanges();
        }
    }
    LoadProfileToControls();
}

bool IsLaunchablePath(const QString& path)
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path)) {
        return false;
    }
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

void SanitizeImportedProfile(ProfileRecord& profile)
{
    for (KeyMapEntry& key : profile.keys) {
        const bool launch = key.KeyFunctionCode[0] == KEYFN_SPECIAL && key.KeyFunctionCode[1] == 0x05;
        if (launch && !IsLaunchablePath(QString::fromStdU16String(key.url))) {
            key.SetName(LanguageText(34));
            key.SetUrl(u"");
            key.KeyFunctionCode = {KEYFN_DISABLED, 0x00, 0x00};
            key.SetMacro(nullptr);
        }
    }
    // A profile made for another sensor may name steps this one lacks.
    if (DpiStepCount() > 0) {
        for (unsigned stage = 0; stage < ProfileRecord::kDpiStages; ++stage) {
            profile.XYSettingValueX[stage] = profile.DpiStepX(stage);
            profile.XYSettingValueY[stage] = profile.DpiStepY(stage);
        }
    }
    if (CountLeftClicks(profile) == 0) {
        KeyMapEntry& first = profile.keys[0];
        first.SetName(LanguageText(20));
        first.SetUrl(u"");
        first.KeyFunctionCode = {KEYFN_MOUSE_BUTTON, 0x01, 0x00};
        first.SetMacro(nullptr);
    }
}
