/*
 * Runs the race on screen: four views, for menu, countdown, race and result, share one stack, and
 * the phase of m_race decides which one shows. Buttons, keys and the four tickers first pass their
 * event to m_race and then update the widgets from it, so the widgets mirror its state and hold no
 * rules of their own. A step that may change the phase must end in followPhase(), which switches
 * views and starts or stops the tickers. Within the playing phase showRace() carries the new
 * figures to the widgets.
 */
#include "games/car/race_screen.h"

#include "games/car/race_countdown.h"
#include "games/car/race_difficulty_facts.h"
#include "games/car/race_looks.h"
#include "games/car/race_prompt_card.h"
#include "games/car/race_result_bars.h"
#include "games/car/race_track.h"
#include "games/shared/progress_link.h"
#include "ui/motion/animation_curves.h"
#include "ui/game/difficulty_buttons.h"
#include "ui/motion/fade_in.h"
#include "ui/text/fonts.h"
#include "ui/game/game_card.h"
#include "ui/game/game_icons.h"
#include "ui/game/how_to_card.h"
#include "ui/game/hud_stat_row.h"
#include "ui/widgets/offset_layout_item.h"
#include "ui/motion/playback.h"
#include "ui/game/results_card.h"
#include "ui/game/start_button.h"
#include "ui/game/streak_badge.h"
#include "ui/theme/theme_source.h"
#include "ui/game/time_bar.h"
#include "ui/game/view_stack.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace velandoria {

namespace {

constexpr int kViewFadeMs = 300;
constexpr int kCountdownFadeMs = 200;
constexpr int kShakeMs = 300;

// race-hud: a plain box of the head-up row and the time bar.
GameCardLook raceHud()
{
    // Called while the screen is being built and not during static initialisation, so the constant
    // of another source file can be copied here.
    GameCardLook look = raceCard;
    look.padding = QMarginsF(18, 14, 18, 14);
    look.box.shadows = {{0, 1, 3, 0, rgbaColor(0, 0, 0, 0.04)}};
    return look;
}

const ButtonSkin *selectedSkin(QStringView color)
{
    if (color == u"emerald")
        return &raceDiffBtnEmerald;
    if (color == u"blue")
        return &raceDiffBtnBlue;
    if (color == u"amber")
        return &raceDiffBtnAmber;
    // Rose serves for its own name and also for a name that matches none of the others, so the
    // result is never null. The skins are constants, so the pointers stay valid.
    return &raceDiffBtnRose;
}

QLabel *textLabel(const QString &text, const QFont &font, const QColor &colour, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(font);
    // palette() gives a copy, so the changed palette has to be set back on the label. Only the
    // text's colour differs from the inherited one.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

} // namespace

RaceScreen::RaceScreen(const ScreenContext &context, QWidget *parent)
    : PageScreen(context, QStringLiteral("Racing Car Typing"), QStringLiteral("Games"), QStringLiteral("/game/"), parent),
      m_race(context.random), m_countdownTicker(raceCountdownStepMs, this),
      m_clock(int(roundClockIntervalMs), this), m_computer(raceComputerStepMs, this), m_flashTicker(raceFlashMs, this)
{
    setObjectName(QStringLiteral("race-page"));
    m_subtitle = textLabel(QStringLiteral("Type faster than the AI car"), uiFont(14, 500), hexColor(0x94a3b8), topBar());
    topBar()->rightGroup()->addWidget(m_subtitle, 0, Qt::AlignVCenter);

    // page-body: the view of the race's phase inside the body's padding.
    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("page-body"));
    auto *padding = new QVBoxLayout(body);
    padding->setContentsMargins(28, 24, 28, 32);
    m_views = new ViewStack;
    // Joined to the body's layout before any view is added: the menu, playing and result views are
    // made without a parent and get the body as theirs through the stack.
    padding->addLayout(m_views);
    pageLayout()->addWidget(body, 1);

    buildMenu();
    m_countdown = new RaceCountdown(body);
    m_views->addWidget(m_countdown);
    buildPlaying();
    buildResult();

