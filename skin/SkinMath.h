#pragma once

#include <vector>

// The pixel arithmetic of the value, scroll and list controls, kept free of drawing so it can
// be checked on its own. All rectangles are given by their edges, right and bottom exclusive;
// `s` is the UI scale.
namespace skinmath {

/// Slider step positions: the first at left + marginLeft, the last at right - marginRight, the
/// others evenly between (integer division). A slider of fewer than 2 steps has one position.
std::vector<int> SliderStepPositions(int left, int right, int marginLeft, int marginRight, int steps);

/// The step whose midpoints enclose x; a point exactly on a midpoint goes to the higher step.
int SliderStepFromX(const std::vector<int>& positions, int x);

/// Where the fill image of a bar gauge goes: its top row on screen and the first image row drawn.
struct BarFill
{
    int y = 0;
    int cut = 0;
};

/// A bar filled from the bottom in proportion (value + 1) / steps. The value is clamped to the
/// steps; a bar of no steps has an empty fill (y = bottom).
BarFill BarGaugeFill(int top, int bottom, int value, int steps, int imageHeight, float s);

/// The battery's fill for a level in percent (at most 100): 50 design units below a 7-unit top
/// offset when full, never less than one unit.
BarFill BatteryFill(int top, int bottom, int level, int imageHeight, float s);

/// The vertical slider's value for a pointer row: steps - 1 at the top, 0 at the bottom.
int VerticalSliderValue(int top, int bottom, int y, int steps);

/// The scroll thumb's rows, both inclusive.
struct ThumbSpan
{
    int top = 0;
    int bottom = 0;
};

/// The thumb for a position, a page and a range on the track rows trackTop..trackBottom
/// (inclusive). A range of 0 (or less) makes the thumb the whole track.
ThumbSpan ScrollThumb(int trackTop, int trackBottom, int position, int page, int range);

/// The position a dragged thumb whose top row is dragTop stands for; 0 for a range of 0.
int ScrollPositionFromThumb(int dragTop, int trackTop, int trackBottom, int range);

/// The number of 20-unit rows that fit a list of this pixel height (to the nearest whole row).
int ListVisibleRows(int height, float s);

/// The row under a pointer row, counted from the list's top.
int ListRowFromY(int y, int top, float s);

/// The first row that shows the selection (or the end of the list), for `rows` visible rows of
/// `count`. A selection above the view does not scroll it up. Never below 0.
int EnsureVisibleFirstRow(int selected, int firstRow, int rows, int count);

/// A pixel point.
struct DialPoint
{
    int x = 0;
    int y = 0;
};

/// The power dial's outer vertices P0..P8 followed by its centre, for a dial whose rectangle
/// starts at (left, top); each coordinate truncated.
std::vector<DialPoint> PowerDialVertices(int left, int top, float s);

/// Whether (x, y) lies inside the polygon by the odd-even rule (edges half open, so that
/// neighbouring polygons share no point).
bool PolygonContains(const std::vector<DialPoint>& polygon, int x, int y);

/// The low byte of the DPI stage mask after a click on stage radio `stage` (0..7): that stage
/// and every one below it selected.
constexpr unsigned DpiRadioMaskUpTo(int stage)
{
    return stage < 0 ? 0u : stage >= 7 ? 0xFFu : (1u << (stage + 1)) - 1u;
}

} // namespace skinmath
