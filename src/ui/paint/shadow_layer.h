#pragma once

#include "ui/paint/box_painter.h"

#include "ui/paint/following_layer.h"

#include <functional>

namespace velandoria {

// Draws a widget's outer shadows, which reach beyond the widget's own rectangle, in a
// layer just beneath it. The layer goes with its target: hidden and deleted when the
// target is. The target calls update() on it when its shadows change.
class ShadowLayer : public FollowingLayer
{
    Q_OBJECT
public:
    // shape: the target's box (in the target's coordinates) with its radius and shadows,
    // as now drawn; fill and border are ignored.
    using Shape = std::function<std::pair<QRectF, BoxStyle>()>;
    ShadowLayer(QWidget *target, Shape shape, int margin = 48);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Shape m_shape;
};

// A focus mark drawn inside the widget's edge: a 2 px ring in the brand colour.
void paintFocusRing(QPainter &painter, const QRectF &rect, qreal radius);

} // namespace velandoria
