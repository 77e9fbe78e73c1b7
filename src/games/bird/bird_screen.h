#pragma once

#include "games/bird/bird_game.h"
#include "ui/motion/clock_ticker.h"
#include "ui/frame/page_widgets.h"
#include "ui/game/width_step.h"


namespace velandoria {

class BirdTextBlock;
class DifficultyButtons;
class GameCard;
class GameScene;
class KeyGrid;
class Playback;
class ResultsCard;
class StartButton;
class StatusStrip;
class ViewStack;

// The bird typing game: a menu with the difficulty, the sky in which birds carry balloons
// from the right over the drawn keyboard, and the results. The rules are the BirdGame
// model; the screen runs its frame loop, clock and feedback timer, draws each bird once
// into the scene and moves it every display frame.
class BirdScreen : public PageScreen
{
    Q_OBJECT
public:
    explicit BirdScreen(const ScreenContext &context, QWidget *parent = nullptr);
    ~BirdScreen() override;

    const BirdGame &game() const { return m_game; }
    StatusStrip *statusStrip() const { return m_strip; }
    DifficultyButtons *difficultyButtons() const { return m_difficulty; }
    StartButton *startButton() const { return m_start; }
    GameScene *sky() const { return m_sky; }
    KeyGrid *keyGrid() const { return m_keys; }
    ResultsCard *results() const { return m_results; }
    QWidget *currentView() const;
    bool isClockRunning() const { return m_clock.isActive(); }

    bool handleKeyPress(const QString &keyValue, const QKeyEvent &event) override;
    bool wouldConsumeKey(const QString &keyValue) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildMenu();
    QWidget *buildPlay();
    void startGame();
    void showMenu();
    bool frame(qint64 nowMs);
    void clockTicked();
    void feedbackEnded();
    // Shows what the game holds now: the view, the birds, the lit keys and the strip.
    void follow();
    void syncBirds();
    void showStatus();
    void showResults();
    void applyWidthStep(WidthStep step);
    void fitSky();

    BirdGame m_game;
    ResultTimer m_timer;

    ClockTicker m_clock;
    Playback *m_feedback;
    WidthStep m_step = WidthStep::Base;

    StatusStrip *m_strip;
    ViewStack *m_views;
    QWidget *m_menu;
    GameCard *m_menuCard;
    DifficultyButtons *m_difficulty;
    StartButton *m_start;
    QWidget *m_play;
    GameScene *m_sky;
    KeyGrid *m_keys;
    ResultsCard *m_results;
};

} // namespace velandoria
