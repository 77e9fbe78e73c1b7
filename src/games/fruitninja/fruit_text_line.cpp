/*
 * Draws one line of styled text in a widget whose height is fixed by the style and whose width may
 * shrink below the text's own. The text feeds both the size hint and the painting, so a new text
 * needs layout and repaint, while a new alignment needs only a repaint.
 */
#include "games/fruitninja/fruit_text_line.h"

#include "ui/theme/style_colors.h"
#include "ui/theme/theme_source.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace velandoria {

ThemedColor fruitMutedText()
{
    return ThemedColor(tokenValue(Token::Surface400), tokenColor(Token::Surface400, TokenUse::Text, Theme::Dark));
}

FruitTextLine::FruitTextLine(const TextStyle &style, const QString &text, QWidget *parent)
    : QWidget(parent), m_style(style), m_text(text)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAccessibleName(text);
}

void FruitTextLine::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void FruitTextLine::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

QSize FruitTextLine::sizeHint() const
{
    // The style's font already sets capitals.
    const qreal width = QFontMetricsF(m_style.font()).horizontalAdvance(m_text);
    // Rounding up leaves room for a fractional advance: a text 80.2 px wide asks for 81.
    return QSize(int(std::ceil(width)), int(std::ceil(m_style.lineHeightPx())));
}

QSize FruitTextLine::minimumSizeHint() const
{
    return QSize(0, sizeHint().height());
}

void FruitTextLine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintTextLine(painter, rect(), m_alignment | Qt::AlignVCenter, m_text, m_style, themeOf(this));
}

} // namespace velandoria
