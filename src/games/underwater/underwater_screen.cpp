/*
 * Drives one typing game by passing clock times, keys and scene sizes to the model and then
 * redrawing from it. Each input ends in follow(), which compares the model's phase with
 * m_shownPhase; a difference switches the view, starts or stops the timers and records a finished
 * round. Times given to the model come from m_clock, so frames, keys and resizes share one time
 * base. The status strip is refilled on each follow(), whatever the phase.
 */
#include "games/underwater/underwater_screen.h"

#include "games/shared/progress_link.h"
#include "games/underwater/underwater_looks.h"
#include "games/underwater/underwater_menu.h"
#include "games/underwater/underwater_play_view.h"
#include "lessons/word_list_loading.h"
#include "ui/game/game_scene.h"
#include "ui/game/hud_stat_row.h"
#include "ui/motion/playback.h"
#include "ui/game/results_card.h"
#include "ui/game/view_stack.h"
#include "ui/game/status_strip.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace velandoria {

namespace {

// Between the title and the status strip.
constexpr int stripGap = 24;

// These are positions in the status strip, so they must keep the order of the addChip() calls in
// the constructor: TimeChip is 0 for the first chip, TargetChip 7 for the eighth.
enum Chip { TimeChip, ScoreChip, ComboChip, HeartsChip, NextChip, TypedChip, MissedChip, TargetChip };

} // namespace

UnderwaterScreen::UnderwaterScreen(const ScreenContext &context, QWidget *parent)
    : PageScreen(context, QStringLiteral("Underwater Sea Animal Typing"), QStringLiteral("Games"),
                 QStringLiteral("/game"), parent),
      m_game(context.random), m_clock([this] { return shownClockMs(); }),
      m_clockTicker(int(roundClockIntervalMs), this)
{
    setObjectName(QStringLiteral("underwater-page"));

    m_strip = new StatusStrip(underwaterStatusStrip, topBar());
    m_strip->addChip(QStringLiteral("Time"));
    m_strip->addChip(QStringLiteral("Score"));
    m_strip->addChip(QStringLiteral("Combo"))->setColors(skyComboChip());
    m_strip->addChip(QStringLiteral("Hearts"))->setColors(skyHeartsChip());
    m_strip->addChip(QStringLiteral("Next"));
    m_strip->addChip(QStringLiteral("Typed"));
    m_strip->addChip(QStringLiteral("Missed"));
    // This chip has no label of its own: showTargetChip() puts "Target: " into the value, so that
    // label and word are measured and cut as one text.
    m_strip->addChip(QString());
    topBar()->rightGroup()->addWidget(m_strip, 1, Qt::AlignVCenter | Qt::AlignRight);

    // page-body: the view of the game's phase.
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("page-body"));
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(28, 24, 28, 32);
    column->setSpacing(0);
    m_views = new ViewStack;
    column->addLayout(m_views, 1);
    m_menu = new UnderwaterMenu(m_body);
    m_views->addWidget(ViewStack::pageWithSpaceBelow(m_menu, 1));
    m_play = new UnderwaterPlayView(m_body);
    m_views->addWidget(ViewStack::pageWithSpaceBelow(m_play, 1));
    m_results = new ResultsCard(underwaterResultCard, m_body);
    m_results->setText(QStringLiteral("Your underwater typing result"));
    m_results->setButtonTexts(QStringLiteral("Play Again"), QStringLiteral("Settings"));
    m_results->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_views->addWidget(ViewStack::centredPage(m_results));
    pageLayout()->addWidget(m_body, 1);

    // Earlier progress steps are ignored; only the last one, at 1, clears the feedback, and the
    // follow() after it sets the Typed chip back to "-" and its default colours.
    m_feedbackTimer = new Playback(this, underwaterFeedbackMs, [this](qreal progress) {
        if (progress < 1)
            return;
        m_game.clearFeedback();
        follow();
    });

    connect(m_menu, &UnderwaterMenu::startClicked, this, &UnderwaterScreen::start);
    connect(m_menu, &UnderwaterMenu::difficultyChosen, this, &UnderwaterScreen::difficultyChosen);
    connect(m_results, &ResultsCard::primaryClicked, this, &UnderwaterScreen::start);
    connect(m_results, &ResultsCard::secondaryClicked, this, &UnderwaterScreen::showMenu);
    linkResultsToProgress(m_results, this);
    connect(&m_clockTicker, &ClockTicker::ticked, this, [this] {
        m_game.clockTick();
        follow();
    });
    GameScene *scene = m_play->scene();
    scene->setFrameStep([this](const SceneFrame &) { return frameStep(); });
    // A resize during play reaches the model with the current time, and the figures are moved at
    // once instead of at the next frame.
    connect(scene, &GameScene::innerSizeChanged, this, [this](QSizeF size) {
        m_game.setSceneSize(size.width(), size.height(), m_clock());
        follow();
    });

    // The loading state is set before the load is begun, so that it cannot overwrite words that
    // have already arrived.
    m_game.setLoading();
    if (context.resources)
        loadTypableWordsInBackground(this, *context.resources,
                                     [this](TypableWordList words) { wordsLoaded(std::move(words)); });
    // This must stay last, because follow() uses the strip, the views and the feedback timer.
    // m_shownPhase starts as Menu, so in that phase this call fills the menu without switching
    // views.
    follow();
}

