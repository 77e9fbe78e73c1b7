/*
 * Shows the dictionary game as a stack of four views (loading, menu, playing, results) and feeds
 * it keys and clock ticks. DictionaryGame holds the rules and the state; the screen changes it
 * first and then copies what it reports into the widgets, with showPhase choosing the view and the
 * narrower show methods refreshing parts of it. The word list arrives through a callback that ends
 * the loading view. Two playbacks, the flash after a completed word and the shake after a wrong
 * key, run beside the game clock and are ended together with the round.
 */
#include "games/dictionary/dictionary_game_screen.h"

#include "games/dictionary/dictionary_game_looks.h"
#include "games/dictionary/dictionary_game_word_card.h"
#include "games/dictionary/inline_text.h"
#include "games/dictionary/meaning_switch.h"
#include "games/shared/progress_link.h"
#include "lessons/word_list_loading.h"
#include "ui/motion/animation_curves.h"
#include "ui/game/difficulty_buttons.h"
#include "ui/game/game_card.h"
#include "ui/game/game_icons.h"
#include "ui/game/how_to_card.h"
#include "ui/game/hud_stat_row.h"
#include "ui/widgets/announcer.h"
#include "ui/widgets/offset_layout_item.h"
#include "ui/motion/playback.h"
#include "ui/game/results_card.h"
#include "ui/game/view_stack.h"
#include "ui/game/start_button.h"
#include "ui/game/streak_badge.h"
#include "ui/theme/theme_source.h"
#include "ui/game/time_bar.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

namespace velandoria {

namespace looks = dictionary_looks;

namespace {

// page-body: its sides belong to the views, so that what reaches beyond a view's cards (the
// streak badge, shadows) is drawn in that room rather than cut off at the view's edge.
constexpr QMargins kBodyPadding(0, 24, 0, 32);
constexpr QMargins kViewPadding(28, 0, 28, 0);
constexpr int kShakeMs = 300;

// Positions in the HUD row. They must match the order of the addStat calls in buildPlaying,
// because showHud fetches the stats by these numbers.
enum HudIndex { TimeStat, ScoreStat, WordsStat, StreakStat };

// The index is not checked, so the array needs one skin for each row of dictionaryDifficulties, in
// the same order.
const ButtonSkin *selectedSkin(int index)
{
    static const ButtonSkin *const skins[] = {&fruitDifficultyEasy, &fruitDifficultyMedium, &fruitDifficultyHard};
    return skins[index];
}

QList<DifficultyChoice> difficultyChoices()
{
    QList<DifficultyChoice> choices;
    for (int i = 0; i < dictionaryDifficultyCount; ++i) {
        const DictionaryDifficulty &d = dictionaryDifficulties[std::size_t(i)];
        // The id comes back through the chosen signal, where dictionaryDifficultyIndex turns it
        // into the row number again.
        choices.append({d.id.toString(), d.label.toString(), QString(), selectedSkin(i)});
    }
    return choices;
}

// A view of the body: a column with the body's side room, its children `gap` apart.
QVBoxLayout *addView(QWidget *view, const QString &name, qreal gap)
{
    view->setObjectName(name);
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(kViewPadding);
    column->setSpacing(int(gap));
    return column;
}

const QStringList kHowTo = {
    QStringLiteral("Dictionary words appear one at a time. Type each character correctly."),
    QStringLiteral("Complete words earn points. Longer words and streaks give bonus points!"),
    QStringLiteral("Press Escape to skip hard words. Type as many as you can before time runs out!"),
};

} // namespace

DictionaryGameScreen::DictionaryGameScreen(const ScreenContext &context, QWidget *parent)
    : PageScreen(context, QStringLiteral("Dictionary Typing Game"), QStringLiteral("Games"), QStringLiteral("/game"),
                 parent),
      m_game(context.random), m_clock(int(roundClockIntervalMs), this)
{
    setObjectName(QStringLiteral("dictionary-game-page"));
    topBar()->rightGroup()->addWidget(
        new InlineText({looks::subtitle(QStringLiteral("Type dictionary words against the clock"))}, topBar()));

    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("page-body"));
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(kBodyPadding);
    column->setSpacing(0);
    pageLayout()->addWidget(m_body, 1);

