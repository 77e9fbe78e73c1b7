#pragma once

#include <QPixmap>
#include <QVariantAnimation>
#include <QWidget>

class QPainter;

namespace velandoria {

// The race's car, 40 x 24 units: body, cabin, window and two wheels, in the learner's
// blue or the computer's amber, drawn filling `rect`.
enum class RaceCar { Player, Computer };
void paintRaceCar(QPainter &painter, const QRectF &rect, RaceCar car);

// The race track: the learner's lane ("YOU") over the computer's ("AI"), each a road with
// a car and the progress fill. The preview (the menu's) stands both cars at 2 % without
// road marks, finish line or fill; the playing track moves the cars and fills to the
// progress over 0.2 s, ease-out. What never moves is drawn once per size and theme.
class RaceTrack : public QWidget
{
    Q_OBJECT
public:
    enum class Mode { Preview, Playing };

    explicit RaceTrack(Mode mode, QWidget *parent = nullptr);
    ~RaceTrack() override;

    Mode mode() const { return m_mode; }

    // Progress in percent (0 to 100); the drawing moves there.
    void setProgress(double player, double computer);
    // Jumps there at once (a new race).
    void resetProgress(double player, double computer);
    double shownProgress(RaceCar car) const;
    bool isMoving() const { return m_motion.state() == QAbstractAnimation::Running; }

    // Where things are drawn now, in the widget's coordinates.
    QRectF roadRect(RaceCar car) const;
    QRectF labelRect(RaceCar car) const;
    QRectF carRect(RaceCar car) const;
    QRectF fillRect(RaceCar car) const; // empty in the preview
    QRectF finishLineRect() const;      // empty in the preview

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Look;
    const Look &look() const;
    QPixmap background(qreal dpr) const;
    const QPixmap &carPixmap(RaceCar car, qreal dpr) const;
    void paintBackground(QPainter &painter) const;
    void step(qreal eased);

    Mode m_mode;
    double m_from[2] = {0, 0};
    double m_to[2] = {0, 0};
    double m_shown[2] = {0, 0};
    QVariantAnimation m_motion;
    mutable QPixmap m_background;
    mutable int m_backgroundTheme = -1;
    mutable QPixmap m_cars[2];
};

} // namespace velandoria
