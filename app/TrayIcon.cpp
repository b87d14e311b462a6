/*
 * Builds the notification-area icon with its menu, and turns clicks on either into messages to the
 * window handle given to Add. Add calls Remove first, so a second Add replaces the earlier icon,
 * and the destructor calls Remove as well. Menu and icon are made and dropped together; on a
 * headless platform neither exists.
 */
#include "app/TrayIcon.h"

#include "app/Messages.h"
#include "platform/MsgTarget.h"

#include <QGuiApplication>
#include <QMenu>
#include <QSystemTrayIcon>

CTrayIcon::CTrayIcon() = default;

CTrayIcon::~CTrayIcon()
{
    Remove();
}

namespace {

// Headless platforms have no notification area; an icon made there only prints a Qt warning.
bool HeadlessPlatform()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

} // namespace

bool CTrayIcon::IsAvailable() const
{
    return !HeadlessPlatform() && QSystemTrayIcon::isSystemTrayAvailable();
}

void CTrayIcon::Add(void* window, const QIcon& icon, const QString& tip, const QString& showText,
                    const QString& exitText)
{
    Remove();
    if (HeadlessPlatform()) {
        return;
    }
    const HWND hwnd = static_cast<HWND>(window);
    m_menu = std::make_unique<QMenu>();
    // The action belongs to the menu, so this connection, and the handle it captured, ends when
    // Remove drops the menu.
    QObject::connect(m_menu->addAction(showText), &QAction::triggered,
                     [hwnd] { SendMessage(hwnd, WM_COMMAND, ID_TRAY_SHOW, 0); });
    m_menu->addSeparator();
    QObject::connect(m_menu->addAction(exitText), &QAction::triggered,
                     [hwnd] { SendMessage(hwnd, WM_COMMAND, ID_TRAY_EXIT, 0); });

    m_icon = std::make_unique<QSystemTrayIcon>(icon);
    m_icon->setToolTip(tip);
    m_icon->setContextMenu(m_menu.get());
    QObject::connect(m_icon.get(), &QSystemTrayIcon::activated, [hwnd](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::DoubleClick || reason == QSystemTrayIcon::Trigger) {
            SendMessage(hwnd, WM_TRAY_NOTIFY, kTrayIconId, WM_LBUTTONDBLCLK);
        }
    });
    m_icon->show();
}

void CTrayIcon::PopupMenu(const QPoint& screenPos)
{
    // There is no menu before Add, after Remove or on a headless platform; the call then does
    // nothing.
    if (m_menu) {
        m_menu->popup(screenPos);
    }
}

void CTrayIcon::Remove()
{
    if (m_icon) {
        m_icon->hide();
    }
    // The icon goes before the menu because setContextMenu left it with a plain pointer and no
    // ownership.
    m_icon.reset();
    m_menu.reset();
}

std::shared_ptr<TrayHost> MakeTrayIcon()
{
    return std::make_shared<CTrayIcon>();
}
