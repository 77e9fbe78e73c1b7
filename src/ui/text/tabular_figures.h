#pragma once

#include <QString>

class QFont;
class QPainter;
class QPointF;

namespace velandoria {

// Numbers in tabular figures: every digit 0 to 9 takes the advance of the font's widest
// digit and is centred in it, so a count that changes keeps its width and its neighbours
// keep their place. (Qt 6.4 cannot ask the font for its own tabular figures.) The text
// between the digits is shaped as a whole, so Karen letters keep their marks.
//
// `reserveDigits` makes a number at least that many digits wide, its extra room on the
// side away from `alignRight`.
qreal tabularWidth(const QFont &font, const QString &text, int reserveDigits = 0);

// Draws the text from `left` on its baseline `baselineY`, digits in tabular cells; with
// `alignRight`, the text ends at left + tabularWidth(font, text, reserveDigits).
void drawTabular(QPainter &painter, const QFont &font, qreal left, qreal baselineY, const QString &text,
                 int reserveDigits = 0, bool alignRight = false);

// The number of digits of a non-negative count.
int digitCount(qint64 value);

} // namespace velandoria
