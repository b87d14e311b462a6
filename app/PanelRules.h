#pragma once

#include <array>
#include <string>

// The rules that turn profile values into control states, kept apart from the controls so they
// can be checked on their own.

/// Which lighting rows a lighting mode uses.
struct LightingRows
{
    bool colourLabel = false;   // 3161
    bool colour0 = false;       // 3180
    bool colour1 = false;       // 3181 (3182 .. 3187 are never shown)
    bool brightnessBar = false; // 3191
    bool speedBar = false;      // 3190
    bool speedRow = false;      // 3200, 3210, 3163
    bool brightnessRow = false; // 3220, 3230, 3162
    bool direction = false;     // 3240, 3250, 3164
    friend bool operator==(const LightingRows&, const LightingRows&) = default;
};

/// The rows of mode `mode` (any value: a mode the mouse does not know shows speed only).
LightingRows LightingRowsForMode(int mode);

/// A slider position from a stored value: clamped to 0 .. steps - 1 (0 for fewer than one step).
int ClampSliderPosition(int value, int steps);

/// The rate button (0 .. 3 for 3030 .. 3033) and caption (0 .. 3 for 3142 .. 3145) of a stored
/// polling rate index: 125, 250, 500 Hz, and 1000 Hz for everything else.
int PollingButtonForRate(int rate);

/// "<before><value><after>", the power sliders' value texts.
std::u16string PowerSliderText(const std::u16string& before, int value, const std::u16string& after);

/// The brightness text of a slider position.
std::u16string BrightnessText(int position);

/// `m_nHoverButton` for a hovered control id: 1 .. 14 for 2013 .. 2026, else 0.
int HoverButtonForId(int id);

/// The top-left design point of button number `number`'s picture on the mouse (1 .. 9).
struct NumberPoint
{
    int x = 0;
    int y = 0;
};
extern const std::array<NumberPoint, 9> kButtonNumberPoints;
