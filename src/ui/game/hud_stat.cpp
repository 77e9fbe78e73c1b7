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

TextLook boldText(qreal size, const QColor &color, qreal letterSpacingEm = 0, bool upperCase = false,
                  qreal lineHeight = 1.5)
{
    TextLook look;
    look.font = uiFont(size, 700);
    if (letterSpacingEm != 0)
        look.font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacingEm * size);
    if (upperCase)
        look.font.setCapitalization(QFont::AllUppercase);
    look.color = color;
    look.letterSpacingEm = letterSpacingEm;
    look.upperCase = upperCase;
    look.lineHeight = lineHeight;
    return look;
}

BoxStyle chipBox(const QColor &fill, const QColor &border, qreal radius)
{
    BoxStyle box;
    box.fill = fill;
    box.border = border;
    box.borderWidth = border.alpha() ? 1 : 0;
    box.radius = radius;
    return box;
}

// Space above and below the baseline in a line box of the look's line height.
std::pair<qreal, qreal> aroundBaseline(const TextLook &look)
{
    const QFontMetricsF metrics(look.font);
    const qreal line = look.lineHeightPx();
    const qreal above = (line - metrics.ascent() - metrics.descent()) / 2 + metrics.ascent();
    return {above, line - above};
}

QString shownLabel(const HudStatLook &look, const QString &label)
{
    return look.label.upperCase ? label.toUpper() : label;
}

} // namespace

HudStatLook normalGameChip(Theme theme)
{
    HudStatLook look;
    look.box = chipBox(theme == Theme::Dark ? QColor(0x111827) : QColor(0xf8fafc),
                       tokenColor(Token::Surface200, TokenUse::Border, theme), 10);
    look.padding = QMarginsF(10, 6, 10, 6);
    look.gap = 6;
    look.label = statLabel(theme);
    look.value = boldText(16, theme == Theme::Dark ? QColor(0xf8fafc) : QColor(0x0f172a), 0, false, 1);
    return look;
}

HudStatLook raceHudStat(Theme theme)
{
    HudStatLook look;
    look.gap = 6;
    look.label = boldText(10, theme == Theme::Dark ? QColor(0x94a3b8) : QColor(0x64748b), 0.06, true);
    look.value = boldText(18, theme == Theme::Dark ? QColor(0xf8fafc) : QColor(0x0f172a), 0, false, 1);
    return look;
}

HudStatLook birdStatusChip(bool wide)
{
    HudStatLook look;
    look.box = chipBox(QColor(0xf0f9ff), Qt::transparent, 6);
    look.padding = wide ? QMarginsF(8, 4, 8, 4) : QMarginsF(6, 4, 6, 4);
    look.gap = 4;
    const qreal size = wide ? 11 : 10;
    look.label = boldText(size, QColor(0x0284c7));
    look.value = boldText(size, QColor(0x0369a1));
    return look;
}

HudStatLook underwaterStatusChip()
{
    HudStatLook look;
    look.box = chipBox(QColor(0xecfeff), Qt::transparent, 6);
    look.padding = QMarginsF(6, 4, 6, 4);
    look.gap = 4;
    look.label = boldText(10, QColor(0x0e7490), 0, true);
    look.value = boldText(10, QColor(0x155e75));
    return look;
}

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
    m_colors = colors;
    update();
}

void HudStat::setLook(LookFor look)
{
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
    const qreal gap = label.isEmpty() || m_value.isEmpty() ? 0 : look.gap;
    const qreal border = look.box.borderWidth;
    const qreal left = border + look.padding.left();
    const qreal top = border + look.padding.top();

    const auto [labelAbove, labelBelow] = aroundBaseline(look.label);
    const auto [valueAbove, valueBelow] = aroundBaseline(look.value);
    qreal contentHeight;
    if (look.baselineAligned) {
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
        p.drawText(QPointF(g.label.left(), g.labelBaseline), label);
    }
    p.setPen(look.value.drawColor());
    drawTabular(p, look.value.font, g.value.left(), g.valueBaseline, m_value);
}

} // namespace velandoria
