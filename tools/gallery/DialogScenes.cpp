/*
 * Supplies the pictures of the macro, DPI, colour and button function dialogs as named closures,
 * so nothing is built until a scene's render is called. Each closure goes through RenderWorked,
 * which resets the settings, lets a callback build the dialog, drives it with messages or direct
 * control changes where the scene asks for it, and grabs the result. The settings, the macro
 * library and the DPI tables are process-wide, so the scenes depend on running one after another.
 * Data a dialog points to has static storage here, because the callback that builds the dialog
 * returns before the dialog is shown.
 */
#include "Gallery.h"

#include "dialogs/ColorPaletteDlg.h"
#include "dialogs/DPIValueSettingDlg.h"
#include "dialogs/DPIValueSyncSettingDlg.h"
#include "dialogs/DialogMessages.h"
#include "dialogs/FireKeyDlg.h"
#include "dialogs/QuickLaunchDlg.h"
#include "dialogs/ShortcutDlg.h"
#include "macro/ActionKeyModifyDlg.h"
#include "macro/ActionTimeModifyDlg.h"
#include "macro/ActionXYModifyDlg.h"
#include "macro/MacroKeyOrFolderNameDlg.h"
#include "macro/MacroKeyRenameDlg.h"
#include "macro/MacroManagerDlg.h"
#include "macro/MacroSelectDlg.h"
#include "platform/Messages.h"
#include "platform/MsgTarget.h"
#include "platform/Scale.h"
#include "settings/DpiTables.h"
#include "settings/MacroLibrary.h"
#include "settings/ProfileRecord.h"
#include "skin/CheckButton.h"
#include "skin/DPIValueShowControl.h"

#include <QCoreApplication>

#include <memory>

