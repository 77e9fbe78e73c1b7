/*
 * Shapes a text once and then answers questions about its lines, boxes and colours from the stored
 * glyphs. The constructor ties each glyph to its characters and sums the advances; layout() uses
 * those sums to break lines and place glyphs, and may run again for another width without new
 * shaping. boxRects() and drawShapedGlyphs() work on the lines, so they yield nothing before
 * layout(), while glyphColours() needs only the constructor's results. The glyph searches rely on
 * cluster values that do not fall along the glyph list.
 */
#include "ui/text/shaped_text.h"

#include "keyboard/text_units.h"
#include "ui/text/glyph_shaper.h"

#include <QGlyphRun>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace velandoria {

namespace {
constexpr qreal kFitSlack = 0.01; // rounding in the sums of advances
}

ShapedText::ShapedText(const GlyphShaper &shaper, const QString &text, qreal letterSpacing)
    : m_text(text), m_font(shaper.font())
{
    const qsizetype n = text.size();
    // One entry more than there are characters, so that the end of the text can be looked up as a
    // boundary too.
    QList<bool> graphemeStart(n + 1, false);
    qsizetype at = 0;
    for (const QString &cluster : splitClusters(text)) {
        graphemeStart[at] = true;
        at += cluster.size();
    }
    graphemeStart[n] = true;

    const QList<GlyphShaper::Glyph> shaped = shaper.shape(text);
    m_glyphs.reserve(shaped.size());
    for (qsizetype g = 0; g < shaped.size();) {
        // One cluster of the shaper: glyphs [g, h) show characters [start, end).
        const qsizetype start = std::clamp<qsizetype>(shaped[g].cluster, 0, n);
        qsizetype h = g + 1;
        while (h < shaped.size() && shaped[h].cluster == shaped[g].cluster)
            ++h;
        // A cluster reaches to where the next one starts, the last one to the end of the text.
        // With clusters 0, 0, 2 in three characters, the first two glyphs share [0, 2) and the
        // third has [2, 3).
        const qsizetype end = std::clamp<qsizetype>(h < shaped.size() ? shaped[h].cluster : n, start + 1, n);
        QList<quint32> ids;
        for (qsizetype k = g; k < h; ++k)
            ids.append(shaped[k].id);
        const QList<int> after = shaper.typedAfter(QStringView(text).sliced(start, end - start), ids);
        // Marks the characters that are the last one of some glyph; the others have no glyph that
        // ends on them.
        QList<bool> owns(end - start, false);
        for (int a : after)
            owns[std::clamp<qsizetype>(a - 1, 0, end - start - 1)] = true;
        if (graphemeStart[start])
            m_breakable.append(start);
        for (qsizetype k = g; k < h; ++k) {
            Glyph glyph;
            glyph.id = shaped[k].id;
            glyph.cluster = start;
            glyph.offset = shaped[k].offset;
            glyph.advance = shaped[k].advance;
            glyph.ink = m_font.boundingRect(glyph.id);
            // The count is relative to the cluster. In [4, 6), counts 1 and 2 give two glyphs
            // ending on characters 4 and 5. A single glyph with count 2 ends on 5 and, as nothing
            // owns 4, the loop below moves its `first` back to 4.
            glyph.last = std::clamp<qsizetype>(start + after[k - g] - 1, start, end - 1);
            glyph.first = glyph.last;
            while (glyph.first > start && !owns[glyph.first - 1 - start])
                --glyph.first;
            // Only the last glyph of a shaper cluster can carry spacing, and only where a grapheme
            // ends as well; otherwise a mark in a cluster of its own would be pushed away from its
            // base.
            if (k == h - 1 && graphemeStart[end])
                glyph.spacing = letterSpacing;
            m_glyphs.append(glyph);
        }
        g = h;
    }
    // Advances 10, 0 and 8 with a spacing of 1 after the second and third glyph give 0, 10, 11,
    // 20. The width of any glyph range is then one subtraction; for all three it is 20 - 0 - 1 =
    // 19.
    m_pen.reserve(m_glyphs.size() + 1);
    qreal pen = 0;
    for (const Glyph &glyph : m_glyphs) {
        m_pen.append(pen);
        pen += glyph.advance + glyph.spacing;
    }
    m_pen.append(pen);
}