    m_loading = new InlineText({looks::loading(QStringLiteral("Loading dictionary..."))}, m_body);
    m_loading->setObjectName(QStringLiteral("dictionary-game-loading"));
    m_loading->setAlignment(Qt::AlignHCenter);
    m_loading->setMinHeight(looks::kLoadingHeight);
    m_views = new ViewStack;
    column->addLayout(m_views, 1);
    m_views->addWidget(ViewStack::pageWithSpaceBelow(m_loading, 0));

    // The views are built before the playbacks and the theme connection below, which use
    // m_cardItem and m_card from buildPlaying.
    buildMenu();
    buildPlaying();
    buildResults();
    m_views->addWidget(ViewStack::pageWithSpaceBelow(m_menu, 0));
    m_views->addWidget(ViewStack::pageWithSpaceBelow(m_playing, 0));
    m_views->addWidget(ViewStack::pageWithSpaceBelow(m_results, 1, 0));

    // Acts just at the end of the playback: the game drops its flash flag, and the card then takes
    // whatever state lies beneath, normal or wrong.
    m_flash = new Playback(this, dictionaryFlashMs, [this](qreal progress) {
        if (progress >= 1) {
            m_game.endFlash();
            showCardState();
        }
    });
    m_shake = new Playback(this, kShakeMs, [this](qreal progress) {
        // The offset moves the card's layout item sideways in whole pixels and leaves the rest of
        // the column where it is.
        m_cardItem->setOffset(QPoint(int(std::lround(shakeOffset(progress))), 0));
    });
    connect(&m_clock, &ClockTicker::ticked, this, &DictionaryGameScreen::clockTicked);
    if (context.theme)
        connect(context.theme, &ThemeSource::changed, m_card, &DictionaryGameWordCard::applyTheme);
    // Called once by hand, as the connection above reacts to later theme changes and is not made
    // at all without a theme source.
    m_card->applyTheme();

    // Puts up the loading view before the list is requested; applyEntries calls showPhase again
    // once the entries are there.
    showPhase();
    loadWordListInBackground(this, *context.resources,
                             [this](QList<WordListEntry> entries) { applyEntries(std::move(entries)); });
}

DictionaryGameScreen::~DictionaryGameScreen() = default;

