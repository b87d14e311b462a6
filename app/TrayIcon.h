#pragma once

#include "app/AppServices.h"

#include <QObject>

#include <memory>

class QMenu;
class QSystemTrayIcon;

/// The notification-area icon over QSystemTrayIcon. A double click, and the single click that
/// many Linux trays send instead, reach the window as WM_TRAY_NOTIFY(128, WM_LBUTTONDBLCLK); the
/// tray shows the menu itself on a right click.
class CTrayIcon : public QObject, public TrayHost
{
public:
    CTrayIcon();
    ~CTrayIcon() override;

    bool IsAvailable() const override;
    void Add(void* window, const QIcon& icon, const QString& tip, const QString& showText,
             const QString& exitText) override;
    void PopupMenu(const QPoint& screenPos) override;
    void Remove() override;

private:
    std::unique_ptr<QMenu> m_menu;
    std::unique_ptr<QSystemTrayIcon> m_icon;
};
