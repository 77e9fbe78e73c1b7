/*
 * Measures and paints text whose digits share one cell width while other characters keep their own
 * advance. tabularWidth() and drawTabular() follow the same rule, so a caller can reserve space
 * with one and fill it with the other, provided both get the same font, text and reserveDigits.
 */
#include "ui/tabular_figures.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace velandoria {

namespace {

qreal digitCell(const QFontMetricsF &metrics)
{
    qreal widest = 0;
    for (char16_t digit = u'0'; digit <= u'9'; ++digit)
        widest = std::max(widest, metrics.horizontalAdvance(QChar(digit)));
    return widest;
}

int digitsIn(const QString &text)
{
    // isDigit() accepts the decimal digits of other scripts too, so those also take a cell.
    return int(std::count_if(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); }));
}

} // namespace

int digitCount(qint64 value)
{
    int digits = 1;
    // Negative values count as 0, which has one digit; 120 goes to 12, then 1, and gives 3.
    for (value = std::max<qint64>(value, 0); value >= 10; value /= 10)
        ++digits;
    return digits;
}

qreal tabularWidth(const QFont &font, const QString &text, int reserveDigits)
{
    const QFontMetricsF metrics(font);
    const qreal cell = digitCell(metrics);
    // "12" with three digits reserved gains one empty cell; a text with more digits than reserved
    // gains none.
    qreal width = std::max(0, reserveDigits - digitsIn(text)) * cell;
    for (const QChar c : text)
        width += c.isDigit() ? cell : metrics.horizontalAdvance(c);
    return width;
}

void drawTabular(QPainter &painter, const QFont &font, qreal left, qreal baselineY, const QString &text,
                 int reserveDigits, bool alignRight)
{
    const QFontMetricsF metrics(font);
    const qreal cell = digitCell(metrics);
    qreal x = left;
    // The spare cells go before the text here; otherwise they stay empty after it.
    if (alignRight)
        x += std::max(0, reserveDigits - digitsIn(text)) * cell;
    painter.save();
    painter.setFont(font);
    for (const QChar c : text) {
        const qreal advance = metrics.horizontalAdvance(c);
        if (c.isDigit()) {
            // A digit 6 px wide in a 10 px cell starts 2 px in.
            painter.drawText(QPointF(x + (cell - advance) / 2, baselineY), QString(c));
            x += cell;
        } else {
            painter.drawText(QPointF(x, baselineY), QString(c));
            x += advance;
        }
    }
    painter.restore();
}

} // namespace velandoria
