#pragma once

#include "ui/widgets/controls.h"

namespace velandoria {

// The Lives statistic: five hearts, as many as there are lives left at full opacity and
// the rest at 20 %.
class FruitLivesCard : public StatCard
{
    Q_OBJECT
public:
    explicit FruitLivesCard(QWidget *parent = nullptr);

    void setLives(int lives);
    int lives() const { return m_lives; }
    // Where heart `index` (from 0) is drawn.
    QRectF heartRect(int index) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF heartsRect() const;

    int m_lives = 0;
};

} // namespace velandoria
