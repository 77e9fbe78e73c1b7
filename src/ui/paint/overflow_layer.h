#pragma once

#include "ui/paint/following_layer.h"

#include <functional>

namespace velandoria {

// Draws a widget's look in a layer above it that reaches `margin` px beyond its edges,
// for looks that outgrow the widget: raised, scaled or with outer shadows. The target
// keeps the input, the focus and the accessible names, and paints nothing itself while
// it has a layer.
class OverflowLayer : public FollowingLayer
{
    Q_OBJECT
public:
    // paint: draws the target's look with the painter's origin at the target's top-left.
    using Paint = std::function<void(QPainter &)>;
    OverflowLayer(QWidget *target, Paint paint, int margin = 48);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Paint m_paint;
};

} // namespace velandoria
