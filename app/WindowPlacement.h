#pragma once

#include "platform/Types.h"

#include <QString>

/// The user-interface scale for a usable screen area of w x h pixels: 2.0 above 2400 x 1600,
/// 1.5 above 1800 x 1200, else 1.0.
float UiScaleForScreen(int width, int height);

/// The main window's screen rectangle: 1127 x 740 design units at `scale`, centred on the area
/// whose top-left is (x, y) where the area is larger, else at its left or top edge.
CRect MainWindowRect(int x, int y, int width, int height, float scale);

/// The folder holding skins/ and the default language files, ending in '/': the executable's own
/// folder in the build tree, or <prefix>/share/quellix/ beside an installed <prefix>/bin/.
QString ProgramFolder(const QString& executableFolder);

/// Copies Lan_En.txt, Lan_Tu.txt and LanSetting.ini from `programFolder` into `dataFolder`'s
/// config/ where they are missing there; a file already there is never replaced. Returns how
/// many were copied.
int CopyDefaultLanguageFiles(const QString& programFolder, const QString& dataFolder);
