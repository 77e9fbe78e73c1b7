/*
 * Checks the life of notification cards in the model alone, with no widgets and no real clock:
 * every time is passed in as a number of milliseconds. A card enters for 500 ms, is shown for
 * 5000, leaves for 500 and collapses for 300, and most expected values come from adding these up.
 * Small helpers show, pause and query cards; those that take a time move the model on, so a test
 * has to go forward in time. The last tests check the curves behind the motion, first the key
 * frames and then the Bezier function that eases between them.
 */
#include "ui/motion/cubic_bezier.h"
#include "ui/frame/notification_model.h"

#include <QTest>

#include <cmath>

using namespace velandoria;
using State = NotificationModel::State;
using Kind = NotificationModel::Kind;

namespace {

const QString CompletionId = QStringLiteral("vd-ex-complete");
const QString CompletionMessage = QStringLiteral("Great job! Exercise completed.");

// What the normal game does on every completed text.
void completeText(NotificationModel &model, qint64 nowMs)
{
    // The order matters: a card still present is told to leave, yet keeps its identifier until it
    // has collapsed, so the show that follows is turned down. Completing a second text early
    // therefore ends the first card and brings no new one.
    model.dismissAll(nowMs);
    model.show(Kind::Success, CompletionMessage, CompletionId, nowMs);
}

// For cards that must be accepted, with a message made from the identifier. It returns nothing
// because QVERIFY leaves the function with a plain return.
void showCard(NotificationModel &model, const QString &identifier, qint64 nowMs)
{
    QVERIFY(model.show(Kind::Success, identifier + QStringLiteral(" message"), identifier, nowMs));
}

// Keeps the order of cards(), which is newest first.
QStringList identifiers(const NotificationModel &model)
{
    QStringList result;
    for (const NotificationModel::Card &card : model.cards())
        result.append(card.identifier);
    return result;
}

// Not a plain query: it advances the model to nowMs before looking. Successive calls on one model
// therefore use times that do not go back. An empty result means that the card is gone.
std::optional<State> stateAt(NotificationModel &model, const QString &identifier, qint64 nowMs)
{
    model.advance(nowMs);
    if (const auto card = model.card(identifier))
        return card->state;
    return std::nullopt;
}

// The tolerance is absolute, not relative, so it also works for expected values of 0.
bool near(qreal actual, qreal expected, qreal tolerance = 1e-4)
{
    return std::abs(actual - expected) <= tolerance;
}

// Ten significant digits, so that a difference just over the tolerance can be seen in the failure
// message.
QByteArray describe(qreal actual, qreal expected)
{
    return QByteArray("actual ") + QByteArray::number(actual, 'g', 10) + " expected "
           + QByteArray::number(expected, 'g', 10);
}

enum class PauseReason { Pointer, Window, KeyboardFocus };

// The identifier counts only for the pointer, which rests on one card; an inactive window and the
// keyboard focus hold all cards.
void pause(NotificationModel &model, PauseReason reason, const QString &identifier, qint64 nowMs)
{
    switch (reason) {
    case PauseReason::Pointer:
        model.setHovered(identifier, nowMs);
        break;
    case PauseReason::Window:
        model.setWindowActive(false, nowMs);
        break;
    case PauseReason::KeyboardFocus:
        model.setKeyboardFocus(true, nowMs);
        break;
    }
}

// Undoes pause() for the same reason. No identifier is needed, because a pointer that has moved
// off is over no card at all.
void resume(NotificationModel &model, PauseReason reason, qint64 nowMs)
{
    switch (reason) {
    case PauseReason::Pointer:
        model.setHovered(std::nullopt, nowMs);
        break;
    case PauseReason::Window:
        model.setWindowActive(true, nowMs);
        break;
    case PauseReason::KeyboardFocus:
        model.setKeyboardFocus(false, nowMs);
        break;
    }
}

// Names a motion function in a table row; evaluate() turns the name into the call.
enum class Motion {
    EnterOffsetY,
    EnterOpacity,
    LeaveOffsetY,
    LeaveOpacity,
    IconScale,
    IconOpacity,
    Collapse,
};

qreal evaluate(Motion motion, qreal progress)
{
    switch (motion) {
    case Motion::EnterOffsetY:
        return enterOffsetY(progress);
    case Motion::EnterOpacity:
        return enterOpacity(progress);
    case Motion::LeaveOffsetY:
        return leaveOffsetY(progress);
    case Motion::LeaveOpacity:
        return leaveOpacity(progress);
    case Motion::IconScale:
        return iconScale(progress);
    case Motion::IconOpacity:
        return iconOpacity(progress);
    case Motion::Collapse:
        return collapseFactor(progress);
    }
    // Reached only by a value outside the enum. NaN fails each comparison in near(), so such a row
    // cannot pass.
    return qQNaN();
}

// Reference values of the curves at the middle of a stretch between key frames.
constexpr qreal EaseAtHalf = 0.8024033876;
// cubicBezierMatchesReferenceValues ties both numbers to their control points, and keyFrames then
// builds its expected values from them.
constexpr qreal BounceCurveAtHalf = 0.8750941163;

} // namespace

