/*
 * Runs a timed typing round on screen by mirroring a round model into widgets. A click on the
 * action button, a clock tick or a completed text changes the model first and then goes through
 * followRound, which builds or drops the typing panel and its matcher and finishes by showing all
 * figures. Ordinary keystrokes change just the matcher and refresh the panel. Panel, matcher and
 * notification area exist while a round is played, so the input handlers test for them before
 * doing anything.
 */
#include "games/normal/normal_game_screen.h"

#include "games/normal/key_matcher.h"
#include "games/normal/normal_game_action_button.h"
#include "games/normal/normal_game_looks.h"
#include "games/normal/normal_game_placeholder.h"
#include "games/normal/normal_game_status.h"
#include "lessons/progress_button.h"
#include "ui/game/hud_stat_row.h"
#include "ui/motion/fade_in.h"
#include "ui/frame/notification_area.h"
#include "ui/frame/screen_frame.h"
#include "ui/game/time_bar.h"
#include "ui/widgets/typing_panel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace velandoria {

namespace {

// The switch has no default label, so a compiler can warn when a new phase gets no case. Menu
// falls out to the return below it.
NormalGameStatus::Kind statusKind(NormalGame::Phase phase)
{
    switch (phase) {
    case NormalGame::Phase::Playing:
        return NormalGameStatus::Kind::Running;
    case NormalGame::Phase::Finished:
        return NormalGameStatus::Kind::Finished;
    case NormalGame::Phase::Menu:
        break;
    }
    return NormalGameStatus::Kind::Idle;
}

NormalGameActionButton::Look actionLook(NormalGame::Phase phase)
{
    switch (phase) {
    case NormalGame::Phase::Playing:
        return NormalGameActionButton::Look::Running;
    case NormalGame::Phase::Finished:
        return NormalGameActionButton::Look::PlayAgain;
    case NormalGame::Phase::Menu:
        break;
    }
    return NormalGameActionButton::Look::Start;
}

// Hides a widget at once and deletes it once the event in progress is done with it.
template<typename W>
void discard(QPointer<W> &widget)
{
    if (!widget)
        return;
    widget->hide();
    // Leaving the parent also takes the widget out of the body's layout at once, so positions
    // counted in that layout stay right before the deletion happens.
    widget->setParent(nullptr);
    // The panel's own signal can lead here: an edit that completes the text ends in followRound,
    // which discards the panel still emitting. Deleting it directly would destroy an object in
    // use.
    widget->deleteLater();
    // A QPointer becomes null by itself only on destruction, which is still to come, so it is
    // cleared by hand.
    widget = nullptr;
}

} // namespace

NormalGameScreen::NormalGameScreen(const ScreenContext &context, QWidget *parent)
    : PageScreen(context, QStringLiteral("Normal Typing Game"), QStringLiteral("Games"), QStringLiteral("/game/"),
                 parent),
      m_game(context.random), m_clock([this] { return shownClockMs(); }),
      m_roundClock(int(roundClockIntervalMs), this)
{
    setObjectName(QStringLiteral("normal-game-page"));

    // Top bar: chips and the action button at the right of the head row, the time bar under it.
    topBar()->rightGroup()->setSpacing(8);
    m_chips = new HudStatRow(normalGameChip, 8, topBar());
    m_chips->setObjectName(QStringLiteral("normal-game-top-controls"));
    m_chips->setAlignment(Qt::AlignRight);
    // showRound finds the chips by position, 0 for Time, 1 for Score and 2 for Completed, so the
    // order of these calls matters.
    m_chips->addStat(QStringLiteral("Time"));
    m_chips->addStat(QStringLiteral("Score"))->setColors({QColor(), QColor(), hudScoreValue()});
    m_chips->addStat(QStringLiteral("Completed"));
    m_action = new NormalGameActionButton(topBar());
    topBar()->rightGroup()->addWidget(m_chips, 0, Qt::AlignVCenter);
    m_progressLink = addProgressButton(this);
    topBar()->rightGroup()->addWidget(m_action, 0, Qt::AlignVCenter);
    m_timeBar = new TimeBar(normalGameTimeBar, topBar());
    m_timeBar->setObjectName(QStringLiteral("normal-game-time-bar"));
    topBar()->addBelow(m_timeBar);

    // Body: the status line over the typing panel or the placeholder card.
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("normal-game-body"));
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(18, 12, 18, 14);
    column->setSpacing(12);
    m_status = new NormalGameStatus(m_body);
    column->addWidget(m_status);
    m_placeholder = new NormalGamePlaceholder(m_body);
    column->addWidget(m_placeholder);
    // This stretch has to stay the last item of the column, because setBodyFilled finds it as
    // count() - 1.
    column->addStretch(1);
    pageLayout()->addWidget(m_body, 1);

    connect(m_action, &QAbstractButton::clicked, this, &NormalGameScreen::actionClicked);
    connect(&m_roundClock, &ClockTicker::ticked, this, &NormalGameScreen::clockTicked);

    // Comes after all widgets are built, since it writes to the chips, buttons, bar, status line
    // and placeholder.
    followRound();
    new FadeIn(this, 300);
}

