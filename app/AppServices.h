#pragma once

#include "device/Dispatcher.h"

#include <QIcon>
#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class Clock;
class HidBackend;
class ProgramLauncher;

/// The desktop the program opens things on. UI thread only.
class DesktopShell
{
public:
    virtual ~DesktopShell() = default;
    /// Opens a web address in the user's browser; false when nothing took it.
    virtual bool OpenUrl(const QString& url) = 0;
    /// Starts the desktop's own mouse settings, when a known one is installed; false otherwise.
    virtual bool OpenMouseSettings() = 0;
};

/// The notification-area icon. Clicks come back as WM_TRAY_NOTIFY(128, mouse message) and the
/// menu's items as WM_COMMAND(2075 / 2076) to the window given to Add.
class TrayHost
{
public:
    virtual ~TrayHost() = default;
    /// False on desktops without a notification area: hiding the window would lose it.
    virtual bool IsAvailable() const = 0;
    /// Shows the icon with its tip and a menu of two items (show, exit) under these texts.
    virtual void Add(void* window, const QIcon& icon, const QString& tip, const QString& showText,
                     const QString& exitText) = 0;
    /// Opens the icon's menu at a screen position.
    virtual void PopupMenu(const QPoint& screenPos) = 0;
    virtual void Remove() = 0;
};

/// Runs tasks on the UI thread through Qt's event queue, in the order they were posted.
class QtDispatcher : public Dispatcher
{
public:
    void Post(std::function<void()> task) override;
};

/// What the main window takes from outside. Each part left empty is made the real way when the
/// window starts: the backend from the environment (QUELLIX_DEVICE=simulated), the system clock,
/// Qt's event queue, a program launcher without a shell, the desktop's shell and tray.
struct AppServices
{
    std::shared_ptr<Clock> clock;
    std::shared_ptr<HidBackend> backend;
    std::shared_ptr<Dispatcher> dispatcher;
    std::shared_ptr<ProgramLauncher> launcher;
    std::shared_ptr<DesktopShell> shell;
    std::shared_ptr<TrayHost> tray;
    /// The program folder (skins/, default language files) and the data folder; empty: found the
    /// usual way (beside the executable or in share/quellix/; $XDG_CONFIG_HOME).
    QString programFolder;
    QString dataFolder;
    /// The usable screen area; empty: the primary screen's available geometry.
    QSize screenSize;
    QPoint screenOrigin;
    /// The confirmation before a factory reset; true to reset.
    std::function<bool()> confirmFactoryReset;
    /// Ends the program's event loop once the main window is gone.
    std::function<void()> quit;
};

/// The real shell: the browser through QDesktopServices, the mouse settings of the known desktops.
std::shared_ptr<DesktopShell> MakeDesktopShell();
/// The real tray icon (QSystemTrayIcon).
std::shared_ptr<TrayHost> MakeTrayIcon();