class NotificationModelTest : public QObject
{
    Q_OBJECT
private slots:
    void showIsIgnoredWhileTheIdentifierIsPresent_data();
    void showIsIgnoredWhileTheIdentifierIsPresent();
    void cardsAreListedNewestFirst();
    void oneCardFollowsEnterShowLeaveCollapse_data();
    void oneCardFollowsEnterShowLeaveCollapse();
    void advancingFrameByFrameMatchesOneJump();
    void wakingAtEachNextEventWalksThroughEveryPhase();
    void completingTextsInARow_data();
    void completingTextsInARow();
    void pointerOverTheCardKeepsItUntilItMovesOff();
    void countdownPausesAndGoesOnWhereItStopped_data();
    void countdownPausesAndGoesOnWhereItStopped();
    void pointerMovingToAnotherCardResumesTheFirst();
    void overlappingPausesHoldUntilTheLastEnds();
    void closeButtonMakesTheCardLeaveAtOnce_data();
    void closeButtonMakesTheCardLeaveAtOnce();
    void clearRemovesEveryCardAtOnce();
    void keyFrames_data();
    void keyFrames();
    void cubicBezierMatchesReferenceValues_data();
    void cubicBezierMatchesReferenceValues();
};

// Dismissed at 1000, a card leaves until 1500 and collapses until 1800; left alone, it leaves at
// 5500, collapses from 6000 and is gone at 6300. The identifier is free at exactly the end, not 1
// ms before.
void NotificationModelTest::showIsIgnoredWhileTheIdentifierIsPresent_data()
{
    QTest::addColumn<qint64>("dismissAtMs"); // -1: left to leave by itself
    QTest::addColumn<qint64>("showAgainAtMs");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("entering") << qint64(-1) << qint64(200) << false;
    QTest::newRow("shown") << qint64(-1) << qint64(3000) << false;
    QTest::newRow("leaving after dismiss") << qint64(1000) << qint64(1200) << false;
    QTest::newRow("collapsing after dismiss") << qint64(1000) << qint64(1600) << false;
    QTest::newRow("last moment of the collapse") << qint64(1000) << qint64(1799) << false;
    QTest::newRow("gone after dismiss") << qint64(1000) << qint64(1800) << true;
    QTest::newRow("leaving by itself") << qint64(-1) << qint64(5600) << false;
    QTest::newRow("collapsing by itself") << qint64(-1) << qint64(6299) << false;
    QTest::newRow("gone by itself") << qint64(-1) << qint64(6300) << true;
}

void NotificationModelTest::showIsIgnoredWhileTheIdentifierIsPresent()
{
    QFETCH(qint64, dismissAtMs);
    QFETCH(qint64, showAgainAtMs);
    QFETCH(bool, accepted);

    NotificationModel model;
    QVERIFY(model.show(Kind::Success, QStringLiteral("first"), CompletionId, 0));
    if (dismissAtMs >= 0)
        model.dismissAll(dismissAtMs);
    model.advance(showAgainAtMs);
    // value(0) gives a default card when the list is empty. That happens in the accepted rows,
    // where this state is not compared.
    const State stateBefore = model.cards().value(0).state;

    // The result alone is not enough: the checks below make sure that a refusal leaves message and
    // phase as they were, and that an accepted card starts from the beginning.
    QCOMPARE(model.show(Kind::Success, QStringLiteral("second"), CompletionId, showAgainAtMs),
             accepted);

    const QList<NotificationModel::Card> cards = model.cards();
    QCOMPARE(cards.size(), 1);
    if (accepted) {
        QCOMPARE(cards[0].message, QStringLiteral("second"));
        QCOMPARE(cards[0].state, State::Entering);
        QCOMPARE(cards[0].progress, 0.0);
    } else {
        QCOMPARE(cards[0].message, QStringLiteral("first"));
        QCOMPARE(cards[0].state, stateBefore);
    }
}

