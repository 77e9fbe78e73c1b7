/*
 * Asks the shape callback for the box at every paint and draws what is left once fill, gradient
 * and border are stripped; a separate function paints focus rings.
 */
#include "ui/paint/shadow_layer.h"

#include <QPainter>

namespace velandoria {

ShadowLayer::ShadowLayer(QWidget *target, Shape shape, int margin)
    : FollowingLayer(target, Stacking::Beneath, margin), m_shape(std::move(shape))
{
    // The layer is the parent's child, not the target's: it must not outlive the target.
    connect(target, &QObject::destroyed, this, [this] {
        // Hidden at once, because deleteLater() waits for the event loop.
        hide();
        deleteLater();
    });
}

void ShadowLayer::paintEvent(QPaintEvent *)
{
    if (!target())
        return;
    auto [box, style] = m_shape();
    style.fill = Qt::transparent;
    style.gradient.reset();
    style.borderWidth = 0;
    QPainter p(this);
    paintBox(p, box.translated(margin(), margin()), style);
}

void paintFocusRing(QPainter &painter, const QRectF &rect, qreal radius)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(76, 110, 245, 200), 2));
    // The 2 px pen straddles its path, so an inset of 1 keeps the ring inside rect; a radius of 8
    // becomes 7.
    painter.drawRoundedRect(rect.adjusted(1, 1, -1, -1), std::max<qreal>(0, radius - 1), std::max<qreal>(0, radius - 1));
    painter.restore();
}

} // namespace velandoria
