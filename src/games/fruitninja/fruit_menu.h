#pragma once

#include <QWidget>

namespace velandoria {

class DifficultyButtons;
class FruitTextLine;
class GameCard;
class HowToCard;
class StartButton;

// The fruit game's menu: the settings card (difficulty and fruit speed, each with its
// description), the "How to Play" card and the start button.
class FruitMenu : public QWidget
{
    Q_OBJECT
public:
    explicit FruitMenu(QWidget *parent = nullptr);

    // Shows the chosen settings (indexes into the difficulty and speed tables).
    void showSettings(int difficulty, int speed);

    DifficultyButtons *difficultyButtons() const { return m_difficulty; }
    DifficultyButtons *speedButtons() const { return m_speed; }
    FruitTextLine *difficultyDescription() const { return m_difficultyText; }
    FruitTextLine *speedDescription() const { return m_speedText; }
    HowToCard *howTo() const { return m_howTo; }
    StartButton *startButton() const { return m_start; }

signals:
    void difficultyChosen(int index);
    void speedChosen(int index);
    void startClicked();

private:
    GameCard *m_settings;
    DifficultyButtons *m_difficulty;
    FruitTextLine *m_difficultyText;
    DifficultyButtons *m_speed;
    FruitTextLine *m_speedText;
    HowToCard *m_howTo;
    StartButton *m_start;
};

} // namespace velandoria
