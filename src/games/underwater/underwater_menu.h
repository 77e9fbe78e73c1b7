#pragma once

#include <QWidget>

namespace velandoria {

class DifficultyButtons;
class GameCard;
class SeaTextBlock;
class StartButton;

// The underwater game's menu: the panel with the rules, the difficulty buttons and the
// word list's state, and the start button under it.
class UnderwaterMenu : public QWidget
{
    Q_OBJECT
public:
    explicit UnderwaterMenu(QWidget *parent = nullptr);

    // What the menu shows of the word loading: the ready count, the loading text while
    // loading, the error box with a message; Start is enabled only when `canStart`.
    void showWords(bool loading, int readyCount, const QString &error, bool canStart);
    void setDifficulty(const QString &id);

    GameCard *panel() const { return m_panel; }
    DifficultyButtons *difficultyButtons() const { return m_difficulty; }
    SeaTextBlock *wordSource() const { return m_source; }
    SeaTextBlock *loadingText() const { return m_loading; }
    SeaTextBlock *errorBox() const { return m_error; }
    StartButton *startButton() const { return m_start; }

signals:
    void startClicked();
    void difficultyChosen(const QString &id);

private:
    GameCard *m_panel;
    DifficultyButtons *m_difficulty;
    SeaTextBlock *m_source;
    SeaTextBlock *m_loading;
    SeaTextBlock *m_error;
    StartButton *m_start;
};

} // namespace velandoria
