/*
 * Keeps a text in three derived stages: shaped glyphs, their layout for one width, and a colour
 * per glyph. Setters mostly mark stages stale, and layoutTo(), reached from painting, resizing and
 * size queries, rebuilds what is missing. Colour changes go through applyPaint(), which compares
 * old and new paint to find the area to redraw. Code that reads positions should go through
 * shapedText(), which lays out for the widget's actual width first.
 */
#include "ui/text/karen_text_view.h"

#include "ui/text/glyph_shaper.h"

#include <QFontDatabase>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace velandoria {

namespace {

// Anti-aliasing reaches a pixel beyond a glyph's or a box's edge.
QRect repaintRect(const QRectF &rect)
{
    return rect.toAlignedRect().adjusted(-2, -2, 2, 2);
}

void paintRangeBox(QPainter &p, const QRectF &rect, const RangeBox &box)
{
    QPainterPath path;
    path.addRoundedRect(rect, box.radius, box.radius);
    if (box.fill.alpha() > 0)
        p.fillPath(path, box.fill);
    if (box.bottomBorderWidth > 0 && box.bottomBorder.alpha() > 0) {
        p.save();
        // Clipping to the rounded path makes the bottom border follow the corners; intersecting
        // keeps the clip the painter already had.
        p.setClipPath(path, Qt::IntersectClip);
        p.fillRect(QRectF(rect.left(), rect.bottom() - box.bottomBorderWidth, rect.width(), box.bottomBorderWidth),
                   box.bottomBorder);
        p.restore();
    }
}

} // namespace

KarenTextView::KarenTextView(QWidget *parent) : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_look = {QColor(0x10b981), QColor(0x4263eb), QColor(0xeff3ff), QColor(148, 163, 184, 128)};
    m_paint = typingPaint(0, 0, false, m_look);
}

KarenTextView::~KarenTextView() = default;

void KarenTextView::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    // Assistive technology reads the text the view draws.
    setAccessibleName(text);
    m_typed = 0;
    m_completed = false;
    // Assigned directly, not through applyPaint(): the old glyphs are about to be dropped, so
    // there is nothing to compare, and reshape() repaints the whole view. This also replaces
    // colours given by setPaint().
    m_paint = typingPaint(m_text.size(), 0, false, m_look);
    reshape();
}

void KarenTextView::setTextFont(const QFont &font, qreal lineHeight)
{
    if (font == m_font && lineHeight == m_lineHeight)
        return;
    // A new line height alone keeps the shaper, which depends only on the font.
    if (font != m_font)
        m_shaper.reset();
    m_font = font;
    m_lineHeight = lineHeight;
    reshape();
}

void KarenTextView::setLetterSpacing(qreal pixels)
{
    if (pixels == m_letterSpacing)
        return;
    m_letterSpacing = pixels;
    reshape();
}

void KarenTextView::setAlignment(Qt::Alignment alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    // Only the layout goes stale; the shaped glyphs and their colours are kept.
    m_layoutWidth = -1;
    update();
}

// Marks the work as due without doing it, so several setters in a row cost one shaping. The
// wrapped height may change, hence updateGeometry().
void KarenTextView::reshape()
{
    m_shapeDirty = true;
    m_layoutWidth = -1;
    updateGeometry();
    update();
}

// Const because size queries need it too; the stages it fills are mutable.
void KarenTextView::ensureShaped() const
{
    if (!m_shapeDirty)
        return;
    m_shapeDirty = false;
    if (!m_shaper)
        m_shaper = std::make_unique<GlyphShaper>(QRawFont::fromFont(m_font, QFontDatabase::Myanmar));
    m_shaped = ShapedText(*m_shaper, m_text, m_letterSpacing);
    // The colour list runs parallel to the glyph list, so it must be rebuilt whenever the glyphs
    // are.
    m_glyphColours = m_shaped.glyphColours(m_paint);
    m_layoutWidth = -1;
}

void KarenTextView::setProgress(qsizetype typedLength, bool completed)
{
    m_typed = typedLength;
    m_completed = completed;
    applyPaint(typingPaint(m_text.size(), m_typed, m_completed, m_look));
}

void KarenTextView::setLook(const Look &look)
{
    m_look = look;
    applyPaint(typingPaint(m_text.size(), m_typed, m_completed, m_look));
}

void KarenTextView::setPaint(const TextPaint &paint)
{
    applyPaint(paint);
}

