/*
 * Compares two pictures pixel by pixel in a common format, leaving transparency out of the result.
 */
#include "PictureDiff.h"

#include <cstdlib>

int DifferingPixels(const QImage& a, const QImage& b, int tolerance)
{
    // Pictures of different sizes are not compared: 10x10 against 20x20 gives 400.
    if (a.size() != b.size()) {
        return std::max(a.width() * a.height(), b.width() * b.height());
    }
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int differing = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            // The limit itself still passes: with 32, a channel difference of 32 is ignored and 33
            // counts.
            if (std::abs(qRed(p[col]) - qRed(q[col])) > tolerance ||
                std::abs(qGreen(p[col]) - qGreen(q[col])) > tolerance ||
                std::abs(qBlue(p[col]) - qBlue(q[col])) > tolerance) {
                ++differing;
            }
        }
    }
    return differing;
}