// The cards come 100 ms apart, so they also go 100 ms apart: at 6300 only "a" is gone, while "b"
// has until 6400 and "c" until 6500.
void NotificationModelTest::cardsAreListedNewestFirst()
{
    NotificationModel model;
    showCard(model, QStringLiteral("a"), 0);
    showCard(model, QStringLiteral("b"), 100);
    showCard(model, QStringLiteral("c"), 200);
    QCOMPARE(identifiers(model), (QStringList{"c", "b", "a"}));

    // "a" is leaving; asking for it again must not bring it to the top.
    QVERIFY(!model.show(Kind::Success, QStringLiteral("again"), QStringLiteral("a"), 5600));
    // There was no advance to 5600 before, so show has to bring the model up to its own time even
    // when it refuses the card. "a" began to leave at 5500.
    QCOMPARE(model.card(QStringLiteral("a"))->state, State::Leaving);
    QCOMPARE(identifiers(model), (QStringList{"c", "b", "a"}));

    model.advance(6300);
    QCOMPARE(identifiers(model), (QStringList{"c", "b"}));

    // Once gone, "a" is a new card like any other and goes to the top.
    showCard(model, QStringLiteral("a"), 6300);
    QCOMPARE(identifiers(model), (QStringList{"a", "c", "b"}));
}

// Progress runs from 0 to 1 within each phase, while the icon has its own 300 ms from the moment
// the card appears. At 150 ms that makes 150 / 500 = 0.3 for the card and 150 / 300 = 0.5 for the
// icon.
void NotificationModelTest::oneCardFollowsEnterShowLeaveCollapse_data()
{
    QTest::addColumn<qint64>("elapsedMs");
    QTest::addColumn<bool>("present");
    QTest::addColumn<State>("state");
    QTest::addColumn<qreal>("progress");
    QTest::addColumn<qreal>("iconProgress");
    QTest::addColumn<qint64>("remainingMs");

    QTest::newRow("appears") << qint64(0) << true << State::Entering << 0.0 << 0.0 << qint64(5000);
    QTest::newRow("icon zoom half way")
        << qint64(150) << true << State::Entering << 0.3 << 0.5 << qint64(5000);
    QTest::newRow("icon zoom done, still bouncing")
        << qint64(300) << true << State::Entering << 0.6 << 1.0 << qint64(5000);
    QTest::newRow("last moment of entering")
        << qint64(499) << true << State::Entering << 0.998 << 1.0 << qint64(5000);
    QTest::newRow("in place, countdown starts")
        << qint64(500) << true << State::Shown << 1.0 << 1.0 << qint64(5000);
    // 500 ms went into entering, so 2500 of the 5000 ms have been counted: entering does not use
    // up the countdown.
    QTest::newRow("counting down") << qint64(3000) << true << State::Shown << 1.0 << 1.0
                                   << qint64(2500);
    QTest::newRow("last moment shown") << qint64(5499) << true << State::Shown << 1.0 << 1.0
                                       << qint64(1);
    QTest::newRow("countdown over, leaving")
        << qint64(5500) << true << State::Leaving << 0.0 << 1.0 << qint64(0);
    QTest::newRow("leaving half way")
        << qint64(5750) << true << State::Leaving << 0.5 << 1.0 << qint64(0);
    QTest::newRow("collapsing") << qint64(6000) << true << State::Collapsing << 0.0 << 1.0
                                << qint64(0);
    // The collapse starts at 6000 and takes 300 ms, so 6150 is 150 / 300 = 0.5 of it.
    QTest::newRow("collapsing half way")
        << qint64(6150) << true << State::Collapsing << 0.5 << 1.0 << qint64(0);
    // With present false the test stops after the presence checks, so the columns after it are not
    // compared.
    QTest::newRow("gone") << qint64(6300) << false << State::Collapsing << 0.0 << 0.0 << qint64(0);
    QTest::newRow("long gone") << qint64(60000) << false << State::Collapsing << 0.0 << 0.0
                               << qint64(0);
}

void NotificationModelTest::oneCardFollowsEnterShowLeaveCollapse()
{
    QFETCH(qint64, elapsedMs);
    QFETCH(bool, present);
    QFETCH(State, state);
    QFETCH(qreal, progress);
    QFETCH(qreal, iconProgress);
    QFETCH(qint64, remainingMs);

    // A start other than 0 shows up any mix of clock time and time since the card appeared.
    const qint64 startMs = 123456;
    NotificationModel model;
    showCard(model, CompletionId, startMs);
    // One jump, however long: for the later rows the model has to pass through several phases in a
    // single call.
    model.advance(startMs + elapsedMs);

    const auto card = model.card(CompletionId);
    QCOMPARE(card.has_value(), present);
    QCOMPARE(model.isEmpty(), !present);
    if (!present)
        return;
    QCOMPARE(card->state, state);
    QVERIFY2(near(card->progress, progress), describe(card->progress, progress));
    QVERIFY2(near(card->iconProgress, iconProgress), describe(card->iconProgress, iconProgress));
    QCOMPARE(card->remainingMs, remainingMs);
    // Shown is the one phase in which nothing moves.
    QCOMPARE(model.isAnimating(), state != State::Shown);
}

