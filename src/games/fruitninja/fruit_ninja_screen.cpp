/*
 * Connects the game model to its widgets: menu choices, key presses, display frames and clock
 * ticks go into the model as calls, and the arena and head-up card are then redrawn from its
 * state. start() starts the frame driver and the round clock, and followPhase() stops both
 * whenever the model is not playing. It also picks the visible view, and runs after a start, after
 * a return to the menu, and when a frame or clock tick finds the round over. The model's times
 * come from the frame driver, while the recorded duration is measured separately with
 * shownClockMs().
 */
#include "games/fruitninja/fruit_ninja_screen.h"

#include "games/fruitninja/fruit_arena.h"
#include "games/fruitninja/fruit_hud.h"
#include "games/fruitninja/fruit_looks.h"
#include "games/fruitninja/fruit_menu.h"
#include "games/fruitninja/fruit_text_line.h"
#include "games/shared/progress_link.h"
#include "ui/motion/frame_driver.h"
#include "ui/game/game_icons.h"
#include "ui/game/results_card.h"
#include "ui/game/view_stack.h"

#include <QVBoxLayout>

namespace velandoria {

namespace {

constexpr int kPlayGap = 16;
const QColor kBlue(0x4c, 0x6e, 0xf5);
const QColor kGreen(0x10, 0xb9, 0x81);
const QColor kRed(0xef, 0x44, 0x44);

} // namespace

FruitNinjaScreen::FruitNinjaScreen(const ScreenContext &context, QWidget *parent)
    : PageScreen(context, QStringLiteral("Fruit Ninja Typing"), QStringLiteral("Games"), QStringLiteral("/game"),
                 parent),
      m_game(context.random), m_roundClock(int(roundClockIntervalMs), this)
{
    setObjectName(QStringLiteral("fruit-ninja-page"));
    m_frames = new FrameDriver(this, [this](const FrameTime &time) { frame(time.elapsedMs); });

    auto *hint = new FruitTextLine(textStyle(14, 500, fruitMutedText()), QStringLiteral("Slice characters by typing them"),
                                   topBar());
    topBar()->rightGroup()->addWidget(hint, 0, Qt::AlignVCenter);

    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("page-body"));
    auto *body = new QVBoxLayout(m_body);
    body->setContentsMargins(28, 24, 28, 32);
    body->setSpacing(0);
    pageLayout()->addWidget(m_body, 1);
    m_views = new ViewStack;
    body->addLayout(m_views, 1);

    m_menu = new FruitMenu(m_body);
    m_views->addWidget(m_menu);

    m_play = new QWidget(m_body);
    auto *play = new QVBoxLayout(m_play);
    play->setContentsMargins(0, 0, 0, 0);
    play->setSpacing(kPlayGap);
    m_hud = new FruitHud(m_play);
    play->addWidget(m_hud);
    m_arena = new FruitArena(m_game, m_play);
    play->addWidget(m_arena, 1);
    m_views->addWidget(m_play);

    m_results = new ResultsCard(fruitResultCard);
    m_results->setBadge(&icons::resultStar, fruitResultBadge);
    m_results->setText(QStringLiteral("Here are your results"));
    m_results->setButtonTexts(QStringLiteral("Play Again"), QStringLiteral("Settings"));
    m_resultsPage = ViewStack::centredPage(m_results);
    m_views->addWidget(m_resultsPage);

    connect(m_menu, &FruitMenu::difficultyChosen, this, [this](int index) {
        m_game.selectDifficulty(index);
        // The menu is given the indices read back from the model, not the clicked one, so it shows
        // the setting the model really holds.
        m_menu->showSettings(m_game.difficultyIndex(), m_game.speedIndex());
    });
    connect(m_menu, &FruitMenu::speedChosen, this, [this](int index) {
        m_game.setSpeed(index);
        m_menu->showSettings(m_game.difficultyIndex(), m_game.speedIndex());
    });
    connect(m_menu, &FruitMenu::startClicked, this, &FruitNinjaScreen::start);
    connect(m_results, &ResultsCard::primaryClicked, this, &FruitNinjaScreen::start);
    connect(m_results, &ResultsCard::secondaryClicked, this, &FruitNinjaScreen::showMenu);
    linkResultsToProgress(m_results, this);
    // Sizes reported outside a round are dropped by arenaResized(); start() hands over the current
    // height itself.
    connect(m_arena, &FruitArena::innerHeightChanged, this, &FruitNinjaScreen::arenaResized);
    connect(&m_roundClock, &ClockTicker::ticked, this, &FruitNinjaScreen::clockTicked);

