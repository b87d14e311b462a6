#pragma once

#include <QString>

/// The address the main window's web link opens: the build's QUELLIX_WEB_ADDRESS, or without one
/// the program's own documentation, README.md in the program folder (g_ExeFolder).
QString WebLinkTarget();

/// What the link shows: the build's address, or text 330 for the documentation.
QString WebLinkCaption();
