// The profile button, its list and context menu, the hidden profile controls, and the deferred
// profile actions (import, export, rename, delete, add).
#include "app/QuellixDlg.h"

#include "app/Messages.h"
#include "app/QuellixDlgHandlers.h"
#include "device/ApplyStep.h"
#include "dialogs/AddProfileDlg.h"
#include "dialogs/ComboProfilePopup.h"
#include "dialogs/EditProfileDlg.h"
#include "dialogs/ProfileRKeyPopup.h"
#include "platform/Images.h"
#include "settings/ConfigFile.h"
#include "settings/ProfileFile.h"
#include "skin/ComboButton.h"
#include "skin/WndPopup.h"

#include <QDir>
#include <QFileDialog>

using handlers::CurrentProfile;

namespace {

// Bounds both the profile records and the display positions; the two numberings differ once the
// display order has changed.
constexpr int kProfileCount = 5;

// Never instantiated. Naming m_tracking through a derived struct satisfies the access check for a
// protected member, and the resulting member pointer still applies to any CWndPopup.
struct PopupTracking : CWndPopup
{
    static bool Of(const CWnd* wnd)
    {
        // The cast gives null for a null pointer as well as for a window that is no popup, so both
        // count as not tracking.
        const auto* popup = dynamic_cast<const CWndPopup*>(wnd);
        return popup != nullptr && popup->*(&PopupTracking::m_tracking);
    }
};

// A slot can still point at a popup that has gone, so a non-null pointer alone does not count as
// open.
bool Holds(const CWnd* slot)
{
    return slot != nullptr && CMsgTarget::IsAlive(slot);
}

/// The profile at display position `pos` (a damaged entry gives its own position).
int ShownProfile(int pos)
{
    return g_ConfigTable.ProfileShowListIndex(pos);
}

/// Moves a menu top up so the 94-unit menu stays on the screen.
int MenuTop(int top, int windowTop, int screenHeight)
{
    // `top` is relative to the window and the screen height is not, which is why windowTop is
    // added before the comparison. All menu measures are scaled by the DPI factor.
    const float s = g_DpiScale;
    const float h = float(screenHeight);
    if (float(top + windowTop) + 94.0f * s > h) {
        top = int(float(top) + 20.0f * s - (94.0f * s - (h - float(windowTop) - float(top))));
    }
    return top;
}

} // namespace

void CQuellixDlg::MapProfileHandlers()
{
    // Control ids serve as message numbers here: a control's event arrives under its own id, with
    // the event code in lParam.
    const std::pair<UINT, MemberHandler> handlers[] = {
        {IDC_PROFILE_BUTTON, &CQuellixDlg::OnProfileButton},
        {WM_PROFILE_COMBO_NOTIFY, &CQuellixDlg::OnProfileComboNotify},
        {WM_PROFILE_POPUP_RESULT, &CQuellixDlg::OnProfilePopupResult},
        {WM_PROFILE_POPUP_CLOSED, &CQuellixDlg::OnProfilePopupClosed},
        {WM_PROFILE_MENU_SELECTED, &CQuellixDlg::OnProfileMenuSelected},
        {WM_PROFILE_MENU_CLOSED, &CQuellixDlg::OnProfileMenuClosed},
        {IDC_ADD_PROFILE, &CQuellixDlg::OnAddProfile},
        {IDC_EDIT_PROFILE, &CQuellixDlg::OnEditProfile},
        {IDC_EXPORT_PROFILE, &CQuellixDlg::OnExportProfile},
        {IDC_IMPORT_PROFILE, &CQuellixDlg::OnImportProfile},
    };
    MapMemberHandlers(handlers);
    for (int n = 0; n < kProfileCount; ++n) {
        // `n` is captured by value because the handler runs long after the loop has ended. It is a
        // record index, not a display position.
        OnMessage(UINT(IDC_PROFILE_TAB_FIRST + n), [this, n](WPARAM, LPARAM l) { return OnProfileSlot(n, l); });
    }
}

// The table must be set first, because LoadProfileToControls asks the table, not its caller, which
// profile is current.
void CQuellixDlg::SwitchToProfile(int p)
{
    g_ConfigTable.SetCurrentProfile(p);
    g_CurrentProfile = p;
    LoadProfileToControls();
    // The mouse gets the whole new profile, not only its buttons and performance settings.
    if (ApplyStep* apply = Apply()) {
        apply->MarkAllDirty();
    }
}

