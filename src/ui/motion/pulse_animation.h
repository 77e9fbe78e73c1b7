#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>

class QWidget;

namespace velandoria {

class Playback;

// A repeating opacity animation (pulseSoft, pulse) of a small part of a widget. It runs
// only while its widget is visible and `setRunning(true)` asks for it, so nothing ticks
// while the part is not shown; each step repaints only the part.
class PulseAnimation : public QObject
{
    Q_OBJECT
public:
    using Opacity = qreal (*)(qreal t); // over one cycle, t from 0 to 1
    using Area = std::function<QRect()>;

    PulseAnimation(QWidget *owner, int cycleMs, Opacity opacity, Area area);

    void setRunning(bool running);
    bool isRunning() const;
    // The opacity to draw with now: 1 while not running.
    qreal opacity() const;

signals:
    // The opacity changed: a step of the animation, or its start or stop.
    void stepped(qreal opacity);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow();

    QPointer<QWidget> m_owner;
    Opacity m_opacity;
    Area m_area;
    bool m_wanted = false;
    Playback *m_playback;
};

} // namespace velandoria
