/*
 * Holds the rules of the typing race, moving from Menu through Countdown to Playing and Finished.
 * Keys move the learner's car, timed steps move the computer's, and both positions are kept
 * between 0 and 100. The race ends when either reaches 100 or when the round's clock runs out.
 * Calls that do not fit the current phase change nothing, so a late timer call does no harm.
 * Prompts come at random from the chosen difficulty's pool.
 */
#include "games/car/race.h"

#include "keyboard/karen_layout.h"
#include "keyboard/text_units.h"

#include <algorithm>
#include <cmath>

namespace velandoria {

namespace {

constexpr std::array<QStringView, 16> kBeginnerWords = {
    u"\u1000", u"\u1001", u"\u1002", u"\u1004", u"\u1005", u"\u1010", u"\u1012", u"\u1014",
    u"\u1015", u"\u1016", u"\u1019", u"\u101A", u"\u101C", u"\u101D", u"\u101E", u"\u1021",
};

constexpr std::array<QStringView, 16> kEasyWords = {
    u"\u1000\u103D", u"\u1000\u103B", u"\u1000\u103C", u"\u1015\u103C", u"\u1061", u"\u1027", u"\u1041", u"\u1042",
    u"\u1043",       u"\u1044",       u"\u1045",       u"\u1046",       u"\u1047", u"\u1048", u"\u1049", u"\u1040",
};

constexpr std::array<QStringView, 12> kMediumWords = {
    u"\u1062\u1062\u103A",       u"\u1062\u1065\u103A", u"\u1062\u1063\u103A",       u"\u1019\u103E\u102F",
    u"\u1012\u103A",             u"\u1019\u103A",       u"\u1012\u102E\u1038",       u"\u101C\u102E\u1064",
    u"\u1014\u1037\u1063\u103A", u"\u1000\u103E\u1062\u103A", u"\u1000\u103E\u1038", u"\u1000\u103E",
};

constexpr std::array<QStringView, 12> kHardWords = {
    u"\u1000\u103E\u1065\u103A", u"\u1000\u103E\u1063\u103A", u"\u1000\u103E\u1064", u"\u103B\u1037",
    u"\u103E\u1037",             u"\u1065\u103A",             u"\u1063\u103A",       u"\u1062\u103A",
    u"\u1012\u102E\u1038",       u"\u101C\u102E\u1064",       u"\u1014\u1037\u1063\u103A", u"\u1062\u1062\u103A",
};

// These keys must not be judged: pressing Shift on the way to a shifted character would otherwise
// count as a mistake.
bool isPassedOn(QStringView keyValue)
{
    return keyValue == u"Shift" || keyValue == u"Control" || keyValue == u"Alt" || keyValue == u"Meta"
           || keyValue == u"Tab";
}

double clampProgress(double value)
{
    return std::clamp(value, 0.0, 100.0);
}

} // namespace

// The position in this table is the index selectDifficulty() takes. The numbers are, in order,
// time limit, player gain, computer speed, its random extra and the penalty. On medium, for
// example, the computer gains from 0.58 up to just under 0.86 per step.
const std::array<RaceDifficulty, raceDifficultyCount> raceDifficulties = {{
    {u"beginner", u"Beginner", u"\U0001F423", u"Single characters, slower AI opponent", u"emerald", 75, 10, 0.32,
     0.18, 0, kBeginnerWords},
    {u"easy", u"Easy", u"\U0001F699", u"Short combos, balanced racing", u"blue", 70, 9, 0.45, 0.22, 1.5, kEasyWords},
    {u"medium", u"Medium", u"\U0001F3CE\uFE0F", u"Complex graphemes, faster AI", u"amber", 62, 8, 0.58, 0.28, 2.5,
     kMediumWords},
    {u"hard", u"Hard", u"\U0001F680", u"Expert patterns, relentless AI", u"rose", 55, 7, 0.72, 0.34, 3.5, kHardWords},
}};

QString raceAiSpeedText(const RaceDifficulty &difficulty)
{
    // With the table above, 0.32 and 0.45 read "Slow", 0.58 reads "Medium" and 0.72 reads "Fast".
    if (difficulty.aiSpeed < 0.5)
        return QStringLiteral("Slow");
    if (difficulty.aiSpeed < 0.65)
        return QStringLiteral("Medium");
    return QStringLiteral("Fast");
}

QString racePenaltyText(const RaceDifficulty &difficulty)
{
    if (difficulty.wrongPenalty == 0)
        return QStringLiteral("None");
    return u'-' + QString::number(difficulty.wrongPenalty) + u'%';
}

bool isSingleKeyPrompt(QStringView prompt)
{
    return keyValueTyping(prompt).has_value();
}

Race::Race(RandomSource random) : m_random(std::move(random)) {}

void Race::selectDifficulty(int index)
{
    if (index < 0 || index >= raceDifficultyCount)
        return;
    // The limits, speeds and prompt pool are read from the difficulty throughout a race, so a
    // switch midway would change its rules.
    if (m_phase == Phase::Countdown || m_phase == Phase::Playing)
        return;
    m_difficulty = index;
}

void Race::start()
{
    m_player = 0;
    m_computer = 0;
    // The time limit is not loaded here; countdownStep() sets it when the race begins.
    m_round.reset(0);
    m_errors = 0;
    m_tallies.clear();
    m_clusters = 0;
    m_prompt.clear();
    m_typed.clear();
    m_flash = Flash::None;
    m_countdown = raceCountdownStart;
    m_phase = Phase::Countdown;
}

void Race::backToMenu()
{
    if (m_phase == Phase::Finished)
        m_phase = Phase::Menu;
}

void Race::countdownStep()
{
    if (m_phase != Phase::Countdown)
        return;
    // Starting from 3, the first two calls show 2 and 1, and the third reaches 0 and starts the
    // race.
    --m_countdown;
    if (m_countdown > 0)
        return;
    m_round.timeLeft = difficulty().timeLimit;
    m_prompt = drawPrompt(QString());
    m_phase = Phase::Playing;
}

void Race::clockTick()
{
    if (m_phase != Phase::Playing)
        return;
    if (m_round.clockTick())
        m_phase = Phase::Finished;
}

void Race::computerStep()
{
    if (m_phase != Phase::Playing)
        return;
    // The clamp makes a step past the line end at exactly 100, so 99.8 plus 0.5 gives 100.
    m_computer = clampProgress(m_computer + difficulty().aiSpeed + m_random() * difficulty().aiVariance);
    finishIfOver();
}

void Race::finishIfOver()
{
    if (m_player >= 100 || m_computer >= 100)
        m_phase = Phase::Finished;
}

bool Race::takesKey(QStringView keyValue) const
{
    return m_phase == Phase::Playing && !isPassedOn(keyValue);
}

Race::KeyResult Race::keyPress(const QString &keyValue)
{
    if (!takesKey(keyValue))
        return KeyResult::Ignored;
    if (keyValue == u"Escape") {
        m_prompt = drawPrompt(m_prompt);
        m_typed.clear();
        m_flash = Flash::None;
        return KeyResult::Skipped;
    }
    const QString text = mapKeyValue(keyValue);
    // The unit that was due is worked out before m_typed changes, because the tallies compare the
    // key with what was needed at that moment.
    const QString due = nextExpectedUnit(m_prompt, m_typed).value_or(QString());
    // A key that gives the whole prompt is accepted at once, whatever part of a sequence has been
    // typed already.
    if (text == m_prompt) {
        m_tallies.press(due, keyValue, true);
        correctKey();
        return KeyResult::Correct;
    }
    if (!isSingleKeyPrompt(m_prompt)) {
        const QString typed = m_typed + text;
        if (typed == m_prompt) {
            m_tallies.press(due, keyValue, true);
            correctKey();
            return KeyResult::Correct;
        }
        // Each text starts with the part already typed, so without the check for empty text a key
        // that maps to nothing would pass as progress.
        if (!text.isEmpty() && m_prompt.startsWith(typed)) {
            m_tallies.press(due, keyValue, true);
            m_typed = typed;
            return KeyResult::Partial;
        }
    }
    m_tallies.press(due, keyValue, false);
    // A wrong key throws away the typed part but keeps the prompt, so a sequence starts again from
    // its first key.
    m_typed.clear();
    m_player = clampProgress(m_player - difficulty().wrongPenalty);
    ++m_errors;
    m_round.breakStreak();
    m_flash = Flash::Wrong;
    return KeyResult::Wrong;
}

void Race::correctKey()
{
    // The bonus uses the streak as it stood before this key: 0 to 2 gives 0, 3 gives 1, 6 gives 2,
    // and 9 or more gives 3. On easy, a key typed at a streak of 3 moves the car 9 + 1 = 10 and
    // scores 12.
    const int bonus = std::min(3, m_round.streak / 3);
    m_player = clampProgress(m_player + difficulty().playerGain + bonus);
    m_round.score += 10 + 2 * bonus;
    m_round.extendStreak();
    m_flash = Flash::Correct;
    // The clusters are counted while m_prompt is still the prompt just typed; it is replaced two
    // lines further down.
    m_clusters += int(countClusters(m_prompt));
    m_typed.clear();
    m_prompt = drawPrompt(m_prompt);
    finishIfOver();
}

ResultRecord Race::result(qint64 durationMs) const
{
    ResultRecord result = typedResult(Activity::Race, difficulty().key.toString(), durationMs, m_clusters, m_errors,
                                      m_tallies);
    result.score = score();
    return result;
}

void Race::clearFlash()
{
    m_flash = Flash::None;
}

// Draws a prompt that differs from the one given; an empty argument accepts the first draw.
// Although const, it advances the random source.
QString Race::drawPrompt(const QString &other) const
{
    const std::span<const QStringView> pool = difficulty().words;
    const auto draw = [&] {
        // With 16 words, 0.5 picks index 8. The bounds keep the index inside the pool even if the
        // source returns 1 or a negative number.
        const auto index = std::min(pool.size() - 1, std::size_t(std::max(0.0, m_random()) * double(pool.size())));
        return pool[index].toString();
    };
    QString prompt = draw();
    // A pool of one word has nothing else to offer, so it may repeat. Larger pools need at least
    // two different texts, or this loop would not end.
    while (pool.size() > 1 && !other.isEmpty() && prompt == other)
        prompt = draw();
    return prompt;
}

QString Race::resultHeading() const
{
    return learnerWins() ? QStringLiteral("Victory!") : QStringLiteral("Defeat");
}

QString Race::resultText() const
{
    return resultText(m_player, m_computer);
}

QString Race::resultText(double player, double computer)
{
    // The first two cases are a car alone at the finish line. The rest compare positions, as when
    // time runs out: 62 against 48 gives "You won the race!".
    if (player >= 100 && computer < 100)
        return QStringLiteral("You crossed the finish line!");
    if (computer >= 100 && player < 100)
        return QStringLiteral("AI won this round!");
    if (player == computer)
        return QStringLiteral("Photo finish - it's a tie!");
    if (player > computer)
        return QStringLiteral("You won the race!");
    return QStringLiteral("AI won this round!");
}

int Race::correctFigure() const
{
    // A key with the full bonus scores 16, so ten of them count as 16 here.
    return qRound(m_round.score / 10.0);
}

} // namespace velandoria