// The frame may have destroyed the area already; the QPointer is null then and the delete does
// nothing. Otherwise the area has to go with the screen, as it was given m_clock, which reads
// through this object.
NormalGameScreen::~NormalGameScreen()
{
    // The notification area lives on the frame, outside this screen.
    delete m_notifications;
}

// Converting out of the QPointer needs the full class, which the header only forward-declares.
// Null when no round runs.
TypingPanel *NormalGameScreen::panel() const
{
    return m_panel;
}

NotificationArea *NormalGameScreen::notifications() const
{
    return m_notifications;
}

// The phase is not checked here: a click calls start() whether the button shows Start, Running or
// PlayAgain, and followRound then adapts the widgets to whatever phase results.
void NormalGameScreen::actionClicked()
{
    m_game.start();
    followRound();
}

void NormalGameScreen::clockTicked()
{
    // Taken before the tick, so that the tick that ends the round can be told from one outside a
    // round and the result is recorded once.
    const bool wasPlaying = m_game.playing();
    m_game.clockTick();
    if (wasPlaying && !m_game.playing()) {
        // The unfinished text still counts: its typing is added before the result is read, and
        // before followRound resets the matcher that holds it.
        if (m_matcher)
            m_game.addTyping(*m_matcher, m_clock());
        recordResult(m_game.result());
    }
    followRound();
}

// May be called at any time and repeatedly; each tick does so. Existing parts are kept unless the
// model's panel generation has moved on.
void NormalGameScreen::followRound()
{
    if (m_game.playing()) {
        if (!m_notifications) {
            QWidget *host = ScreenFrame::of(this) ? static_cast<QWidget *>(ScreenFrame::of(this)) : window();
            // It shows itself while it holds a card.
            m_notifications = new NotificationArea(host, m_clock);
            keepShortcutsBeforeKeys(m_notifications->shortcuts());
        }
        if (!m_panel || m_game.panelGeneration() != m_panelGeneration) {
            discard(m_panel);
            m_panelGeneration = m_game.panelGeneration();
            m_matcher = std::make_unique<KeyMatcher>(m_game.currentText().toString());
            // Composing and compact state can change while there is no matcher or panel, so the
            // last known values are handed to the new ones.
            m_matcher->setComposing(m_composing);
            m_panel = new TypingPanel(m_body);
            m_panel->setCompact(m_compact);
            connect(m_panel, &TypingPanel::textEdited, this, &NormalGameScreen::textBoxEdited);
            connect(m_panel, &TypingPanel::clearClicked, this, &NormalGameScreen::clearClicked);
            auto *column = static_cast<QVBoxLayout *>(m_body->layout());
            // Takes the placeholder's place: with the status line at 0 and the placeholder at 1,
            // the panel goes to 1 and the hidden placeholder moves to 2, ahead of the stretch.
            column->insertWidget(column->indexOf(m_placeholder), m_panel, 1);
            m_panel->show();
        }
        m_placeholder->hide();
        setBodyFilled(true);
        // A running clock is left alone, because this code is also reached after each tick and
        // each completed text.
        if (!m_roundClock.isActive())
            m_roundClock.start();
    } else {
        m_roundClock.stop();
        discard(m_panel);
        m_matcher.reset();
        // Deleting clears the QPointer too, so the next round builds a fresh area.
        delete m_notifications;
        m_placeholder->show();
        setBodyFilled(false);
    }
    showRound();
}

void NormalGameScreen::setBodyFilled(bool filled)
{
    // The typing panel takes the body's whole height; the placeholder card keeps its own,
    // with the room below it left empty.
    auto *column = static_cast<QVBoxLayout *>(m_body->layout());
    column->setStretch(column->count() - 1, filled ? 0 : 1);
}