    m_menu->showSettings(m_game.difficultyIndex(), m_game.speedIndex());
    // Needs the views, the frame driver and the clock to exist, so it comes last; the model begins
    // in its menu phase.
    followPhase();
}

bool FruitNinjaScreen::framesRunning() const
{
    return m_frames->isRunning();
}

qint64 FruitNinjaScreen::now() const
{
    return m_frames->elapsedMs();
}

// The model has to be playing before followPhase() runs, which would otherwise stop the frame
// driver again and keep the old view.
void FruitNinjaScreen::start()
{
    // The round's time is the frame driver's, from 0 at its start.
    m_frames->start();
    m_game.start(0);
    m_timer.start(shownClockMs());
    followPhase();
    // Runs the pending layout now, so that the height read on the next line is the arena's size in
    // the view just shown and not one from before the switch.
    m_body->layout()->activate();
    m_game.setArenaHeight(m_arena->innerHeight(), 0);
    m_roundClock.start();
    // Draws the arena at time 0 at once instead of leaving the previous round's picture until the
    // first frame.
    m_arena->showFrame(0);
}

void FruitNinjaScreen::showMenu()
{
    m_game.showMenu();
    followPhase();
}

void FruitNinjaScreen::frame(qint64 nowMs)
{
    m_game.frame(nowMs);
    // This frame may have ended the round; the results then replace the arena, so drawing it again
    // would be wasted.
    if (!m_game.playing()) {
        followPhase();
        return;
    }
    m_arena->showFrame(nowMs);
    m_hud->showGame(m_game);
}

void FruitNinjaScreen::clockTicked()
{
    m_game.clockTick();
    m_hud->showGame(m_game);
    // On the tick that ends the round, followPhase() stops the clock from within the clock's own
    // signal.
    if (!m_game.playing())
        followPhase();
}

void FruitNinjaScreen::arenaResized(double innerHeight)
{
    if (m_game.playing()) {
        m_game.setArenaHeight(innerHeight, now());
        m_arena->showFrame(now());
    }
}

void FruitNinjaScreen::followPhase()
{
    const FruitNinja::Phase phase = m_game.phase();
    if (phase != FruitNinja::Phase::Playing) {
        m_frames->stop();
        m_roundClock.stop();
    }
    m_views->showView(phase == FruitNinja::Phase::Menu      ? static_cast<QWidget *>(m_menu)
                      : phase == FruitNinja::Phase::Playing ? m_play
                                                            : m_resultsPage);
    if (phase == FruitNinja::Phase::Playing)
        m_hud->showGame(m_game);
    // Results are shown first, then recorded only if the timer yields a duration. Entering this
    // branch has that side effect, so followPhase() is not a mere refresh to be called freely
    // after a round.
    if (phase == FruitNinja::Phase::Finished) {
        showResults();
        if (const std::optional<qint64> duration = m_timer.finish(shownClockMs()))
            recordResult(m_game.result(*duration));
    }
}

void FruitNinjaScreen::showResults()
{
    // Figures are read from the model after the round and stay available there until the next
    // start; a best combo of 7 is shown as "7x".
    m_results->setHeading(m_game.resultTitle().toString());
    m_results->setStats({
        {QStringLiteral("Score"), QString::number(m_game.score()), kBlue},
        {QStringLiteral("Max Combo"), QStringLiteral("%1x").arg(m_game.bestCombo()), QColor()},
        {QStringLiteral("Sliced"), QString::number(m_game.sliced()), kGreen},
        {QStringLiteral("Missed"), QString::number(m_game.missed()), kRed},
    });
}

bool FruitNinjaScreen::wouldConsumeKey(const QString &keyValue) const
{
    return m_game.takesKey(keyValue);
}

bool FruitNinjaScreen::handleKeyPress(const QString &keyValue, const QKeyEvent &event)
{
    Q_UNUSED(event);
    // Read once, so that the model and the redraw below work with the same time. A refused key
    // returns false and redraws nothing.
    const qint64 at = now();
    if (!m_game.keyPress(keyValue, at))
        return false;
    m_arena->showFrame(at);
    m_hud->showGame(m_game);
    return true;
}

} // namespace velandoria
