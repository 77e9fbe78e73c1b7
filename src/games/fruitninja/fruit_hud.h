#pragma once

#include <QWidget>

namespace velandoria {

class FruitNinja;
class FruitLivesCard;
class StatCard;
class TimeBar;

// The head-up card over the arena: the time bar along its top and five statistic cards,
// Time, Score, Combo, Lives and Typed.
class FruitHud : public QWidget
{
    Q_OBJECT
public:
    explicit FruitHud(QWidget *parent = nullptr);

    // Shows the game's figures; only the cards whose values change repaint.
    void showGame(const FruitNinja &game);

    TimeBar *timeBar() const { return m_timeBar; }
    StatCard *stat(int index) const; // 0 Time, 1 Score, 2 Combo, 3 Lives, 4 Typed
    FruitLivesCard *lives() const { return m_lives; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    TimeBar *m_timeBar;
    StatCard *m_time;
    StatCard *m_score;
    StatCard *m_combo;
    FruitLivesCard *m_lives;
    StatCard *m_typed;
};

} // namespace velandoria