void DictionaryGameScreen::buildMenu()
{
    m_menu = new QWidget(m_body);
    QVBoxLayout *column = addView(m_menu, QStringLiteral("dictionary-game-menu"), looks::kMenuGap);

    auto *difficultyCard = new GameCard(raceCard, QStringLiteral("Select Difficulty"), &icons::cardStar, m_menu);
    m_difficulty = new DifficultyButtons(dictionaryDifficultyButtons, difficultyChoices(), difficultyCard);
    m_difficulty->setSelectedId(m_game.difficulty().id.toString());
    // Created empty, like the pool line below; showMenuTexts fills both, first through the
    // constructor's showPhase call.
    m_description = new InlineText({}, difficultyCard);
    m_description->setObjectName(QStringLiteral("dictionary-game-description"));
    m_pool = new InlineText({}, difficultyCard);
    m_pool->setObjectName(QStringLiteral("dictionary-game-pool"));
    QVBoxLayout *difficulty = difficultyCard->contentLayout();
    difficulty->addWidget(m_difficulty);
    difficulty->addSpacing(int(looks::kDescriptionAbove));
    difficulty->addWidget(m_description);
    difficulty->addSpacing(int(looks::kPoolAbove));
    difficulty->addWidget(m_pool);
    column->addWidget(difficultyCard);

    auto *meaningCard = new GameCard(looks::headlessRaceCard(), QString(), nullptr, m_menu);
    meaningCard->setObjectName(QStringLiteral("dictionary-game-meaning-card"));
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(int(looks::kSwitchHintAbove));
    texts->addWidget(new InlineText({looks::switchTitle(QStringLiteral("Show English meaning"))}, meaningCard));
    texts->addWidget(new InlineText(
        {looks::switchHint(QStringLiteral("Display the English translation as a hint while typing"))}, meaningCard));
    row->addLayout(texts, 1);
    m_switch = new MeaningSwitch(m_game.showMeaning(), meaningCard);
    row->addWidget(m_switch, 0, Qt::AlignVCenter);
    meaningCard->contentLayout()->addLayout(row);
    column->addWidget(meaningCard);

    m_howTo = new HowToCard(raceCard, dictionaryHowTo, QStringLiteral("How to Play"), &icons::cardInfo, kHowTo, m_menu);
    column->addWidget(m_howTo);

    m_start = new StartButton(raceStartBtn,
                              {StartButtonPart{QString(), &icons::playTriangle, 20},
                               StartButtonPart{QStringLiteral("Start Game")}},
                              m_menu);
    column->addWidget(m_start);

    // The game is changed before the texts are read back from it. An unknown id becomes -1, which
    // selectDifficulty ignores, so the texts then stay as they were.
    connect(m_difficulty, &DifficultyButtons::chosen, this, [this](const QString &id) {
        m_game.selectDifficulty(dictionaryDifficultyIndex(id));
        showMenuTexts();
    });
    // The switch changes the pool line as well as the game: the count of words with meanings is
    // shown while it is on.
    connect(m_switch, &QAbstractButton::toggled, this, [this](bool on) {
        m_game.setShowMeaning(on);
        showMenuTexts();
    });
    connect(m_start, &QAbstractButton::clicked, this, &DictionaryGameScreen::start);
}

void DictionaryGameScreen::buildPlaying()
{
    m_playing = new QWidget(m_body);
    QVBoxLayout *column = addView(m_playing, QStringLiteral("dictionary-game-playing"), looks::kPlayingGap);

    m_hudCard = new GameCard(looks::raceHud(), QString(), nullptr, m_playing);
    m_hudCard->setObjectName(QStringLiteral("race-hud"));
    m_hud = new HudStatRow(raceHudStat, looks::kHudRowGap, m_hudCard);
    // Time, Score, Words, Streak: the same order as HudIndex.
    m_hud->addStat(QStringLiteral("Time"));
    m_hud->addStat(QStringLiteral("Score"))->setColors({QColor(), QColor(), hudScoreValue()});
    m_hud->addStat(QStringLiteral("Words"));
    m_hud->addStat(QStringLiteral("Streak"));
    m_timeBar = new TimeBar(dictionaryGameTimeBar, m_hudCard);
    m_hudCard->contentLayout()->setSpacing(int(looks::kHudGap));
    m_hudCard->contentLayout()->addWidget(m_hud);
    m_hudCard->contentLayout()->addWidget(m_timeBar);
    column->addWidget(m_hudCard);

    m_card = new DictionaryGameWordCard(m_playing);
    m_announcer = new Announcer(m_playing);
    m_cardItem = OffsetLayoutItem::add(column, m_card);
    // A child of the card and not part of the column, so showing or hiding it does not push the
    // other widgets about.
    m_badge = new StreakBadge(dictionaryStreakBadge, m_card);

    m_skip = new InlineText(looks::skipLine(), m_playing);
    m_skip->setObjectName(QStringLiteral("dictionary-game-skip"));
    m_skip->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_skip);
}

