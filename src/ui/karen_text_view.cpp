/*
 * Shapes a wrapped, centred text once per width and paints it in up to three colours by drawing
 * the same layout under different clip regions. setText() records where the grapheme clusters
 * begin, relayout() turns them into one box each, and paintEvent() sorts the boxes by the typing
 * position. Progress and colours need only a repaint, while a new text or font resets
 * m_layoutWidth to force a new layout. heightForWidth() may leave the layout at another width than
 * the widget's, so code that reads the boxes calls relayout(width()) first.
 */
#include "ui/karen_text_view.h"

#include "keyboard/text_units.h"

#include <QPainter>
#include <QRegion>
#include <QTextLine>

#include <cmath>

namespace velandoria {

KarenTextView::KarenTextView(QWidget *parent) : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The values follow Look's field order: correct, current, currentBackground, pending.
    m_look = {QColor(0x10b981), QColor(0x4263eb), QColor(0xeff3ff), QColor(148, 163, 184, 128)};
}

void KarenTextView::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    m_boundaries.clear();
    qsizetype at = 0;
    // Clusters of 2, 1 and 3 units give the boundaries 0, 2, 3, 6. An empty text gives just 0, and
    // so no boxes.
    for (const QString &cluster : splitClusters(text)) {
        m_boundaries.append(at);
        at += cluster.size();
    }
    m_boundaries.append(at);
    // No real width is -1, so the next relayout() cannot return early.
    m_layoutWidth = -1;
    updateGeometry();
    update();
}

void KarenTextView::setProgress(qsizetype typedLength, bool completed)
{
    if (typedLength == m_typed && completed == m_completed)
        return;
    m_typed = typedLength;
    m_completed = completed;
    update();
}

void KarenTextView::setTextFont(const QFont &font, qreal lineHeight)
{
    m_font = font;
    m_lineHeight = lineHeight;
    m_layoutWidth = -1;
    updateGeometry();
    update();
}

void KarenTextView::setLook(const Look &look)
{
    m_look = look;
    update();
}

void KarenTextView::relayout(int width) const
{
    if (width == m_layoutWidth)
        return;
    m_layoutWidth = width;
    m_layout.setText(m_text);
    m_layout.setFont(m_font);
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WordWrap);
    m_layout.setTextOption(option);
    m_layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
        line.setLineWidth(std::max(1, width - 4)); // right padding of 4
        // Centres the line in its line box: with a line height of 24 and a shaped line of 18, the
        // first line sits at y 3 and the second at 27.
        line.setPosition(QPointF(0, y + (m_lineHeight - line.height()) / 2));
        y += m_lineHeight;
    }
    m_layout.endLayout();
    m_layoutHeight = y;

    // One box per grapheme cluster, from the shaped line's cursor positions at cluster
    // boundaries; a cluster never spans two lines since lines break between words.
    m_boxes.clear();
    // Each pair of neighbouring boundaries is one cluster, so the loop stops one short of the
    // text's end.
    for (qsizetype i = 0; i + 1 < m_boundaries.size(); ++i) {
        const qsizetype start = m_boundaries[i];
        const qsizetype end = m_boundaries[i + 1];
        const QTextLine line = m_layout.lineForTextPosition(int(start));
        if (!line.isValid())
            continue;
        const qreal x1 = line.cursorToX(int(start));
        // A cluster that ends past this line's text has no cursor position here, so the right edge
        // of the drawn text stands in for it.
        const qreal x2 = end <= line.textStart() + line.textLength() ? line.cursorToX(int(end))
                                                                     : line.x() + line.naturalTextWidth();
        // Undoes the centring above to get back to the line box's top: 27 - 3 = 24.
        const qreal lineTop = std::floor(line.y() - (m_lineHeight - line.height()) / 2);
        m_boxes.append({start, end, QRectF(std::min(x1, x2), lineTop, std::abs(x2 - x1), m_lineHeight)});
    }
}

int KarenTextView::heightForWidth(int width) const
{
    relayout(width);
    return int(std::ceil(m_layoutHeight));
}

QSize KarenTextView::sizeHint() const
{
    // Before the widget has a width, the height is worked out for the hinted 400.
    return QSize(400, heightForWidth(width() > 0 ? width() : 400));
}

void KarenTextView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout(width());
}

QRect KarenTextView::currentLineRect() const
{
    relayout(width());
    // The first cluster not fully typed marks the line. Once all are typed, the last line is used;
    // without boxes the result is a null rectangle.
    for (const ClusterBox &box : m_boxes)
        if (m_typed < box.end)
            return QRect(0, int(box.rect.top()), width(), int(std::ceil(box.rect.height())));
    return m_boxes.isEmpty() ? QRect() : QRect(0, int(m_boxes.last().rect.top()), width(), int(m_lineHeight));
}

void KarenTextView::paintEvent(QPaintEvent *)
{
    relayout(width());
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // Marks reach above and below the line box: the clip regions reach into the gaps.
    const qreal reach = m_lineHeight * 0.4;
    // Whole-pixel regions keep the clipping on the painter's fast path.
    QRegion correct, current, pending;
    const ClusterBox *currentBox = nullptr;
    for (const ClusterBox &box : m_boxes) {
        const QRect clip = box.rect.adjusted(0, -reach, 0, reach).toAlignedRect();
        // With clusters 0-2, 2-3 and 3-6 and 2 typed, the first is correct, the second current and
        // the third pending. With 1 typed, the first is still current, as it is only partly done.
        if (m_completed || box.end <= m_typed) {
            correct += clip;
        } else if (box.start <= m_typed) {
            current += clip;
            currentBox = &box;
        } else {
            pending += clip;
        }
    }
    // Neighbouring clusters share a boundary pixel: the later state takes it.
    correct -= current;
    correct -= pending;
    // The three regions no longer overlap after this, so no pixel of the text is drawn in two
    // colours, also where the reach runs into the lines above and below.
    current -= pending;
    auto draw = [&](const QRegion &region, const QColor &color) {
        if (region.isEmpty())
            return;
        p.save();
        p.setClipRegion(region, Qt::IntersectClip);
        p.setPen(color);
        m_layout.draw(&p, QPointF(0, 0));
        p.restore();
    };
    // Painted before the text so that the glyphs lie on top of the background and the 3 px
    // underline.
    if (currentBox) {
        const QRectF r = currentBox->rect.adjusted(-2, 1, 2, -1);
        p.setPen(Qt::NoPen);
        p.setBrush(m_look.currentBackground);
        p.drawRoundedRect(r, 4, 4);
        p.fillRect(QRectF(r.left(), r.bottom() - 3, r.width(), 3), m_look.current);
    }
    draw(correct, m_look.correct);
    draw(current, m_look.current);
    draw(pending, m_look.pending);
}

} // namespace velandoria