    connect(&m_countdownTicker, &ClockTicker::ticked, this, &RaceScreen::countdownTicked);
    connect(&m_clock, &ClockTicker::ticked, this, &RaceScreen::clockTicked);
    connect(&m_computer, &ClockTicker::ticked, this, &RaceScreen::computerStepped);
    connect(&m_flashTicker, &ClockTicker::ticked, this, &RaceScreen::flashEnded);
    if (context.theme)
        connect(context.theme, &ThemeSource::changed, this, [this] {
            // The prompt and the tip hold colours picked for one theme, so they need new ones when
            // it changes. The subtitle has the same colour in both themes and is left alone.
            m_prompt->refresh();
            QPalette palette = m_tip->palette();
            palette.setColor(QPalette::WindowText, raceStartTip.color.in(themeOf(this)));
            m_tip->setPalette(palette);
        });

    // Comes after all four views are built, because it sets values in their widgets and shows one
    // of them.
    followPhase();
    new FadeIn(this, kViewFadeMs);
}

RaceScreen::~RaceScreen() = default;

void RaceScreen::buildMenu()
{
    m_menu = new QWidget;
    m_menu->setObjectName(QStringLiteral("race-menu"));
    auto *column = new QVBoxLayout(m_menu);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto *top = m_topGrid = new QHBoxLayout;
    top->setSpacing(10);
    m_difficultyCard = new GameCard(raceMenuCardDifficulty, QStringLiteral("Select Difficulty"), &icons::cardStar, m_menu);
    QList<DifficultyChoice> choices;
    // The difficulty's key serves as the button's id, by which the chosen() handler finds it
    // again.
    for (const RaceDifficulty &d : raceDifficulties)
        choices.append({d.key.toString(), d.label.toString(), d.emoji.toString(), selectedSkin(d.color)});
    m_difficulty = new DifficultyButtons(raceDiffBtn, choices, m_difficultyCard);
    m_difficulty->setObjectName(QStringLiteral("race-difficulty-buttons"));
    m_facts = new RaceDifficultyFacts(m_difficultyCard);
    m_difficultyCard->contentLayout()->addWidget(m_difficulty);
    m_difficultyCard->contentLayout()->addSpacing(8);
    m_difficultyCard->contentLayout()->addWidget(m_facts);
    m_difficultyCard->contentLayout()->addStretch(1);
    // Finds the index that belongs to the id. An id without a match leaves the race's difficulty
    // as it is, and the facts are read back from the race, so they describe what is really
    // selected.
    connect(m_difficulty, &DifficultyButtons::chosen, this, [this](const QString &id) {
        for (int i = 0; i < raceDifficultyCount; ++i)
            if (raceDifficulties[std::size_t(i)].key == id)
                m_race.selectDifficulty(i);
        m_facts->setDifficulty(m_race.difficulty());
    });

    m_previewCard = new GameCard(raceMenuCardPreview, QStringLiteral("Race Preview"), &icons::cardCar, m_menu);
    m_previewTrack = new RaceTrack(RaceTrack::Mode::Preview, m_previewCard);
    m_previewCard->contentLayout()->addWidget(m_previewTrack);
    m_previewCard->contentLayout()->addStretch(1);
    // The stretch factors share out the row at 135 to 100, so the difficulty card gets about 57 %
    // of the width.
    top->addWidget(m_difficultyCard, 135);
    top->addWidget(m_previewCard, 100);
    column->addLayout(top);

    m_howTo = new HowToCard(raceMenuCardHowto, raceHowTo, QStringLiteral("How to Play"), &icons::cardExclamation,
                            {QStringLiteral("Type the character shown on screen."),
                             QStringLiteral("Correct keys move your car. Streak gives bonus speed."),
                             QStringLiteral("Wrong keys lose progress. `Esc` skips to next word.")},
                            m_menu);
    column->addWidget(m_howTo);

    auto *startWrap = new QWidget(m_menu);
    startWrap->setObjectName(QStringLiteral("race-start-wrap"));
    auto *wrap = new QVBoxLayout(startWrap);
    wrap->setContentsMargins(0, 2, 0, 0);
    wrap->setSpacing(8);
    m_tip = textLabel(QStringLiteral("Tap Start and beat the robot car!"), raceStartTip.font(),
                      raceStartTip.color.in(themeOf(this)), startWrap);
    m_tip->setObjectName(QStringLiteral("race-start-tip"));
    m_tip->setAlignment(Qt::AlignCenter);
    wrap->addWidget(m_tip);
    m_start = new StartButton(raceStartBtnKid,
                              {{u"\u2b50"_qs}, {QString(), &icons::playTriangle, 20}, {QStringLiteral("Start Race")},
                               {u"\U0001f3c1"_qs}},
                              startWrap);
    wrap->addWidget(m_start);
    column->addWidget(startWrap);
    column->addStretch(1);
    // Puts the start area above the cards in the stacking order, so that whatever overlaps them
    // there is drawn on top.
    startWrap->raise();
    connect(m_start, &QAbstractButton::clicked, this, &RaceScreen::startRace);

    // The buttons and the facts start from the race's own choice, so the two agree before the
    // first click.
    m_difficulty->setSelectedId(m_race.difficulty().key.toString());
    m_facts->setDifficulty(m_race.difficulty());
    m_views->addWidget(m_menu);
}

