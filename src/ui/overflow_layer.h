#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

namespace velandoria {

// Draws a widget's look in a layer above it that reaches `margin` px beyond its edges,
// for looks that outgrow the widget: raised, scaled or with outer shadows. The layer lets
// the pointer through and follows its target's geometry and visibility; the target keeps
// the input, the focus and the accessible names, and paints nothing itself while it has
// a layer.
class OverflowLayer : public QWidget
{
    Q_OBJECT
public:
    // paint: draws the target's look with the painter's origin at the target's top-left.
    using Paint = std::function<void(QPainter &)>;
    OverflowLayer(QWidget *target, Paint paint, int margin = 48);

    int margin() const { return m_margin; }
    void sync();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_target;
    Paint m_paint;
    int m_margin;
};

} // namespace velandoria
