#pragma once

#include <QWidget>

namespace velandoria {

// The result's two progress bars: "You" and "AI", each with its rounded percentage at the
// right over a rounded track whose fill is as wide as the exact progress.
class RaceResultBars : public QWidget
{
    Q_OBJECT
public:
    explicit RaceResultBars(QWidget *parent = nullptr);

    void setProgress(double player, double computer);
    double player() const { return m_player; }
    double computer() const { return m_computer; }

    // Bar 0 is the learner's, 1 the computer's.
    QRectF trackRect(int bar) const;
    QRectF fillRect(int bar) const;
    QString percentText(int bar) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_player = 0;
    double m_computer = 0;
};

} // namespace velandoria
