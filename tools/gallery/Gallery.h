#pragma once

#include "platform/Gdi.h"

#include <QImage>
#include <QSet>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class CWnd;

/// One picture of the gallery: a window in a given state, rendered at the current scale and in
/// the current language.
struct Scene
{
    QString name;
    std::function<QImage()> render;
    QSet<QString> mayElide = {}; // names a user typed, long on purpose: their controls cut them
};

enum class GalleryLanguage
{
    English,
    Chinese,
};

/// The language PrepareSettings loads.
extern GalleryLanguage g_GalleryLanguage;

/// The scenes of the main window, for the scale set in g_DpiScale.
std::vector<Scene> MainWindowScenes();

/// The contact sheets: every skin file beside the executable at the size it is shown at, then the
/// resource pictures, on a checkerboard, each with its name and pixel size; several sheets when large.
std::vector<Scene> ContactSheetScenes();

/// The message box, the on-screen display, the secondary dialogs and the popup lists.
std::vector<Scene> WindowScenes();

/// The macro manager, the macro picker, the step editors, the name prompts and the dialogs of the
/// button functions, DPI stages and colours.
std::vector<Scene> DialogScenes();

/// Prepares the settings for a scale: language (g_GalleryLanguage), configuration and profiles
/// from a fresh data folder, and the DPI tables of `sensorId`.
void PrepareSettings(float scale, uint16_t sensorId);

/// The texts drawn since the scene began, with those of the edit boxes of the windows grabbed.
std::vector<DrawnText>& SceneTexts();

/// The window as a user sees it: its painted frame with the edit boxes on it. Notes the texts
/// of its edit boxes.
QImage GrabWindow(CWnd& window);
