#pragma once

#include "games/underwater/underwater_game.h"
#include "ui/motion/clock_ticker.h"
#include "ui/frame/page_widgets.h"

namespace velandoria {

class Playback;
class ResultsCard;
class StatusStrip;
class UnderwaterMenu;
class UnderwaterPlayView;
class ViewStack;

// The underwater typing game at "/game/underwater/": the menu while the typable words
// load and until Start, the scene with its animals and the keyboard while playing, the
// results after. The rules are the UnderwaterGame model's; the screen owns the frame
// loop, the 1 s clock and the feedback timer, and shows what the model holds.
class UnderwaterScreen : public PageScreen
{
    Q_OBJECT
public:
    explicit UnderwaterScreen(const ScreenContext &context, QWidget *parent = nullptr);
    ~UnderwaterScreen() override;

    const UnderwaterGame &game() const { return m_game; }
    StatusStrip *statusStrip() const { return m_strip; }
    UnderwaterMenu *menu() const { return m_menu; }
    UnderwaterPlayView *playView() const { return m_play; }
    ResultsCard *results() const { return m_results; }
    bool isClockRunning() const { return m_clockTicker.isActive(); }
    bool isFeedbackPending() const;

    bool handleKeyPress(const QString &keyValue, const QKeyEvent &event) override;
    bool wouldConsumeKey(const QString &keyValue) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void wordsLoaded(TypableWordList words);
    void start();
    void showMenu();
    void difficultyChosen(const QString &id);
    // After every change of the game: the view of its phase, the scene, the strip.
    void follow();
    void showStatus();
    void showTargetChip();
    void showResults();
    bool frameStep();

    UnderwaterGame m_game;
    ResultTimer m_timer;

    ScreenContext::Clock m_clock;
    ClockTicker m_clockTicker;
    Playback *m_feedbackTimer;
    UnderwaterGame::Phase m_shownPhase = UnderwaterGame::Phase::Menu;
    QString m_targetText; // as last shown, before cutting

    StatusStrip *m_strip;
    QWidget *m_body;
    UnderwaterMenu *m_menu;
    UnderwaterPlayView *m_play;
    ResultsCard *m_results;
    ViewStack *m_views;
};

} // namespace velandoria
