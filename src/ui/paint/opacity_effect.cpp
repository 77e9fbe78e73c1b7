/*
 * Paints a widget through an off-screen picture, so that opacity and vertical shift apply to it as
 * a whole; setLook() stores both values and schedules the repaint in which draw() uses them.
 */
#include "ui/paint/opacity_effect.h"

#include <QPainter>
#include <QWidget>

namespace velandoria {

OpacityEffect::OpacityEffect(QWidget *target) : QGraphicsEffect(target), m_target(target) {}

void OpacityEffect::setLook(qreal opacity, qreal offsetY)
{
    if (opacity == m_opacity && offsetY == m_offsetY)
        return;
    m_opacity = opacity;
    m_offsetY = offsetY;
    update();
}

void OpacityEffect::draw(QPainter *painter)
{
    if (m_opacity >= 1 && m_offsetY == 0) {
        drawSource(painter);
        return;
    }
    const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1;
    const QSize pixels = (QSizeF(m_target->size()) * dpr).toSize();
    if (pixels.isEmpty())
        return;
    // Reallocated only when the pixel size changes. The picture therefore still holds the last
    // frame, and without the fill() below it would show through wherever the widget paints
    // nothing.
    if (m_picture.size() != pixels)
        m_picture = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    m_picture.setDevicePixelRatio(dpr);
    m_picture.fill(Qt::transparent);
    // Inside draw() the widget renders without this effect, as for sourcePixmap().
    m_target->render(&m_picture, QPoint(), QRegion(), QWidget::DrawChildren);
    painter->save();
    painter->setOpacity(m_opacity);
    painter->drawImage(QPointF(0, m_offsetY), m_picture);
    painter->restore();
}

} // namespace velandoria
