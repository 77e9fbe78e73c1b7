/*
 * Runs the bird typing page as a thin layer over the BirdGame model, with the menu, the play view
 * and the results in one stack. Key presses, scene frames, clock ticks and the end of the feedback
 * timer each change the model first and then call follow(). follow() reads the model back and
 * brings the view, the birds, the keyboard and the status strip into line with it. The widgets
 * keep no game state of their own, so a new event has to take the same path. The width step in
 * m_step is the one piece of layout state shared by the sky frame, the sky height and the bird
 * drawings.
 */
#include "games/bird/bird_screen.h"

#include "games/bird/bird_drawing.h"
#include "games/bird/bird_looks.h"
#include "games/bird/bird_text_block.h"
#include "games/shared/progress_link.h"
#include "ui/game/difficulty_buttons.h"
#include "ui/motion/fade_in.h"
#include "ui/game/game_card.h"
#include "ui/game/game_scene.h"
#include "ui/game/hud_stat_row.h"
#include "ui/game/key_grid.h"
#include "ui/motion/playback.h"
#include "ui/game/results_card.h"
#include "ui/game/start_button.h"
#include "ui/game/status_strip.h"
#include "ui/game/view_stack.h"

#include <QHBoxLayout>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace velandoria {

namespace {

// The values are positions in the strip, used as indexes for stat(). Their order must match the
// list of labels in the constructor, or values land under the wrong label.
enum Chip { TimeChip, ScoreChip, ComboChip, HeartsChip, NextChip, TypedChip, MissedChip };

GameCardLook birdMenuCard()
{
    GameCardLook look;
    look.box.gradient = Gradient{135, {Qt::white, hexColor(0xf0f9ff)}};
    look.box.border = hexColor(0x7dd3fc);
    look.box.borderWidth = 2;
    look.box.radius = 24;
    look.box.shadows = shadowExtraLarge();
    look.padding = QMarginsF(24, 24, 24, 24);
    look.header.title = textStyle(24, 800, hexColor(0x075985));
    look.header.spaceBelow = 4;
    return look;
}

BoxStyle skyFrame(WidthStep step)
{
    BoxStyle box;
    box.fill = hexColor(0x46b9e8);
    box.border = hexColor(0x7dd3fc);
    box.borderWidth = 2;
    box.radius = step == WidthStep::Base ? 22 : 24;
    box.shadows = {{0, 2, 4, 0, rgbaColor(0, 0, 0, 0.05), true}};
    return box;
}

// The sky's height for the window's height: a share of it between two bounds, by width step.
int skyHeight(WidthStep step, int windowHeight)
{
    // With the first of the three sets of values, a window 600 high gives 600 * 0.33 = 198, which
    // lies within 180 to 250 and stays. A window 1000 high gives 330, which is cut to 250.
    const qreal share = byStep<qreal>(step, 0.33, 0.37, 0.40);
    const qreal low = byStep<qreal>(step, 180, 220, 250);
    const qreal high = byStep<qreal>(step, 250, 320, 360);
    return int(std::round(std::max<qreal>(180, std::clamp(windowHeight * share, low, high))));
}

} // namespace

