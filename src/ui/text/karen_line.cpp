/*
 * Shapes a line once in the constructor and keeps glyph ids, pen-relative positions, total advance
 * and ink bounds, so drawing only replays them. Shapers come from a cache shared by the lines, and
 * each line copies the raw font it needs, so it does not depend on the cache afterwards.
 */
#include "ui/text/karen_line.h"

#include "ui/paint/cache_release.h"
#include "ui/text/glyph_shaper.h"

#include <QCache>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QPainter>

#include <algorithm>
#include <memory>

namespace velandoria {

namespace {

// One shaper per font and size (they share HarfBuzz over the face's tables); past
// kShapersKept of them the least recently used goes.
constexpr int kShapersKept = 64;

std::shared_ptr<const GlyphShaper> shaperFor(const QFont &font)
{
    using Shaper = std::shared_ptr<const GlyphShaper>;
    static QCache<QString, Shaper> shapers(kShapersKept);
    releaseWithApplication("karen shapers", {[] { shapers.clear(); }, [] { return shapers.count(); }});
    // A shaper's scale is fixed to one pixel size, so the size is part of the key.
    const QString key = font.key() + QLatin1Char('/') + QString::number(font.pixelSize());
    if (const Shaper *found = shapers.object(key))
        return *found;
    Shaper shaper = std::make_shared<const GlyphShaper>(QRawFont::fromFont(font, QFontDatabase::Myanmar));
    // The cache owns a heap copy of the shared pointer. The local one is returned, so the caller's
    // shaper survives any later eviction.
    shapers.insert(key, new Shaper(shaper));
    return shaper;
}

} // namespace

KarenLine::KarenLine(const QString &text, const QFont &font) : m_text(text)
{
    const std::shared_ptr<const GlyphShaper> shaper = shaperFor(font);
    m_font = shaper->font();
    qreal pen = 0;
    for (const GlyphShaper::Glyph &glyph : shaper->shape(text)) {
        // The offset shifts this glyph alone and never the pen, so a mark placed over its base
        // does not push the next letter.
        const QPointF at(pen + glyph.offset.x(), glyph.offset.y());
        m_glyphs.append(glyph.id);
        m_positions.append(at);
        const QRectF ink = m_font.boundingRect(glyph.id).translated(at);
        // Glyphs without ink, such as spaces, are skipped, so a line of spaces keeps an invalid
        // m_ink.
        if (ink.isValid())
            m_ink = m_ink.isValid() ? m_ink.united(ink) : ink;
        pen += glyph.advance;
    }
    m_advance = pen;
}

qreal KarenLine::inkLead() const
{
    // Ink starting at -3 gives 3; ink starting at 2 gives 0.
    return m_ink.isValid() ? std::max<qreal>(0, -m_ink.left()) : 0;
}

qreal KarenLine::extent() const
{
    // A lone mark with no advance and ink from -6 to 1 has a lead of 6 and an extent of 7.
    return inkLead() + (m_ink.isValid() ? std::max(m_advance, m_ink.right()) : m_advance);
}

bool startsWithMark(QStringView text)
{
    return !text.isEmpty() && text.front().isMark();
}

qreal KarenLine::ascent() const
{
    return m_font.ascent();
}

qreal KarenLine::descent() const
{
    return m_font.descent();
}

void KarenLine::draw(QPainter &painter, QPointF baselineStart, const QColor &color) const
{
    if (m_glyphs.isEmpty())
        return;
    QGlyphRun run;
    run.setRawFont(m_font);
    run.setGlyphIndexes(m_glyphs);
    run.setPositions(m_positions);
    painter.setPen(color);
    painter.drawGlyphRun(baselineStart, run);
}

void KarenLine::drawCentred(QPainter &painter, const QRectF &box, const QColor &color) const
{
    // In a box 40 high, an ascent of 20 and descent of 10 leave 5 above, so the baseline is 25
    // below the top.
    const qreal baseline = box.top() + (box.height() - (ascent() + descent())) / 2 + ascent();
    // An advance under half a pixel counts as none.
    const qreal x = m_advance >= 0.5 ? box.center().x() - m_advance / 2 : box.center().x() - m_ink.center().x();
    draw(painter, QPointF(x, baseline), color);
}

} // namespace velandoria
