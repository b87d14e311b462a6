/*
 * Checks recorded texts against their boxes by measuring them again with the same font, and
 * collects the texts of edit boxes in the same form. FindTextMisfits clips each box to its image
 * and hands the text to the single-line or multi-line check; an empty reason means that the text
 * fits.
 */
#include "TextFit.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QWidget>

namespace {

// Turns a line break into one space, so "a\r\nb" is measured as "a b".
QString SingleLine(const QString& text)
{
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(QLatin1Char('\r'));
    return line;
}

/// The top of the line's cell inside `box`, as DrawText places it.
int LineTop(const QRect& box, UINT format, int lineHeight)
{
    if (format & DT_VCENTER) {
        // A box at 10 with height 30 and a line of 20 gives 10 + (30 - 20) / 2 = 15. A line taller
        // than the box starts above it.
        return box.top() + (box.height() - lineHeight) / 2;
    }
    if (format & DT_BOTTOM) {
        // QRect::bottom() is the last row inside, hence the + 1.
        return box.bottom() + 1 - lineHeight;
    }
    return box.top();
}

QString SingleLineMisfit(const DrawnText& d, const QRect& visible, const QSet<QString>& mayElide)
{
    const QFontMetrics fm(d.font);
    const QString line = SingleLine(d.text);
    const int width = fm.horizontalAdvance(line);
    const bool elides = (d.format & (DT_WORD_ELLIPSIS | DT_END_ELLIPSIS | DT_PATH_ELLIPSIS)) != 0;
    // Excess width is excused only when the format has an ellipsis flag and the whole text is
    // listed.
    if (width > visible.width() && !(elides && mayElide.contains(d.text))) {
        return QStringLiteral("%1 px wide in a %2 px box").arg(width).arg(visible.width());
    }
    // The text is placed by its full box, and only the result is compared with the visible part.
    const int baseline = LineTop(d.box, d.format, fm.height()) + fm.ascent();
    // The tight rectangle is relative to the baseline, with negative rows above it, so it is moved
    // down to the baseline's row.
    const QRect ink = fm.tightBoundingRect(line).translated(0, baseline);
    if (ink.top() < visible.top() || ink.bottom() > visible.bottom()) {
        return QStringLiteral("ink on rows %1-%2, box rows %3-%4")
            .arg(ink.top())
            .arg(ink.bottom())
            .arg(visible.top())
            .arg(visible.bottom());
    }
    return {};
}

QString MultiLineMisfit(const DrawnText& d, const QRect& visible)
{
    const QFontMetrics fm(d.font);
    const std::vector<QString> lines = TextLines(d.text, d.font, d.box.width(), d.format);
    for (const QString& line : lines) {
        // Wrapping does not guarantee this width, for instance when a single word is wider than
        // the box.
        const int width = fm.horizontalAdvance(line);
        if (width > visible.width()) {
            return QStringLiteral("line \"%1\" %2 px wide in a %3 px box").arg(line).arg(width).arg(visible.width());
        }
    }
    const int height = int(lines.size()) * fm.height();
    // Three lines of 20 from row 10 end at 70, which fits while the last visible row is 69 or
    // more.
    if (d.box.top() + height > visible.bottom() + 1) {
        return QStringLiteral("%1 lines need %2 px, the box has %3")
            .arg(lines.size())
            .arg(height)
            .arg(visible.bottom() + 1 - d.box.top());
    }
    return {};
}

} // namespace

std::vector<TextMisfit> FindTextMisfits(const std::vector<DrawnText>& drawn, const QSet<QString>& mayElide)
{
    std::vector<TextMisfit> misfits;
    for (const DrawnText& d : drawn) {
        if (d.text.trimmed().isEmpty()) {
            continue;
        }
        const QRect visible = d.box.intersected(QRect(QPoint(0, 0), d.imageSize));
        // Emptiness is tested first, so both checks can rely on a visible area.
        const QString reason = visible.isEmpty()                 ? QStringLiteral("box outside the image")
                               : (d.format & DT_SINGLELINE) != 0 ? SingleLineMisfit(d, visible, mayElide)
                                                                 : MultiLineMisfit(d, visible);
        if (!reason.isEmpty()) {
            misfits.push_back({d, reason});
        }
    }
    return misfits;
}

std::vector<DrawnText> EditTexts(const QWidget& window)
{
    std::vector<DrawnText> texts;
    for (const QLineEdit* edit : window.findChildren<QLineEdit*>()) {
        // A line edit keeps two pixels free on each side of its text.
        const QRect area = edit->contentsRect()
                               .marginsRemoved(edit->textMargins())
                               .adjusted(2, 0, -2, 0)
                               .translated(edit->mapTo(&window, QPoint(0, 0)));
        // Hidden, or moved out of the window to hide it.
        if (!edit->isVisibleTo(&window) || !window.rect().intersects(area)) {
            continue;
        }
        // The area is already in window coordinates, so the window's size serves as the image
        // size.
        texts.push_back({edit->text(), area, DT_SINGLELINE | DT_VCENTER | DT_CENTER, edit->font(), window.size()});
    }
    return texts;
}
