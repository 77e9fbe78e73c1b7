#pragma once

#include "games/car/race.h"
#include "ui/motion/clock_ticker.h"
#include "ui/frame/page_widgets.h"

#include <QPointer>

class QHBoxLayout;
class QLabel;

namespace velandoria {

class DifficultyButtons;
class FadeIn;
class GameCard;
class HowToCard;
class HudStatRow;
class OffsetLayoutItem;
class Playback;
class RaceCountdown;
class RaceDifficultyFacts;
class RacePromptCard;
class RaceResultBars;
class RaceTrack;
class ResultsCard;
class StartButton;
class StreakBadge;
class TimeBar;
class ViewStack;

// The racing car typing game: the learner's car against the computer's. The race is the
// Race model; the screen shows the view of its phase (menu, countdown, race, result),
// owns its four timers and runs each only while its phase lasts.
class RaceScreen : public PageScreen
{
    Q_OBJECT
public:
    explicit RaceScreen(const ScreenContext &context, QWidget *parent = nullptr);
    ~RaceScreen() override;

    const Race &race() const { return m_race; }

    // The views and what is in them.
    QWidget *menuView() const { return m_menu; }
    QWidget *countdownView() const;
    QWidget *raceView() const { return m_playing; }
    QWidget *resultView() const { return m_result; }
    QWidget *currentView() const;
    QLabel *subtitle() const { return m_subtitle; }
    DifficultyButtons *difficultyButtons() const { return m_difficulty; }
    RaceDifficultyFacts *facts() const { return m_facts; }
    GameCard *difficultyCard() const { return m_difficultyCard; }
    RaceTrack *previewTrack() const { return m_previewTrack; }
    HowToCard *howToCard() const { return m_howTo; }
    StartButton *startButton() const { return m_start; }
    RaceCountdown *countdown() const { return m_countdown; }
    HudStatRow *hud() const { return m_hud; }
    TimeBar *timeBar() const { return m_timeBar; }
    RaceTrack *track() const { return m_track; }
    RacePromptCard *promptCard() const { return m_prompt; }
    StreakBadge *streakBadge() const { return m_streakBadge; }
    ResultsCard *results() const { return m_results; }
    RaceResultBars *resultBars() const { return m_resultBars; }
    // The prompt card's shake offset now, in px (negative is left).
    int promptShakeOffset() const;

    // The race's timers.
    bool isCountdownRunning() const { return m_countdownTicker.isActive(); }
    bool isClockRunning() const { return m_clock.isActive(); }
    bool isComputerRunning() const { return m_computer.isActive(); }
    bool isFlashRunning() const { return m_flashTicker.isActive(); }

    bool handleKeyPress(const QString &keyValue, const QKeyEvent &event) override;
    bool wouldConsumeKey(const QString &keyValue) const override;
    void compositionChanged(bool composing) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildMenu();
    void buildPlaying();
    void buildResult();
    void startRace();
    void countdownTicked();
    void clockTicked();
    void computerStepped();
    void flashEnded();
    // Shows the view of the race's phase and runs the timers that phase needs.
    void followPhase();
    void showRace();
    void showResult();
    void showView(QWidget *view, int fadeMs);

    Race m_race;
    ResultTimer m_timer;

    ClockTicker m_countdownTicker;
    ClockTicker m_clock;
    ClockTicker m_computer;
    ClockTicker m_flashTicker;
    bool m_composing = false;

    QLabel *m_subtitle;
    QLabel *m_tip = nullptr;
    ViewStack *m_views;
    QHBoxLayout *m_topGrid = nullptr;
    QWidget *m_menu = nullptr;
    QWidget *m_playing = nullptr;
    QWidget *m_result = nullptr;
    QPointer<FadeIn> m_fade;

    GameCard *m_difficultyCard = nullptr;
    DifficultyButtons *m_difficulty = nullptr;
    RaceDifficultyFacts *m_facts = nullptr;
    GameCard *m_previewCard = nullptr;
    RaceTrack *m_previewTrack = nullptr;
    HowToCard *m_howTo = nullptr;
    StartButton *m_start = nullptr;

    RaceCountdown *m_countdown = nullptr;

    HudStatRow *m_hud = nullptr;
    TimeBar *m_timeBar = nullptr;
    RaceTrack *m_track = nullptr;
    RacePromptCard *m_prompt = nullptr;
    OffsetLayoutItem *m_promptItem = nullptr;
    Playback *m_shake = nullptr;
    StreakBadge *m_streakBadge = nullptr;

    ResultsCard *m_results = nullptr;
    RaceResultBars *m_resultBars = nullptr;
};

} // namespace velandoria
