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

/// Prepares the settings for a scale: language, configuration and profiles from a fresh data
/// folder, and the DPI tables of `sensorId`.
void PrepareSettings(float scale, uint16_t sensorId);
