#pragma once

#include "games/fruitninja/fruit_ninja.h"
#include "ui/motion/clock_ticker.h"
#include "ui/frame/page_widgets.h"

namespace velandoria {

class FrameDriver;
class FruitArena;
class ViewStack;
class FruitHud;
class FruitMenu;
class ResultsCard;

// The fruit ninja typing game: the menu with the settings, the round (head-up card over
// the arena) and the results. The rules are the FruitNinja model; the screen drives its
// frames from the frame driver, its round clock from the clock ticker and hands it the
// window's key presses while a round runs.
class FruitNinjaScreen : public PageScreen
{
    Q_OBJECT
public:
    explicit FruitNinjaScreen(const ScreenContext &context, QWidget *parent = nullptr);

    const FruitNinja &game() const { return m_game; }
    FruitMenu *menu() const { return m_menu; }
    FruitHud *hud() const { return m_hud; }
    FruitArena *arena() const { return m_arena; }
    ResultsCard *results() const { return m_results; }
    bool framesRunning() const;
    bool clockRunning() const { return m_roundClock.isActive(); }

    bool handleKeyPress(const QString &keyValue, const QKeyEvent &event) override;
    bool wouldConsumeKey(const QString &keyValue) const override;

private:
    void start();
    void showMenu();
    void frame(qint64 nowMs);
    void clockTicked();
    void arenaResized(double innerHeight);
    // Shows the view of the game's phase, and stops what runs only while playing.
    void followPhase();
    void showResults();
    qint64 now() const;

    FruitNinja m_game;
    ResultTimer m_timer;

    FrameDriver *m_frames;
    ClockTicker m_roundClock;
    QWidget *m_body;
    FruitMenu *m_menu;
    QWidget *m_play;
    FruitHud *m_hud;
    FruitArena *m_arena;
    QWidget *m_resultsPage;
    ViewStack *m_views;
    ResultsCard *m_results;
};

} // namespace velandoria
