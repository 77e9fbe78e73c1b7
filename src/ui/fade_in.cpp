/*
 * Fades a widget in by painting it through a graphics effect. A playback drives step, which turns
 * progress into a frame for the effect and removes the effect at the end. From then on the getters
 * report the resting look.
 */
#include "ui/fade_in.h"

#include "ui/animation_curves.h"
#include "ui/playback.h"

#include <QGraphicsEffect>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace velandoria {

// Draws its widget (with everything in it) at an opacity and moved down by a painted
// offset.
class FadeInEffect : public QGraphicsEffect
{
public:
    using QGraphicsEffect::QGraphicsEffect;

    void setFrame(const FadeInFrame &frame)
    {
        m_frame = frame;
        update();
    }
    const FadeInFrame &frame() const { return m_frame; }

protected:
    void draw(QPainter *painter) override
    {
        // The source pixmap comes with its own offset in logical coordinates; the fade's shift is
        // added to that, so only the painting moves.
        QPoint offset;
        const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
        if (pixmap.isNull())
            return;
        painter->save();
        painter->setOpacity(m_frame.opacity);
        painter->drawPixmap(QPointF(offset) + QPointF(0, m_frame.offsetY), pixmap);
        painter->restore();
    }

private:
    // The starting look, so a paint before the first step shows nothing yet.
    FadeInFrame m_frame{0, 8};
};

FadeIn::FadeIn(QWidget *target, int durationMs)
    : QObject(target), m_effect(new FadeInEffect(target))
{
    // The widget takes ownership of the effect and deletes it when another is set, which is why
    // m_effect is a guarded pointer.
    target->setGraphicsEffect(m_effect);
    m_playback = new Playback(this, durationMs, [this](qreal t) { step(t); });
    m_playback->start();
}

void FadeIn::step(qreal t)
{
    if (!m_effect)
        return;
    // The clock can move the fade ahead of the playback, never behind it: 150 ms into a 200 ms
    // fade gives 0.75 even if the playback stands at 0.5.
    if (m_clock && t < 1)
        t = std::clamp(qreal(m_clock() - m_startedAtMs) / m_playback->durationMs(), t, qreal(1));
    if (t >= 1) {
        m_playback->stop();
        // The effect renders through an offscreen picture: drop it once the fade is done.
        static_cast<QWidget *>(parent())->setGraphicsEffect(nullptr);
        return;
    }
    m_effect->setFrame(fadeInFrame(t));
}

void FadeIn::followClock(std::function<qint64()> clock, qint64 startedAtMs)
{
    m_clock = std::move(clock);
    m_startedAtMs = startedAtMs;
    if (m_playback->isRunning())
        step(m_playback->progress());
}

bool FadeIn::isRunning() const
{
    return m_playback->isRunning();
}

// With the effect gone the widget paints normally, hence 1 here and 0 for the offset.
qreal FadeIn::opacity() const
{
    return m_effect ? m_effect->frame().opacity : 1;
}

qreal FadeIn::offsetY() const
{
    return m_effect ? m_effect->frame().offsetY : 0;
}

} // namespace velandoria