void NotificationModelTest::advancingFrameByFrameMatchesOneJump()
{
    // Countdown and phases must not drift when time comes in many small steps.
    NotificationModel stepped;
    showCard(stepped, CompletionId, 0);
    // No phase change falls on a multiple of 17. The steps around the first are 493 and 510, and
    // at 510 the countdown must stand at 4990, counted from 500 and not from the step that noticed
    // the change. The last step, 6392, lies past the end at 6300.
    for (qint64 nowMs = 0; nowMs <= 6400; nowMs += 17) {
        stepped.advance(nowMs);
        // A new model for each step, so that it gets there with one advance and carries nothing
        // over from earlier steps.
        NotificationModel jumped;
        showCard(jumped, CompletionId, 0);
        jumped.advance(nowMs);

        const auto a = stepped.card(CompletionId);
        const auto b = jumped.card(CompletionId);
        QCOMPARE(a.has_value(), b.has_value());
        if (!a)
            continue;
        QCOMPARE(a->state, b->state);
        QCOMPARE(a->progress, b->progress);
        QCOMPARE(a->remainingMs, b->remainingMs);
    }
    QVERIFY(stepped.isEmpty());
}

// Someone who sleeps until each nextEventMs must miss no phase. The event of an entering card is
// the end of its entrance, although the model also counts as animating then.
void NotificationModelTest::wakingAtEachNextEventWalksThroughEveryPhase()
{
    NotificationModel model;
    QCOMPARE(model.nextEventMs(), std::nullopt);
    showCard(model, CompletionId, 1000);

    QList<qint64> wakeTimes;
    QList<std::optional<State>> states;
    while (const auto next = model.nextEventMs()) {
        wakeTimes.append(*next);
        // This call moves the model to the event; without it nextEventMs would return the same
        // time again.
        states.append(stateAt(model, CompletionId, *next));
        // Ends the test if the model never runs out of events, where the loop would otherwise not
        // stop.
        QVERIFY(wakeTimes.size() < 10);
    }
    // Shown at 1000, then 500, 5000, 500 and 300 ms added in turn.
    QCOMPARE(wakeTimes, (QList<qint64>{1500, 6500, 7000, 7300}));
    QCOMPARE(states, (QList<std::optional<State>>{State::Shown, State::Leaving,
                                                  State::Collapsing, std::nullopt}));
}

// A dismiss during entering or showing starts the 800 ms way out at once, so 300 gives 1100 and
// 5499 gives 6299, 1 ms earlier than by itself. A dismiss while the card is already on its way out
// changes nothing, and it ends at 6300.
void NotificationModelTest::completingTextsInARow_data()
{
    QTest::addColumn<qint64>("secondAtMs");
    QTest::addColumn<bool>("newShown");
    QTest::addColumn<State>("firstStateAtSecond");
    QTest::addColumn<qint64>("firstGoneAtMs");

    QTest::newRow("while the first enters") << qint64(300) << false << State::Leaving << qint64(1100);
    QTest::newRow("while the first is shown")
        << qint64(3000) << false << State::Leaving << qint64(3800);
    QTest::newRow("just before the first would leave")
        << qint64(5499) << false << State::Leaving << qint64(6299);
    QTest::newRow("while the first leaves by itself")
        << qint64(5800) << false << State::Leaving << qint64(6300);
    QTest::newRow("while the first collapses")
        << qint64(6200) << false << State::Collapsing << qint64(6300);
    // When a new card is shown the first one can no longer be inspected, so the last two columns
    // are not used in this row or the next.
    QTest::newRow("once the first has fully left")
        << qint64(6300) << true << State::Collapsing << qint64(6300);
    QTest::newRow("long after") << qint64(30000) << true << State::Collapsing << qint64(6300);
}

void NotificationModelTest::completingTextsInARow()
{
    QFETCH(qint64, secondAtMs);
    QFETCH(bool, newShown);
    QFETCH(State, firstStateAtSecond);
    QFETCH(qint64, firstGoneAtMs);

    NotificationModel model;
    // The dismiss inside finds an empty model and has no effect.
    completeText(model, 0);
    QCOMPARE(model.cards().size(), 1);

    // No advance comes first, so the model must work out from secondAtMs alone which phase the
    // first card has reached.
    completeText(model, secondAtMs);
    const QList<NotificationModel::Card> cards = model.cards();
    QCOMPARE(cards.size(), 1);

    if (newShown) {
        QCOMPARE(cards[0].state, State::Entering);
        QCOMPARE(cards[0].progress, 0.0);
        QCOMPARE(cards[0].message, CompletionMessage);
        // The new one has a full life of its own.
        QCOMPARE(stateAt(model, CompletionId, secondAtMs + 5499), State::Shown);
        // 500 ms entering and 5000 ms shown, counted from the second completion: nothing of the
        // first card's time is carried over.
        QCOMPARE(stateAt(model, CompletionId, secondAtMs + 5500), State::Leaving);
        return;
    }

    QCOMPARE(cards[0].state, firstStateAtSecond);
    // Together with the next check this pins the end to the millisecond.
    QVERIFY(stateAt(model, CompletionId, firstGoneAtMs - 1).has_value());
    QCOMPARE(stateAt(model, CompletionId, firstGoneAtMs), std::nullopt);
    QVERIFY(model.isEmpty());
}

