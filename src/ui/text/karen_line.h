#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace velandoria {

// One line of text in the Karen font and one colour, shaped once with HarfBuzz on the
// embedded face: marks sit on their base letters, and a mark that stands alone (a key's
// or a balloon's "ိ") is drawn as it is, without a dotted circle in front of it.
class KarenLine
{
public:
    KarenLine() = default;
    KarenLine(const QString &text, const QFont &font);

    const QString &text() const { return m_text; }
    bool isEmpty() const { return m_glyphs.isEmpty(); }
    qreal advance() const { return m_advance; }
    qreal ascent() const;
    qreal descent() const;
    // The glyphs' ink, from the pen's start on the baseline.
    QRectF inkRect() const { return m_ink; }
    // The px its ink reaches left of the pen's start, and the width it takes from there:
    // its advance, or its ink where that reaches further (a lone mark has ink, no advance).
    qreal inkLead() const;
    qreal extent() const;

    // Draws the line centred in `box`, vertically as a line box of the box's height
    // (half-leading above and below). A line without advance (a lone mark) is centred by
    // its ink instead.
    void drawCentred(QPainter &painter, const QRectF &box, const QColor &color) const;
    void draw(QPainter &painter, QPointF baselineStart, const QColor &color) const;

private:
    QString m_text;
    QRawFont m_font;
    QList<quint32> m_glyphs;
    QList<QPointF> m_positions;
    qreal m_advance = 0;
    QRectF m_ink;
};

// Whether a text begins with a mark: with no base before it, Qt's own text drawing would
// put a dotted circle there, where a KarenLine draws the mark alone.
bool startsWithMark(QStringView text);

} // namespace velandoria