// Builds the strip and all three views before the first follow(), because follow() goes through
// m_strip, m_views, m_sky and, during a round, m_keys.
BirdScreen::BirdScreen(const ScreenContext &context, QWidget *parent)
    : PageScreen(context, QStringLiteral("Bird Typing"), QStringLiteral("Games"), QStringLiteral("/game/"), parent),
      m_game(context.random), m_clock(int(roundClockIntervalMs), this),
      m_feedback(new Playback(this, int(birdFeedbackMs), [this](qreal progress) {
          // Progress values below 1 are ignored, so the feedback stays up unchanged until the
          // playback reaches its end.
          if (progress >= 1)
              feedbackEnded();
      }))
{
    setObjectName(QStringLiteral("bird-page"));

    m_strip = new StatusStrip(birdStatusStrip, topBar());
    for (const char *label : {"Time", "Score", "Combo", "Hearts", "Next", "Typed", "Missed"})
        m_strip->addChip(QString::fromLatin1(label));
    m_strip->chips()->stat(TypedChip)->setColors({QColor(), QColor(), QColor(), true});
    m_strip->chips()->stat(ComboChip)->setColors(skyComboChip());
    m_strip->chips()->stat(HeartsChip)->setColors(skyHeartsChip());
    topBar()->rightGroup()->addWidget(m_strip, 0, Qt::AlignVCenter);

    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("page-body"));
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(28, 24, 28, 32);
    m_views = new ViewStack;
    bodyLayout->addLayout(m_views);
    pageLayout()->addWidget(body, 1);

    // Besides returning their view, the two build methods set the member pointers that
    // startGame(), follow() and resizeEvent() use later.
    m_menu = buildMenu();
    m_play = buildPlay();
    m_results = new ResultsCard(birdResultCard);
    m_results->setText(QStringLiteral("Your bird typing result"));
    m_results->setButtonTexts(QStringLiteral("Play Again"), QStringLiteral("Settings"));
    m_views->addWidget(m_menu);
    m_views->addWidget(m_play);
    m_views->addWidget(m_results);
    connect(m_results, &ResultsCard::primaryClicked, this, &BirdScreen::startGame);
    connect(m_results, &ResultsCard::secondaryClicked, this, &BirdScreen::showMenu);
    linkResultsToProgress(m_results, this);
    connect(&m_clock, &ClockTicker::ticked, this, &BirdScreen::clockTicked);

    // The first sync picks the view for the model's starting phase and fills the chips. It has to
    // come after the stack holds its three views.
    follow();
    new FadeIn(this, 300);
}

BirdScreen::~BirdScreen() = default;

QWidget *BirdScreen::buildMenu()
{
    auto *menu = new QWidget;
    menu->setObjectName(QStringLiteral("bird-menu"));
    auto *column = new QVBoxLayout(menu);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    m_menuCard = new GameCard(birdMenuCard(), QStringLiteral("Bird Typing"), nullptr, menu);
    QVBoxLayout *content = m_menuCard->contentLayout();
    content->setSpacing(0);
    content->addWidget(new BirdTextBlock({QStringLiteral("Type Velandoria characters before birds reach the left side.")},
                                         textStyle(14, 400, hexColor(0x0369a1))));
    content->addSpacing(16);
    content->addWidget(new BirdTextBlock({QStringLiteral("Difficulty")}, capsStyle(12, 700, hexColor(0x0369a1), 0.05)));
    content->addSpacing(8);
    // The choices keep the order of birdDifficulties, because the handler below hands the button's
    // index, not its id, to selectDifficulty().
    QList<DifficultyChoice> choices;
    for (const BirdDifficulty &d : birdDifficulties)
        choices.append({d.id.toString(), d.label.toString(), QString(), nullptr});
    m_difficulty = new DifficultyButtons(birdDifficultyButtons, choices);
    // The selection starts from the model's difficulty, so the buttons and the model agree before
    // anything is clicked.
    m_difficulty->setSelectedId(m_game.difficultyRecord().id.toString());
    connect(m_difficulty, &DifficultyButtons::chosen, this,
            [this] { m_game.selectDifficulty(m_difficulty->selectedIndex()); });
    content->addWidget(m_difficulty);
    content->addSpacing(16);
    auto *steps = new BirdTextBlock({QStringLiteral("1. Watch the closest balloon Velandoria character."),
                                     QStringLiteral("2. Type physical keys using Velandoria keyboard mapping."),
                                     QStringLiteral("3. If birds pass the left edge, you lose hearts.")},
                                    textStyle(14, 400, hexColor(0x0369a1)));
    BoxLook stepsBox;
    stepsBox.fill = rgbaColor(255, 255, 255, 0.8);
    stepsBox.border = hexColor(0xbae6fd);
    stepsBox.borderWidth = 1;
    stepsBox.radius = 16;
    steps->setBox(stepsBox, QMarginsF(12, 12, 12, 12));
    content->addWidget(steps);
    column->addWidget(m_menuCard);

    m_start = new StartButton(birdStartButton, {{QStringLiteral("Start Bird Typing")}}, menu);
    connect(m_start, &QAbstractButton::clicked, this, &BirdScreen::startGame);
    column->addWidget(m_start);
    column->addStretch(1);
    return menu;
}