void DictionaryGameScreen::buildResults()
{
    m_results = new ResultsCard(dictionaryResultCard, m_body);
    m_results->setBadge(&icons::resultStar, raceResultBadgeWin);
    m_results->setHeading(QStringLiteral("Time's Up!"));
    m_results->setText(QStringLiteral("Great effort! Here are your results."));
    m_results->setButtonTexts(QStringLiteral("Play Again"), QStringLiteral("Settings"));
    // Play Again runs the same start as the menu's button, so the difficulty and the meaning
    // setting carry over to the next round.
    connect(m_results, &ResultsCard::primaryClicked, this, &DictionaryGameScreen::start);
    connect(m_results, &ResultsCard::secondaryClicked, this, &DictionaryGameScreen::settings);
    linkResultsToProgress(m_results, this);
}

// An empty list ends the loading view too; the menu then reports a pool of 0 words.
void DictionaryGameScreen::applyEntries(QList<WordListEntry> entries)
{
    m_game.setEntries(std::move(entries));
    showPhase();
}

// The game is reset first, since the bar, the word and the HUD below are all read from it. The
// flash and the shake of a previous round are ended before the new word is shown, so neither runs
// on into it.
void DictionaryGameScreen::start()
{
    m_game.start();
    m_timer.start(shownClockMs());
    m_flash->stop();
    m_shake->finish();
    // Stopped before it is started, so that the new round begins with a fresh tick interval.
    m_clock.stop();
    m_clock.start();
    // A new game's bar shows full at once, as a bar that has just appeared does.
    m_timeBar->jumpTo(m_game.timePercent());
    showWord();
    showPhase();
}

void DictionaryGameScreen::settings()
{
    m_game.backToMenu();
    showPhase();
}

void DictionaryGameScreen::clockTicked()
{
    m_game.clockTick();
    // The tick that used up the time has moved the game on to Finished. Clock and playbacks stop
    // before the view changes, and showPhase then fills in and records the results.
    if (m_game.phase() != DictionaryGame::Phase::Playing) {
        m_clock.stop();
        m_flash->stop();
        m_shake->finish();
        showPhase();
        return;
    }
    showHud();
}

// Loading outranks the phase: the game is already in Menu while the list is on its way, and
// without the flag the menu would appear with an empty pool.
void DictionaryGameScreen::showPhase()
{
    const bool loading = m_game.loading();
    const DictionaryGame::Phase phase = m_game.phase();
    QWidget *view = m_loading;
    if (!loading && phase == DictionaryGame::Phase::Menu)
        view = m_menu;
    else if (!loading && phase == DictionaryGame::Phase::Playing)
        view = m_playing;
    else if (!loading)
        view = m_results;
    if (view == m_results) {
        showResults();
        // The result is recorded only when the timer hands back a duration. Its mistakes, score
        // and accuracy come from the same game state as the tiles just filled.
        if (const std::optional<qint64> duration = m_timer.finish(shownClockMs()))
            recordResult(m_game.result(*duration));
    }
    m_views->showView(view); // the results card plays its entry as it appears
    if (phase == DictionaryGame::Phase::Menu)
        showMenuTexts();
    if (phase == DictionaryGame::Phase::Playing)
        showHud();
}

void DictionaryGameScreen::showMenuTexts()
{
    m_description->setRuns({looks::description(m_game.difficulty().description.toString())});
    // The second count is left out while meanings are off or the pool is empty. A pool with words
    // but no meanings still says "0 with meanings".
    m_pool->setRuns(looks::poolLine(groupedCount(m_game.poolSize()),
                                    m_game.showMeaning() && m_game.poolSize() > 0
                                        ? groupedCount(m_game.meaningPoolSize())
                                        : QString()));
}

