/*
 * Draws a label and a value side by side in a chip and sizes the widget to fit them. currentLook()
 * asks the look function for the current theme and lays the statistic's own colours over the
 * answer; layoutFor() turns that into rectangles, baselines and a size. sizeHint(), valueRect()
 * and paintEvent() all go through these two, so what is measured is what is drawn. No layout is
 * cached, so the setters only have to ask for a new geometry or a repaint.
 */
#include "ui/game/hud_stat.h"

#include "ui/text/fonts.h"
#include "ui/text/tabular_figures.h"
#include "ui/theme/theme_source.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace velandoria {

namespace {

// Space above and below the baseline in a line box of the look's line height.
std::pair<qreal, qreal> aroundBaseline(const TextLook &look)
{
    const QFontMetricsF metrics(look.font);
    const qreal line = look.lineHeightPx();
    // With an ascent of 12, a descent of 4 and a line of 20, the spare 4 is halved: 14 above the
    // baseline and 6 below.
    const qreal above = (line - metrics.ascent() - metrics.descent()) / 2 + metrics.ascent();
    return {above, line - above};
}

QString shownLabel(const HudStatLook &look, const QString &label)
{
    return look.label.upperCase ? label.toUpper() : label;
}

} // namespace

HudStat::HudStat(const QString &label, LookFor look, QWidget *parent)
    : QWidget(parent), m_label(label), m_look(std::move(look))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    refreshAccessibleName();
}

Theme HudStat::theme() const
{
    return themeOf(this);
}

void HudStat::setValue(const QString &value)
{
    if (value == m_value)
        return;
    // Tabular figures share one width, so a change from 12 to 13 repaints the value alone, while
    // 99 to 100 also asks the layout for a new size.
    const bool resized = value.size() != m_value.size();
    m_value = value;
    refreshAccessibleName();
    if (resized) {
        updateGeometry();
        update();
    } else {
        update(valueRect().toAlignedRect().adjusted(-1, -1, 1, 1));
    }
}

void HudStat::setColors(const HudStatColors &colors)
{
    // A game sets them at every frame: only a change repaints the chip.
    if (colors == m_colors)
        return;
    // layoutFor() reads no colours, so a repaint is enough and the layout is left alone.
    m_colors = colors;
    update();
}

void HudStat::setLook(LookFor look)
{
    // The function must be callable, as currentLook() calls it for every size hint and paint.
    m_look = std::move(look);
    updateGeometry();
    update();
}

void HudStat::refreshAccessibleName()
{
    setAccessibleName(m_label.isEmpty() ? m_value : m_label + u' ' + m_value);
}

HudStatLook HudStat::currentLook() const
{
    HudStatLook look = m_look(theme());
    if (m_colors.fill.isValid())
        look.box.fill = m_colors.fill;
    // The value's colour is settled before the label's, so a label that follows the value takes
    // the override and not the look's colour. A label colour of its own wins over following.
    if (m_colors.value.isValid())
        look.value.color = m_colors.value;
    if (m_colors.label.isValid())
        look.label.color = m_colors.label;
    else if (m_colors.labelFollowsValue)
        look.label.color = look.value.color;
    return look;
}

HudStat::Geometry HudStat::layoutFor(const HudStatLook &look) const
{
    Geometry g;
    const QString label = shownLabel(look, m_label);
    const qreal labelWidth = label.isEmpty() ? 0 : QFontMetricsF(look.label.font).horizontalAdvance(label);
    const qreal valueWidth = tabularWidth(look.value.font, m_value);
    // The gap separates two texts, so it goes when either is empty.
    const qreal gap = label.isEmpty() || m_value.isEmpty() ? 0 : look.gap;
    const qreal border = look.box.borderWidth;
    const qreal left = border + look.padding.left();
    const qreal top = border + look.padding.top();

    const auto [labelAbove, labelBelow] = aroundBaseline(look.label);
    const auto [valueAbove, valueBelow] = aroundBaseline(look.value);
    qreal contentHeight;
    if (look.baselineAligned) {
        // The tallest part above the baseline and the deepest below it may come from different
        // texts. With 10 above and 4 below for the label, 20 and 6 for the value, the content is
        // 26 high and the label's line starts 10 lower. An empty label adds nothing, but an empty
        // value still keeps its line's height.
        const qreal above = std::max(label.isEmpty() ? 0 : labelAbove, valueAbove);
        contentHeight = above + std::max(label.isEmpty() ? 0 : labelBelow, valueBelow);
        g.labelBaseline = g.valueBaseline = top + above;
        g.label = QRectF(left, g.labelBaseline - labelAbove, labelWidth, look.label.lineHeightPx());
        g.value = QRectF(left + labelWidth + gap, g.valueBaseline - valueAbove, valueWidth, look.value.lineHeightPx());
    } else {
        contentHeight = std::max(label.isEmpty() ? 0 : look.label.lineHeightPx(), look.value.lineHeightPx());
        g.label = QRectF(left, top + (contentHeight - look.label.lineHeightPx()) / 2, labelWidth,
                         look.label.lineHeightPx());
        g.value = QRectF(left + labelWidth + gap, top + (contentHeight - look.value.lineHeightPx()) / 2, valueWidth,
                         look.value.lineHeightPx());
        g.labelBaseline = g.label.top() + labelAbove;
        g.valueBaseline = g.value.top() + valueAbove;
    }
    g.size = QSizeF(left + labelWidth + gap + valueWidth + look.padding.right() + border,
                    top + contentHeight + look.padding.bottom() + border);
    return g;
}

QRectF HudStat::valueRect() const
{
    return layoutFor(currentLook()).value;
}

QSize HudStat::sizeHint() const
{
    const QSizeF size = layoutFor(currentLook()).size;
    // Taking off 0.01 before rounding up keeps a tiny floating-point excess from costing a pixel:
    // 80.004 gives 80, while 80.3 still gives 81.
    return QSize(int(std::ceil(size.width() - 0.01)), int(std::ceil(size.height() - 0.01)));
}

void HudStat::paintEvent(QPaintEvent *)
{
    const HudStatLook look = currentLook();
    const Geometry g = layoutFor(look);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paintBox(p, rect(), look.box);
    const QString label = shownLabel(look, m_label);
    if (!label.isEmpty()) {
        p.setFont(look.label.font);
        p.setPen(look.label.drawColor());
        // Drawing from a point puts the baseline there, not the top of the text.
        p.drawText(QPointF(g.label.left(), g.labelBaseline), label);
    }
    p.setPen(look.value.drawColor());
    drawTabular(p, look.value.font, g.value.left(), g.valueBaseline, m_value);
}

} // namespace velandoria