QWidget *BirdScreen::buildPlay()
{
    auto *play = new QWidget;
    play->setObjectName(QStringLiteral("bird-play"));
    auto *column = new QVBoxLayout(play);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    m_sky = new GameScene(play);
    m_sky->setObjectName(QStringLiteral("bird-sky"));
    m_sky->setFrameStyle(skyFrame(m_step));
    m_sky->setDecoration(paintBirdClouds);
    m_sky->setMaxStepSeconds(birdMaxStepSeconds);
    // The parameter hides the method of the same name, hence this->frame. The returned value says
    // whether the round is still being played.
    m_sky->setFrameStep([this](const SceneFrame &frame) { return this->frame(frame.nowMs); });
    // Size changes reach the model only during a round. At other times they can be dropped,
    // because startGame() passes on the current size. The birds are synced at once, so their
    // positions match the new field without waiting for the next frame.
    connect(m_sky, &GameScene::innerSizeChanged, this, [this](QSizeF size) {
        if (m_game.phase() == BirdGame::Phase::Playing) {
            m_game.setFieldSize(size.width(), size.height());
            syncBirds();
        }
    });
    column->addWidget(m_sky);
    m_keys = new KeyGrid(birdKeyGrid, play);
    m_keys->setObjectName(QStringLiteral("bird-keyboard"));
    column->addWidget(m_keys);
    column->addStretch(1);
    return play;
}

QWidget *BirdScreen::currentView() const
{
    return m_views->currentWidget();
}

// Serves both the menu's start button and "Play Again", so it also has to clear away what an
// earlier round left behind.
void BirdScreen::startGame()
{
    // A feedback playback left over from the last round would otherwise end during the new one and
    // clear its feedback.
    m_feedback->stop();
    m_game.start(m_sky->clockMs());
    m_timer.start(shownClockMs());
    m_game.setFieldSize(m_sky->innerSize().width(), m_sky->innerSize().height());
    // syncBirds() only moves a unit whose id it already finds in the scene. Emptying the scene
    // makes sure the new round's birds are drawn afresh, even if an id comes up again.
    m_sky->clearUnits();
    m_sky->startLoop();
    m_clock.start();
    // follow() stops the clock and the loop unless the phase is Playing, so it must come after
    // m_game.start().
    follow();
}

void BirdScreen::showMenu()
{
    m_game.showMenu();
    // The buttons are set again from the model, which is what decides the difficulty of the next
    // round.
    m_difficulty->setSelectedId(m_game.difficultyRecord().id.toString());
    follow();
}

// The phase is read after the model has moved on, so the frame that ends the round already returns
// false.
bool BirdScreen::frame(qint64 nowMs)
{
    m_game.frame(nowMs);
    follow();
    return m_game.phase() == BirdGame::Phase::Playing;
}

void BirdScreen::clockTicked()
{
    m_game.clockTick();
    follow();
}

// With the feedback cleared, follow() puts the Typed chip back to "-" and, during a round, unmarks
// the last key.
void BirdScreen::feedbackEnded()
{
    m_game.clearFeedback();
    follow();
}

// Can be called at any time and as often as needed: it derives everything from the model, and the
// work that must happen once hangs on the change of view.
void BirdScreen::follow()
{
    const bool playing = m_game.phase() == BirdGame::Phase::Playing;
    // Stopping both here covers each way a round can end, whether a frame, a clock tick or a key
    // brought it about.
    if (!playing) {
        m_clock.stop();
        m_sky->stopLoop();
    }
    QWidget *view = m_menu;
    if (m_game.phase() == BirdGame::Phase::Playing)
        view = m_play;
    else if (m_game.phase() == BirdGame::Phase::Finished)
        view = m_results;
    // While the phase stays Finished, later calls find the results already current and skip this
    // block. Without the check, each call would replay the card's entry and try to record the
    // round again.
    if (m_views->currentWidget() != view) {
        if (view == m_results) {
            showResults();
            // The round is recorded only if the timer yields a duration; an empty optional leaves
            // no record.
            if (const std::optional<qint64> duration = m_timer.finish(shownClockMs()))
                recordResult(m_game.result(*duration));
        }
        m_views->setCurrentWidget(view);
    }
    syncBirds();
    // Outside a round the keyboard is left as it was, since there is no target key to light.
    if (playing) {
        m_keys->setNextKey(m_game.targetKey());
        if (const auto &feedback = m_game.feedback())
            m_keys->setLastKey(feedback->keyToken, feedback->matched);
        else
            m_keys->clearLastKey();
    }
    showStatus();
}