void RaceScreen::buildPlaying()
{
    m_playing = new QWidget;
    m_playing->setObjectName(QStringLiteral("race-playing"));
    auto *column = new QVBoxLayout(m_playing);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    auto *hudCard = new GameCard(raceHud(), QString(), nullptr, m_playing);
    hudCard->setObjectName(QStringLiteral("race-hud"));
    hudCard->contentLayout()->setSpacing(10);
    m_hud = new HudStatRow(raceHudStat, 16, hudCard);
    m_hud->setObjectName(QStringLiteral("race-hud-row"));
    // This order fixes the indices that showRace() uses: 0 time, 1 score, 2 streak, 3 errors. A
    // stat put in between would shift the ones after it.
    for (const char *label : {"Time", "Score", "Streak", "Errors"})
        m_hud->addStat(QString::fromLatin1(label));
    // The score's colour does not depend on the race's state, so it is set once here; those of
    // time and streak are set on each refresh.
    m_hud->stat(1)->setColors({QColor(), QColor(), hudScoreValue()});
    m_timeBar = new TimeBar(raceTimeBar, hudCard);
    hudCard->contentLayout()->addWidget(m_hud);
    hudCard->contentLayout()->addWidget(m_timeBar);
    column->addWidget(hudCard);

    m_track = new RaceTrack(RaceTrack::Mode::Playing, m_playing);
    column->addWidget(m_track);

    m_prompt = new RacePromptCard(m_playing);
    // The card goes into the column through an item with an offset, so the shake can move it
    // sideways while the layout still decides its place.
    m_promptItem = OffsetLayoutItem::add(column, m_prompt);
    m_shake = new Playback(this, kShakeMs, [this](qreal t) {
        m_promptItem->setOffset(QPoint(qRound(shakeOffset(t)), 0));
    });
    column->addStretch(1);
    // Must come before the badge is made: until the view is in the stack it has no parent to give
    // the badge.
    m_views->addWidget(m_playing);
    // The race view ends at the card's right edge; the badge reaching beyond it lives in
    // the body, whose padding leaves it room.
    m_streakBadge = new StreakBadge(raceStreakBadge, m_prompt, m_playing->parentWidget());
}

void RaceScreen::buildResult()
{
    m_result = new QWidget;
    m_result->setObjectName(QStringLiteral("race-result"));
    auto *column = new QVBoxLayout(m_result);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    m_results = new ResultsCard(raceResultCard, m_result);
    m_resultBars = new RaceResultBars;
    m_results->setContent(m_resultBars);
    m_results->setButtonTexts(QStringLiteral("Race Again"), QStringLiteral("Change Difficulty"));
    column->addWidget(m_results, 1);
    connect(m_results, &ResultsCard::primaryClicked, this, &RaceScreen::startRace);
    // Back to the menu without a new race; followPhase() then shows the menu with the race's
    // difficulty selected.
    connect(m_results, &ResultsCard::secondaryClicked, this, [this] {
        m_race.backToMenu();
        followPhase();
    });
    linkResultsToProgress(m_results, this);
    m_views->addWidget(m_result);
}

QWidget *RaceScreen::countdownView() const
{
    return m_countdown;
}

QWidget *RaceScreen::currentView() const
{
    return m_views->currentWidget();
}

int RaceScreen::promptShakeOffset() const
{
    return m_promptItem->offset().x();
}

