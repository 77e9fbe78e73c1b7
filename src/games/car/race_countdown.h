#pragma once

#include <QWidget>

namespace velandoria {

class Playback;

// The countdown (race-countdown-overlay): the number, or "GO!" at 0, over "Get ready to
// type...". The number pulses once (countPulse, 0.8 s) each time play() is called.
class RaceCountdown : public QWidget
{
    Q_OBJECT
public:
    explicit RaceCountdown(QWidget *parent = nullptr);

    void setCount(int count);
    int count() const { return m_count; }
    QString numberText() const;
    void play();
    bool isPulsing() const;
    // countPulse now: the number's scale and opacity.
    qreal scale() const;
    qreal opacity() const;
    QRectF numberRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_count = 3;
    Playback *m_pulse;
};

// countPulse at time t (0..1): scale 0.5 and transparent, 1.15 and opaque at the middle,
// 1 and opaque at the end, ease-in-out between frames.
struct CountPulseFrame {
    qreal scale;
    qreal opacity;
};
CountPulseFrame countPulseFrame(qreal t);

} // namespace velandoria