UnderwaterScreen::~UnderwaterScreen() = default;

// True from an accepted key until the feedback time has run out or the round has ended.
bool UnderwaterScreen::isFeedbackPending() const
{
    return m_feedbackTimer->isRunning();
}

void UnderwaterScreen::wordsLoaded(TypableWordList words)
{
    m_game.setWords(std::move(words));
    follow();
}

// Turns the menu's id into the index the model works with. An id that matches no entry leaves the
// selection as it was.
void UnderwaterScreen::difficultyChosen(const QString &id)
{
    for (int i = 0; i < underwaterDifficultyCount; ++i)
        if (underwaterDifficulties[std::size_t(i)].id == id)
            m_game.selectDifficulty(i);
}

// Serves both the menu's start button and the results' Play Again, so a new round can follow
// either view.
void UnderwaterScreen::start()
{
    if (!m_game.canStart())
        return;
    m_game.start(m_clock());
    m_timer.start(shownClockMs());
    // The last round's figures go before follow() draws the new round's animals.
    m_play->clear();
    // Makes the play view the current one first; activating the layout then sets its geometry now
    // rather than on a later pass of the event loop.
    follow();
    // The scene is measured as play starts.
    m_body->layout()->activate();
    // Read directly, so the round gets its scene size even when no innerSizeChanged signal comes.
    const QSizeF inner = m_play->scene()->innerSize();
    m_game.setSceneSize(inner.width(), inner.height(), m_clock());
}

void UnderwaterScreen::showMenu()
{
    m_game.showMenu();
    follow();
}

bool UnderwaterScreen::frameStep()
{
    // The model moves on before it is shown. If this frame ends the round, follow() stops the loop
    // and the value returned is false as well.
    m_game.frame(m_clock());
    follow();
    return m_game.playing();
}

void UnderwaterScreen::follow()
{
    const UnderwaterGame::Phase phase = m_game.phase();
    const bool playing = phase == UnderwaterGame::Phase::Playing;
    // The scene shows the game's last state too, when the game has just ended.
    if (playing || m_shownPhase == UnderwaterGame::Phase::Playing)
        m_play->follow(m_game);
    if (phase != m_shownPhase) {
        // Reached once per round, since m_shownPhase is Finished by the next call. The card is
        // filled before it is shown, so it never appears with the previous round's numbers.
        if (phase == UnderwaterGame::Phase::Finished) {
            showResults();
            // Without a duration from the timer nothing is recorded, though the card is still
            // shown.
            if (const std::optional<qint64> duration = m_timer.finish(shownClockMs()))
                recordResult(m_game.result(*duration));
        }
        QWidget *view = m_results;
        if (phase == UnderwaterGame::Phase::Menu)
            view = m_menu;
        else if (playing)
            view = m_play;
        m_views->showView(view);
        if (playing) {
            m_clockTicker.start();
            m_play->scene()->startLoop();
        } else {
            // Both the clock and the frame loop belong to play alone. The feedback timer is
            // stopped too, or it would still change the model after the round.
            m_clockTicker.stop();
            m_play->scene()->stopLoop();
            m_feedbackTimer->stop();
        }
        m_shownPhase = phase;
    }
    if (phase == UnderwaterGame::Phase::Menu) {
        m_menu->showWords(m_game.loading(), int(m_game.words().size()), m_game.loadError(), m_game.canStart());
        m_menu->setDifficulty(m_game.difficulty().id.toString());
    }
    showStatus();
}