// Serves both the menu's start button and "Race Again" on the result card. In both cases another
// view than the countdown is showing, so followPhase() treats the countdown as newly entered.
void RaceScreen::startRace()
{
    m_race.start();
    followPhase();
}

void RaceScreen::countdownTicked()
{
    m_race.countdownStep();
    followPhase();
}

void RaceScreen::clockTicked()
{
    m_race.clockTick();
    // A tick can end the race when the time is up. showRace() alone would then leave the playing
    // view on screen and the tickers running.
    if (m_race.phase() == Race::Phase::Playing)
        showRace();
    else
        followPhase();
}

void RaceScreen::computerStepped()
{
    m_race.computerStep();
    // Between keys and clock ticks only the cars are moved; the other figures are refreshed by
    // showRace().
    if (m_race.phase() == Race::Phase::Playing)
        m_track->setProgress(m_race.playerProgress(), m_race.computerProgress());
    else
        followPhase();
}

void RaceScreen::flashEnded()
{
    // The ticker serves as a single shot: it is stopped at its first tick, and the next judged key
    // starts it again.
    m_flashTicker.stop();
    m_race.clearFlash();
    m_prompt->setFlash(m_race.flash());
}

void RaceScreen::showView(QWidget *view, int fadeMs)
{
    // Nothing more to do when the stack reports no change, so repeated calls do not start the fade
    // again.
    if (!m_views->showView(view))
        return;
    // The fade of the view just left ends before another one begins, so at most one view fade made
    // here runs at a time.
    delete m_fade;
    if (fadeMs > 0)
        m_fade = new FadeIn(view, fadeMs);
}

// Brings views and tickers in line with the race's phase. It may be called repeatedly within a
// phase: comparing the current view with the phase's own tells a fresh entry from a repeat, so
// tickers and fades start only on entry.
void RaceScreen::followPhase()
{
    const Race::Phase phase = m_race.phase();
    if (phase != Race::Phase::Countdown)
        m_countdownTicker.stop();
    // Everything that belongs to the playing phase stops before another view is prepared, so no
    // clock or computer step reaches a race that is over.
    if (phase != Race::Phase::Playing) {
        m_clock.stop();
        m_computer.stop();
        m_flashTicker.stop();
    }
    switch (phase) {
    case Race::Phase::Menu:
        m_difficulty->setSelectedId(m_race.difficulty().key.toString());
        m_facts->setDifficulty(m_race.difficulty());
        showView(m_menu, 0);
        break;
    case Race::Phase::Countdown:
        m_countdown->setCount(m_race.countdown());
        // The number is set on each step, but the fade, the pulse and the ticker are started only
        // on entry.
        if (m_views->currentWidget() != m_countdown) {
            showView(m_countdown, kCountdownFadeMs);
            m_countdown->play();
            m_countdownTicker.start();
        }
        break;
    case Race::Phase::Playing:
        if (m_views->currentWidget() != m_playing) {
            m_track->resetProgress(m_race.playerProgress(), m_race.computerProgress());
            // A shake from the last race may have been cut short in mid-swing, so the offset is
            // put back to zero as well.
            m_shake->stop();
            m_promptItem->setOffset({});
            showView(m_playing, kViewFadeMs);
            m_clock.start();
            m_computer.start();
            // Started on entry to the playing phase, so the recorded duration leaves the countdown
            // out.
            m_timer.start(shownClockMs());
        }
        showRace();
        break;
    case Race::Phase::Finished:
        // The card is filled before it is shown, so figures of an earlier race never appear.
        showResult();
        showView(m_result, 0);
        // The result is recorded only when the timer gives a duration, and that duration goes into
        // it.
        if (const std::optional<qint64> duration = m_timer.finish(shownClockMs()))
            recordResult(m_race.result(*duration));
        break;
    }
}