void NotificationModelTest::pointerOverTheCardKeepsItUntilItMovesOff()
{
    NotificationModel model;
    showCard(model, CompletionId, 0);
    // 4 s into the 5 s countdown, which started once the card was in place.
    model.setHovered(CompletionId, 4500);

    const qint64 anHourLater = 4500 + 3600 * 1000;
    QCOMPARE(stateAt(model, CompletionId, anHourLater), State::Shown);
    QCOMPARE(model.card(CompletionId)->remainingMs, 1000);
    // While the countdown is held there is nothing to wake up for; an event time here would wake a
    // caller in vain.
    QCOMPARE(model.nextEventMs(), std::nullopt);

    model.setHovered(std::nullopt, anHourLater);
    // The remaining 1000 ms count from the moment the pointer moves off, not from when the hour
    // began.
    QCOMPARE(model.nextEventMs(), anHourLater + 1000);
    QCOMPARE(stateAt(model, CompletionId, anHourLater + 999), State::Shown);
    QCOMPARE(stateAt(model, CompletionId, anHourLater + 1000), State::Leaving);
    // 1000 ms of countdown, then 500 of leaving and 300 of collapsing.
    QCOMPARE(stateAt(model, CompletionId, anHourLater + 1800), std::nullopt);
}

// A pause at 2500 comes 2000 ms into the countdown and keeps 3000. A pause at 200 comes before the
// countdown has begun, so the full 5000 are kept.
void NotificationModelTest::countdownPausesAndGoesOnWhereItStopped_data()
{
    QTest::addColumn<PauseReason>("reason");
    QTest::addColumn<qint64>("pauseAtMs");
    QTest::addColumn<bool>("pausesEveryCard");
    QTest::addColumn<qint64>("remainingWhilePaused");

    QTest::newRow("pointer over the shown card")
        << PauseReason::Pointer << qint64(2500) << false << qint64(3000);
    QTest::newRow("pointer over the entering card")
        << PauseReason::Pointer << qint64(200) << false << qint64(5000);
    QTest::newRow("window loses the input focus")
        << PauseReason::Window << qint64(2500) << true << qint64(3000);
    QTest::newRow("window loses the input focus while the card enters")
        << PauseReason::Window << qint64(200) << true << qint64(5000);
    QTest::newRow("Alt+T focuses the area")
        << PauseReason::KeyboardFocus << qint64(2500) << true << qint64(3000);
}

// Two cards appear at the same time, and the pause is started for the first. The second one tells
// whether the reason holds every card or only the one under the pointer.
void NotificationModelTest::countdownPausesAndGoesOnWhereItStopped()
{
    QFETCH(PauseReason, reason);
    QFETCH(qint64, pauseAtMs);
    QFETCH(bool, pausesEveryCard);
    QFETCH(qint64, remainingWhilePaused);

    const QString paused = QStringLiteral("a");
    const QString other = QStringLiteral("b");
    NotificationModel model;
    showCard(model, paused, 0);
    showCard(model, other, 0);
    pause(model, reason, paused, pauseAtMs);

    // The bounce is never held up, only the countdown.
    QCOMPARE(stateAt(model, paused, 500), State::Shown);

    // Far beyond 6300, so a card whose countdown was not held is gone by now, which is what the
    // check on the other card relies on.
    const qint64 resumeAtMs = 60000;
    QCOMPARE(stateAt(model, paused, resumeAtMs), State::Shown);
    QCOMPARE(model.card(paused)->remainingMs, remainingWhilePaused);
    QCOMPARE(model.card(other).has_value(), pausesEveryCard);

    resume(model, reason, resumeAtMs);
    const qint64 leavesAtMs = resumeAtMs + remainingWhilePaused;
    QCOMPARE(stateAt(model, paused, leavesAtMs - 1), State::Shown);
    QCOMPARE(stateAt(model, paused, leavesAtMs), State::Leaving);
    // Both were held at the same point of their countdowns, so they also leave at the same moment.
    if (pausesEveryCard)
        QCOMPARE(model.card(other)->state, State::Leaving);
}

