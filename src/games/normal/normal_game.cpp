/*
 * Keeps the state of a timed round and the totals of the typing done in it. start() clears both
 * and picks a text, textCompleted() scores and moves to another text, and clockTick() ends the
 * round. Both text changes pass through show(), which decides whether the typing panel must be
 * rebuilt. Each panel's typing has to be handed to addTyping() before result() is read, and before
 * the next start() zeroes the totals.
 */
#include "games/normal/normal_game.h"

#include "keyboard/text_units.h"
#include "lessons/lesson_catalogue.h"

#include <algorithm>
#include <cmath>

namespace velandoria {

const std::array<QStringView, normalGameTextCount> normalGameTexts = {
    lessonCatalogue[0].exercises[0],
    lessonCatalogue[0].exercises[1],
    lessonCatalogue[0].exercises[2],
    lessonCatalogue[0].exercises[3],
    // The first five words of Intermediate 1.
    u"\u1002\u102E\u1064\u101C\u1062\u1021\u1002\u1037\u1064 \u1014\u1036\u1064\u101C\u1062\u1021\u1002\u1037"
    u"\u1064 \u101F\u102B\u101C\u1062\u1021\u1002\u1037\u1064 \u1014\u1021\u102D\u1063\u103A\u1006\u1030"
    u"\u1063\u103A\u1021\u102D\u1063\u103A\u1001\u103B\u1037\u1027\u102B \u101A\u1021\u102D\u1063\u103A"
    u"\u1006\u1030\u1063\u103A\u1021\u102D\u1063\u103A\u1001\u103B\u1037",
};

NormalGame::NormalGame(RandomSource random) : m_random(std::move(random)) {}

int NormalGame::chooseText(std::optional<int> other) const
{
    int index;
    do {
        // Scales the random number to an index: 0.7 gives 3.5, so text 3. The clamp turns a stray
        // 1.0, which would give 5, into 4. When another text is excluded the draw repeats until it
        // differs, so the source must not keep returning one number.
        index = std::clamp(int(std::floor(m_random() * normalGameTextCount)), 0, normalGameTextCount - 1);
    } while (other && index == *other);
    return index;
}

void NormalGame::show(int textIndex, int completed, bool wasRunning)
{
    // Compared before the new values are stored. Restarting a running round after three completed
    // texts rebuilds the panel even for the same text, since the count falls from 3 to 0.
    if (!wasRunning || textIndex != m_textIndex || completed != m_completed)
        ++m_panelGeneration;
    m_textIndex = textIndex;
    m_completed = completed;
}

void NormalGame::start()
{
    const bool wasRunning = m_playing;
    m_round.reset(roundSeconds);
    m_keys.clear();
    m_clusters = m_errors = 0;
    m_typingMs = 0;
    m_playing = true;
    show(chooseText(std::nullopt), 0, wasRunning);
}

void NormalGame::clockTick()
{
    if (!m_playing)
        return;
    if (m_round.clockTick())
        m_playing = false;
}

void NormalGame::textCompleted()
{
    if (!m_playing)
        return;
    m_round.score += normalTextPoints;
    show(chooseText(m_textIndex), m_completed + 1, true);
}

void NormalGame::addTyping(const KeyMatcher &matcher, qint64 nowMs)
{
    // Works whether or not the round is running, because the last panel is added after the clock
    // has stopped play.
    m_keys.add(matcher.keyTallies());
    const SpeedFigures figures = matcher.speed(nowMs);
    m_clusters += int(countClusters(matcher.typed()));
    m_errors += figures.errors;
    m_typingMs += figures.elapsedMs;
}

ResultRecord NormalGame::result() const
{
    ResultRecord result = typedResult(Activity::NormalGame, QString(), m_typingMs, m_clusters, m_errors, m_keys);
    // The duration is the time the round's clock ran, not the summed typing time: with 0 of 60
    // seconds left it is 60000 ms.
    result.durationMs = qint64(roundSeconds - m_round.timeLeft) * 1000;
    result.score = score();
    return result;
}

NormalGame::Phase NormalGame::phase() const
{
    if (m_playing)
        return Phase::Playing;
    // The clock starts out full, so an idle game with no time left must have played a round to its
    // end.
    return m_round.timeLeft == 0 ? Phase::Finished : Phase::Menu;
}

QStringView NormalGame::statusText() const
{
    switch (phase()) {
    case Phase::Playing:
        return u"Type the highlighted text as fast as possible.";
    case Phase::Finished:
        return u"Round finished! Check your results above.";
    case Phase::Menu:
        break;
    }
    return u"Press Start Game to begin a 60-second challenge.";
}

QStringView NormalGame::placeholderText() const
{
    return phase() == Phase::Finished ? u"Great session! Start a new game to practice more."
                                      : u"Ready to test your speed? Hit Start Game!";
}

QStringView NormalGame::actionText() const
{
    switch (phase()) {
    case Phase::Playing:
        return u"Running...";
    case Phase::Finished:
        return u"Play Again";
    case Phase::Menu:
        break;
    }
    return u"Start Game";
}

} // namespace velandoria