QRegion KarenTextView::boxRegion(const QList<RangeBox> &boxes) const
{
    QRegion region;
    for (const RangeBox &box : boxes)
        for (const QRectF &rect : m_shaped.boxRects(box))
            region += repaintRect(rect);
    return region;
}

void KarenTextView::applyPaint(const TextPaint &paint)
{
    // Progress that leads to the same paint costs no repaint.
    if (paint == m_paint)
        return;
    if (m_shapeDirty || !isVisible()) {
        m_paint = paint; // colours follow when the text is shaped
        // ensureShaped() will not run again for glyphs that are already shaped, so their colours
        // have to be refreshed here.
        if (!m_shapeDirty)
            m_glyphColours = m_shaped.glyphColours(m_paint);
        update();
        return;
    }
    // The rectangles compared below exist only in a layout, and the last one may have been made
    // for another width by heightForWidth().
    layoutTo(contentsRect().width());
    QList<QRgb> colours = m_shaped.glyphColours(paint);
    // Repaint the glyphs whose colour changes and the boxes that come or go.
    QList<RangeBox> gone;
    // A box that moves counts as one gone and one added, so both its old and new places are
    // repainted. Boxes equal in both paints are left out.
    for (const RangeBox &box : m_paint.boxes)
        if (!paint.boxes.contains(box))
            gone.append(box);
    QList<RangeBox> added;
    for (const RangeBox &box : paint.boxes)
        if (!m_paint.boxes.contains(box))
            added.append(box);
    QRegion dirty = boxRegion(gone) + boxRegion(added);
    const QList<ShapedText::Glyph> &glyphs = m_shaped.glyphs();
    // Both colour lists come from the same glyph list, so one index fits all three.
    for (qsizetype g = 0; g < glyphs.size(); ++g)
        if (colours[g] != m_glyphColours[g])
            dirty += repaintRect(glyphs[g].bounds);
    m_paint = paint;
    m_glyphColours = std::move(colours);
    // Layout positions start at the contents rect's corner, while update() expects widget
    // coordinates.
    dirty.translate(contentsRect().topLeft());
    update(dirty);
}

void KarenTextView::layoutTo(int contentWidth) const
{
    ensureShaped();
    if (contentWidth == m_layoutWidth)
        return;
    // The width is stored as asked, before the minimum of 1 is applied, so repeated calls with a
    // zero width still return early.
    m_layoutWidth = contentWidth;
    m_shaped.layout(std::max(1, contentWidth), m_lineHeight, m_alignment);
}

const ShapedText &KarenTextView::shapedText() const
{
    layoutTo(contentsRect().width());
    return m_shaped;
}

// Lays the text out at the width asked about and leaves it so until the next layoutTo(). With side
// margins of 10, a width of 300 wraps at 280.
int KarenTextView::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    layoutTo(width - margins.left() - margins.right());
    return int(std::ceil(m_shaped.height())) + margins.top() + margins.bottom();
}

QSize KarenTextView::sizeHint() const
{
    // 400 stands in as the width until the widget has one.
    return QSize(400, heightForWidth(width() > 0 ? width() : 400));
}

void KarenTextView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutTo(contentsRect().width());
}

QRect KarenTextView::lineRect(qsizetype position) const
{
    const ShapedText &shaped = shapedText();
    const int line = shaped.lineAt(position);
    // No line holds the position, so the result is a null rectangle.
    if (line < 0)
        return QRect();
    const QRectF box = shaped.lines()[line].rect;
    // Spans the whole widget, margins included; only the vertical placement comes from the line.
    return QRect(0, contentsRect().top() + int(std::floor(box.top())), width(), int(std::ceil(box.height())));
}

QRect KarenTextView::currentLineRect() const
{
    return lineRect(m_completed ? m_text.size() : m_typed);
}

void KarenTextView::paintEvent(QPaintEvent *event)
{
    const ShapedText &shaped = shapedText();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.translate(contentsRect().topLeft());
    // Moved into layout coordinates to match the translated painter, so boxes outside the exposed
    // area can be skipped.
    const QRectF clip = QRectF(event->rect()).translated(-contentsRect().topLeft());

    for (const RangeBox &box : m_paint.boxes)
        for (const QRectF &rect : shaped.boxRects(box))
            if (rect.intersects(clip))
                paintRangeBox(p, rect, box);

    // Glyphs come after the boxes so that a box fill does not cover them.
    drawShapedGlyphs(p, shaped, m_glyphColours, clip);
}

} // namespace velandoria