// Only one card is hovered at a time: naming "b" also releases "a", with no call in between that
// clears the pointer.
void NotificationModelTest::pointerMovingToAnotherCardResumesTheFirst()
{
    const QString a = QStringLiteral("a");
    const QString b = QStringLiteral("b");
    NotificationModel model;
    showCard(model, a, 0);
    showCard(model, b, 0);

    model.setHovered(a, 1500);  // a keeps 4000 ms
    model.setHovered(b, 2500);  // b keeps 3000 ms, a counts down again

    QCOMPARE(stateAt(model, a, 6499), State::Shown);
    // "a" had used 1000 ms by 1500 and runs again from 2500, so it leaves at 2500 + 4000 = 6500.
    QCOMPARE(stateAt(model, a, 6500), State::Leaving);
    QCOMPARE(stateAt(model, b, 60000), State::Shown);
    QCOMPARE(model.card(b)->remainingMs, 3000);
}

// The three reasons are independent of each other, and the countdown runs only while none of them
// holds. Ending one must not release a card that another still holds.
void NotificationModelTest::overlappingPausesHoldUntilTheLastEnds()
{
    NotificationModel model;
    showCard(model, CompletionId, 0);

    model.setWindowActive(false, 1500);        // 4000 ms left
    model.setHovered(CompletionId, 2000);
    model.setWindowActive(true, 3000);         // still under the pointer
    // The window has been active again since 3000; only the pointer keeps the 4000 ms from going
    // down.
    QCOMPARE(stateAt(model, CompletionId, 3900), State::Shown);
    QCOMPARE(model.card(CompletionId)->remainingMs, 4000);

    model.setHovered(std::nullopt, 4000);      // runs again: 3000 ms left at 5000
    model.setKeyboardFocus(true, 5000);
    model.setWindowActive(false, 5500);
    model.setKeyboardFocus(false, 6000);       // Escape, but the window is still inactive
    QCOMPARE(stateAt(model, CompletionId, 6900), State::Shown);
    QCOMPARE(model.card(CompletionId)->remainingMs, 3000);

    // The last reason ends here with 3000 ms left, so the card leaves at 10000.
    model.setWindowActive(true, 7000);
    QCOMPARE(stateAt(model, CompletionId, 9999), State::Shown);
    QCOMPARE(stateAt(model, CompletionId, 10000), State::Leaving);
}

// Closing starts the 500 ms leave and the 300 ms collapse right away, so 200 gives 1000 and 3000
// gives 3800. At 5700 the card has been leaving since 5500 and keeps its end at 6300.
void NotificationModelTest::closeButtonMakesTheCardLeaveAtOnce_data()
{
    QTest::addColumn<qint64>("closeAtMs");
    QTest::addColumn<qint64>("goneAtMs");

    QTest::newRow("while entering") << qint64(200) << qint64(1000);
    QTest::newRow("while shown") << qint64(3000) << qint64(3800);
    QTest::newRow("while already leaving") << qint64(5700) << qint64(6300);
}

void NotificationModelTest::closeButtonMakesTheCardLeaveAtOnce()
{
    QFETCH(qint64, closeAtMs);
    QFETCH(qint64, goneAtMs);

    const QString closed = QStringLiteral("closed");
    const QString other = QStringLiteral("other");
    NotificationModel model;
    showCard(model, closed, 0);
    showCard(model, other, 0);

    model.close(closed, closeAtMs);
    // No advance in between: the change has to be visible as soon as close returns.
    QCOMPARE(model.card(closed)->state, State::Leaving);
    // A second click while it leaves does not start the leave over.
    model.close(closed, closeAtMs + 300);
    // An identifier with no card is ignored and must not disturb the two cards that are there.
    model.close(QStringLiteral("unknown"), closeAtMs + 300);

    model.advance(goneAtMs - 1);
    // Both cards carry the same time, so the order here comes from the order of the calls: the
    // later one is on top.
    QCOMPARE(identifiers(model), (QStringList{other, closed}));
    model.advance(goneAtMs);
    QVERIFY(!model.card(closed));

    // The other card keeps its own time: it leaves at 5500 and is gone at 6300.
    if (goneAtMs < 6300) {
        // Left out in the 6300 row, where the model is already past these times and the other card
        // is gone as well.
        QCOMPARE(stateAt(model, other, 5499), State::Shown);
        QCOMPARE(stateAt(model, other, 5500), State::Leaving);
        QCOMPARE(stateAt(model, other, 6299), State::Collapsing);
    }
    model.advance(6300);
    QVERIFY(model.isEmpty());
}