namespace {

constexpr uint16_t kSensor = 0x3395;
constexpr uint8_t kKeyM = 0x4D;
constexpr uint8_t kKeyZ = 0x5A;
// The scenes put this same constant into mayElide, and FindTextMisfits looks up the whole drawn
// text there, so the macro's name and the exempted name must stay identical.
const QString kLongMacroName = QStringLiteral("Rapid fire burst for the second weapon slot");
const QString kLongProgram =
    QStringLiteral("/opt/games/steamapps/common/A Game With A Long Name/bin/x86_64/game-launcher");

// Builds a key step from its four bytes: the code, then kRelease or 0 for a press, then two zeros.
// A full keystroke therefore takes two steps, Key(kKeyM) and later Key(kKeyM, true).
MacroAction Key(uint8_t code, bool release = false)
{
    return MacroAction::FromBytes(code, release ? MacroAction::kRelease : 0, 0, 0);
}

MacroAction Delay(unsigned ms)
{
    return CActionTimeModifyDlg::DelayStep(ms);
}

/// A small library: a folder with two macros, one with a long name, and a macro at the root
/// with every kind of step, repeated three times.
void FillLibrary()
{
    // The library is global and this function runs again for each render that needs it, so it is
    // emptied first; otherwise the entries could pile up and shift the rows the scenes click on.
    g_MacroLibrary.DeleteAll();
    g_MacroLibrary.nextMacroKeyIndex = 1;
    // The selection is global as well and could still name an entry of the previous contents.
    g_SelectedMacroLocation = MacroItemLocation::None();
    g_MacroLibrary.AddFolderAtRoot(u"Games");
    // Folder index 0 is Games, the only folder in the library that was just emptied.
    g_MacroLibrary.AddMacroInFolder(u"Burst", 0);
    g_MacroLibrary.AddMacroInFolder(kLongMacroName.toStdU16String(), 0);
    const MacroItemLocation mail = g_MacroLibrary.AddMacroAtRoot(u"Mail");
    MacroKey& macro = *g_MacroLibrary.ItemAt(mail)->macro;
    for (MacroAction step :
         {Key(kKeyM), Delay(120), Key(kKeyM, true), Delay(50), CActionXYModifyDlg::MoveStep(InsertMoveLeft, 5),
          CActionXYModifyDlg::MoveStep(InsertMoveDown, 127), Key(MacroAction::kLeftButton), Delay(1500),
          Key(MacroAction::kLeftButton, true)}) {
        // Inserting at the current count appends, so the nine steps keep the order in which they
        // are listed.
        macro.InsertAction(uint32_t(macro.actionCount), step);
    }
    // Counted only after the loop, because the number depends on the steps already being in the
    // macro.
    macro.commandActionNum = uint8_t(macro.CountCommandActions());
    macro.loopType = MacroLoopRepeat;
    macro.loopNum = 3;
}

// Plays a whole left click at one point of the window: the pointer moves there first, then the
// button goes down and up. The release carries no MK_LBUTTON, since the button is no longer held
// by then.
void Click(CWnd& window, CPoint at)
{
    const LPARAM where = MAKELPARAM(at.x, at.y);
    SendMessage(window.GetSafeHwnd(), WM_MOUSEMOVE, 0, where);
    SendMessage(window.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, where);
    SendMessage(window.GetSafeHwnd(), WM_LBUTTONUP, 0, where);
}

// Gives a point inside a list row, in window coordinates. Rows are taken as 20 unscaled units high
// and the extra 10 aims at the middle: row 3 lies 3 * 20 + 10 = 70 units below the list's top,
// which Sc turns into pixels. A change of the row height in the lists has to be followed here.
CPoint RowPoint(CDlgBase& dlg, int id, int row)
{
    const CControlBase* list = dlg.GetControl(id);
    const CRect rect = list != nullptr ? list->GetRect() : CRect();
    return CPoint(rect.left + Sc(40), rect.top + Sc(float(row * 20 + 10)));
}

/// A click on row `row` (0-based among the rows shown) of the list control `id`.
void ClickRow(CDlgBase& dlg, int id, int row)
{
    Click(dlg, RowPoint(dlg, id, row));
}

/// A double click on the first row of the macro tree: its folder opens.
void OpenFirstFolder(CDlgBase& dlg)
{
    // The tree is looked up by the manager's id for the picker too, so both dialogs have to use
    // the same id for it.
    const CPoint at = RowPoint(dlg, CMacroManagerDlg::kTree, 0);
    Click(dlg, at);
    // In a Windows double click the second press arrives as WM_LBUTTONDBLCLK in place of
    // WM_LBUTTONDOWN, so Click supplies the first press and release and these two messages the
    // rest.
    SendMessage(dlg.GetSafeHwnd(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    SendMessage(dlg.GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

/// The dialog `make` builds, created modeless from the empty template over fresh settings,
/// worked by `act` as a user would, rendered and closed.
template <class Dialog>
QImage RenderWorked(const std::function<std::unique_ptr<Dialog>()>& make,
                    const std::function<void(Dialog&)>& act = nullptr)
{
    // Has to come before make, whose callbacks fill the macro library or look up DPI steps in the
    // tables that are rebuilt here.
    PrepareSettings(g_DpiScale, kSensor);
    std::unique_ptr<Dialog> dlg = make();
    dlg->Create(152, nullptr);
    // The work starts only after Create, because the controls and the window handle it addresses
    // belong to the created window.
    if (act) {
        act(*dlg);
    }
    // Lets events queued by the creation and by act, such as repaints, run before the picture is
    // taken.
    QCoreApplication::processEvents();
    QImage picture = GrabWindow(*dlg);
    // The window goes while the dialog object still exists; the unique_ptr frees the object only
    // on return.
    dlg->DestroyWindow();
    return picture;
}

/// A DPI bar of the sensor's table at stage `x` (and `y`), as the DPI dialogs take it.
std::unique_ptr<CDPIValueShowControl> DpiBar(int dpiX, int dpiY)
{
    auto bar = std::make_unique<CDPIValueShowControl>(nullptr, 3600, CRect(0, 0, 10, 100), DpiStepCount(), 0, 0,
                                                      QString(), TRUE, TRUE, FALSE);
    // The steps are looked up by DPI value and not written as fixed indices, so they follow the
    // table of the current sensor. That table must exist already, which is why the scenes call
    // DpiBar from inside make.
    bar->SetStepIndex(CDPIValueSettingDlg::FindStepForDpi(QString::number(dpiX), DpiStepCount()));
    bar->SetStepIndexY(CDPIValueSettingDlg::FindStepForDpi(QString::number(dpiY), DpiStepCount()));
    return bar;
}

// Passes no act, so the picture shows the manager as it opens, with the library filled but nothing
// clicked.
Scene ManagerScene()
{
    return {QStringLiteral("macro-manager"), [] {
                return RenderWorked<CMacroManagerDlg>([] {
                    FillLibrary();
                    return std::make_unique<CMacroManagerDlg>();
                });
            }};
}

Scene ManagerStepsScene()
{
    // The folder opened, the macro with every kind of step chosen, a step selected.
    return {QStringLiteral("macro-manager-steps"),
            [] {
                return RenderWorked<CMacroManagerDlg>(
                    [] {
                        FillLibrary();
                        return std::make_unique<CMacroManagerDlg>();
                    },
                    [](CMacroManagerDlg& dlg) {
                        OpenFirstFolder(dlg);
                        // With the folder open the rows are Games 0, Burst 1, the long name 2 and
                        // Mail 3. Without the double click before it, Mail would be row 1 and this
                        // click would miss it.
                        ClickRow(dlg, CMacroManagerDlg::kTree, 3);
                        // Rows count from zero: with one row per step, row 4 is the fifth step of
                        // FillLibrary, the move left by 5.
                        ClickRow(dlg, CMacroManagerDlg::kSteps, 4);
                    });
            },
            {kLongMacroName}};
}

Scene PickerScene()
{
    return {QStringLiteral("macro-picker"),
            [] {
                return RenderWorked<CMacroSelectDlg>(
                    [] {
                        FillLibrary();
                        return std::make_unique<CMacroSelectDlg>();
                    },
                    [](CMacroSelectDlg& dlg) {
                        OpenFirstFolder(dlg);
                        // Row 2 exists only once the folder is open; it is the macro with the long
                        // name.
                        ClickRow(dlg, CMacroManagerDlg::kTree, 2);
                    });
            },
            {kLongMacroName}};
}

} // namespace

// The closures run after this function has returned, so the values they share are statics, which
// they can use without capturing them.
std::vector<Scene> DialogScenes()
{
    // What the editors and prompts work on; they write into it only when OK is clicked.
    static uint8_t key = 0x41;
    static MacroAction delay;
    static MacroAction move;
    return {
        ManagerScene(),
        ManagerStepsScene(),
        PickerScene(),
        {QStringLiteral("editor-key"),
         [] {
             // Set again for each render, so a picture does not depend on what an earlier dialog
             // left in the variable.
             key = 0x41;
             return RenderWorked<CActionKeyModifyDlg>([] { return std::make_unique<CActionKeyModifyDlg>(&key); });
         }},
        {QStringLiteral("editor-delay"),
         [] {
             delay = Delay(100);
             return RenderWorked<CActionTimeModifyDlg>([] { return std::make_unique<CActionTimeModifyDlg>(&delay); });
         }},
        {QStringLiteral("editor-move"),
         [] {
             // The direction is given twice, in the step and as the constructor's second argument,
             // and the two have to agree.
             move = CActionXYModifyDlg::MoveStep(InsertMoveLeft, 5);
             return RenderWorked<CActionXYModifyDlg>(
                 [] { return std::make_unique<CActionXYModifyDlg>(&move, uint8_t(InsertMoveLeft)); });
         }},
        {QStringLiteral("prompt-new-macro"),
         [] {
             return RenderWorked<CMacroKeyOrFolderNameDlg>(
                 [] { return std::make_unique<CMacroKeyOrFolderNameDlg>(FALSE); });
         }},
        {QStringLiteral("prompt-new-folder"),
         [] {
             // The same dialog class serves both prompts: TRUE asks for a folder name, FALSE for a
             // macro name.
             return RenderWorked<CMacroKeyOrFolderNameDlg>(
                 [] { return std::make_unique<CMacroKeyOrFolderNameDlg>(TRUE); });
         }},
        {QStringLiteral("prompt-rename"),
         [] {
             return RenderWorked<CMacroKeyRenameDlg>(
                 [] { return std::make_unique<CMacroKeyRenameDlg>(QStringLiteral("Burst")); });
         }},
        {QStringLiteral("dialog-dpi"),
         [] {
             // The dialog gets only a raw pointer, so the bar must outlive the callback that
             // creates it. A later render replaces the bar when the dialog of the earlier one is
             // already gone.
             static std::unique_ptr<CDPIValueShowControl> bar;
             return RenderWorked<CDPIValueSettingDlg>([] {
                 bar = DpiBar(1600, 1600);
                 return std::make_unique<CDPIValueSettingDlg>(bar.get(), DpiStepCount());
             });
         }},
        {QStringLiteral("dialog-dpi-sync"),
         [] {
             static std::unique_ptr<CDPIValueShowControl> bar;
             return RenderWorked<CDPIValueSyncSettingDlg>([] {
                 // The two axes differ, so a mix-up of X and Y would show in the picture.
                 bar = DpiBar(1600, 800);
                 return std::make_unique<CDPIValueSyncSettingDlg>(bar.get(), DpiStepCount());
             });
         }},
        {QStringLiteral("dialog-colour"),
         [] {
             static ProfileRecord record;
             return RenderWorked<CColorPaletteDlg>([] {
                 // Refills the static record on each render, before the dialog receives its
                 // address.
                 InitProfileDefaults(record, 0);
                 return std::make_unique<CColorPaletteDlg>(&record, CColorPaletteDlg::LightingColour, 0, 0);
             });
         }},
        {QStringLiteral("dialog-fire-key"),
         [] { return RenderWorked<CFireKeyDlg>([] { return std::make_unique<CFireKeyDlg>(nullptr); }); }},
        {QStringLiteral("dialog-key-combination"),
         [] {
             return RenderWorked<CShortcutDlg>([] { return std::make_unique<CShortcutDlg>(nullptr); },
                                               [](CShortcutDlg& dlg) {
                                                   // Every modifier and a key: the longest combination.
                                                   for (int id : {2006, 2007, 2008, 2009}) {
                                                       if (auto* box =
                                                               dynamic_cast<CCheckButton*>(dlg.GetControl(id))) {
                                                           box->SetCheck(TRUE);
                                                       }
                                                   }
                                                   // The key code travels in wParam of the hook
                                                   // message, and the message goes out after the boxes
                                                   // are ticked so that the key joins modifiers that
                                                   // are already set.
                                                   SendMessage(dlg.GetSafeHwnd(), WM_KEYHOOK_EVENT, kKeyZ, 0);
                                               });
         }},
        {QStringLiteral("dialog-quick-launch"),
         [] {
             return RenderWorked<CQuickLaunchDlg>([] { return std::make_unique<CQuickLaunchDlg>(nullptr); },
                                                  [](CQuickLaunchDlg& dlg) {
                                                      // The chooser is a static member shared by the whole
                                                      // process, so the current one is kept and put back
                                                      // after the click.
                                                      const auto chooser = CQuickLaunchDlg::s_chooseProgram;
                                                      // Answers with a fixed path at once, where a real
                                                      // file chooser would wait for a user.
                                                      CQuickLaunchDlg::s_chooseProgram = [](CWnd*, const QString&) {
                                                          return kLongProgram;
                                                      };
                                                      // The replacement works only if the click is handled
                                                      // before SendMessage returns, because the old
                                                      // chooser is back right after it.
                                                      SendMessage(dlg.GetSafeHwnd(), 2012, 2012, SCE_CLICKED);
                                                      CQuickLaunchDlg::s_chooseProgram = chooser;
                                                  });
         },
         {kLongProgram}},
    };
}
