#pragma once

#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

/// One picture of the gallery: a window in a given state, rendered at the current scale.
struct Scene
{
    QString name;
    std::function<QImage()> render;
};

/// The scenes of the main window, for the scale set in g_DpiScale.
std::vector<Scene> MainWindowScenes();

/// The contact sheets: every skin file beside the executable at the size it is shown at, then the
/// resource pictures, on a checkerboard, each with its name and pixel size; several sheets when large.
std::vector<Scene> ContactSheetScenes();

/// The message box, the on-screen display, the secondary dialogs and the popup lists.
std::vector<Scene> WindowScenes();

/// Prepares the settings for a scale: language, configuration and profiles from a fresh data
/// folder, and the DPI tables of `sensorId`.
void PrepareSettings(float scale, uint16_t sensorId);