// Finds the first glyph whose cluster starts at or after the position, or the glyph count if there
// is none. A position inside a cluster therefore leads to the next cluster: with clusters 0, 0, 2,
// position 1 gives glyph 2.
qsizetype ShapedText::glyphAt(qsizetype position) const
{
    return std::lower_bound(m_glyphs.cbegin(), m_glyphs.cend(), position,
                            [](const Glyph &glyph, qsizetype p) { return glyph.cluster < p; })
           - m_glyphs.cbegin();
}

qreal ShapedText::widthOf(qsizetype startGlyph, qsizetype endGlyph) const
{
    // An empty range must stop here, since the subtraction below reads the glyph before its end.
    if (endGlyph <= startGlyph)
        return 0;
    // The letter spacing after the last glyph does not widen the line.
    return m_pen[endGlyph] - m_pen[startGlyph] - m_glyphs[endGlyph - 1].spacing;
}

// Fills lines greedily, word by word. Earlier lines are dropped first, and an empty text gets no
// line at all.
void ShapedText::layout(qreal width, qreal lineHeight, Qt::Alignment alignment)
{
    m_width = width;
    m_lineHeight = lineHeight;
    m_alignment = alignment;
    m_lines.clear();
    const qsizetype n = m_text.size();
    if (n == 0)
        return;
    auto fits = [&](qsizetype from, qsizetype to) { return widthOf(glyphAt(from), glyphAt(to)) <= width + kFitSlack; };

    qsizetype lineStart = 0;
    qsizetype contentEnd = 0; // end of the last word on the current line
    qsizetype i = 0;
    while (i < n) {
        if (m_text[i] == u'\n') {
            // The line feed belongs to neither line's range. Since the next line starts after it,
            // a text that ends in a line feed gets an empty last line.
            addLine(lineStart, i, std::max(contentEnd, lineStart)); // the line feed shows nothing
            lineStart = contentEnd = ++i;
            continue;
        }
        if (m_text[i] == u' ') {
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < n && m_text[j] != u' ' && m_text[j] != u'\n')
            ++j;
        // Breaks only if the line already holds a word, so no line is closed with nothing but
        // blanks before a long word. The blanks before the moved word stay in the old line's range
        // but not in its width.
        if (contentEnd > lineStart && !fits(lineStart, j)) {
            addLine(lineStart, i, contentEnd);
            lineStart = i;
        }
        // A word wider than the line: as many grapheme clusters per line as fit, at least one.
        while (!fits(lineStart, j)) {
            auto from = std::upper_bound(m_breakable.cbegin(), m_breakable.cend(), lineStart);
            auto to = std::lower_bound(from, m_breakable.cend(), j);
            if (from == to)
                break;
            qsizetype cut = *from;
            for (auto it = from + 1; it != to && fits(lineStart, *it); ++it)
                cut = *it;
            addLine(lineStart, cut, cut);
            lineStart = cut;
        }
        contentEnd = i = j;
    }
    addLine(lineStart, n, std::max(contentEnd, lineStart));
}

// Records one line and writes the final positions into its glyphs. It must be called in text
// order, because the line's top follows from the number of lines before it.
void ShapedText::addLine(qsizetype textStart, qsizetype textEnd, qsizetype contentEnd)
{
    Line line;
    line.textStart = textStart;
    line.textEnd = textEnd;
    line.glyphStart = glyphAt(textStart);
    line.glyphEnd = glyphAt(textEnd);
    line.width = widthOf(line.glyphStart, glyphAt(contentEnd));
    const qreal top = m_lines.size() * m_lineHeight;
    line.rect = QRectF(0, top, m_width, m_lineHeight);
    line.bounds = line.rect;
    const qreal ascent = m_font.ascent();
    const qreal descent = m_font.descent();
    // With a line height of 30, an ascent of 16 and a descent of 4, the first baseline is (30 -
    // 20) / 2 + 16 = 21.
    line.baseline = std::round(top + (m_lineHeight - ascent - descent) / 2 + ascent);
    qreal x = 0;
    // The floor of 0 keeps the start of a line that is wider than the layout at the left edge.
    if (m_alignment & Qt::AlignHCenter)
        x = std::round(std::max<qreal>(0, (m_width - line.width) / 2));
    else if (m_alignment & Qt::AlignRight)
        x = std::max<qreal>(0, m_width - line.width);
    for (qsizetype g = line.glyphStart; g < line.glyphEnd; ++g) {
        Glyph &glyph = m_glyphs[g];
        // Subtracting the sum at the line's first glyph makes each line start again at x.
        glyph.penX = x + m_pen[g] - m_pen[line.glyphStart];
        glyph.position = QPointF(glyph.penX, line.baseline) + glyph.offset;
        glyph.bounds = glyph.ink.translated(glyph.position)
                           .united(QRectF(glyph.penX, line.baseline - ascent, glyph.advance, ascent + descent));
        line.bounds |= glyph.bounds;
    }
    m_lines.append(line);
}