// Matches the scene to the model by bird id: known birds are moved, new ones are drawn and added,
// and units without a bird are removed. Drawing only on arrival keeps the work per frame to moving
// units.
void BirdScreen::syncBirds()
{
    QSet<quint64> alive;
    for (const Bird &bird : m_game.birds()) {
        const quint64 id = quint64(bird.id);
        alive.insert(id);
        if (m_sky->hasUnit(id))
            m_sky->moveUnit(id, QPointF(bird.x, bird.y));
        else
            m_sky->addUnit(id, birdUnitDrawing(bird, m_step), QPointF(bird.x, bird.y));
    }
    for (quint64 id : m_sky->unitIds())
        if (!alive.contains(id))
            m_sky->removeUnit(id);
}

void BirdScreen::showStatus()
{
    HudStatRow *chips = m_strip->chips();
    chips->stat(TimeChip)->setValue(QStringLiteral("%1s").arg(m_game.timeLeft()));
    chips->stat(ScoreChip)->setValue(QString::number(m_game.score()));
    chips->stat(ComboChip)->setValue(QStringLiteral("%1x").arg(m_game.combo()));
    // The 5 is literal text and is not read from the model.
    chips->stat(HeartsChip)->setValue(QStringLiteral("\u2764%1/5").arg(m_game.lives()));
    const QString next = m_game.nextTargetChar();
    chips->stat(NextChip)->setValue(next.isEmpty() ? QStringLiteral("-") : next);
    const auto &feedback = m_game.feedback();
    HudStat *typed = chips->stat(TypedChip);
    typed->setValue(feedback ? feedback->mappedChar : QStringLiteral("-"));
    const HudStatColors colours = feedback ? skyTypedChip(feedback->matched) : birdTypedChipIdle();
    // This runs on each frame of a round, so the colours are set only when the fill or the value
    // colour differs from what the chip already has.
    if (typed->colors().fill != colours.fill || typed->colors().value != colours.value)
        typed->setColors(colours);
    chips->stat(MissedChip)->setValue(QString::number(m_game.missedBirds()));
    // The first figure drops to 0 outside a round, while the second is the model's own percentage
    // in any phase.
    m_strip->timeBar()->setPercent(m_game.phase() == BirdGame::Phase::Playing ? m_game.timePercent() : 0,
                                   m_game.timePercent());
}

void BirdScreen::showResults()
{
    m_results->setHeading(m_game.resultHeading());
    m_results->setStats({{QStringLiteral("Score"), QString::number(m_game.score()), QColor()},
                         {QStringLiteral("Best Combo"), QStringLiteral("%1x").arg(m_game.bestCombo()), QColor()},
                         {QStringLiteral("Missed Birds"), QString::number(m_game.missedBirds()), QColor()},
                         {QStringLiteral("Mistakes"), QString::number(m_game.mistakes()), QColor()}});
    // The entry is played last, once the heading and the figures are in place.
    m_results->playEntry();
}

bool BirdScreen::wouldConsumeKey(const QString &keyValue) const
{
    return m_game.takesKey(keyValue);
}

bool BirdScreen::handleKeyPress(const QString &keyValue, const QKeyEvent &event)
{
    Q_UNUSED(event);
    // A key the model refuses is reported as not handled and leaves the screen untouched. For an
    // accepted key the playback is started, so that feedbackEnded() later clears what this key
    // set.
    if (!m_game.keyPress(keyValue))
        return false;
    m_feedback->start();
    follow();
    return true;
}

void BirdScreen::applyWidthStep(WidthStep step)
{
    if (step == m_step)
        return;
    m_step = step;
    m_keys->setWidthStep(step);
    m_sky->setFrameStyle(skyFrame(step));
    // syncBirds() draws a bird only when it is added, so birds already in flight have to be
    // redrawn here to take on the new step. Their positions do not change.
    for (const Bird &bird : m_game.birds())
        m_sky->redrawUnit(quint64(bird.id), birdUnitDrawing(bird, step));
}

void BirdScreen::fitSky()
{
    // The height comes from the window and not from this widget, and from m_step, which must be up
    // to date by now.
    m_sky->setFixedHeight(skyHeight(m_step, window()->height()));
}

void BirdScreen::resizeEvent(QResizeEvent *event)
{
    PageScreen::resizeEvent(event);
    // The strip and the width step go by the width of the whole window. fitSky() comes last
    // because it reads the step that applyWidthStep() may just have changed.
    const int windowWidth = window()->width();
    m_strip->setWindowWidth(windowWidth);
    applyWidthStep(widthStepFor(windowWidth));
    fitSky();
}

} // namespace velandoria
