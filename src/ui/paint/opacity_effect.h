#pragma once

#include <QGraphicsEffect>
#include <QImage>

class QWidget;

namespace velandoria {

// Draws its widget, with everything in it, at an opacity and moved by a painted offset
// downwards. Below full opacity the widget is rendered into one picture that is kept
// while the effect lives: QGraphicsOpacityEffect makes a new window-sized picture for
// every frame, and the time goes mostly into faulting in its fresh pages.
class OpacityEffect : public QGraphicsEffect
{
public:
    explicit OpacityEffect(QWidget *target);

    qreal opacity() const { return m_opacity; }
    qreal offsetY() const { return m_offsetY; }
    void setLook(qreal opacity, qreal offsetY);

protected:
    void draw(QPainter *painter) override;

private:
    QWidget *m_target;
    QImage m_picture;
    qreal m_opacity = 1;
    qreal m_offsetY = 0;
};

} // namespace velandoria
