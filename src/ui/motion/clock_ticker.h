#pragma once

#include <QObject>
#include <QVariantAnimation>

namespace velandoria {

// A game's periodic clock (the one-second round clock): ticks every `periodMs` from
// start() on, keeping its phase, until stop(). It runs on Qt's animation timer, so a
// test that installs a manual animation driver steps it together with every animation,
// and nothing runs while it is stopped. Its owner (the screen that runs it) is its parent,
// so that pausing the animations the screen owns pauses the ticker with its phase.
class ClockTicker : public QObject
{
    Q_OBJECT
public:
    ClockTicker(int periodMs, QObject *owner);

    void start();
    void stop();
    bool isActive() const { return m_animation.state() == QAbstractAnimation::Running; }

signals:
    void ticked();

private:
    QVariantAnimation m_animation;
    int m_loop = 0;
};

} // namespace velandoria