// Shows what the records hold, not what the controls hold: control changes not yet stored in the
// record are overwritten by the reload.
void CQuellixDlg::SaveProfilesAndRefresh()
{
    SaveSettingsFiles();
    LoadProfileToControls();
}

// Gives an empty string when the user cancels, which callers take as "do nothing". A profileFile
// hook, when set, replaces the dialog altogether.
QString CQuellixDlg::ChooseProfileFile(bool save, int titleText)
{
    const QString title = handlers::Text(titleText);
    if (m_dialogs.profileFile) {
        return m_dialogs.profileFile(save, title);
    }
    QFileDialog dialog(nullptr, title, QDir::currentPath(), QStringLiteral("psf file(*.psf)"));
    // A name typed without an extension gets .psf added.
    dialog.setDefaultSuffix(QStringLiteral("psf"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Import accepts only a file that exists, while export may name a new one.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().front();
}

// The dialogs work on the live record in g_Profiles, and `profile` is not checked here, so it must
// be 0 to 4. True means the user confirmed and the caller has to save.
bool CQuellixDlg::RunProfileNameDialog(bool add, int profile)
{
    if (m_dialogs.profileName) {
        return m_dialogs.profileName(add, profile);
    }
    if (add) {
        CAddProfileDlg dialog(&g_Profiles[size_t(profile)], this);
        return dialog.DoModal() == IDOK;
    }
    CEditProfileDlg dialog(&g_Profiles[size_t(profile)], this);
    return dialog.DoModal() == IDOK;
}

LRESULT CQuellixDlg::OnProfileButton(WPARAM, LPARAM lParam)
{
    // Notes whether the list is open while the pointer moves over the button. By the time the
    // click arrives the list may have closed already, so the click relies on this note and not on
    // the slot.
    if (lParam == SCE_HOVER_MOVE) {
        m_bProfilePopupWasOpen = Holds(m_pPopupProfile) ? TRUE : FALSE;
        return 0;
    }
    if (lParam != SCE_CLICKED) {
        return 0;
    }
    CControlBase* button = GetControl(IDC_PROFILE_BUTTON);
    if (button == nullptr) {
        return 0;
    }
    if (m_bProfilePopupWasOpen) {
        // This click closed the list. The pointer may not move before the next one, so no hover
        // tells the button that the list is gone: the next click opens it again.
        m_bProfilePopupWasOpen = FALSE;
        ClosePopupProfile();
        return 0;
    }
    auto* list = new CComboProfilePopup(SkinPath(QStringLiteral("header2_nr.png")));
    // All five positions are copied, but only the first m_nShowCount belong to visible profiles;
    // the rest are the hidden ones.
    m_nShowCount = g_ConfigTable.ProfileShowCountChecked();
    for (int i = 0; i < kProfileCount; ++i) {
        m_anShowList[size_t(i)] = ShownProfile(i);
    }
    const int current = g_ConfigTable.CurrentProfileIndex();
    // Rows count from 1 here, so the current profile at position 2 gives row 3. The value 6
    // doubles as "not found yet" and stays if no visible position holds the current profile. The
    // rows reported back to OnProfilePopupResult start at 2 instead.
    int currentRow = 6;
    for (int i = 0; i < kProfileCount; ++i) {
        if (i < m_nShowCount) {
            list->SetProfileCaption(
                i, QString::fromStdU16String(
                       g_Profiles[size_t(m_anShowList[size_t(i)])].pairs[ProfileRecord::ProfileName].value));
            if (currentRow == 6 && m_anShowList[size_t(i)] == current) {
                currentRow = 1 + i;
            }
        } else {
            list->SetProfileCaption(i, QString());
        }
    }
    list->SetCurrentRow(currentRow);
    const CRect b = button->GetRect();
    // The list opens upwards over the button. With the button's bottom at 600 and a scale of 1,
    // its top is at 399.
    const int top = int(float(b.bottom) - 201.0f * g_DpiScale);
    const CRect rect(b.left, top, int(float(b.left) + 300.0f * g_DpiScale), int(float(top) + 300.0f * g_DpiScale));
    // The old list has to be closed before the slot is overwritten; afterwards the call would hit
    // the new one.
    ClosePopupProfile();
    m_pPopupProfile = list;
    list->Create(this, ScreenRect(rect), WM_PROFILE_POPUP_RESULT, IDC_PROFILE_BUTTON);
    // The pointer is still on the button: a click there without moving closes the list.
    m_bProfilePopupWasOpen = TRUE;
    return 0;
}

LRESULT CQuellixDlg::OnProfileComboNotify(WPARAM wParam, LPARAM lParam)
{
    // The hover highlight belongs to the mouse picture, so it is redrawn on entering and on
    // leaving; 0 stands for no button.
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
    auto* list = new CComboProfilePopup(SkinPath(QStringLiteral("header_nr.png")));
    for (int i = 0; i < kProfileCount; ++i) {
        list->SetProfileCaption(
            i, QString::fromStdU16String(g_Profiles[size_t(i)].pairs[ProfileRecord::ProfileName].value));
    }
    const CRect r = combo->GetRect();
    ClosePopupProfile();
    m_pPopupProfile = list;
    list->Create(this, ScreenRect(CRect(r.left, r.bottom, r.left + 300, r.bottom + 300)), WM_PROFILE_POPUP_RESULT,
                 wParam);
    return 0;
}

// While the context menu is alive the list stays open beside it; OnProfileMenuSelected and
// OnProfileMenuClosed then close both.
LRESULT CQuellixDlg::OnProfilePopupClosed(WPARAM wParam, LPARAM lParam)
{
    if (lParam == PK_PROFILE_LIST && GetControl(int(wParam)) != nullptr && !Holds(m_pPopupProfileMenu)) {
        ClosePopupProfile();
    }
    return 0;
}

// Here wParam carries the event and lParam the row, unlike the button handlers, which get the
// event in lParam.
LRESULT CQuellixDlg::OnProfilePopupResult(WPARAM wParam, LPARAM lParam)
{
    const int row = int(lParam);
    if (wParam == SCE_CLICKED) {
        ClosePopupProfile();
        if (row == CComboProfilePopup::kAddId) {
            m_nShowCount = g_ConfigTable.ProfileShowCountChecked();
            // Codes for RunProfileAction: 4 adds a profile, 5 reports that all five are in use.
            // Going through the timer lets this handler return before a modal dialog opens.
            m_nProfileAction = m_nShowCount < kProfileCount ? 4 : 5;
            StartMainTimer(TIMER_PROFILE_ACTION, 100);
            return 0;
        }
        // Only a profile row selects; the add row never switches profiles.
        if (row >= 2 && row <= 6) {
            // Row to position to record: row 4 is position 2, and with a display order of 0, 3, 1,
            // 2, 4 that selects record 1.
            SwitchToProfile(ShownProfile(row - 2));
        }
        return 0;
    }
    if (wParam != SCE_RCLICK) {
        return 0;
    }
    CControlBase* button = GetControl(IDC_PROFILE_BUTTON);
    if (button == nullptr) {
        return 0;
    }
    const float s = g_DpiScale;
    const CRect b = button->GetRect();
    CRect window;
    GetWindowRect(&window);
    // Rows are 25 units apart, counted from the same 201-unit offset that placed the list. With
    // the button's bottom at 600 and a scale of 1, row 3 starts at 600 - 201 + 50 = 449.
    const int rowTop = int(float(b.bottom) - 201.0f * s + 25.0f * float(row - 1) * s);
    const int anchorBottom = int(float(rowTop) + 20.0f * s);
    const int top = MenuTop(int(float(anchorBottom) - 20.0f * s), window.top, ListScreenHeight());
    const int left = int(float(b.left) + 225.0f * s);
    const CRect rect(left, top, int(float(left) + 300.0f * s), int(float(top) + 300.0f * s));
    // The target profile travels as a tab control id; OnProfileMenuSelected subtracts
    // IDC_PROFILE_TAB_FIRST to get the record index back.
    const WPARAM target = IDC_PROFILE_TAB_FIRST + (row >= 2 && row <= 6 ? ShownProfile(row - 2) : 0);
    auto* menu =
        new CProfileRKeyPopup(SkinPath(QStringLiteral("menu_nr.png")), SkinPath(QStringLiteral("menu_ov.png")),
                              SkinPath(QStringLiteral("menusub_nr.png")), SkinPath(QStringLiteral("menusub_ov.png")));
    // Only an earlier menu is closed, not the list. As with the list, this must come before the
    // slot takes the new pointer.
    ClosePopupProfileMenu();
    m_pPopupProfileMenu = menu;
    menu->Create(this, ScreenRect(rect), WM_PROFILE_MENU_SELECTED, target);
    return 0;
}

// A tab stands for a fixed record, so `n` is used directly and not mapped through the display
// order as list rows are.
LRESULT CQuellixDlg::OnProfileSlot(int n, LPARAM event)
{
    if (event == SCE_CLICKED) {
        SwitchToProfile(n);
        return 0;
    }
    if (event != SCE_RCLICK) {
        return 0;
    }
    CControlBase* tab = GetControl(IDC_PROFILE_TAB_FIRST + n);
    if (tab == nullptr) {
        return 0;
    }
    const float s = g_DpiScale;
    const CRect t = tab->GetRect();
    CRect window;
    GetWindowRect(&window);
    const int top = MenuTop(int(float(t.bottom) - 20.0f * s), window.top, ListScreenHeight());
    const int left = int(float(t.left) + 161.0f * s);
    const CRect rect(left, top, int(float(left) + 300.0f * s), int(float(top) + 300.0f * s));
    auto* menu =
        new CProfileRKeyPopup(SkinPath(QStringLiteral("menu_nr.png")), SkinPath(QStringLiteral("menu_ov.png")),
                              SkinPath(QStringLiteral("menusub_nr.png")), SkinPath(QStringLiteral("menusub_ov.png")));
    ClosePopupProfileMenu();
    m_pPopupProfileMenu = menu;
    menu->Create(this, ScreenRect(rect), WM_PROFILE_MENU_SELECTED, WPARAM(IDC_PROFILE_TAB_FIRST + n));
    return 0;
}

LRESULT CQuellixDlg::OnProfileMenuSelected(WPARAM wParam, LPARAM lParam)
{
    const auto* result = reinterpret_cast<const KeyFunctionResult*>(lParam);
    const int target = int(wParam) - IDC_PROFILE_TAB_FIRST;
    // Besides the range check, the tab control itself must exist, even when the menu was opened
    // from the list.
    if (GetControl(int(wParam)) == nullptr || result == nullptr || target < 0 || target >= kProfileCount) {
        return 0;
    }
    // The menu's type is used unchanged as the action code. It is copied before the popups close,
    // since the result may not outlive the menu.
    m_nProfileAction = result->type;
    m_nProfileActionTarget = target;
    ClosePopupMain();
    ClosePopupProfileMenu();
    ClosePopupProfile();
    StartMainTimer(TIMER_PROFILE_ACTION, 100);
    return 0;
}

LRESULT CQuellixDlg::OnProfileMenuClosed(WPARAM wParam, LPARAM lParam)
{
    // A menu that is still tracking is left alone; only one that has finished is taken down here.
    if (lParam != PK_PROFILE_MENU || !Holds(m_pPopupProfileMenu) || PopupTracking::Of(m_pPopupProfileMenu)) {
        return 0;
    }
    if (CControlBase* opener = GetControl(int(wParam))) {
        InvalidateControl(opener);
    }
    ClosePopupProfileMenu();
    ClosePopupProfile();
    // The main popup goes only when no other popup is left that could depend on it.
    if (!Holds(m_pPopupProfile) && !Holds(m_pPopupDpi) && !Holds(m_pPopupDpiLock) && !Holds(m_pPopupOffice) &&
        !Holds(m_pPopupMultimedia)) {
        ClosePopupMain();
    }
    return 0;
}

// Runs from the timer after a popup choice, or directly from the hidden controls' handlers. Both
// set m_nProfileAction and m_nProfileActionTarget beforehand.
void CQuellixDlg::RunProfileAction()
{
    // Stopped first, because the dialogs below run their own message loop, in which a live timer
    // could fire and start the action a second time.
    KillMainTimer(TIMER_PROFILE_ACTION);
    const int t = m_nProfileActionTarget;
    if (t < 0 || t >= kProfileCount) {
        return;
    }
    switch (m_nProfileAction) {
    case 0: { // import
        const QString path = ChooseProfileFile(false, 142);
        if (path.isEmpty()) {
            return;
        }
        if (!ReadProfileFile(t, path.toStdU16String(), ProfileReadMode::Import)) {
            ShowMessageBox(150, 158); // the profile stays as it was
            return;
        }
        // The file's content is untrusted input, so it is cleaned up before it is saved or shown.
        SanitizeImportedProfile(g_Profiles[size_t(t)]);
        SaveProfilesAndRefresh();
        // Importing into another profile sends nothing now; SwitchToProfile marks everything dirty
        // when that profile is chosen.
        if (t == g_ConfigTable.CurrentProfileIndex()) {
            if (ApplyStep* apply = Apply()) {
                apply->MarkAllDirty(); // the mouse gets the imported profile now
            }
        }
        return;
    }
    case 1: { // export
        const QString path = ChooseProfileFile(true, 143);
        // A cancelled dialog ends quietly; only a failed write shows a message.
        if (!path.isEmpty() && !WriteProfileFile(t, path.toStdU16String())) {
            ShowMessageBox(150, 157);
        }
        return;
    }
    case 2: // rename
        if (RunProfileNameDialog(false, t)) {
            SaveProfilesAndRefresh();
        }
        return;
    case 3: { // delete
        // The current profile cannot be deleted, so the list never loses the one in use.
        if (t == g_ConfigTable.CurrentProfileIndex()) {
            ShowMessageBox(150, 152);
            return;
        }
        const int count = g_ConfigTable.ProfileShowCountChecked();
        // Works on a copy, so the positions are all read before any of them is written back.
        std::array<int, kProfileCount> list{};
        for (int i = 0; i < kProfileCount; ++i) {
            list[size_t(i)] = ShownProfile(i);
        }
        int found = -1;
        for (int i = 0; i < count; ++i) {
            if (list[size_t(i)] == t) {
                found = i;
                break;
            }
        }
        if (found < 0) {
            return; // not shown: nothing to delete
        }
        // Deleting only reorders: the entry moves to the end and the count drops, while the record
        // itself stays. With order 0, 1, 2, 3, 4, a count of 4 and target 1, the order becomes 0,
        // 2, 3, 4, 1 with a count of 3, so 0, 2 and 3 remain visible.
        for (int i = found; i < kProfileCount - 1; ++i) {
            list[size_t(i)] = list[size_t(i) + 1];
        }
        list[kProfileCount - 1] = t;
        g_ConfigTable.SetProfileShowCount(count - 1);
        for (int i = 0; i < kProfileCount; ++i) {
            g_ConfigTable.SetProfileShowList(i, list[size_t(i)]);
        }
        SaveProfilesAndRefresh();
        return;
    }
    case 4: { // add
        // Counted again, because the count may have changed between the click and the timer.
        const int count = g_ConfigTable.ProfileShowCountChecked();
        if (count >= kProfileCount) {
            return;
        }
        // The first hidden position supplies the record: with three visible profiles that is
        // position 3. The action target plays no part here.
        const int record = ShownProfile(count);
        if (RunProfileNameDialog(true, record)) {
            SaveProfilesAndRefresh();
        }
        return;
    }
    case 5:
        ShowMessageBox(150, 145);
        return;
    // Menu types are not checked when they are stored, so an unknown one ends here without effect.
    default:
        return;
    }
}

LRESULT CQuellixDlg::OnAddProfile(WPARAM, LPARAM lParam)
{
    if (lParam != SCE_CLICKED) {
        return 0;
    }
    m_nShowCount = g_ConfigTable.ProfileShowCountChecked();
    if (m_nShowCount > 4) {
        ShowMessageBox(150, 145);
        return 0;
    }
    m_nProfileAction = 4;
    // Adding does not use the target, but RunProfileAction refuses an out-of-range one before it
    // looks at the action, so a valid index has to be there.
    m_nProfileActionTarget = g_ConfigTable.CurrentProfileIndex();
    RunProfileAction();
    return 0;
}

// Like export and import below, acts on the current profile at once; no popup has to close first,
// so no timer is needed.
LRESULT CQuellixDlg::OnEditProfile(WPARAM, LPARAM lParam)
{
    if (lParam == SCE_CLICKED) {
        m_nProfileAction = 2;
        m_nProfileActionTarget = g_ConfigTable.CurrentProfileIndex();
        RunProfileAction();
    }
    return 0;
}

LRESULT CQuellixDlg::OnExportProfile(WPARAM, LPARAM lParam)
{
    if (lParam == SCE_CLICKED) {
        m_nProfileAction = 1;
        m_nProfileActionTarget = g_ConfigTable.CurrentProfileIndex();
        RunProfileAction();
    }
    return 0;
}

LRESULT CQuellixDlg::OnImportProfile(WPARAM, LPARAM lParam)
{
    if (lParam == SCE_CLICKED) {
        m_nProfileAction = 0;
        m_nProfileActionTarget = g_ConfigTable.CurrentProfileIndex();
        RunProfileAction();
    }
    return 0;
}