// The times are chosen so that at 6200 the four cards are in four different phases: the first
// collapses since 6000, the second leaves since 6000, the third is shown since 4500 and the last
// has been entering since 6100.
void NotificationModelTest::clearRemovesEveryCardAtOnce()
{
    NotificationModel model;
    showCard(model, QStringLiteral("collapsing"), 0);
    showCard(model, QStringLiteral("leaving"), 500);
    showCard(model, QStringLiteral("shown"), 4000);
    showCard(model, CompletionId, 6100);
    // Set so that clear has a pause to drop as well; the end of the test depends on it.
    model.setKeyboardFocus(true, 6100);
    model.advance(6200);
    QCOMPARE(model.cards().size(), 4);

    model.clear();
    QVERIFY(model.isEmpty());
    QVERIFY(model.cards().isEmpty());
    QVERIFY(!model.isAnimating());
    QCOMPARE(model.nextEventMs(), std::nullopt);

    // The identifier is free at once, and no focus is left behind to hold the new card.
    showCard(model, CompletionId, 6200);
    QCOMPARE(stateAt(model, CompletionId, 11699), State::Shown);
    // 6200 + 500 + 5000 = 11700. If clear had kept the keyboard focus, the countdown would be held
    // and the card would still be Shown.
    QCOMPARE(stateAt(model, CompletionId, 11700), State::Leaving);
}

// Offsets are in pixels and grow downwards. Besides the key frames themselves, rows lie in the
// middle of a stretch, where the eased fraction is one of the two reference values, and outside 0
// to 1, where the nearest end value must hold.
void NotificationModelTest::keyFrames_data()
{
    QTest::addColumn<Motion>("motion");
    QTest::addColumn<qreal>("progress");
    QTest::addColumn<qreal>("expected");

    const auto row = [](const char *name, Motion motion, qreal progress, qreal expected) {
        QTest::newRow(name) << motion << progress << expected;
    };

    row("enter: 3000 px below", Motion::EnterOffsetY, 0.0, 3000);
    // The first stretch goes from 3000 to -20 over progress 0 to 0.6, so 0.3 is its middle. The
    // way is 3020 px, and the result is 3000 - 3020 * 0.8751, about 357 px.
    row("enter: first stretch eased", Motion::EnterOffsetY, 0.3, 3000 - 3020 * BounceCurveAtHalf);
    row("enter: 20 px above at 60 %", Motion::EnterOffsetY, 0.6, -20);
    row("enter: 10 px below at 75 %", Motion::EnterOffsetY, 0.75, 10);
    row("enter: 5 px above at 90 %", Motion::EnterOffsetY, 0.9, -5);
    row("enter: in place", Motion::EnterOffsetY, 1.0, 0);
    row("enter: before start", Motion::EnterOffsetY, -0.5, 3000);
    row("enter: after end", Motion::EnterOffsetY, 1.5, 0);
    row("enter: transparent", Motion::EnterOpacity, 0.0, 0);
    row("enter: fading in eased", Motion::EnterOpacity, 0.3, BounceCurveAtHalf);
    row("enter: opaque at 60 %", Motion::EnterOpacity, 0.6, 1);
    row("enter: opaque while bouncing", Motion::EnterOpacity, 0.8, 1);
    row("enter: opaque at end", Motion::EnterOpacity, 1.0, 1);

    row("leave: in place", Motion::LeaveOffsetY, 0.0, 0);
    row("leave: 10 px above at 20 %", Motion::LeaveOffsetY, 0.2, -10);
    row("leave: 20 px below at 40 %", Motion::LeaveOffsetY, 0.4, 20);
    // Between 0.4 and 0.45 both key frames have the same value, so easing must not move the card.
    row("leave: holds 20 px below", Motion::LeaveOffsetY, 0.425, 20);
    row("leave: 20 px below at 45 %", Motion::LeaveOffsetY, 0.45, 20);
    // The middle of 0.45 to 1 is 0.725. From 20 to 2000 are 1980 px, which gives 20 + 1980 *
    // 0.8024, about 1609 px.
    row("leave: falling eased", Motion::LeaveOffsetY, 0.725, 20 + 1980 * EaseAtHalf);
    row("leave: 2000 px below", Motion::LeaveOffsetY, 1.0, 2000);
    row("leave: opaque at start", Motion::LeaveOpacity, 0.0, 1);
    row("leave: opaque at 45 %", Motion::LeaveOpacity, 0.45, 1);
    row("leave: fading out", Motion::LeaveOpacity, 0.725, 1 - EaseAtHalf);
    row("leave: transparent", Motion::LeaveOpacity, 1.0, 0);

    row("icon: 30 % size", Motion::IconScale, 0.0, 0.3);
    // The icon grows during the first half only, so 0.25 is the middle of its stretch: 0.3 + 0.7 *
    // 0.8024 is about 0.862.
    row("icon: growing", Motion::IconScale, 0.25, 0.3 + 0.7 * EaseAtHalf);
    row("icon: full size at 50 %", Motion::IconScale, 0.5, 1);
    row("icon: full size at end", Motion::IconScale, 1.0, 1);
    row("icon: transparent", Motion::IconOpacity, 0.0, 0);
    row("icon: fading in", Motion::IconOpacity, 0.25, EaseAtHalf);
    row("icon: opaque at 50 %", Motion::IconOpacity, 0.5, 1);
    row("icon: opaque at end", Motion::IconOpacity, 1.0, 1);

    row("collapse: full height", Motion::Collapse, 0.0, 1);
    row("collapse: shrinking", Motion::Collapse, 0.5, 1 - EaseAtHalf);
    row("collapse: nothing left", Motion::Collapse, 1.0, 0);
}

