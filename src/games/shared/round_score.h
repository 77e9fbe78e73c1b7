#pragma once

#include "lessons/strict_typing.h"

#include <QtGlobal>

#include <algorithm>

namespace velandoria {

// The round most games play: its length, the clock that counts it down, the time from
// which it shows as running out, and the hearts a game with lives starts with.
inline constexpr int roundSeconds = 60;
inline constexpr qint64 roundClockIntervalMs = 1000;
inline constexpr int roundUrgentSeconds = 10;
inline constexpr int roundLives = 5;

// One second of a timed round's clock: time left goes down by one, and when it was 1 or
// less it becomes 0 and the round is over. Returns whether the round is over.
inline bool roundClockTick(int &timeLeft)
{
    if (timeLeft <= 1) {
        timeLeft = 0;
        return true;
    }
    --timeLeft;
    return false;
}

// A round's scorecard: what every game counts the same way, whatever its screen calls it
// ("Combo" or "Streak"). A game without hearts leaves `lives` alone.
struct RoundScore {
    int score = 0;
    int timeLeft = 0;
    int lives = roundLives;
    int streak = 0;
    int bestStreak = 0;

    // A fresh round of `seconds` with `hearts`.
    void reset(int seconds, int hearts = roundLives) { *this = RoundScore{0, seconds, hearts, 0, 0}; }

    // One more hit in a row; the best streak follows.
    void extendStreak()
    {
        ++streak;
        bestStreak = std::max(bestStreak, streak);
    }
    void breakStreak() { streak = 0; }

    // Takes `count` hearts, never below none; returns whether none are left.
    bool loseLives(int count)
    {
        lives = std::max(0, lives - count);
        return lives == 0;
    }

    // One tick of the round clock; returns whether the round's time is over.
    bool clockTick() { return roundClockTick(timeLeft); }
    bool timeUrgent() const { return timeLeft <= roundUrgentSeconds; }
    // Time left in percent of a round of `seconds`, halves rounded up.
    int timePercent(int seconds) const { return roundedPercent(timeLeft, seconds); }
};

} // namespace velandoria
