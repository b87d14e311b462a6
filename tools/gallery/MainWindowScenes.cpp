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
#include "settings/TextParse.h"
#include "skin/CheckButton.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <set>

namespace {

// The data folder of the whole run: its settings are rebuilt for every scene.
QTemporaryDir& DataFolder()
{
    static QTemporaryDir folder;
    return folder;
}

/// A main window whose open panels are exactly `open` (empty: the default ones), rendered once,
/// with the pointer resting on the control `hover` when there is one.
QImage RenderMainWindow(uint16_t sensorId, const std::set<int>& open, int hover = 0)
{
    PrepareSettings(g_DpiScale, sensorId);
    auto dlg = std::make_unique<CQuellixDlg>();
    dlg->Create(CQuellixDlg::kTemplateId);
    if (!open.empty()) {
        for (int id : kPanelHeaderIds) {
            if (auto* header = dlg->Control<CCheckButton>(id)) {
                header->SetCheck(open.count(id) != 0 ? TRUE : FALSE);
            }
        }
        dlg->ShowPanels();
    }
    dlg->LoadProfileToControls();
    if (const CControlBase* control = hover != 0 ? dlg->GetControl(hover) : nullptr) {
        const CPoint centre = control->GetRect().CenterPoint();
        SendMessage(dlg->GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(centre.x, centre.y));
    }
    QImage picture = dlg->RenderFrame().copy();
    dlg->DestroyWindow();
    return picture;
}

} // namespace

void PrepareSettings(float scale, uint16_t sensorId)
{
    g_DpiScale = scale;
    g_ExeFolder = (QCoreApplication::applicationDirPath() + QLatin1Char('/')).toStdU16String();
    const QString data = DataFolder().path() + QStringLiteral("/data/");
    QDir(data).removeRecursively();
    g_DataFolder = data.toStdU16String();
    CreateDataFolders(g_DataFolder);
    for (const char* name : {"LanSetting.ini", "Lan_En.txt", "Lan_Tu.txt"}) {
        QFile::copy(QString::fromStdU16String(g_ExeFolder) + QLatin1String(name),
                    data + QStringLiteral("config/") + QLatin1String(name));
    }
    LoadLanguage();
    LoadConfig(); // a fresh folder: the defaults, written
    ChangeSensor(sensorId);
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
    };
}