void NotificationModelTest::keyFrames()
{
    QFETCH(Motion, motion);
    QFETCH(qreal, progress);
    QFETCH(qreal, expected);

    const qreal actual = evaluate(motion, progress);
    // Pixel offsets go up to 3000: a thousandth of a pixel is plenty.
    QVERIFY2(near(actual, expected, 1e-3), describe(actual, expected));
}

// The four numbers are the inner control points of a curve from (0, 0) to (1, 1). x is a position
// along the horizontal axis and not the curve's parameter, so the function has to find the
// parameter for x before it can give y.
void NotificationModelTest::cubicBezierMatchesReferenceValues_data()
{
    QTest::addColumn<qreal>("x1");
    QTest::addColumn<qreal>("y1");
    QTest::addColumn<qreal>("x2");
    QTest::addColumn<qreal>("y2");
    QTest::addColumn<qreal>("x");
    QTest::addColumn<qreal>("expected");

    QTest::newRow("ease at 0.1") << 0.25 << 0.1 << 0.25 << 1.0 << 0.1 << 0.094796;
    QTest::newRow("ease at 0.5") << 0.25 << 0.1 << 0.25 << 1.0 << 0.5 << EaseAtHalf;
    QTest::newRow("ease at 0.9") << 0.25 << 0.1 << 0.25 << 1.0 << 0.9 << 0.994316;
    QTest::newRow("bounce stretch at 0.5") << 0.215 << 0.61 << 0.355 << 1.0 << 0.5
                                           << BounceCurveAtHalf;
    QTest::newRow("bounce stretch at 0.1") << 0.215 << 0.61 << 0.355 << 1.0 << 0.1 << 0.275687;
    QTest::newRow("straight line") << 0.0 << 0.0 << 1.0 << 1.0 << 0.3 << 0.3;
    QTest::newRow("symmetric ease-in-out at the middle") << 0.42 << 0.0 << 0.58 << 1.0 << 0.5
                                                         << 0.5;
    // Flat in x at one end: Newton's method alone stalls there.
    QTest::newRow("ease-in near its flat end") << 0.42 << 0.0 << 1.0 << 1.0 << 0.9 << 0.839428;
    // This curve is the one above turned by half a circle, so the two expected values add up to 1:
    // 0.839428 + 0.160572.
    QTest::newRow("ease-out near its flat start") << 0.0 << 0.0 << 0.58 << 1.0 << 0.1 << 0.160572;
    // Flat in x in the middle, where the slope vanishes and Newton's method crawls.
    QTest::newRow("flat middle near the middle") << 1.0 << 0.0 << 0.0 << 1.0 << 0.49 << 0.30141868;
    // Here x(t) = 0.5 + 4 (t - 0.5)^3 and y(t) = 3t^2 - 2t^3, so the value can be worked out by
    // hand: x = 0.3 gives t of about 0.1316 and y of about 0.0474.
    QTest::newRow("flat middle further out") << 1.0 << 0.0 << 0.0 << 1.0 << 0.3 << 0.04739528;
    QTest::newRow("start") << 0.25 << 0.1 << 0.25 << 1.0 << 0.0 << 0.0;
    QTest::newRow("end") << 0.25 << 0.1 << 0.25 << 1.0 << 1.0 << 1.0;
}

void NotificationModelTest::cubicBezierMatchesReferenceValues()
{
    QFETCH(qreal, x1);
    QFETCH(qreal, y1);
    QFETCH(qreal, x2);
    QFETCH(qreal, y2);
    QFETCH(qreal, x);
    QFETCH(qreal, expected);

    const qreal actual = cubicBezier(x1, y1, x2, y2, x);
    // Tighter than the default of near(), but still wider than the rounding of the six-digit
    // values in the table.
    QVERIFY2(near(actual, expected, 1e-5), describe(actual, expected));
}

// The model needs no window and no display, so the test runs with a QCoreApplication only.
QTEST_GUILESS_MAIN(NotificationModelTest)
#include "tst_notification_model.moc"
