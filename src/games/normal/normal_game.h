#pragma once

#include "games/normal/key_matcher.h"
#include "games/shared/round_score.h"

#include <QStringView>
#include <QtGlobal>

#include <array>
#include <functional>
#include <optional>

namespace velandoria {

// The texts of the normal game, in order; the first four are the beginner exercises.
inline constexpr int normalGameTextCount = 5;
extern const std::array<QStringView, normalGameTextCount> normalGameTexts;

inline constexpr int normalTextPoints = 10;

// The notification raised for every completed text.
inline constexpr QStringView normalCompletionMessage = u"Great job! Exercise completed.";
inline constexpr QStringView normalCompletionNotificationId = u"vd-ex-complete";

// The window's inner height up to which the typing panel uses its compact sizes. The
// panel's keyboard scale is normalGameKeyboardScale (keyboard/keyboard_scale.h).
inline constexpr int normalCompactWindowHeight = 1080;
inline bool isCompactWindow(int windowInnerHeight)
{
    return windowInnerHeight <= normalCompactWindowHeight;
}

// One 60-second round of the normal typing game: the clock, the score, the completed
// count and the text in the typing panel. Holds no timer: the screen calls clockTick()
// every roundClockIntervalMs while playing() and stops when it turns false. Random
// numbers come from the source it is given, uniform in [0, 1).
class NormalGame
{
public:
    using RandomSource = std::function<double()>;

    enum class Phase {
        Menu,     // before the first round
        Playing,
        Finished, // the clock reached 0
    };

    explicit NormalGame(RandomSource random);

    // The action button, in any state: a new round with a random text.
    void start();
    // One tick of the round clock; the tick that reaches 0 ends the round.
    void clockTick();
    // The typing panel's text was completed: while running, 10 points, one more
    // completed text and another text than this one.
    void textCompleted();

    Phase phase() const;
    bool playing() const { return m_playing; }
    const RoundScore &round() const { return m_round; }
    int timeLeft() const { return m_round.timeLeft; }
    int score() const { return m_round.score; }
    int completed() const { return m_completed; }
    int currentTextIndex() const { return m_textIndex; }
    QStringView currentText() const { return normalGameTexts[std::size_t(m_textIndex)]; }

    // The typing panel exists while running. Its generation changes whenever a new panel
    // must be built: a new text, another completed count, or a round starting after none
    // ran. Restarting a running round with the same text and a count that stays 0 keeps
    // the panel and the learner's typing in it.
    quint64 panelGeneration() const { return m_panelGeneration; }

    // Time left of the round in percent, rounded; the time bar's fill is this while
    // running and 0 otherwise. The time chip turns red once the time is urgent.
    int timePercent() const { return m_round.timePercent(roundSeconds); }
    int timeBarFillPercent() const { return m_playing ? timePercent() : 0; }
    bool timeUrgent() const { return m_playing && m_round.timeUrgent(); }

    // The typing of a text panel of this round, added as the panel goes (its text completed,
    // or the round over): its tallies, and the figures its speed meter showed.
    void addTyping(const KeyMatcher &matcher, qint64 nowMs);
    // The finished round as a result: the speed meter's figures over all its panels, the score.
    ResultRecord result() const;

    QStringView statusText() const;
    QStringView placeholderText() const;
    QStringView actionText() const;

private:
    int chooseText(std::optional<int> other) const;
    void show(int textIndex, int completed, bool wasRunning);

    RandomSource m_random;
    bool m_playing = false;
    RoundScore m_round{0, roundSeconds};
    int m_completed = 0;
    int m_textIndex = 0;
    quint64 m_panelGeneration = 0;
    KeyTallies m_keys;
    int m_clusters = 0;
    int m_errors = 0;
    qint64 m_typingMs = 0;
};

} // namespace velandoria
