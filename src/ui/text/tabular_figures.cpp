#include "ui/text/tabular_figures.h"

#include "ui/text/karen_line.h"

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

bool isFigure(QChar c)
{
    return c >= u'0' && c <= u'9';
}

int digitsIn(const QString &text)
{
    return int(std::count_if(text.cbegin(), text.cend(), isFigure));
}

// Calls `each(piece, isFigure)` for every figure and every run of other characters in
// turn: a run is measured and drawn whole, so its letters and marks are shaped together.
template<typename Each>
void forEachPiece(const QString &text, Each each)
{
    qsizetype i = 0;
    while (i < text.size()) {
        if (isFigure(text[i])) {
            each(QStringView(text).mid(i, 1), true);
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && !isFigure(text[end]))
            ++end;
        each(QStringView(text).mid(i, end - i), false);
        i = end;
    }
}

// A run is as wide as Qt measures it; one that begins with a mark as its Karen line.
qreal pieceWidth(const QFontMetricsF &metrics, const QFont &font, QStringView piece)
{
    if (startsWithMark(piece))
        return KarenLine(piece.toString(), font).extent();
    return metrics.horizontalAdvance(piece.toString());
}

} // namespace

int digitCount(qint64 value)
{
    int digits = 1;
    for (value = std::max<qint64>(value, 0); value >= 10; value /= 10)
        ++digits;
    return digits;
}

qreal tabularWidth(const QFont &font, const QString &text, int reserveDigits)
{
    const QFontMetricsF metrics(font);
    const qreal cell = digitCell(metrics);
    qreal width = std::max(0, reserveDigits - digitsIn(text)) * cell;
    forEachPiece(text, [&](QStringView piece, bool figure) {
        width += figure ? cell : pieceWidth(metrics, font, piece);
    });
    return width;
}

void drawTabular(QPainter &painter, const QFont &font, qreal left, qreal baselineY, const QString &text,
                 int reserveDigits, bool alignRight)
{
    const QFontMetricsF metrics(font);
    const qreal cell = digitCell(metrics);
    qreal x = left;
    if (alignRight)
        x += std::max(0, reserveDigits - digitsIn(text)) * cell;
    painter.save();
    painter.setFont(font);
    forEachPiece(text, [&](QStringView piece, bool figure) {
        const QString shown = piece.toString();
        const qreal advance = metrics.horizontalAdvance(shown);
        if (figure) {
            painter.drawText(QPointF(x + (cell - advance) / 2, baselineY), shown);
            x += cell;
        } else if (startsWithMark(piece)) {
            // Drawn as shaped, without the dotted circle Qt would set before the mark.
            const KarenLine line(shown, font);
            line.draw(painter, QPointF(x + line.inkLead(), baselineY), painter.pen().color());
            x += line.extent();
        } else {
            painter.drawText(QPointF(x, baselineY), shown);
            x += advance;
        }
    });
    painter.restore();
}

} // namespace velandoria