// Rewrites the whole row from the game, so it can be called after a key or a tick without knowing
// what changed. On medium, 60 of 75 seconds left puts the bar at 80 percent.
void DictionaryGameScreen::showHud()
{
    HudStat *time = m_hud->stat(TimeStat);
    time->setValue(QStringLiteral("%1s").arg(m_game.timeLeft()));
    // Set on each refresh in both cases, so the warning colour goes away again when a new round
    // starts with plenty of time.
    time->setColors({QColor(), QColor(), m_game.timeUrgent() ? hudTimeRunningOut() : QColor()});
    m_hud->stat(ScoreStat)->setValue(QString::number(m_game.score()));
    m_hud->stat(WordsStat)->setValue(QString::number(m_game.words()));
    HudStat *streak = m_hud->stat(StreakStat);
    streak->setValue(QStringLiteral("%1x").arg(m_game.streak()));
    streak->setColors({QColor(), QColor(), m_game.streakHot() ? hudStreakHot() : QColor()});
    m_timeBar->setPercent(m_game.timePercent());
    m_badge->setText(QStringLiteral("%1x Streak!").arg(m_game.streak()));
    m_badge->setShown(m_game.streakHot());
}

// The new word goes in before the progress, which resets the card to what has been typed of that
// word.
void DictionaryGameScreen::showWord()
{
    m_card->setWord(m_game.currentWord().toString(), m_game.shownMeaning());
    showProgress();
}

void DictionaryGameScreen::showProgress()
{
    m_card->setProgress(m_game.typed(), m_game.wordPercent(), m_game.wrongKey());
    showCardState();
}

void DictionaryGameScreen::showCardState()
{
    // Correct wins over Wrong. A wrong key within the 500 ms after a completion therefore leaves
    // the card green-lit as correct; if the error still stands when the flash ends, the playback's
    // callback comes here again and the wrong look and its shake start then.
    const GameCardState state = m_game.flashCorrect() ? GameCardState::Correct
                                : m_game.wrongKey()   ? GameCardState::Wrong
                                                      : GameCardState::Normal;
    // The shake plays each time the wrong look comes on.
    if (state == GameCardState::Wrong && m_cardState != GameCardState::Wrong)
        m_shake->start();
    m_cardState = state;
    m_card->setState(state);
}

void DictionaryGameScreen::showResults()
{
    m_results->setStats({
        {QStringLiteral("Score"), QString::number(m_game.score()), looks::kResultScore},
        {QStringLiteral("Words"), QString::number(m_game.words()), looks::kResultWords},
        {QStringLiteral("Best Streak"), QStringLiteral("%1x").arg(m_game.bestStreak()), QColor()},
        {QStringLiteral("Accuracy"), QStringLiteral("%1%").arg(m_game.accuracy()), QColor()},
    });
}

int DictionaryGameScreen::cardShake() const
{
    return m_cardItem->offset().x();
}

// Asks the same takesKey that keyPress checks first, and changes nothing.
bool DictionaryGameScreen::wouldConsumeKey(const QString &keyValue) const
{
    return m_game.takesKey(keyValue);
}

bool DictionaryGameScreen::handleKeyPress(const QString &keyValue, const QKeyEvent &)
{
    switch (m_game.keyPress(keyValue)) {
    case DictionaryGame::KeyResult::PassedOn:
        // Returning false leaves the key to others. Nothing in the game has changed, so no widget
        // is refreshed.
        return false;
    case DictionaryGame::KeyResult::Completed:
        // Completing another word during the flash starts the playback anew. The next word is
        // already on the card while it runs, still with the correct look.
        m_flash->start();
        showWord();
        break;
    case DictionaryGame::KeyResult::Skipped:
        showWord();
        break;
    case DictionaryGame::KeyResult::Refused:
        showProgress();
        // Announced after showProgress, so the card has been given the wrong-key state before its
        // error text is read.
        m_announcer->announce(m_card->errorText());
        break;
    case DictionaryGame::KeyResult::Deleted:
    case DictionaryGame::KeyResult::Accepted:
        showProgress();
        break;
    }
    // Shared by the consumed keys: a completion moves score, words and streak, and a skip or a
    // wrong key clears the streak and with it the badge.
    showHud();
    return true;
}

// Passed on to the typing, because keys pressed during a composition must not be judged as
// finished characters.
void DictionaryGameScreen::compositionChanged(bool composing)
{
    m_game.setComposing(composing);
}

} // namespace velandoria
