#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace velandoria {

// The notifications of one notification area: which cards are present, in what
// order, in which phase of their life, and how far each phase has gone.
//
// The model never reads a clock. Every call that can change something takes the
// current time in milliseconds; the call first applies everything that happened up
// to that time, at the exact moments it happened, then its own change. Accessors
// describe the area at the time of the latest call. Times are expected not to go
// backwards; an earlier time is treated as the latest one seen.
//
// Life of a card: Entering (500 ms) -> Shown (a 5000 ms countdown) -> Leaving
// (500 ms) -> Collapsing (300 ms) -> removed. Only the countdown can pause; the
// animations always run to their end.
class NotificationModel
{
public:
    enum class Kind {
        Success,
        Warning, // something the learner should know went wrong, such as progress that cannot be saved
    };

    enum class State {
        Entering,
        Shown,
        Leaving,
        Collapsing,
    };

    static constexpr qint64 EnterMs = 500;
    static constexpr qint64 IconZoomMs = 300;
    static constexpr qint64 DisplayMs = 5000;
    static constexpr qint64 LeaveMs = 500;
    static constexpr qint64 CollapseMs = 300;

    struct Card
    {
        QString identifier;
        Kind kind = Kind::Success;
        QString message;
        State state = State::Entering;
        // How far the animation of the current state has gone, in [0, 1]: the
        // bounce while entering, the leave motion, the collapse. 1 while shown.
        qreal progress = 0;
        // The icon's zoom, which starts with the bounce and lasts 300 ms; 1 after it.
        qreal iconProgress = 0;
        // Countdown left: the full display time until the card is in place, then
        // what is left of it; once leaving, what was left when it started leaving.
        qint64 remainingMs = DisplayMs;
    };

    // Adds a card at the top of the column. Ignored, returning false, while a card
    // with the same identifier is present in any state, leaving and collapsing too.
    bool show(Kind kind, const QString &message, const QString &identifier, qint64 nowMs);

    // Every card that is entering or shown starts leaving now. Their identifiers stay
    // taken until they have collapsed.
    void dismissAll(qint64 nowMs);

    // The card's close button: it starts leaving now. Nothing happens to a card that
    // is already leaving or collapsing, or for an unknown identifier.
    void close(const QString &identifier, qint64 nowMs);

    // The card under the pointer, or none. Its countdown stops while it stays there;
    // the other cards keep counting down.
    void setHovered(const std::optional<QString> &identifier, qint64 nowMs);

    // Whether the main window has the input focus. Without it every countdown stops.
    void setWindowActive(bool active, qint64 nowMs);

    // Whether the input focus is inside the area (Alt+T moves it there, Escape takes
    // it away). While it is, every countdown stops.
    void setKeyboardFocus(bool focused, qint64 nowMs);

    // Applies everything that happened up to nowMs.
    void advance(qint64 nowMs);

    // Removes every card at once, without animation, and drops the keyboard focus
    // that a card may have held: the round ended or the screen was left.
    void clear();

    // The present cards, newest first.
    QList<Card> cards() const;
    std::optional<Card> card(const QString &identifier) const;
    bool isEmpty() const { return m_entries.isEmpty(); }

    // Whether some card is moving (entering, leaving or collapsing), so the view has
    // to be redrawn every frame.
    bool isAnimating() const;

    // The next moment something changes by itself (a card gets in place, a countdown
    // runs out, a card finishes leaving or collapsing): when advance() should be
    // called next at the latest. None while nothing is going to change by itself.
    std::optional<qint64> nextEventMs() const;

private:
    struct Entry
    {
        QString identifier;
        Kind kind;
        QString message;
        State state;
        qint64 enterStartMs;
        // When the current state began.
        qint64 stateStartMs;
        // Countdown left as of countdownSinceMs, which is the time it was last
        // brought up to date.
        qint64 remainingMs;
        qint64 countdownSinceMs;
        bool hovered;
    };

    bool isPaused(const Entry &entry) const;
    // Takes one entry forward to nowMs; false once it has collapsed completely.
    bool advanceEntry(Entry &entry, qint64 nowMs) const;
    static void startLeaving(Entry &entry, qint64 nowMs);
    Card cardOf(const Entry &entry) const;

    QList<Entry> m_entries; // newest first
    qint64 m_nowMs = 0;
    bool m_windowActive = true;
    bool m_keyboardFocus = false;
};

// Key frames of a card's motion, as functions of the progress of their phase in
// [0, 1] (values outside are clamped). Offsets are in logical pixels from the
// card's place, positive downwards.

// Bounce in from below: 3000 px below and transparent, 20 px above and opaque at
// 60 %, 10 px below at 75 %, 5 px above at 90 %, in place at 100 %.
qreal enterOffsetY(qreal progress);
qreal enterOpacity(qreal progress);

// Leaving: 10 px above at 20 %, 20 px below from 40 % to 45 %, 2000 px below and
// transparent at 100 %.
qreal leaveOffsetY(qreal progress);
qreal leaveOpacity(qreal progress);

// The kind icon's zoom: 30 % size and transparent, full size and opaque from 50 % on.
qreal iconScale(qreal progress);
qreal iconOpacity(qreal progress);

// The share of its height, padding and spacing a collapsing card still takes: 1 -> 0.
qreal collapseFactor(qreal progress);

} // namespace velandoria