void NormalGameScreen::showRound()
{
    const NormalGame::Phase phase = m_game.phase();
    HudStat *time = m_chips->stat(0);
    time->setValue(QStringLiteral("%1s").arg(m_game.timeLeft()));
    // Set on every pass, so the urgent colour goes away again once timeUrgent() is false.
    time->setColors({QColor(), QColor(), m_game.timeUrgent() ? hudTimeRunningOut() : QColor()});
    m_chips->stat(1)->setValue(QString::number(m_game.score()));
    m_chips->stat(2)->setValue(QString::number(m_game.completed()));
    m_action->setLook(actionLook(phase));
    m_progressLink->setVisible(phase == NormalGame::Phase::Finished);
    m_timeBar->setPercent(m_game.timeBarFillPercent());
    m_status->setStatus(statusKind(phase), m_game.statusText().toString());
    m_placeholder->setText(m_game.placeholderText().toString());
    showPanel();
}

// Copies the matcher's state into a plain struct for the panel. The speed is measured at the
// current clock reading, so the figures also move on with each round tick when no key is pressed.
void NormalGameScreen::showPanel()
{
    if (!m_panel || !m_matcher)
        return;
    const KeyMatcher &matcher = *m_matcher;
    TypingPanelState state;
    state.typed = matcher.typed();
    for (const TypedRun &run : matcher.typedRuns())
        state.typedStretches.append({run.target.toString(), run.correct});
    state.highlight = matcher.highlightedUnit();
    state.rest = matcher.restOfTarget().toString();
    state.currentKey = matcher.currentKey();
    state.compositeExpected = matcher.compositeExpected();
    state.inputValid = matcher.inputValid();
    state.complete = matcher.complete();
    state.progressPercent = matcher.progressPercent();
    const SpeedFigures figures = matcher.speed(m_clock());
    state.grossWPM = figures.grossWPM;
    state.accuracy = figures.accuracy;
    state.errors = figures.errors;
    m_panel->setState(state);
}

void NormalGameScreen::typingChanged()
{
    if (!m_matcher || !m_matcher->takeCompletion()) {
        showPanel();
        return;
    }
    // Every completed text is announced, after whatever is still on screen has gone.
    if (m_notifications) {
        m_notifications->dismissAll();
        m_notifications->notify(NotificationModel::Kind::Success, normalCompletionMessage.toString(),
                                normalCompletionNotificationId.toString());
    }
    showPanel();
    // Has to read the matcher before followRound, which replaces it when textCompleted brings a
    // new panel generation.
    m_game.addTyping(*m_matcher, m_clock());
    m_game.textCompleted();
    followRound();
}

// Dereferences m_panel without a test; callers must have checked it first, as wouldConsumeKey does
// through the order of its conditions.
KeyMatcher::TextBox NormalGameScreen::textBox() const
{
    return m_panel->textBoxHasFocus() ? KeyMatcher::TextBox::Focused : KeyMatcher::TextBox::Unfocused;
}

bool NormalGameScreen::wouldConsumeKey(const QString &keyValue) const
{
    return m_matcher && m_panel && m_matcher->takesKey(keyValue, textBox());
}

bool NormalGameScreen::handleKeyPress(const QString &keyValue, const QKeyEvent &event)
{
    Q_UNUSED(event);
    if (!m_matcher || !m_panel)
        return false;
    // The answer is kept in a local because typingChanged may replace both matcher and panel
    // before the return.
    const bool consumed = m_matcher->keyPress(keyValue, textBox(), m_clock());
    if (consumed)
        typingChanged();
    return consumed;
}

// Remembered even without a matcher, so followRound can pass it to the next one.
void NormalGameScreen::compositionChanged(bool composing)
{
    m_composing = composing;
    if (m_matcher)
        m_matcher->setComposing(composing);
}

void NormalGameScreen::textBoxEdited(const QString &content)
{
    if (!m_matcher)
        return;
    m_matcher->textBoxChanged(content, m_clock());
    typingChanged();
}

void NormalGameScreen::clearClicked()
{
    if (!m_matcher)
        return;
    m_matcher->clear();
    typingChanged();
}

void NormalGameScreen::resizeEvent(QResizeEvent *event)
{
    PageScreen::resizeEvent(event);
    m_compact = isCompactWindow(height());
    if (m_panel)
        m_panel->setCompact(m_compact);
}

} // namespace velandoria
