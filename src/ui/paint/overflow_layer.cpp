/*
 * Repaints by calling the stored paint function, with the origin moved in by the margin so that
 * (0, 0) falls on the target's top-left corner.
 */
#include "ui/paint/overflow_layer.h"

#include <QPainter>

namespace velandoria {

OverflowLayer::OverflowLayer(QWidget *target, Paint paint, int margin)
    : FollowingLayer(target, Stacking::Above, margin), m_paint(std::move(paint))
{
    setFocusPolicy(Qt::NoFocus);
}

void OverflowLayer::paintEvent(QPaintEvent *)
{
    if (!target())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.translate(margin(), margin());
    m_paint(p);
}

} // namespace velandoria
