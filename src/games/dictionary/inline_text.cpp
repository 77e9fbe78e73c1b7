/*
 * Measures and paints a row of differently styled texts, some of them in boxes. Widths come from
 * font metrics and add up from left to right, and the size hints, runRect and the painting share
 * these measurements, so boxes and texts line up. Nothing is wrapped or shortened when the widget
 * is narrower than its runs.
 */
#include "games/dictionary/inline_text.h"

#include "ui/paint/box_painter.h"
#include "ui/theme/theme_source.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace velandoria {

namespace {

// The fill is judged by its light colour in both themes, so a run measures the same whichever
// theme is painted.
bool hasBox(const InlineRun &run)
{
    return run.box.borderWidth > 0 || run.box.fill.light.alpha() > 0;
}

} // namespace

InlineText::InlineText(QList<InlineRun> runs, QWidget *parent) : QWidget(parent), m_runs(std::move(runs))
{
    // Clicks fall through to the widget beneath, so a line placed on something clickable does not
    // block it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void InlineText::setRuns(QList<InlineRun> runs)
{
    m_runs = std::move(runs);
    updateGeometry();
    update();
}

QString InlineText::text() const
{
    QString joined;
    for (const InlineRun &run : m_runs)
        joined += run.text;
    return joined;
}

void InlineText::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    // The size does not depend on the alignment, so a repaint is enough.
    update();
}

void InlineText::setMinHeight(qreal minHeight)
{
    m_minHeight = minHeight;
    updateGeometry();
}

QFont InlineText::runFont(const InlineRun &run)
{
    if (!run.monospace)
        return run.style.font();
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Pixel sizes are whole numbers in QFont, so a style size of 13.6 becomes 14.
    font.setPixelSize(int(std::round(run.style.size)));
    font.setWeight(QFont::Weight(run.style.weight));
    return font;
}

qreal InlineText::runWidth(const InlineRun &run) const
{
    const qreal text = QFontMetricsF(runFont(run)).horizontalAdvance(run.text);
    // A text 20 wide with 6 px of padding on each side and a border of 1 takes 34. Padding on a
    // run without a box is ignored.
    return hasBox(run) ? text + run.padding.left() + run.padding.right() + 2 * run.box.borderWidth : text;
}

// The tallest run decides, its box included; without runs the height is 0.
qreal InlineText::lineHeight() const
{
    qreal height = 0;
    for (const InlineRun &run : m_runs) {
        qreal runHeight = run.style.lineHeightPx();
        if (hasBox(run))
            runHeight = std::max(runHeight, run.style.lineHeightPx() + run.padding.top() + run.padding.bottom()
                                                + 2 * run.box.borderWidth);
        height = std::max(height, runHeight);
    }
    return height;
}

qreal InlineText::contentWidth() const
{
    qreal width = 0;
    for (const InlineRun &run : m_runs)
        width += runWidth(run);
    return width;
}

QRectF InlineText::runRect(qsizetype index) const
{
    const qreal lineTop = (height() - lineHeight()) / 2;
    // When centred content is wider than the widget, x goes negative and both ends are cut: 140 px
    // of runs in 100 px start at -20. Alignments without AlignHCenter start at 0.
    qreal x = m_alignment & Qt::AlignHCenter ? (width() - contentWidth()) / 2 : 0;
    for (qsizetype i = 0; i < m_runs.size(); ++i) {
        const InlineRun &run = m_runs[i];
        const qreal w = runWidth(run);
        if (i == index) {
            qreal h = run.style.lineHeightPx();
            if (hasBox(run))
                h += run.padding.top() + run.padding.bottom() + 2 * run.box.borderWidth;
            return QRectF(x, lineTop + (lineHeight() - h) / 2, w, h);
        }
        x += w;
    }
    // An index outside the list gives a null rectangle.
    return {};
}

QSize InlineText::sizeHint() const
{
    return QSize(int(std::ceil(contentWidth())), int(std::ceil(std::max(m_minHeight, lineHeight()))));
}

QSize InlineText::minimumSizeHint() const
{
    // A minimum width of 0 lets a layout squeeze the line instead of being forced wider by it.
    return QSize(0, sizeHint().height());
}

void InlineText::paintEvent(QPaintEvent *)
{
    const Theme theme = themeOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Every run on the baseline of the line's tallest text, centred in its line box.
    qreal baseline = 0;
    for (const InlineRun &run : m_runs) {
        const QFontMetricsF metrics(runFont(run));
        const qreal top = (height() - run.style.lineHeightPx()) / 2;
        // In a widget 40 high, a line height of 24 starts at 8; a font 18 high with an ascent of
        // 14 then puts the baseline at 8 + 3 + 14 = 25. The largest value wins, so mixed sizes
        // share one baseline, while runRect centres the boxes on their own.
        baseline = std::max(baseline, top + (run.style.lineHeightPx() - metrics.height()) / 2 + metrics.ascent());
    }
    for (qsizetype i = 0; i < m_runs.size(); ++i) {
        const InlineRun &run = m_runs[i];
        const QRectF rect = runRect(i);
        qreal left = rect.left();
        if (hasBox(run)) {
            paintBox(p, rect, run.box.in(theme));
            left += run.padding.left() + run.box.borderWidth;
        }
        p.setFont(runFont(run));
        p.setPen(run.style.color.in(theme));
        p.drawText(QPointF(left, baseline), run.text);
    }
}

} // namespace velandoria
