#pragma once

#include "ui/theme/shared_styles.h"

#include <QWidget>

#include <functional>

namespace velandoria {

// How a game draws one statistic of its head-up display: a label and a value in
// tabular figures, in a chip or bare. Each game gives its own look as data.
struct HudStatLook {
    BoxStyle box;        // the chip; a transparent box for a bare statistic
    QMarginsF padding;   // inside the chip's border
    qreal gap = 6;       // between label and value
    TextLook label;
    TextLook value;      // value.color is the colour of a value without one of its own
    bool baselineAligned = true; // label and value on one baseline, else both centred
};

// A statistic's own colours over its look's; an invalid colour keeps the look's. The
// label follows the value when `labelFollowsValue` is set.
struct HudStatColors {
    QColor fill;
    QColor label;
    QColor value;
    bool labelFollowsValue = false;

    bool operator==(const HudStatColors &) const = default;
};

// One statistic: label then value, drawn from its look for the current theme.
class HudStat : public QWidget
{
    Q_OBJECT
public:
    using LookFor = std::function<HudStatLook(Theme)>;

    HudStat(const QString &label, LookFor look, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    QString value() const { return m_value; }
    void setValue(const QString &value);
    void setColors(const HudStatColors &colors);
    const HudStatColors &colors() const { return m_colors; }
    void setLook(LookFor look);

    // The look with this statistic's own colours applied, as now drawn.
    HudStatLook currentLook() const;
    // Where the value is drawn, in this widget's coordinates.
    QRectF valueRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Geometry {
        QRectF label;
        QRectF value;
        qreal labelBaseline;
        qreal valueBaseline;
        QSizeF size;
    };
    Theme theme() const;
    Geometry layoutFor(const HudStatLook &look) const;
    void refreshAccessibleName();

    QString m_label;
    QString m_value;
    HudStatColors m_colors;
    LookFor m_look;
};

} // namespace velandoria
