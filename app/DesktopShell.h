#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

/// The program and arguments that open the mouse settings of a known desktop. The desktops named
/// in `currentDesktop` (XDG_CURRENT_DESKTOP, a colon list) are tried first, then every other known
/// one; the first whose program `findExecutable` finds (a full path, or empty) wins. The first
/// element is the program's full path; nothing when no known one is installed.
std::optional<QStringList> FindMouseSettingsCommand(const QString& currentDesktop,
                                                    const std::function<QString(const QString&)>& findExecutable);
