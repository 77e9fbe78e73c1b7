/*
 * Keeps the notifications newest first and takes each through entering, shown, leaving and
 * collapsing, using only the times that callers pass in. The calls that add cards or change their
 * state advance the list to the given time first, except clear(), which just empties it. The
 * reading methods report the state as of the last advance, so a caller that wants the present must
 * advance before reading. The functions at the end turn a card's progress into offsets, opacities
 * and scales for drawing.
 */
#include "ui/frame/notification_model.h"

#include "ui/motion/animation_curves.h"

#include <algorithm>

namespace velandoria {

namespace {

// Each stretch of the bounce between two of its key frames follows this curve.
constexpr Curve kBounce{0.215, 0.61, 0.355, 1};

// Offsets are added to the card's y position, so positive is downwards: the card comes from 3000
// px below, overshoots by 20 px at 60 % and settles in smaller swings.
constexpr Keyframe EnterOffsets[] = {
    {0.0, 3000}, {0.6, -20}, {0.75, 10}, {0.9, -5}, {1.0, 0},
};
constexpr Keyframe EnterOpacities[] = {
    {0.0, 0}, {0.6, 1}, {1.0, 1},
};
// A small lift, a dip held from 40 to 45 %, then the fall. The opacity below starts to drop at
// that same 45 %.
constexpr Keyframe LeaveOffsets[] = {
    {0.0, 0}, {0.2, -10}, {0.4, 20}, {0.45, 20}, {1.0, 2000},
};
constexpr Keyframe LeaveOpacities[] = {
    {0.0, 1}, {0.45, 1}, {1.0, 0},
};
constexpr Keyframe IconScales[] = {
    {0.0, 0.3}, {0.5, 1}, {1.0, 1},
};
constexpr Keyframe IconOpacities[] = {
    {0.0, 0}, {0.5, 1}, {1.0, 1},
};
constexpr Keyframe CollapseFactors[] = {
    {0.0, 1}, {1.0, 0},
};

// A phase that began at 1000 and lasts 400 gives 0.25 at 1100. Times outside the phase give 0 or
// 1. The duration must not be zero.
qreal phaseProgress(qint64 startMs, qint64 durationMs, qint64 nowMs)
{
    return std::clamp(qreal(nowMs - startMs) / qreal(durationMs), qreal(0), qreal(1));
}

} // namespace

bool NotificationModel::show(Kind kind, const QString &message, const QString &identifier,
                             qint64 nowMs)
{
    // Comes before the search, so that a card whose collapse has ended by now is removed and its
    // identifier can be used again.
    advance(nowMs);
    const bool present = std::any_of(m_entries.cbegin(), m_entries.cend(),
                                     [&](const Entry &e) { return e.identifier == identifier; });
    if (present)
        return false;
    m_entries.prepend(Entry{
        .identifier = identifier,
        .kind = kind,
        .message = message,
        .state = State::Entering,
        .enterStartMs = m_nowMs,
        .stateStartMs = m_nowMs,
        .remainingMs = DisplayMs,
        .countdownSinceMs = m_nowMs,
        .hovered = false,
    });
    return true;
}

void NotificationModel::dismissAll(qint64 nowMs)
{
    advance(nowMs);
    for (Entry &entry : m_entries) {
        // Cards already leaving or collapsing are skipped, or their animation would start over.
        if (entry.state == State::Entering || entry.state == State::Shown)
            startLeaving(entry, m_nowMs);
    }
}

void NotificationModel::close(const QString &identifier, qint64 nowMs)
{
    advance(nowMs);
    for (Entry &entry : m_entries) {
        if (entry.identifier != identifier)
            continue;
        if (entry.state == State::Entering || entry.state == State::Shown)
            startLeaving(entry, m_nowMs);
        return;
    }
}

void NotificationModel::setHovered(const std::optional<QString> &identifier, qint64 nowMs)
{
    // The time up to now is counted under the old hover state before the flags change.
    // setWindowActive() and setKeyboardFocus() depend on the same order.
    advance(nowMs);
    for (Entry &entry : m_entries)
        entry.hovered = identifier && entry.identifier == *identifier;
}

void NotificationModel::setWindowActive(bool active, qint64 nowMs)
{
    advance(nowMs);
    m_windowActive = active;
}

void NotificationModel::setKeyboardFocus(bool focused, qint64 nowMs)
{
    advance(nowMs);
    m_keyboardFocus = focused;
}

void NotificationModel::advance(qint64 nowMs)
{
    // Pauses only change through calls that advance first, so whether a card is
    // paused stays the same over the whole stretch advanced here.
    m_nowMs = std::max(m_nowMs, nowMs);
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (advanceEntry(*it, m_nowMs))
            ++it;
        else
            it = m_entries.erase(it);
    }
}

// The window's activity and the time reached are kept, since they do not belong to the cards.
void NotificationModel::clear()
{
    m_entries.clear();
    m_keyboardFocus = false;
}

QList<NotificationModel::Card> NotificationModel::cards() const
{
    QList<Card> result;
    result.reserve(m_entries.size());
    for (const Entry &entry : m_entries)
        result.append(cardOf(entry));
    return result;
}

