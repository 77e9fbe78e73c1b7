#pragma once

#include "ui/paint/box_painter.h"
#include "ui/game/hud_stat.h"
#include "ui/game/time_bar.h"
#include "ui/game/width_step.h"

#include <QWidget>

#include <functional>

namespace velandoria {

class HudStatRow;

// A moving game's status strip for one width step: a box of chips with a time bar under
// them, at most `maxWidth` wide.
struct StatusStripLook {
    BoxStyle box;
    QMarginsF padding;
    qreal maxWidth = 620;
    qreal chipGap = 4;
    qreal barGap = 4; // between the chips and the bar
    HudStatLook chip;
    TimeBarLook bar;
};


// The status strip at the right of a moving game's top bar: a row of chips that wraps
// when the strip is narrow, over a time bar. It shows only from a window width of 1280 px
// and takes the look of the window's width step.
class StatusStrip : public QWidget
{
    Q_OBJECT
public:
    using LookFor = std::function<StatusStripLook(WidthStep)>;
    static constexpr int shownFromWindowWidth = widthStep1280;

    explicit StatusStrip(LookFor look, QWidget *parent = nullptr);

    // Shows or hides the strip and picks its look for the window's width.
    void setWindowWidth(int windowWidth);
    WidthStep widthStep() const { return m_step; }
    const StatusStripLook &look() const { return m_look; }

    HudStat *addChip(const QString &label, const QString &value = QString());
    HudStatRow *chips() const { return m_chips; }
    TimeBar *timeBar() const { return m_bar; }
    // The strip's box, inside the room left for its shadow.
    QRectF boxRect() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QMarginsF inner() const; // from the widget's edge to the chips
    void applyLook();
    void placeChildren();

    LookFor m_lookFor;
    WidthStep m_step = WidthStep::Base;
    StatusStripLook m_look;
    HudStatRow *m_chips;
    TimeBar *m_bar;
};

} // namespace velandoria
