#pragma once

#include "games/shared/round_score.h"
#include "progress/store/result_record.h"

#include <QString>
#include <QStringView>

#include <array>
#include <functional>
#include <span>

namespace velandoria {

// One difficulty of the race: its texts, its prompt pool and the numbers of the race.
struct RaceDifficulty {
    QStringView key;
    QStringView label;
    QStringView emoji;
    QStringView description;
    QStringView color;
    int timeLimit;         // s
    int playerGain;        // progress points per correct key
    double aiSpeed;        // progress points per computer step
    double aiVariance;     // random extra per computer step, up to
    double wrongPenalty;   // progress points per wrong key
    std::span<const QStringView> words; // the prompt pool
};

inline constexpr int raceDifficultyCount = 4;
// "beginner", "easy", "medium", "hard", in this order.
extern const std::array<RaceDifficulty, raceDifficultyCount> raceDifficulties;

inline constexpr int raceCountdownStart = 3;
inline constexpr int raceCountdownStepMs = 800;
inline constexpr int raceComputerStepMs = 150;
inline constexpr int raceFlashMs = 350;
// The streak turns amber from this many keys.
inline constexpr int raceHotStreak = 5;
// The streak badge shows from this many keys.
inline constexpr int raceBadgeStreak = 3;

// The menu's facts about a difficulty: "Slow", "Medium" or "Fast"; "None" or "-2.5%".
QString raceAiSpeedText(const RaceDifficulty &difficulty);
QString racePenaltyText(const RaceDifficulty &difficulty);

// Whether a prompt is the text of one key press. Prompts that are not are typed as a
// sequence of keys whose texts join to the prompt.
bool isSingleKeyPrompt(QStringView prompt);

// A race between the learner's car and the computer's. Holds no timer: while the phase
// is Countdown the screen calls countdownStep() every raceCountdownStepMs; while it is
// Playing, clockTick() every roundClockIntervalMs, computerStep() every raceComputerStepMs, and
// clearFlash() raceFlashMs after the last key that set a flash. Random numbers come from
// the source it is given, uniform in [0, 1).
class Race
{
public:
    using RandomSource = std::function<double()>;

    enum class Phase { Menu, Countdown, Playing, Finished };
    enum class Flash { None, Correct, Wrong };
    enum class KeyResult {
        Ignored, // not taken: the race is not running, or a modifier or Tab
        Skipped, // Escape: another prompt
        Partial, // a key of a sequence prompt that the rest of the prompt still follows
        Correct,
        Wrong,
    };

    explicit Race(RandomSource random);

    // Only in the menu or on the result view; an unknown index changes nothing.
    void selectDifficulty(int index);
    int difficultyIndex() const { return m_difficulty; }
    const RaceDifficulty &difficulty() const { return raceDifficulties[std::size_t(m_difficulty)]; }

    // "Start Race" and "Race Again": a new race with the same difficulty, counting down.
    void start();
    // "Change Difficulty": back to the menu.
    void backToMenu();
    void countdownStep();
    void clockTick();
    void computerStep();
    // Whether keyPress() takes this key value now.
    bool takesKey(QStringView keyValue) const;
    KeyResult keyPress(const QString &keyValue);
    void clearFlash();

    Phase phase() const { return m_phase; }
    int countdown() const { return m_countdown; }
    const RoundScore &round() const { return m_round; }
    int timeLeft() const { return m_round.timeLeft; }
    QString prompt() const { return m_prompt; }
    // The keys' texts typed so far towards a sequence prompt: always a proper prefix of it.
    QString typedPart() const { return m_typed; }
    double playerProgress() const { return m_player; }
    double computerProgress() const { return m_computer; }
    int score() const { return m_round.score; }
    int streak() const { return m_round.streak; }
    int bestStreak() const { return m_round.bestStreak; }
    int errors() const { return m_errors; }
    Flash flash() const { return m_flash; }

    // Time left in percent of the time limit, rounded; the time turns red once urgent.
    int timePercent() const { return m_round.timePercent(difficulty().timeLimit); }
    bool timeUrgent() const { return m_round.timeUrgent(); }
    // The result: a tie counts as the learner's win.
    bool learnerWins() const { return m_player >= m_computer; }
    QString resultHeading() const;
    QString resultText() const;
    // Score divided by 10, rounded (streak bonuses make it more than the correct keys).
    int correctFigure() const;

    static QString resultText(double player, double computer);

    // Every judged key against the key the prompt needed next, and the clusters of the
    // prompts typed, since the start.
    const KeyTallies &keyTallies() const { return m_tallies; }
    int clustersTyped() const { return m_clusters; }
    // The finished race as a result: difficulty, errors and score as the result view shows them.
    ResultRecord result(qint64 durationMs) const;

private:
    QString drawPrompt(const QString &other) const;
    void finishIfOver();
    void correctKey();

    RandomSource m_random;
    int m_difficulty = 0;
    Phase m_phase = Phase::Menu;
    int m_countdown = raceCountdownStart;
    RoundScore m_round;
    QString m_prompt;
    QString m_typed;
    double m_player = 0;
    double m_computer = 0;
    int m_errors = 0;
    Flash m_flash = Flash::None;
    KeyTallies m_tallies;
    int m_clusters = 0;
};

} // namespace velandoria