void UnderwaterScreen::showResults()
{
    m_results->setHeading(m_game.resultTitle().toString());
    m_results->setStats({{QStringLiteral("Score"), QString::number(m_game.score()), QColor()},
                         {QStringLiteral("Best Combo"), QStringLiteral("%1x").arg(m_game.bestCombo()), QColor()},
                         {QStringLiteral("Missed"), QString::number(m_game.missed()), QColor()},
                         {QStringLiteral("Mistakes"), QString::number(m_game.mistakes()), QColor()}});
}

void UnderwaterScreen::showStatus()
{
    HudStatRow *chips = m_strip->chips();
    chips->stat(TimeChip)->setValue(QStringLiteral("%1s").arg(m_game.timeLeft()));
    chips->stat(ScoreChip)->setValue(QString::number(m_game.score()));
    chips->stat(ComboChip)->setValue(QStringLiteral("%1x").arg(m_game.combo()));
    chips->stat(HeartsChip)->setValue(QStringLiteral("\u2764%1/%2").arg(m_game.lives()).arg(roundLives));
    const QString next = m_game.nextToken();
    chips->stat(NextChip)->setValue(next.isEmpty() ? QStringLiteral("-") : next);
    const std::optional<SeaFeedback> &feedback = m_game.feedback();
    HudStat *typed = chips->stat(TypedChip);
    typed->setValue(feedback ? feedback->mappedToken : QStringLiteral("-"));
    // Without feedback the default colours are set again, otherwise the chip would keep those of
    // the last key.
    typed->setColors(feedback ? skyTypedChip(feedback->matched) : HudStatColors{});
    chips->stat(MissedChip)->setValue(QString::number(m_game.missed()));
    showTargetChip();
    m_strip->timeBar()->setPercent(m_game.timeBarFillPercent(), m_game.timePercent());
}

void UnderwaterScreen::showTargetChip()
{
    HudStat *chip = m_strip->chips()->stat(TargetChip);
    const QString target = m_game.targetWord();
    QString text = QStringLiteral("Target: ") + (target.isEmpty() ? QStringLiteral("-") : target);
    // Compares the uncut text, so a word shown with an ellipsis does not look new each time. As
    // follow() runs every frame, this also saves measuring the text again.
    if (text == m_targetText)
        return;
    m_targetText = text;
    // Cut with an ellipsis where the chip would be wider than the strip's row.
    const HudStatLook look = chip->currentLook();
    // The padding is rounded up so that the text cannot be a fraction too wide: a row of 300 with
    // paddings of 7.5 and 8 leaves 300 - 16 = 284. With no room, as before the row has a width,
    // the text stays uncut.
    const int room = m_strip->chips()->width() - int(std::ceil(look.padding.left() + look.padding.right()));
    if (room > 0)
        text = QFontMetricsF(look.value.font).elidedText(text, Qt::ElideRight, room);
    chip->setValue(text);
    // A word of the same length as the one before can still take another width.
    chip->updateGeometry();
}

bool UnderwaterScreen::wouldConsumeKey(const QString &keyValue) const
{
    return m_game.takesKey(keyValue);
}

// A key the model refuses returns false and leaves both the feedback timer and the display alone.
bool UnderwaterScreen::handleKeyPress(const QString &keyValue, const QKeyEvent &event)
{
    Q_UNUSED(event);
    if (!m_game.keyPress(keyValue, m_clock()))
        return false;
    // Started before follow(), because this key may end the round and follow() then stops the
    // timer; the other way round it would run on after the end.
    m_feedbackTimer->start();
    follow();
    return true;
}

void UnderwaterScreen::resizeEvent(QResizeEvent *event)
{
    PageScreen::resizeEvent(event);
    m_strip->setWindowWidth(width());
    // The strip takes the room the bar leaves it, up to its look's maximum, so that its box
    // keeps one size while the chips' values change.
    const QMargins bar = topBar()->layout()->contentsMargins();
    // For example, a width of 1400 with margins of 28 on each side and a left group of 300 leaves
    // 1400 - 56 - 300 - 24 = 1020. A negative result becomes 0.
    const int room = width() - bar.left() - bar.right() - topBar()->leftGroup()->sizeHint().width() - stripGap;
    m_strip->setMinimumWidth(std::clamp(room, 0, m_strip->maximumWidth()));
    m_play->setWindowSize(size());
}

} // namespace velandoria