int ShapedText::lineAt(qsizetype position) const
{
    for (int i = 0; i < m_lines.size(); ++i)
        if (position < m_lines[i].textEnd)
            return i;
    return int(m_lines.size()) - 1;
}

QList<QRectF> ShapedText::boxRects(const RangeBox &box) const
{
    QList<QRectF> rects;
    const qreal ascent = m_font.ascent();
    const qreal descent = m_font.descent();
    for (const Line &line : m_lines) {
        qreal left = 0;
        qreal right = 0;
        bool any = false;
        for (qsizetype g = line.glyphStart; g < line.glyphEnd; ++g) {
            const Glyph &glyph = m_glyphs[g];
            // A line without a glyph of the range adds no rectangle, so the result can have fewer
            // entries than there are lines.
            if (!shows(glyph, box.start, box.end))
                continue;
            // A mark has no advance: its ink says where it is.
            const qreal l = glyph.advance > 0 ? glyph.penX : glyph.position.x() + glyph.ink.left();
            const qreal r = glyph.advance > 0 ? glyph.penX + glyph.advance : glyph.position.x() + glyph.ink.right();
            left = any ? std::min(left, l) : l;
            right = any ? std::max(right, r) : r;
            any = true;
        }
        if (any) {
            // On whole pixels, so that fills and borders meet the pixel grid.
            const qreal top = std::round(line.baseline - ascent - box.paddingY);
            const qreal bottom = std::round(line.baseline + descent + box.paddingY) + box.bottomBorderWidth;
            left = std::round(left - box.paddingX);
            right = std::round(right + box.paddingX);
            rects.append(QRectF(left, top, right - left, bottom - top));
        }
    }
    return rects;
}

QList<QRgb> ShapedText::glyphColours(const TextPaint &paint) const
{
    QList<QRgb> colours;
    colours.reserve(m_glyphs.size());
    for (const Glyph &glyph : m_glyphs) {
        // A character beyond the colour list gives 0, which is fully transparent and is skipped
        // when drawing.
        QRgb colour = glyph.last < paint.colours.size() ? paint.colours[glyph.last] : 0;
        for (const RangeBox &box : paint.boxes)
            if (box.text.isValid() && shows(glyph, box.start, box.end))
                colour = box.text.rgba();
        colours.append(colour);
    }
    return colours;
}

// Needs a finished layout and one colour per glyph, as it indexes the colours without a check. It
// leaves the painter's pen changed.
void drawShapedGlyphs(QPainter &p, const ShapedText &shaped, const QList<QRgb> &glyphColours, const QRectF &clip)
{
    // One glyph run per colour and line.
    const QList<ShapedText::Glyph> &glyphs = shaped.glyphs();
    QList<quint32> ids;
    QList<QPointF> positions;
    for (const ShapedText::Line &line : shaped.lines()) {
        // Tests the bounds instead of the line box, since ink that reaches out of the box may meet
        // the clip on its own.
        if (!line.bounds.intersects(clip))
            continue;
        QList<QRgb> done;
        for (qsizetype g = line.glyphStart; g < line.glyphEnd; ++g) {
            const QRgb colour = glyphColours[g];
            if (qAlpha(colour) == 0 || done.contains(colour))
                continue;
            done.append(colour);
            ids.clear();
            positions.clear();
            // Collects the later glyphs of the same colour too: colours A, A, B, A give one run of
            // glyphs 0, 1 and 3 and one of glyph 2.
            for (qsizetype k = g; k < line.glyphEnd; ++k) {
                if (glyphColours[k] == colour && glyphs[k].bounds.intersects(clip)) {
                    ids.append(glyphs[k].id);
                    positions.append(glyphs[k].position);
                }
            }
            if (ids.isEmpty())
                continue;
            QGlyphRun run;
            run.setRawFont(shaped.font());
            run.setGlyphIndexes(ids);
            run.setPositions(positions);
            p.setPen(QColor::fromRgba(colour));
            p.drawGlyphRun(QPointF(), run);
        }
    }
}

} // namespace velandoria
