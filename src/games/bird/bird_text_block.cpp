/*
 * Paints lines of text one under another inside an optional box and tells the layout how much room
 * they need. sizeHint() and paintEvent() both work from the border, the padding and the line
 * height, so a change to the spacing in one must be made in the other.
 */
#include "games/bird/bird_text_block.h"

#include "ui/theme/theme_source.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace velandoria {

BirdTextBlock::BirdTextBlock(QStringList lines, const TextStyle &style, QWidget *parent)
    : QWidget(parent), m_lines(std::move(lines)), m_style(style)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(m_lines.join(u'\n'));
}

void BirdTextBlock::setBox(const BoxLook &box, const QMarginsF &padding)
{
    m_box = box;
    m_padding = padding;
    // Border and padding count towards the size hint, so the layout has to ask again as well as
    // the widget being repainted.
    updateGeometry();
    update();
}

QSize BirdTextBlock::sizeHint() const
{
    const QFontMetricsF metrics(m_style.font());
    qreal width = 0;
    // Upper-case styles are measured in capitals, which are usually wider than the text as stored.
    for (const QString &line : m_lines)
        width = std::max(width, metrics.horizontalAdvance(m_style.upperCase ? line.toUpper() : line));
    const qreal border = 2 * m_box.borderWidth;
    return QSize(int(std::ceil(width + m_padding.left() + m_padding.right() + border)),
                 int(std::ceil(m_lines.size() * m_style.lineHeightPx() + m_padding.top() + m_padding.bottom() +
                               border)));
}

QSize BirdTextBlock::minimumSizeHint() const
{
    // A minimum width of 0 lets the layout make the block narrower than its longest line, while
    // the full height is kept.
    return QSize(0, sizeHint().height());
}

void BirdTextBlock::paintEvent(QPaintEvent *)
{
    const Theme theme = themeOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paintBox(p, rect(), m_box.in(theme));
    const qreal border = m_box.borderWidth;
    QRectF line(border + m_padding.left(), border + m_padding.top(),
                width() - 2 * border - m_padding.left() - m_padding.right(), m_style.lineHeightPx());
    for (const QString &text : m_lines) {
        paintTextLine(p, line, Qt::AlignLeft | Qt::AlignVCenter, text, m_style, theme);
        line.translate(0, m_style.lineHeightPx());
    }
}

} // namespace velandoria
