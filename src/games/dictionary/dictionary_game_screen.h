#pragma once

#include "games/dictionary/dictionary_game.h"
#include "ui/motion/clock_ticker.h"
#include "ui/frame/page_widgets.h"
#include "ui/theme/shared_styles.h"

namespace velandoria {

class Announcer;
class DictionaryGameWordCard;
class DifficultyButtons;
class GameCard;
class HowToCard;
class HudStatRow;
class InlineText;
class MeaningSwitch;
class OffsetLayoutItem;
class Playback;
class ResultsCard;
class StartButton;
class StreakBadge;
class TimeBar;
class ViewStack;

// The dictionary typing game: words of the word list one at a time, each typed to the end
// against the clock, with the English meaning as a hint. The rules are the DictionaryGame
// model; the screen loads the list in the background, owns the clock and the looks' timers,
// and shows the menu, the game or the results.
class DictionaryGameScreen : public PageScreen
{
    Q_OBJECT
public:
    explicit DictionaryGameScreen(const ScreenContext &context, QWidget *parent = nullptr);
    ~DictionaryGameScreen() override;

    const DictionaryGame &game() const { return m_game; }
    bool isClockRunning() const { return m_clock.isActive(); }

    // The views; one of loading text, menu, game and results shows at a time.
    InlineText *loadingText() const { return m_loading; }
    QWidget *menu() const { return m_menu; }
    QWidget *playing() const { return m_playing; }
    ResultsCard *results() const { return m_results; }

    DifficultyButtons *difficultyButtons() const { return m_difficulty; }
    InlineText *description() const { return m_description; }
    InlineText *poolLine() const { return m_pool; }
    MeaningSwitch *meaningSwitch() const { return m_switch; }
    HowToCard *howTo() const { return m_howTo; }
    StartButton *startButton() const { return m_start; }

    HudStatRow *hud() const { return m_hud; }
    TimeBar *timeBar() const { return m_timeBar; }
    DictionaryGameWordCard *wordCard() const { return m_card; }
    StreakBadge *streakBadge() const { return m_badge; }
    InlineText *skipLine() const { return m_skip; }
    // How far the card is shaken now, in px.
    int cardShake() const;

    bool handleKeyPress(const QString &keyValue, const QKeyEvent &event) override;
    bool wouldConsumeKey(const QString &keyValue) const override;
    void compositionChanged(bool composing) override;

private:
    void buildMenu();
    void buildPlaying();
    void buildResults();
    void applyEntries(QList<WordListEntry> entries);
    void start();
    void settings();
    void clockTicked();

    void showPhase();
    void showMenuTexts();
    void showHud();
    void showWord();
    void showProgress();
    void showCardState();
    void showResults();

    DictionaryGame m_game;
    ResultTimer m_timer;

    ClockTicker m_clock;
    Playback *m_flash;
    Playback *m_shake;
    GameCardState m_cardState = GameCardState::Normal;

    QWidget *m_body;
    InlineText *m_loading;
    QWidget *m_menu;
    DifficultyButtons *m_difficulty;
    InlineText *m_description;
    InlineText *m_pool;
    MeaningSwitch *m_switch;
    HowToCard *m_howTo;
    StartButton *m_start;
    QWidget *m_playing;
    GameCard *m_hudCard;
    HudStatRow *m_hud;
    TimeBar *m_timeBar;
    DictionaryGameWordCard *m_card;
    Announcer *m_announcer;
    OffsetLayoutItem *m_cardItem;
    StreakBadge *m_badge;
    InlineText *m_skip;
    ResultsCard *m_results;
    ViewStack *m_views;
};

} // namespace velandoria
