#pragma once

#include "ui/motion/animation_curves.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantAnimation>

class QWidget;

namespace velandoria {

// A 0..1 state (hover, pressed, lit) that moves towards its target over a duration on a
// curve, repainting its widget on every step.
class Transition : public QObject
{
    Q_OBJECT
public:
    Transition(QWidget *owner, int durationMs, const Curve &curve = kEase);

    // Makes the transition follow the pointer entering and leaving its widget.
    Transition *followingHover();
    // Another widget drawn from this state (a shadow layer) repainted with it.
    void alsoRepaint(QWidget *widget);

    void setTarget(bool on);
    void jumpTo(bool on);
    bool target() const { return m_target; }
    qreal value() const; // eased
    bool isRunning() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_owner;
    QList<QPointer<QWidget>> m_alsoRepaint;
    QVariantAnimation m_animation;
    int m_duration;
    Curve m_curve;
    qreal m_progress = 0; // linear in time
    bool m_target = false;
};

QColor mixColor(const QColor &from, const QColor &to, qreal t);

} // namespace velandoria
