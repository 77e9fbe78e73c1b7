#pragma once

#include <QAbstractButton>

namespace velandoria {

class Transition;

// The switch of "Show English meaning": a fully rounded 48 x 28 track holding a white
// knob, at the right and blue while on, at the left and grey while off. A click toggles
// it; the knob and the colour move over 150 ms.
class MeaningSwitch : public QAbstractButton
{
    Q_OBJECT
public:
    explicit MeaningSwitch(bool on, QWidget *parent = nullptr);

    // The knob as now drawn, in the widget's coordinates, and the track's colour.
    QRectF knobRect() const;
    QColor trackColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Transition *m_position;
};

} // namespace velandoria
