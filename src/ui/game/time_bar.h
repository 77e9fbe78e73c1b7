#pragma once

#include "ui/paint/box_painter.h"
#include "ui/theme/theme.h"

#include <QVariantAnimation>
#include <QWidget>

#include <functional>

namespace velandoria {

// How a game draws its time bar: a track and a fill whose width is the time percent,
// coloured by how much time is left. Each game gives its own look as data.
struct TimeBarLook {
    qreal height = 6;
    QColor track;
    Radii trackRadius;
    Radii fillRadius;
    // The fill's colour: `plenty` while the percent is above `plentyAbove`, `some` while
    // above `someAbove`, else `little`.
    QColor plenty;
    QColor some;
    QColor little;
    int plentyAbove = 30;
    int someAbove = 10;
    int durationMs = 1000;   // the width moves linearly over this time
    bool colourMoves = false; // the colour changes over the same time, else at once

    QColor fillColor(int percent) const;
};

class TimeBar : public QWidget
{
    Q_OBJECT
public:
    using LookFor = std::function<TimeBarLook(Theme)>;

    explicit TimeBar(LookFor look, QWidget *parent = nullptr);

    // The fill's width in percent of the track (0 to 100); the drawn width moves there
    // over the look's duration. The colour follows the time left (`colourPercent`), which
    // a round that ends early keeps while its fill runs out.
    void setPercent(int percent) { setPercent(percent, percent); }
    void setPercent(int percent, int colourPercent);
    // The fill at once at this width and colour, as a bar that has just appeared shows it.
    void jumpTo(int percent);
    int percent() const { return m_percent; }
    int colourPercent() const { return m_colourPercent; }

    // As now drawn: the fill's share of the track (0 to 1), its rectangle and colour.
    qreal shownFraction() const { return m_shown; }
    QRectF fillRect() const;
    QColor fillColor() const;
    bool isMoving() const { return m_motion.state() == QAbstractAnimation::Running; }

    TimeBarLook currentLook() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Theme theme() const;

    LookFor m_look;
    int m_percent = 0;
    int m_colourPercent = 0;
    qreal m_shown = 0;
    qreal m_from = 0;
    QColor m_fromColor;
    QVariantAnimation m_motion;
};

} // namespace velandoria
