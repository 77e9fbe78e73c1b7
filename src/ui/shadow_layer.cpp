/*
 * Draws a widget's outer decoration on a sibling beneath it, where it can spill past the widget's
 * own edges. An event filter on the target runs sync() when it moves, resizes, shows, hides or
 * restacks, and paintEvent() asks the shape callback for the current box and style each time.
 * paintFocusRing() is separate and uses no layer.
 */
#include "ui/shadow_layer.h"

#include <QEvent>
#include <QPainter>

namespace velandoria {

ShadowLayer::ShadowLayer(QWidget *target, Shape shape, int margin)
    : QWidget(target->parentWidget()), m_target(target), m_shape(std::move(shape)), m_margin(margin)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    target->installEventFilter(this);
    // The layer is the parent's child, not the target's: it must not outlive the target.
    connect(target, &QObject::destroyed, this, [this] {
        // hide() removes the layer from view at once, while deleteLater() waits for the event
        // loop.
        hide();
        deleteLater();
    });
    sync();
}

void ShadowLayer::sync()
{
    if (!m_target)
        return;
    // With a margin of 12, a target at (20, 20) sized 100 x 40 gives a layer at (8, 8) sized 124 x
    // 64.
    setGeometry(m_target->geometry().adjusted(-m_margin, -m_margin, m_margin, m_margin));
    setVisible(m_target->isVisible());
    stackUnder(m_target);
    update();
}

bool ShadowLayer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_target) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ZOrderChange:
            sync();
            break;
        // Geometry stays the same here, but the callback may return another style, so a repaint is
        // enough.
        case QEvent::EnabledChange:
            update();
            break;
        default:
            break;
        }
    }
    // The filter only observes: false lets the target handle the event itself.
    return false;
}

void ShadowLayer::paintEvent(QPaintEvent *)
{
    if (!m_target)
        return;
    auto [box, style] = m_shape();
    // The target paints its own fill and border, so only the rest of the style is left for this
    // layer.
    style.fill = Qt::transparent;
    style.gradient.reset();
    style.borderWidth = 0;
    QPainter p(this);
    // The layer's origin lies one margin up and left of the target's, so the box moves back by
    // that much.
    paintBox(p, box.translated(m_margin, m_margin), style);
}

void paintFocusRing(QPainter &painter, const QRectF &rect, qreal radius)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(76, 110, 245, 200), 2));
    // A 2 px pen straddles its path, so a 1 px inset keeps the stroke inside the rectangle. A
    // radius of 8 becomes 7 on the path and 8 at the outer edge.
    painter.drawRoundedRect(rect.adjusted(1, 1, -1, -1), std::max<qreal>(0, radius - 1), std::max<qreal>(0, radius - 1));
    painter.restore();
}

} // namespace velandoria
