/*
 * Keeps a sibling widget fitted around a target and paints the supplied look in it. The filter on
 * the target sends geometry, visibility and stacking changes to sync(), while a change of enabled
 * state only repaints.
 */
#include "ui/overflow_layer.h"

#include <QEvent>
#include <QPainter>

namespace velandoria {

OverflowLayer::OverflowLayer(QWidget *target, Paint paint, int margin)
    : QWidget(target->parentWidget()), m_target(target), m_paint(std::move(paint)), m_margin(margin)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    target->installEventFilter(this);
    sync();
}

void OverflowLayer::sync()
{
    if (!m_target)
        return;
    // With a margin of 48, a 100 x 40 target at (10, 20) gets a 196 x 136 layer at (-38, -28).
    setGeometry(m_target->geometry().adjusted(-m_margin, -m_margin, m_margin, m_margin));
    setVisible(m_target->isVisible());
    // The stacking event this causes goes to the layer, not the target, so sync() does not trigger
    // itself.
    raise();
    update();
}

bool OverflowLayer::eventFilter(QObject *watched, QEvent *event)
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
        case QEvent::EnabledChange:
            update();
            break;
        default:
            break;
        }
    }
    return false;
}

void OverflowLayer::paintEvent(QPaintEvent *)
{
    if (!m_target)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.translate(m_margin, m_margin);
    m_paint(p);
}

} // namespace velandoria
