/*
 * Renders the main window in its various panel, sensor and hover states, and holds
 * PrepareSettings, which the other scenes also call to start from the same settings.
 * RenderMainWindow prepares the settings, lets a scene change them, creates the window, opens the
 * panels, loads the profile and only then places the pointer and renders. The data folder and the
 * settings are shared by the whole process, so each preparation wipes what the previous scene
 * left.
 */
#include "Gallery.h"

#include "app/ControlIds.h"
#include "app/QuellixDlg.h"
#include "platform/Messages.h"
#include "platform/MsgTarget.h"
#include "settings/ConfigDataFolder.h"
#include "settings/ConfigFile.h"
#include "settings/DpiTables.h"
#include "settings/Globals.h"
#include "settings/Language.h"
#include "settings/ProfileRecord.h"
#include "settings/StdioFileEx.h"
#include "settings/TextParse.h"
#include "skin/CheckButton.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <set>

namespace {

// The data folder of the whole run: its settings are rebuilt for every scene.
QTemporaryDir& DataFolder()
{
    // Created on first use; QTemporaryDir removes the folder from disk when the static is
    // destroyed at exit.
    static QTemporaryDir folder;
    return folder;
}

const QString kLongMacroFunction = QStringLiteral("Macro: Rapid fire burst for the second weapon slot");
const QString kLongProgramFunction = QStringLiteral("game-launcher-for-a-game-with-a-long-name");

/// A main window whose open panels are exactly `open` (empty: the default ones), rendered once,
/// with the pointer resting on the control `hover` when there is one. `adjust` changes the
/// settings before the window reads them.
QImage RenderMainWindow(uint16_t sensorId, const std::set<int>& open, int hover = 0,
                        const std::function<void()>& adjust = nullptr)
{
    PrepareSettings(g_DpiScale, sensorId);
    // Comes after PrepareSettings, which would overwrite the changes, and before the window
    // exists, so that it reads the changed settings.
    if (adjust) {
        adjust();
    }
    auto dlg = std::make_unique<CQuellixDlg>();
    dlg->Create(CQuellixDlg::kTemplateId);
    if (!open.empty()) {
        // Sets every header in the list and not just the wanted ones: with {IDC_HEADER_DPI} the
        // DPI header is checked and the others are unchecked, even those open by default.
        for (int id : kPanelHeaderIds) {
            if (auto* header = dlg->Control<CCheckButton>(id)) {
                header->SetCheck(open.count(id) != 0 ? TRUE : FALSE);
            }
        }
        // Called once after the loop, when all headers have their final state.
        dlg->ShowPanels();
    }
    dlg->LoadProfileToControls();
    // Both a hover of 0 and an id without a control give null here, and the pointer then stays
    // away. The position is read after the panels are arranged, since that can move the control.
    if (const CControlBase* control = hover != 0 ? dlg->GetControl(hover) : nullptr) {
        const CPoint centre = control->GetRect().CenterPoint();
        SendMessage(dlg->GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(centre.x, centre.y));
    }
    // The deep copy keeps the picture independent of the window, which is destroyed next.
    QImage picture = dlg->RenderFrame().copy();
    dlg->DestroyWindow();
    return picture;
}

} // namespace

GalleryLanguage g_GalleryLanguage = GalleryLanguage::English;

// Rebuilds the global settings from nothing, in an order that matters: folders, language files,
// language choice, then the loads that read them, and the sensor's tables last.
void PrepareSettings(float scale, uint16_t sensorId)
{
    g_DpiScale = scale;
    // The closing slash is needed because file names are appended directly to the folder.
    g_ExeFolder = (QCoreApplication::applicationDirPath() + QLatin1Char('/')).toStdU16String();
    const QString data = DataFolder().path() + QStringLiteral("/data/");
    // Settings saved by an earlier scene would otherwise be loaded again.
    QDir(data).removeRecursively();
    g_DataFolder = data.toStdU16String();
    CreateDataFolders(g_DataFolder);
    // QFile::copy neither creates missing folders nor overwrites files, so it relies on the folder
    // having been cleared and created again just before.
    for (const char* name : {"Lan_En.txt", "Lan_Tu.txt"}) {
        QFile::copy(QString::fromStdU16String(g_ExeFolder) + QLatin1String(name),
                    data + QStringLiteral("config/") + QLatin1String(name));
    }
    CStdioFileEx choice;
    // If the file cannot be opened, no choice is written and the loading below goes on without
    // one.
    if (choice.Open(ToPath(g_DataFolder + u"config/LanSetting.ini"), CStdioFileEx::kWriteFlags)) {
        choice.WriteString(g_GalleryLanguage == GalleryLanguage::Chinese ? u"[ChangeLanguage]\nLanguage=TU\n"
                                                                         : u"[ChangeLanguage]\nLanguage=EN\n");
        choice.Close();
    }
    LoadLanguage();
    LoadConfig(); // a fresh folder: the defaults, written
    ChangeSensor(sensorId);
    // Reads the global that names the current sensor, so it has to follow ChangeSensor.
    BuildDpiTables(g_SensorId);
}

std::vector<Scene> MainWindowScenes()
{
    constexpr uint16_t kSensor = 0x3395;
    constexpr uint16_t kLiftOffSensor = 0x3335;
    constexpr uint16_t kVariantSensor = 0x3205;
    return {
        {QStringLiteral("main-default"), [] { return RenderMainWindow(kSensor, {}); }},
        {QStringLiteral("main-dpi"), [] { return RenderMainWindow(kSensor, {IDC_HEADER_DPI}); }},
        {QStringLiteral("main-lighting"), [] { return RenderMainWindow(kSensor, {IDC_HEADER_LIGHTING}); }},
        {QStringLiteral("main-polling"), [] { return RenderMainWindow(kSensor, {IDC_HEADER_POLLING}); }},
        {QStringLiteral("main-pointer"), [] { return RenderMainWindow(kSensor, {IDC_HEADER_POINTER}); }},
        {QStringLiteral("main-sensor"), [] { return RenderMainWindow(kSensor, {IDC_HEADER_SENSOR}); }},
        {QStringLiteral("main-liftoff"), [] { return RenderMainWindow(kLiftOffSensor, {IDC_HEADER_LIFT_OFF}); }},
        {QStringLiteral("main-liftoff-default"), [] { return RenderMainWindow(kLiftOffSensor, {}); }},
        {QStringLiteral("main-variant3205"), [] { return RenderMainWindow(kVariantSensor, {}); }},
        // The fourth button's combo under the pointer: its number mark on the mouse picture.
        {QStringLiteral("main-hover-button4"), [] { return RenderMainWindow(kSensor, {}, IDC_KEY_COMBO_FIRST + 3); }},
        // The longest functions a button shows: a macro and a program by their names, and a key
        // combination with every modifier.
        {QStringLiteral("main-long-functions"),
         [] {
             return RenderMainWindow(kSensor, {}, 0, [] {
                 auto& keys = CurrentProfileRecord().keys;
                 keys[0].SetName(kLongMacroFunction.toStdU16String());
                 keys[1].SetName(kLongProgramFunction.toStdU16String());
                 // Unlike the two names above, this text is not listed in mayElide, so
                 // FindTextMisfits reports it when it is wider than its box.
                 keys[3].SetName(u"Ctrl+Shift+Alt+Win+Z");
             });
         },
         {kLongMacroFunction, kLongProgramFunction}},
    };
}
