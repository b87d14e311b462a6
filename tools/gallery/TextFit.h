#pragma once

#include "platform/Gdi.h"

#include <QSet>
#include <QString>

#include <vector>

class QWidget;

/// One drawn text that does not fit its box, and how.
struct TextMisfit
{
    DrawnText drawn;
    QString reason; // "312 px wide in a 280 px box", …
};

/// The texts of `drawn` that do not fit their boxes. A box counts only as far as the image it is
/// drawn into. One line fits when it is no wider than its box and its ink lies inside the box's
/// height where the format places it; a multi-line text when every line is no wider than the box
/// and all its lines fit the box's height. Texts in `mayElide` (names a user types, long on
/// purpose) may be wider than their box when the format cuts them with an ellipsis.
std::vector<TextMisfit> FindTextMisfits(const std::vector<DrawnText>& drawn, const QSet<QString>& mayElide = {});

/// The texts of the visible edit boxes inside `window`, each with the part of the box its text
/// is shown in, as FindTextMisfits takes them.
std::vector<DrawnText> EditTexts(const QWidget& window);
