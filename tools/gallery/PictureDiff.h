#pragma once

#include <QImage>

/// How many pixels of `a` and `b` differ by more than `tolerance` in a colour channel; every pixel
/// of the larger one when their sizes differ (a null picture has none).
int DifferingPixels(const QImage& a, const QImage& b, int tolerance = 32);