void RaceScreen::showRace()
{
    const Race &r = m_race;
    HudStat *time = m_hud->stat(0);
    time->setValue(QStringLiteral("%1s").arg(r.timeLeft()));
    // Set on each refresh and not only when the time gets short, so that the next race starts
    // without the warning colour.
    time->setColors({QColor(), QColor(), r.timeUrgent() ? hudTimeRunningOut() : QColor()});
    m_hud->stat(1)->setValue(QString::number(r.score()));
    HudStat *streak = m_hud->stat(2);
    streak->setValue(QStringLiteral("%1x").arg(r.streak()));
    streak->setColors({QColor(), QColor(), r.streak() >= raceHotStreak ? hudStreakHot() : QColor()});
    m_hud->stat(3)->setValue(QString::number(r.errors()));
    m_timeBar->setPercent(r.timePercent());
    m_track->setProgress(r.playerProgress(), r.computerProgress());
    m_prompt->setPrompt(r.prompt(), r.typedPart());
    m_prompt->setFlash(r.flash());
    // A badge about to be hidden keeps its last text, so it does not drop to a figure such as "0x
    // Streak!" after a wrong key.
    if (r.streak() >= raceBadgeStreak)
        m_streakBadge->setText(QStringLiteral("%1x Streak!").arg(r.streak()));
    m_streakBadge->setShown(r.streak() >= raceBadgeStreak);
}

void RaceScreen::showResult()
{
    const Race &r = m_race;
    const bool won = r.learnerWins();
    m_results->setBadge(won ? &icons::resultStar : &icons::sadFace, won ? raceResultBadgeWin : raceResultBadgeLose);
    m_results->setHeading(r.resultHeading());
    m_results->setText(r.resultText());
    m_resultBars->setProgress(r.playerProgress(), r.computerProgress());
    m_results->setStats({{QStringLiteral("Score"), QString::number(r.score()), hexColor(0x4c6ef5)},
                         {QStringLiteral("Streak"), QStringLiteral("%1x").arg(r.bestStreak()), QColor()},
                         {QStringLiteral("Correct"), QString::number(r.correctFigure()), hexColor(0x10b981)},
                         {QStringLiteral("Errors"), QString::number(r.errors()), hexColor(0xef4444)}});
}

bool RaceScreen::wouldConsumeKey(const QString &keyValue) const
{
    // While an input method is composing text no key counts for the race. handleKeyPress() uses
    // this same test, so the two answers agree.
    return !m_composing && m_race.takesKey(keyValue);
}

bool RaceScreen::handleKeyPress(const QString &keyValue, const QKeyEvent &event)
{
    Q_UNUSED(event);
    if (!wouldConsumeKey(keyValue))
        return false;
    // Read before keyPress(), which may set a new flash. A second wrong key while the wrong flash
    // is still on extends the flash but does not start the shake again.
    const bool wasWrong = m_race.flash() == Race::Flash::Wrong;
    const Race::KeyResult result = m_race.keyPress(keyValue);
    if (result == Race::KeyResult::Correct || result == Race::KeyResult::Wrong) {
        // Each flash lasts its full time from the last key that set it.
        m_flashTicker.stop();
        m_flashTicker.start();
    }
    if (result == Race::KeyResult::Wrong && !wasWrong)
        m_shake->start();
    // A key can also end the race, and then the result has to be shown and the tickers stopped.
    if (m_race.phase() == Race::Phase::Playing)
        showRace();
    else
        followPhase();
    return true;
}

void RaceScreen::resizeEvent(QResizeEvent *event)
{
    PageScreen::resizeEvent(event);
    // Below a width of 640 the screen is tighter: the window never gets that narrow, so the
    // wider looks are the ones seen.
    const bool narrow = width() < 640;
    m_subtitle->setVisible(!narrow);
    m_topGrid->setSpacing(narrow ? 8 : 10);
    // Works on a copy of the constant look and changes only the number of columns. The comparison
    // below spares the buttons a new look on each resize that stays on the same side of 640; the
    // how-to card is handled the same way.
    DifficultyButtonsLook buttons = raceDiffBtn;
    buttons.columns = narrow ? 2 : 4;
    if (m_difficulty->look().columns != buttons.columns)
        m_difficulty->setLook(buttons);
    HowToLook items = raceHowTo;
    items.columns = narrow ? 1 : 3;
    if (m_howTo->itemsLook().columns != items.columns)
        m_howTo->setItemsLook(items);
    m_prompt->setNarrow(narrow);
}

void RaceScreen::compositionChanged(bool composing)
{
    // Only remembered here; wouldConsumeKey() turns keys away until the composition has ended.
    m_composing = composing;
}

} // namespace velandoria
