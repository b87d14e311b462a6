/*
 * Turns control geometry into pixels, and pointer positions back into steps, values and rows. The
 * functions keep no state, so a control passes its current edges and scale with each call. Some
 * work in pairs: the slider's points feed the search for the step under the pointer, and a scroll
 * position gives a thumb whose top row can be turned back into a position.
 */
#include "skin/SkinMath.h"

#include <algorithm>

namespace skinmath {

std::vector<int> SliderStepPositions(int left, int right, int marginLeft, int marginRight, int steps)
{
    if (steps < 2) {
        return {left + marginLeft}; // one step: nothing to divide
    }
    const int length = (right - left) - marginLeft - marginRight;
    std::vector<int> positions(steps);
    positions[0] = left + marginLeft;
    for (int i = 1; i < steps - 1; ++i) {
        // Multiplying before dividing keeps the rounding loss below one pixel: edges 0 and 100,
        // margins of 10 and 4 steps give 10, 36, 63 and 90.
        positions[i] = left + marginLeft + i * length / (steps - 1);
    }
    positions[steps - 1] = right - marginRight;
    return positions;
}

int SliderStepFromX(const std::vector<int>& positions, int x)
{
    const int last = static_cast<int>(positions.size()) - 1;
    for (int i = 0; i < last; ++i) {
        if (x < (positions[i] + positions[i + 1]) / 2) {
            return i;
        }
    }
    // Reached past the last midpoint, and for an empty list, where last is -1 and the result 0.
    return std::max(last, 0);
}

namespace {

// The first image row of the fill whose top is at y: the fill shows (bottom - y) / s image rows.
int CutRow(int bottom, int y, int imageHeight, float s)
{
    // With an image of 100 rows, 60 screen rows at scale 1.5 show 40 image rows, so the cut is 60.
    return static_cast<int>(static_cast<float>(imageHeight) - static_cast<float>(bottom - y) / s);
}

} // namespace

BarFill BarGaugeFill(int top, int bottom, int value, int steps, int imageHeight, float s)
{
    if (steps < 1) {
        return {bottom, imageHeight};
    }
    const int v = std::clamp(value, 0, steps - 1);
    // The + 1 gives value 0 a share too: 100 rows and 5 steps fill 20 rows for value 0 and 100 for
    // value 4.
    const int fill = (bottom - top) * (v + 1) / steps;
    int y = bottom - fill;
    if (s > 1.0f && fill % 2 != 0) {
        y -= 1; // keep the fill height even at fractional scales
    }
    return {y, CutRow(bottom, y, imageHeight, s)};
}

BarFill BatteryFill(int top, int bottom, int level, int imageHeight, float s)
{
    constexpr int kOffset = 7;
    constexpr int kRange = 50;
    // Level 1 gives 50 / 100 = 0 in integers, hence the floor of one unit.
    const int fill = std::max(std::clamp(level, 0, 100) * kRange / 100, 1);
    int y = static_cast<int>(static_cast<float>(kOffset + kRange - fill) * s) + top;
    if (s > 1.0f && (bottom - y) % 2 != 0) {
        y -= 1;
    }
    return {y, CutRow(bottom, y, imageHeight, s)};
}

int VerticalSliderValue(int top, int bottom, int y, int steps)
{
    if (bottom <= top || steps < 1) {
        return 0;
    }
    const int yc = std::clamp(y, top, bottom);
    // Taking one row off makes the bands equal: for edges 0 and 100 and 5 steps, rows 0 to 19 give
    // 4 and rows 80 to 99 give 0.
    const int value = (bottom - yc - (yc == bottom ? 0 : 1)) * steps / (bottom - top);
    return std::clamp(value, 0, steps - 1);
}

ThumbSpan ScrollThumb(int trackTop, int trackBottom, int position, int page, int range)
{
    if (range <= 0) {
        return {trackTop, trackBottom};
    }
    const int length = trackBottom - trackTop + 1;
    const double span = static_cast<double>(length);
    // Track 0..99, position 10, page 20 and range 50 give 40 rows from row 20, so the span is
    // 20..59. A page above the range is cut to the track.
    const int thumbLength = static_cast<int>(std::min(static_cast<double>(page) / range * span + 0.5, span));
    const int thumbTop = trackTop + static_cast<int>(static_cast<double>(position) / range * span + 0.5);
    return {thumbTop, std::min(thumbTop - 1 + thumbLength, trackBottom)};
}

int ScrollPositionFromThumb(int dragTop, int trackTop, int trackBottom, int range)
{
    const int length = trackBottom - trackTop + 1;
    if (range <= 0 || length <= 0) {
        return 0;
    }
    return static_cast<int>(static_cast<double>(dragTop - trackTop) * range / length);
}

int ListVisibleRows(int height, float s)
{
    // Half a row is added before truncation: at scale 1, 89 pixels give 4 rows and 90 give 5.
    return static_cast<int>((static_cast<float>(height) + 10.0f * s) / (20.0f * s));
}

int ListRowFromY(int y, int top, float s)
{
    return static_cast<int>(static_cast<float>(y - top) / (20.0f * s));
}

int EnsureVisibleFirstRow(int selected, int firstRow, int rows, int count)
{
    if (selected >= 0 && selected >= firstRow + rows) {
        firstRow = selected - rows + 1;
    } else if (selected < 0 && rows >= count) {
        firstRow = 0;
    } else if (count < firstRow + rows) {
        // With 7 entries, 5 visible rows and first row 5, the view moves back to row 2. A list
        // shorter than the view goes negative here and is raised to 0 below.
        firstRow = count - rows;
    }
    return std::max(firstRow, 0);
}

std::vector<DialPoint> PowerDialVertices(int left, int top, float s)
{
    static constexpr DialPoint kOuter[] = {{3, 71},   {7, 51},   {17, 32},  {40, 13}, {70, 5},
                                           {100, 14}, {121, 31}, {131, 51}, {134, 71}};
    std::vector<DialPoint> points;
    points.reserve(10);
    for (const DialPoint& p : kOuter) {
        points.push_back({left + static_cast<int>(static_cast<float>(p.x) * s),
                          top + static_cast<int>(static_cast<float>(p.y) * s)});
    }
    points.push_back({left + static_cast<int>(70.0f * s), top + static_cast<int>(71.0f * s)}); // the centre
    return points;
}

bool PolygonContains(const std::vector<DialPoint>& polygon, int x, int y)
{
    bool inside = false;
    const size_t n = polygon.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const DialPoint& a = polygon[i];
        const DialPoint& b = polygon[j];
        // Counts an edge only when its ends lie on different sides of row y. This leaves out
        // horizontal edges, so the division below is never by zero.
        if ((a.y > y) != (b.y > y)) {
            const double crossX = a.x + static_cast<double>(y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (x < crossX) {
                inside = !inside;
            }
        }
    }
    return inside;
}

} // namespace skinmath
