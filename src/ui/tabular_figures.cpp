#include "ui/tabular_figures.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace velandoria {

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

qreal digitCell(const QFontMetricsF &metrics)
{
    qreal widest = 0;
    for (char16_t d = u'0'; d <= u'9'; ++d)
        widest = std::max(widest, metrics.horizontalAdvance(QChar(d)));
    return widest;
}

// Calls run(text, x, width, isDigits) for each stretch of digits and of other characters.
template<typename Run>
qreal forEachRun(const QFont &font, QStringView text, Run run)
{
    const QFontMetricsF metrics(font);
    const qreal cell = digitCell(metrics);
    qreal x = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const bool digits = isDigit(text[i]);
        qsizetype end = i + 1;
        while (end < text.size() && isDigit(text[end]) == digits)
            ++end;
        const QStringView part = text.sliced(i, end - i);
        const qreal width = digits ? cell * qreal(part.size()) : metrics.horizontalAdvance(part.toString());
        run(part, x, width, digits, cell, metrics);
        x += width;
        i = end;
    }
    return x;
}

} // namespace

qreal tabularWidth(const QFont &font, QStringView text)
{
    return forEachRun(font, text, [](QStringView, qreal, qreal, bool, qreal, const QFontMetricsF &) {});
}

void drawTabular(QPainter &painter, QPointF baseline, const QFont &font, QStringView text)
{
    painter.setFont(font);
    forEachRun(font, text,
               [&](QStringView part, qreal x, qreal, bool digits, qreal cell, const QFontMetricsF &metrics) {
                   if (!digits) {
                       painter.drawText(QPointF(baseline.x() + x, baseline.y()), part.toString());
                       return;
                   }
                   for (qsizetype k = 0; k < part.size(); ++k) {
                       const QChar digit = part[k];
                       const qreal inset = (cell - metrics.horizontalAdvance(digit)) / 2;
                       painter.drawText(QPointF(baseline.x() + x + cell * qreal(k) + inset, baseline.y()),
                                        QString(digit));
                   }
               });
}

} // namespace velandoria
