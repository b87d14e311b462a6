/*
 * Opens web addresses and the desktop's mouse settings, and queues tasks on Qt's event loop. For
 * the mouse settings, OpenMouseSettings hands the desktop name from the environment to
 * FindMouseSettingsCommand, which searches the fixed KnownTools list and returns a command to
 * start. The program lookup is a parameter, so the search itself does not depend on what is
 * installed.
 */
#include "app/DesktopShell.h"

#include "app/AppServices.h"
#include "settings/Log.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <vector>

namespace {

struct MouseSettingsTool
{
    const char* desktop; // as XDG_CURRENT_DESKTOP names it, lower case
    QStringList command;
};

const std::vector<MouseSettingsTool>& KnownTools()
{
    // Order counts within one desktop: of the three kde entries, systemsettings wins when several
    // are installed.
    static const std::vector<MouseSettingsTool> tools = {
        {"gnome", {"gnome-control-center", "mouse"}},
        {"unity", {"gnome-control-center", "mouse"}},
        {"budgie", {"gnome-control-center", "mouse"}},
        {"kde", {"systemsettings", "kcm_mouse"}},
        {"kde", {"kcmshell6", "kcm_mouse"}},
        {"kde", {"kcmshell5", "mouse"}},
        {"xfce", {"xfce4-mouse-settings"}},
        {"mate", {"mate-mouse-properties"}},
        {"x-cinnamon", {"cinnamon-settings", "mouse"}},
        {"lxqt", {"lxqt-config-input"}},
        {"lxde", {"lxinput"}},
    };
    return tools;
}

class QtDesktopShell : public DesktopShell
{
public:
    bool OpenUrl(const QString& url) override { return QDesktopServices::openUrl(QUrl(url)); }

    bool OpenMouseSettings() override
    {
        const auto command =
            FindMouseSettingsCommand(qEnvironmentVariable("XDG_CURRENT_DESKTOP"),
                                     [](const QString& name) { return QStandardPaths::findExecutable(name); });
        if (!command) {
            LogInfo("no known mouse settings program is installed");
            return false;
        }
        // Started directly: no shell sees the arguments.
        return QProcess::startDetached(command->front(), command->mid(1));
    }
};

} // namespace

std::optional<QStringList> FindMouseSettingsCommand(const QString& currentDesktop,
                                                    const std::function<QString(const QString&)>& findExecutable)
{
    // "ubuntu:GNOME" becomes "ubuntu" and "gnome"; an empty value gives no names and leaves only
    // the fallback below.
    const QStringList desktops = currentDesktop.toLower().split(':', Qt::SkipEmptyParts);
    std::vector<const MouseSettingsTool*> order;
    for (const QString& desktop : desktops) {
        for (const MouseSettingsTool& tool : KnownTools()) {
            if (desktop == QLatin1String(tool.desktop)) {
                order.push_back(&tool);
            }
        }
    }
    // Tools matched above are listed again here, which costs only a repeated lookup, as they are
    // reached only after failing once.
    for (const MouseSettingsTool& tool : KnownTools()) {
        order.push_back(&tool);
    }
    for (const MouseSettingsTool* tool : order) {
        const QString path = findExecutable(tool->command.front());
        if (!path.isEmpty()) {
            QStringList command = tool->command;
            // The path that was found replaces the bare name, so exactly that program is started.
            command.front() = path;
            return command;
        }
    }
    return std::nullopt;
}

std::shared_ptr<DesktopShell> MakeDesktopShell()
{
    return std::make_shared<QtDesktopShell>();
}

void QtDispatcher::Post(std::function<void()> task)
{
    QCoreApplication* app = QCoreApplication::instance();
    // Without an application object there is no queue to post to, and the task is dropped.
    if (app == nullptr) {
        return;
    }
    // Queued even when called on the UI thread, so Post returns before the task runs.
    QMetaObject::invokeMethod(app, std::move(task), Qt::QueuedConnection);
}
