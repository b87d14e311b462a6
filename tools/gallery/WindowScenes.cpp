/*
 * Renders the message box, the on-screen display, the secondary dialogs and the popup lists, and
 * holds GrabWindow and the text list that the dialog scenes use as well. Three templates cover
 * most cases: dialogs rendered at once, dialogs that must first reach a state, and popups. Each
 * scene prepares the settings before it builds its window, because texts and scale come from them.
 * Ownership differs: the dialogs of the templates belong to a unique_ptr, while the popups and the
 * message box delete themselves when their window is destroyed.
 */
#include "Gallery.h"
#include "TextFit.h"

#include "app/OSDDialog.h"
#include "dialogs/AddProfileDlg.h"
#include "dialogs/ComboActionInsertPopup.h"
#include "dialogs/ComboLightingPopup.h"
#include "dialogs/ComboPollingRatePopup.h"
#include "dialogs/ComboPopup.h"
#include "dialogs/ComboProfilePopup.h"
#include "dialogs/DPILockPopup.h"
#include "dialogs/DPIPopup.h"
#include "dialogs/EditProfileDlg.h"
#include "dialogs/FirmwareResetDlg.h"
#include "dialogs/MacroListPopup.h"
#include "dialogs/MultimediaPopup.h"
#include "dialogs/OfficePopup.h"
#include "dialogs/ParingDlg.h"
#include "dialogs/ProfilePopup.h"
#include "dialogs/ProfileRKeyPopup.h"
#include "dialogs/ProgressBarDlg.h"
#include "dialogs/WindowsManagePopup.h"
#include "platform/Images.h"
#include "settings/Language.h"
#include "settings/ProfileRecord.h"
#include "skin/AttentionDlg.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <memory>

