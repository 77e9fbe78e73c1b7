/*
 * Paints wrapped lines of text in an optional themed box. heightForWidth() and paintEvent() both
 * run layoutLines() with the margins from inner(), so the height reported to the layout matches
 * what is painted; a change to margins or wrapping must stay in the code they share.
 */
#include "games/underwater/sea_text_block.h"

#include "ui/theme/theme_source.h"

#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace velandoria {

SeaTextBlock::SeaTextBlock(const SeaTextBlockLook &look, QStringList lines, QWidget *parent)
    : QWidget(parent), m_look(look), m_lines(std::move(lines))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleName(m_lines.join(u'\n'));
}

void SeaTextBlock::setLines(QStringList lines)
{
    if (lines == m_lines)
        return;
    m_lines = std::move(lines);
    setAccessibleName(m_lines.join(u'\n'));
    updateGeometry();
    update();
}

QMarginsF SeaTextBlock::inner() const
{
    const qreal b = m_look.box.borderWidth;
    // spaceAbove is part of the top margin but lies outside the box, which paintEvent() starts
    // that much lower.
    return m_look.padding + QMarginsF(b, b + m_look.spaceAbove, b, b);
}

// Calls `each` once per entry of m_lines, with all its wrapped rows placed; y runs on across
// entries, so entries wrapping to 2 and 1 rows take three line heights.
template<typename Each>
qreal SeaTextBlock::layoutLines(qreal width, Each each) const
{
    const QFont font = m_look.text.font();
    const qreal lineHeight = m_look.text.lineHeightPx();
    qreal y = 0;
    for (const QString &text : m_lines) {
        QTextLayout layout(text, font);
        QTextOption option(Qt::AlignLeft);
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // In a narrow widget the margins can exceed the width, so the text width is held at 1
            // or more.
            line.setLineWidth(std::max<qreal>(1, width));
            // Each line centred in its line height.
            line.setPosition(QPointF(0, y + (lineHeight - line.height()) / 2));
            y += lineHeight;
        }
        layout.endLayout();
        each(layout);
    }
    return y;
}

int SeaTextBlock::heightForWidth(int width) const
{
    const QMarginsF m = inner();
    const qreal text = layoutLines(width - m.left() - m.right(), [](const QTextLayout &) {});
    return int(std::ceil(text + m.top() + m.bottom()));
}

QSize SeaTextBlock::sizeHint() const
{
    const int width = 400;
    return {width, heightForWidth(width)};
}

QSize SeaTextBlock::minimumSizeHint() const
{
    // No minimum width; the height is for the current width, or for 400 before there is one.
    return {0, heightForWidth(width() > 0 ? width() : 400)};
}

void SeaTextBlock::paintEvent(QPaintEvent *)
{
    const Theme theme = themeOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintBox(p, QRectF(rect()).adjusted(0, m_look.spaceAbove, 0, 0), m_look.box.in(theme));
    const QMarginsF m = inner();
    p.setPen(m_look.text.color.in(theme));
    const QPointF origin(m.left(), m.top());
    layoutLines(width() - m.left() - m.right(), [&](const QTextLayout &layout) { layout.draw(&p, origin); });
}

} // namespace velandoria
