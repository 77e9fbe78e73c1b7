#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace velandoria {

class OpacityEffect;
class Playback;

// Plays fadeIn on a widget once, from the moment it is made: from transparent and 8 px
// lower to opaque and in place. The offset is painted, never applied to the widget's
// position, so a resize or relayout during the fade leaves everything where it belongs.
class FadeIn : public QObject
{
    Q_OBJECT
public:
    FadeIn(QWidget *target, int durationMs);

    bool isRunning() const;
    // From now on the fade's progress is read from `clock`, as begun at `startedAtMs`
    // (never behind the animation's own): time the interface thread spent on other work
    // before the animation timer first ran is not added to the fade.
    void followClock(std::function<qint64()> clock, qint64 startedAtMs);
    // The look at this moment: opacity and the painted offset downwards, in px.
    qreal opacity() const;
    qreal offsetY() const;

private:
    void step(qreal t);

    QPointer<OpacityEffect> m_effect;
    Playback *m_playback;
    std::function<qint64()> m_clock;
    qint64 m_startedAtMs = 0;
};

} // namespace velandoria