namespace {

constexpr uint16_t kSensor = 0x3395;
const QString kLongProfileName = QStringLiteral("A very long profile name that cannot fit");

// Must be called after PrepareSettings, which loads the language whose texts it looks up.
QString Text(int n)
{
    return QString::fromStdU16String(LanguageText(n));
}

/// A skin dialog created modeless from the empty template, rendered once `ready` says so, and closed.
template <class Dialog, class... Args> QImage RenderDialogWhen(const std::function<bool(Dialog&)>& ready, Args... args)
{
    PrepareSettings(g_DpiScale, kSensor);
    auto dlg = std::make_unique<Dialog>(args...);
    dlg->Create(152, nullptr);
    QElapsedTimer waited;
    waited.start();
    // Without a condition the loop is skipped. With one it ends when the condition holds or after
    // five seconds, and the picture is taken in either case, so a stuck dialog shows its
    // unfinished state and does not hang the run.
    while (ready && !ready(*dlg) && waited.elapsed() < 5000) {
        // Timers fire only while events are processed, so a dialog that advances by its own timer
        // would stand still without this call.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    QImage picture = GrabWindow(*dlg);
    dlg->DestroyWindow();
    return picture;
}

template <class Dialog, class... Args> QImage RenderDialog(Args... args)
{
    // An empty function stands for no condition, which makes the wait end before it starts.
    return RenderDialogWhen<Dialog>(std::function<bool(Dialog&)>(), args...);
}

/// The popup list `make` builds, opened near the screen's corner and rendered; it deletes itself
/// when its window goes.
template <class Popup> QImage RenderPopup(const std::function<Popup*()>& make)
{
    PrepareSettings(g_DpiScale, kSensor);
    // Held as a raw pointer because the popup frees itself; a smart pointer would delete it a
    // second time.
    Popup* popup = make();
    popup->Create(nullptr, {100, 100, 110, 110}, 0, 0);
    // The frame has to be copied before DestroyWindow, after which the popup must not be touched.
    QImage picture = popup->Frame().copy();
    popup->DestroyWindow();
    return picture;
}

// Serves the popup classes whose constructor takes just the four standard picture paths; popups
// with other arguments have scenes of their own in the list.
template <class Popup> Scene PopupScene(const char* name)
{
    return {QLatin1String(name), [] {
                return RenderPopup<Popup>([] {
                    const PopupImagePaths p = PopupImagePaths::Standard();
                    return new Popup(p.normal, p.hot, p.subNormal, p.subHot);
                });
            }};
}

} // namespace

std::vector<DrawnText>& SceneTexts()
{
    // One list for the process, handed out by reference so that callers can add to it or empty it.
    static std::vector<DrawnText> texts;
    return texts;
}

QImage GrabWindow(CWnd& window)
{
    // Paints the frame first, so that the grab below shows the current state.
    window.RenderFrame();
    // Edit boxes are child widgets that draw their own text, so their texts are gathered
    // separately and added to the list.
    const std::vector<DrawnText> edits = EditTexts(*window.widget());
    SceneTexts().insert(SceneTexts().end(), edits.begin(), edits.end());
    // QWidget::grab renders the child widgets too, which puts the edit boxes on the frame.
    return window.widget()->grab().toImage();
}

std::vector<Scene> WindowScenes()
{
    return {
        {QStringLiteral("attention"),
         [] {
             PrepareSettings(g_DpiScale, kSensor);
             // Modeless, as the notice that no mouse is connected: it deletes itself when closed.
             auto* box = new CAttentionDlg(Text(150), Text(156));
             box->Create(152, nullptr);
             QImage picture = GrabWindow(*box);
             box->DestroyWindow();
             return picture;
         }},
        {QStringLiteral("osd"),
         [] {
             PrepareSettings(g_DpiScale, kSensor);
             // Lives on the stack, so the frame is copied before the object goes at the end of the
             // closure.
             COSDDialog osd;
             osd.Create(CRect(0, 0, 1920, 1080));
             osd.SetTexts(QStringLiteral("DPI-3"), QStringLiteral("1600"), QStringLiteral("1000Hz"));
             return osd.RenderFrame().copy();
         }},
        {QStringLiteral("dialog-progress"),
         [] {
             // Half way: the bar fills by itself from the dialog's timer.
             return RenderDialogWhen<CProgressBarDlg>([](CProgressBarDlg& d) { return d.GetProgress() >= 50; },
                                                      Text(146), QString(), static_cast<CWnd*>(nullptr));
         }},
        {QStringLiteral("dialog-pairing"), [] { return RenderDialog<CParingDlg>(static_cast<CWnd*>(nullptr)); }},
        {QStringLiteral("dialog-firmware-reset"),
         [] { return RenderDialog<CFirmwareResetDlg>(static_cast<CWnd*>(nullptr)); }},
        {QStringLiteral("dialog-add-profile"),
         [] {
             // A local is enough here, unlike a record filled inside a callback: RenderDialog
             // returns only after the dialog is gone.
             ProfileRecord target;
             return RenderDialog<CAddProfileDlg>(&target, static_cast<CWnd*>(nullptr));
         }},
        {QStringLiteral("dialog-edit-profile"),
         [] {
             ProfileRecord target;
             // Set before the dialog is built, so that it finds a name to edit.
             target.pairs[ProfileRecord::ProfileName].SetValue(u"Shooter");
             return RenderDialog<CEditProfileDlg>(&target, static_cast<CWnd*>(nullptr));
         }},
        PopupScene<CComboPopup>("popup-button-function"),
        PopupScene<CComboActionInsertPopup>("popup-action-insert"),
        PopupScene<CComboLightingPopup>("popup-lighting"),
        PopupScene<CDPIPopup>("popup-dpi"),
        PopupScene<CDPILockPopup>("popup-dpi-lock"),
        PopupScene<CMultimediaPopup>("popup-multimedia"),
        PopupScene<COfficePopup>("popup-office"),
        PopupScene<CProfileRKeyPopup>("popup-profile-key"),
        PopupScene<CWindowsManagePopup>("popup-windows"),
        {QStringLiteral("popup-polling-rate"),
         [] { return RenderPopup<CComboPollingRatePopup>([] { return new CComboPollingRatePopup(); }); }},
        {QStringLiteral("popup-profile"),
         [] { return RenderPopup<CProfilePopup>([] { return new CProfilePopup(); }); }},
        {QStringLiteral("popup-macro-list"),
         [] {
             return RenderPopup<CMacroListPopup>([] {
                 const PopupImagePaths p = PopupImagePaths::Standard();
                 return new CMacroListPopup(p.normal, p.hot, p.subNormal, p.subHot, 1);
             });
         }},
        {QStringLiteral("popup-profile-chooser"),
         [] {
             return RenderPopup<CComboProfilePopup>([] {
                 auto* popup = new CComboProfilePopup(SkinPath(QStringLiteral("header_nr.png")));
                 popup->SetProfileCaption(0, QStringLiteral("Office"));
                 popup->SetProfileCaption(1, QStringLiteral("Shooter"));
                 // The same constant is listed in mayElide, so this caption may be cut with an
                 // ellipsis while the two short ones must fit.
                 popup->SetProfileCaption(2, kLongProfileName);
                 // Rows count from zero, so this marks Shooter as the current profile.
                 popup->SetCurrentRow(1);
                 return popup;
             });
         },
         {kLongProfileName}},
    };
}
