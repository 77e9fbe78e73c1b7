#pragma once

#include "ui/text/text_paint.h"

#include <QList>
#include <QRawFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace velandoria {

class GlyphShaper;

// A text shaped once as one run and broken into lines between words, each glyph knowing
// which characters it shows, so that colours can change per character without shaping
// again and without taking a mark from its base.
class ShapedText
{
public:
    struct Glyph {
        quint32 id = 0;
        qsizetype cluster = 0; // first character of the shaper's cluster
        QPointF offset;        // from the pen position
        QRectF ink;            // from the glyph's origin
        qreal advance = 0;
        QPointF position; // where the glyph is drawn: its origin on the baseline
        qreal penX = 0;   // the pen position it was placed from
        qreal spacing = 0; // letter spacing after it (only after a grapheme cluster)
        // The characters it shows: it counts as typed once `last` is; `first` reaches back
        // over characters that have no glyph of their own (a ligature's first half).
        qsizetype first = 0;
        qsizetype last = 0;
        QRectF bounds; // ink and advance box, after layout
    };
    struct Line {
        qsizetype textStart = 0; // characters, blanks at the end included
        qsizetype textEnd = 0;
        qsizetype glyphStart = 0;
        qsizetype glyphEnd = 0;
        QRectF rect; // the line box
        QRectF bounds; // the line box and the ink of its glyphs, which may reach beyond it
        qreal baseline = 0;
        qreal width = 0; // without the blanks at its end
    };

    ShapedText() = default;
    ShapedText(const GlyphShaper &shaper, const QString &text, qreal letterSpacing = 0);

    // Lines break after blanks only (and at line feeds); a word wider than the line breaks
    // between grapheme clusters. Lines are `lineHeight` apart, the text centred in each
    // with half the leading above and below; aligned left or centred in `width`.
    void layout(qreal width, qreal lineHeight, Qt::Alignment alignment = Qt::AlignLeft);

    const QString &text() const { return m_text; }
    const QList<Glyph> &glyphs() const { return m_glyphs; }
    const QList<Line> &lines() const { return m_lines; }
    qreal height() const { return m_lines.size() * m_lineHeight; }
    const QRawFont &font() const { return m_font; }

    // The line holding the character at `position` (the last line past the end); -1 if none.
    int lineAt(qsizetype position) const;
    // Whether a glyph shows a character of [start, end).
    static bool shows(const Glyph &glyph, qsizetype start, qsizetype end)
    {
        return glyph.first < end && glyph.last >= start;
    }
    // The outer boxes of a range box, one per line.
    QList<QRectF> boxRects(const RangeBox &box) const;
    // Each glyph's colour: its last character's, or that of the last range box with a
    // text colour among the ranges it shows.
    QList<QRgb> glyphColours(const TextPaint &paint) const;

private:
    qsizetype glyphAt(qsizetype position) const;
    qreal widthOf(qsizetype startGlyph, qsizetype endGlyph) const;
    void addLine(qsizetype textStart, qsizetype textEnd, qsizetype contentEnd);

    QString m_text;
    QRawFont m_font;
    QList<Glyph> m_glyphs;
    QList<qreal> m_pen;            // sum of advances and spacings before each glyph, and the total
    QList<qsizetype> m_breakable;  // grapheme-cluster starts at which a glyph starts
    QList<Line> m_lines;
    qreal m_width = 0;
    qreal m_lineHeight = 0;
    Qt::Alignment m_alignment = Qt::AlignLeft;
};

// Draws the glyphs of a laid-out text that meet `clip` (in the text's coordinates), each in
// its colour (glyphColours(), one per glyph): one glyph run per colour and line; fully
// transparent glyphs are left out.
void drawShapedGlyphs(QPainter &painter, const ShapedText &shaped, const QList<QRgb> &glyphColours,
                      const QRectF &clip);

} // namespace velandoria
