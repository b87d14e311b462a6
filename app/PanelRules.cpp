/*
 * Maps stored modes, positions, rates and control ids to row flags, indices and captions, bringing
 * out-of-range numbers back by clamping, wrapping or a fallback.
 */
#include "app/PanelRules.h"

#include "settings/KeyTables.h"
#include "settings/TextParse.h"

#include <algorithm>

LightingRows LightingRowsForMode(int mode)
{
    LightingRows r;
    r.colourLabel = mode == 3 || mode == 6 || mode == 8;
    r.colour0 = r.colourLabel;
    r.colour1 = mode == 8;
    r.brightnessBar = mode == 5 || mode == 6;
    r.brightnessRow = r.brightnessBar;
    // Speed and brightness never show together, and mode 0 turns every row off.
    r.speedBar = mode != 0 && mode != 5 && mode != 6;
    r.speedRow = r.speedBar;
    r.direction = mode == 1;
    return r;
}

int ClampSliderPosition(int value, int steps)
{
    // The inner max keeps the upper bound at 0 or above, since std::clamp is undefined when the
    // bounds cross.
    return std::clamp(value, 0, std::max(steps - 1, 0));
}

int PollingButtonForRate(int rate)
{
    return rate >= 0 && rate <= 2 ? rate : 3;
}

std::u16string PowerSliderText(const std::u16string& before, int value, const std::u16string& after)
{
    return before + ToDecimal(value) + after;
}

std::u16string BrightnessText(int position)
{
    const int n = int(g_PercentNames.size());
    // Wraps negative positions too: with ten names, -1 would pick index 9.
    return g_PercentNames[((position % n) + n) % n];
}

int HoverButtonForId(int id)
{
    return id >= 2013 && id <= 2026 ? id - 2012 : 0;
}

const std::array<NumberPoint, 9> kButtonNumberPoints = {
    {{525, 231}, {608, 231}, {563, 271}, {471, 350}, {481, 400}, {563, 321}, {563, 351}, {495, 231}, {467, 294}}};