std::optional<NotificationModel::Card> NotificationModel::card(const QString &identifier) const
{
    for (const Entry &entry : m_entries) {
        if (entry.identifier == identifier)
            return cardOf(entry);
    }
    return std::nullopt;
}

bool NotificationModel::isAnimating() const
{
    return std::any_of(m_entries.cbegin(), m_entries.cend(),
                       [](const Entry &e) { return e.state != State::Shown; });
}

std::optional<qint64> NotificationModel::nextEventMs() const
{
    std::optional<qint64> next;
    const auto consider = [&next](qint64 atMs) {
        if (!next || atMs < *next)
            next = atMs;
    };
    for (const Entry &entry : m_entries) {
        switch (entry.state) {
        case State::Entering:
            consider(entry.stateStartMs + EnterMs);
            break;
        case State::Shown:
            // A paused card has no due time. If the others have none either, the result is empty
            // and the caller has nothing to wait for.
            if (!isPaused(entry))
                consider(entry.countdownSinceMs + entry.remainingMs);
            break;
        case State::Leaving:
            consider(entry.stateStartMs + LeaveMs);
            break;
        case State::Collapsing:
            consider(entry.stateStartMs + CollapseMs);
            break;
        }
    }
    return next;
}

bool NotificationModel::isPaused(const Entry &entry) const
{
    return entry.hovered || !m_windowActive || m_keyboardFocus;
}

bool NotificationModel::advanceEntry(Entry &entry, qint64 nowMs) const
{
    // Each transition happens at the moment it was due, however late this call comes,
    // so the next phase is timed from there.
    for (;;) {
        switch (entry.state) {
        case State::Entering: {
            const qint64 endMs = entry.stateStartMs + EnterMs;
            if (endMs > nowMs)
                return true;
            entry.state = State::Shown;
            entry.stateStartMs = endMs;
            entry.remainingMs = DisplayMs;
            entry.countdownSinceMs = endMs;
            break;
        }
        case State::Shown: {
            if (isPaused(entry)) {
                // Moving the start along keeps the paused time from being charged. With 3000 left
                // at 1000, an advance to 1800 leaves 2200; paused until 5000 it still has 2200,
                // and so runs out at 7200.
                entry.countdownSinceMs = nowMs;
                return true;
            }
            const qint64 endMs = entry.countdownSinceMs + entry.remainingMs;
            if (endMs > nowMs) {
                entry.remainingMs = endMs - nowMs;
                entry.countdownSinceMs = nowMs;
                return true;
            }
            entry.remainingMs = 0;
            // Starts from the due time, not from nowMs, and loops on, so one late call can take a
            // card through several phases.
            startLeaving(entry, endMs);
            break;
        }
        case State::Leaving: {
            const qint64 endMs = entry.stateStartMs + LeaveMs;
            if (endMs > nowMs)
                return true;
            entry.state = State::Collapsing;
            entry.stateStartMs = endMs;
            break;
        }
        case State::Collapsing:
            // False tells advance() to erase the entry.
            return entry.stateStartMs + CollapseMs > nowMs;
        }
    }
}

void NotificationModel::startLeaving(Entry &entry, qint64 nowMs)
{
    entry.state = State::Leaving;
    entry.stateStartMs = nowMs;
    entry.countdownSinceMs = nowMs;
}

NotificationModel::Card NotificationModel::cardOf(const Entry &entry) const
{
    qreal progress = 1;
    switch (entry.state) {
    case State::Entering:
        progress = phaseProgress(entry.stateStartMs, EnterMs, m_nowMs);
        break;
    case State::Shown:
        break;
    case State::Leaving:
        progress = phaseProgress(entry.stateStartMs, LeaveMs, m_nowMs);
        break;
    case State::Collapsing:
        progress = phaseProgress(entry.stateStartMs, CollapseMs, m_nowMs);
        break;
    }
    // The icon's progress counts from enterStartMs, which stays fixed, while stateStartMs is reset
    // with each phase and would restart the zoom.
    return Card{
        .identifier = entry.identifier,
        .kind = entry.kind,
        .message = entry.message,
        .state = entry.state,
        .progress = progress,
        .iconProgress = phaseProgress(entry.enterStartMs, IconZoomMs, m_nowMs),
        .remainingMs = entry.remainingMs,
    };
}

qreal enterOffsetY(qreal progress)
{
    return keyframeValue(EnterOffsets, progress, kBounce);
}

qreal enterOpacity(qreal progress)
{
    return keyframeValue(EnterOpacities, progress, kBounce);
}

qreal leaveOffsetY(qreal progress)
{
    return keyframeValue(LeaveOffsets, progress, kEase);
}

qreal leaveOpacity(qreal progress)
{
    return keyframeValue(LeaveOpacities, progress, kEase);
}

qreal iconScale(qreal progress)
{
    return keyframeValue(IconScales, progress, kEase);
}

qreal iconOpacity(qreal progress)
{
    return keyframeValue(IconOpacities, progress, kEase);
}

// The share of its place in the column that a collapsing card still takes: 1 is the full height
// and gap, 0 is nothing.
qreal collapseFactor(qreal progress)
{
    return keyframeValue(CollapseFactors, progress, kEase);
}

} // namespace velandoria
