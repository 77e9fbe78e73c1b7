/*
 * Holds the rules and state of a round, without any drawing. The caller supplies the time: frame()
 * spawns and moves pieces and counts the missed ones, clockTick() runs the countdown, and
 * keyPress() slices. The phase guards them all, since outside Playing they change nothing. A round
 * begins with start() and ends in finish(), either when no lives are left or when the clock runs
 * out. Text typed towards a piece of several keys collects in m_pending, which both keyPress() and
 * frame() may clear.
 */
#include "games/fruitninja/fruit_ninja.h"

#include "keyboard/karen_layout.h"
#include "keyboard/text_units.h"

#include <algorithm>
#include <cmath>

namespace velandoria {

const std::array<QStringView, 22> fruitBasicPool{
    u"က", u"ခ", u"ဂ", u"င", u"စ", u"ဆ", u"ည", u"တ", u"ထ", u"ဒ", u"န",
    u"ပ", u"ဖ", u"ဘ", u"မ", u"ယ", u"ရ", u"လ", u"ဝ", u"သ", u"ဟ", u"အ",
};

const std::array<QStringView, 16> fruitRarePool{
    u"ဃ", u"ၡ", u"ဧ", u"ဇ", u"ၦ", u"ၜ", u"၁", u"၂", u"၃", u"၄", u"၅", u"၆", u"၇", u"၈", u"၉", u"၀",
};

const std::array<QStringView, 7> fruitCompositePool{
    u"ကျ", u"ကွ", u"ကြ", u"ပြ", u"ကၠ", u"ဒီး", u"လီၤ",
};

const std::array<FruitDifficulty, fruitDifficultyCount> fruitDifficulties{{
    {u"easy", u"Easy", 1400, 10, u"Single characters only, slower spawn rate. 5 lives.", 1},
    {u"medium", u"Medium", 1000, 15, u"Includes numbers and rare characters, moderate speed.", 2},
    {u"hard", u"Hard", 700, 20, u"Composite characters, fast spawning. Expert mode!", 3},
}};

const std::array<FruitSpeed, fruitSpeedCount> fruitSpeeds{{
    {u"slow", u"Slow", 0.8, u"Fewer fruits come out. Good for beginners."},
    {u"normal", u"Normal", 1, u"Balanced fruit spawn speed."},
    {u"fast", u"Fast", 1.3, u"More fruits come quickly. Better for practice."},
    {u"veryFast", u"Very Fast", 1.6, u"High intensity mode with rapid spawns."},
}};

const std::array<FruitGradient, fruitGradientCount> fruitGradients{{
    {u"rose", 0xfb7185, 0xe11d48},
    {u"amber", 0xfbbf24, 0xd97706},
    {u"emerald", 0x34d399, 0x059669},
    {u"cyan", 0x22d3ee, 0x0891b2},
    {u"violet", 0xa78bfa, 0x7c3aed},
    {u"pink", 0xf472b6, 0xdb2777},
    {u"blue", 0x60a5fa, 0x2563eb},
    {u"orange", 0xfb923c, 0xea580c},
}};

const std::array<ParticleOffset, 6> fruitParticleOffsets{{
    {36, 0}, {22, 30}, {-22, 30}, {-36, 0}, {-22, -30}, {22, -30},
}};

// The pools are joined into one list from which each entry is equally likely: 22 texts on Easy, 38
// on Medium and 45 on Hard. On Medium, 16 of 38 draws are therefore rare characters.
QList<QStringView> FruitDifficulty::drawList() const
{
    QList<QStringView> list;
    list.append(QList<QStringView>(fruitBasicPool.begin(), fruitBasicPool.end()));
    if (poolCount > 1)
        list.append(QList<QStringView>(fruitRarePool.begin(), fruitRarePool.end()));
    if (poolCount > 2)
        list.append(QList<QStringView>(fruitCompositePool.begin(), fruitCompositePool.end()));
    return list;
}

int fruitSpawnIntervalMs(const FruitDifficulty &difficulty, const FruitSpeed &speed)
{
    // In whole tenths, so that 700 / 1.6 = 437.5 rounds up as written rather than as
    // the binary 1.6 would have it.
    const long tenths = std::lround(speed.multiplier * 10);
    // Adding half the divisor before dividing rounds to the nearest whole. Hard at Very Fast:
    // tenths is 16, and (2 * 700 * 10 + 16) / 32 = 438.
    const long interval = (2L * difficulty.baseIntervalMs * 10 + tenths) / (2 * tenths);
    return int(std::max(250L, interval));
}

namespace {

// Maps r to an index below count, which must be at least 1. For 7 entries, 0.99 gives 6; the clamp
// also keeps an r of exactly 1 on the last entry instead of one past it.
int pick(double r, qsizetype count)
{
    return int(std::clamp<qsizetype>(qsizetype(std::floor(r * double(count))), 0, count - 1));
}

bool ignoredKey(QStringView keyValue)
{
    return keyValue == u"Escape" || keyValue == u"Shift" || keyValue == u"Control" || keyValue == u"Alt"
           || keyValue == u"Meta";
}

} // namespace

FruitNinja::FruitNinja(RandomSource random) : m_random(std::move(random))
{
    // The dots are placed once per game object, in percent, and stay put from round to round.
    for (BackgroundDot &dot : m_dots) {
        dot.left = m_random() * 100;
        dot.top = m_random() * 100;
    }
}

void FruitNinja::selectDifficulty(int index)
{
    // Settings are locked outside the menu, so the spawn interval and the points per slice stay
    // constant through a round. sliced() relies on that.
    if (m_phase == Phase::Menu && index >= 0 && index < fruitDifficultyCount)
        m_difficulty = index;
}

void FruitNinja::setSpeed(int index)
{
    if (m_phase == Phase::Menu && index >= 0 && index < fruitSpeedCount)
        m_speed = index;
}

void FruitNinja::start(qint64 nowMs)
{
    // Everything belonging to a round is cleared here; the chosen difficulty and speed, the arena
    // height and the dots carry over.
    m_round.reset(roundSeconds);
    m_missed = 0;
    m_fruits.clear();
    m_slashes.clear();
    m_feedback.clear();
    m_feedbackUntil = 0;
    m_pending.clear();
    m_lastFruitId = 0;
    m_lastSlashId = 0;
    m_tallies.clear();
    m_wrongKeys = 0;
    m_clusters = 0;
    // With no last spawn, the first frame throws a piece at once instead of waiting out an
    // interval.
    m_lastSpawnMs.reset();
    m_prevFrameMs = nowMs;
    m_phase = Phase::Playing;
}

void FruitNinja::showMenu()
{
    m_phase = Phase::Menu;
}

void FruitNinja::setArenaHeight(double innerHeight, qint64 nowMs)
{
    const int height = std::max(fruitMinArenaHeight, int(std::floor(innerHeight + 0.5)));
    if (height == m_arenaHeight)
        return;
    // Pieces are thrown from the bottom edge and missed below it: each keeps its height
    // above that edge, so a shrunk arena drops none of them.
    for (Fruit &fruit : m_fruits)
        fruit.y += height - m_arenaHeight;
    m_arenaHeight = height;
    m_prevFrameMs = nowMs;
}

void FruitNinja::spawn()
{
    const QList<QStringView> list = difficulty().drawList();
    Fruit fruit;
    // Each piece takes its random numbers in a fixed order: text, colour, x, vx, vy. Reordering
    // these lines changes the game a repeatable source produces.
    fruit.text = list[pick(m_random(), list.size())].toString();
    fruit.color = pick(m_random(), fruitGradientCount);
    fruit.x = 10 + 80 * m_random();
    // Starts 20 px below the bottom edge. As y grows downwards, the negative vy, between -6 and
    // -10, throws the piece up; vx drifts at most 0.75 to either side.
    fruit.y = m_arenaHeight + 20;
    fruit.vx = (m_random() - 0.5) * 1.5;
    fruit.vy = -(6 + 4 * m_random());
    fruit.id = ++m_lastFruitId;
    m_fruits.append(fruit);
}

void FruitNinja::frame(qint64 nowMs)
{
    if (m_phase != Phase::Playing)
        return;
    // Movement is scaled by the elapsed time, so it does not depend on the frame rate. The cap
    // keeps a long stall from flinging pieces across the arena in one step.
    const double k = std::min(double(nowMs - m_prevFrameMs) / fruitFrameUnitMs, fruitMaxFrameUnits);
    m_prevFrameMs = nowMs;

    // At most one piece appears per frame, and the interval restarts from now, so spawns missed
    // during a stall are not made up.
    if (!m_lastSpawnMs || nowMs - *m_lastSpawnMs > spawnIntervalMs()) {
        m_lastSpawnMs = nowMs;
        spawn();
    }

    int missedNow = 0;
    const double bottom = m_arenaHeight + fruitMissBelow;
    // The index advances only when nothing was removed, since removeAt moves the next piece into
    // the current place.
    for (qsizetype i = 0; i < m_fruits.size();) {
        Fruit &fruit = m_fruits[i];
        fruit.vy += fruitGravity * k;
        fruit.y += fruit.vy * k;
        fruit.x += fruit.vx * k;
        if (fruit.y > bottom) {
            m_fruits.removeAt(i);
            ++missedNow;
        } else {
            ++i;
        }
    }
    // Each missed piece costs a life, but the streak is broken just once for the frame.
    if (missedNow > 0) {
        m_missed += missedNow;
        m_round.loseLives(missedNow);
        m_round.breakStreak();
    }

    if (!m_feedback.isEmpty() && nowMs >= m_feedbackUntil)
        m_feedback.clear();
    m_slashes.removeIf([nowMs](const Slash &slash) { return nowMs - slash.bornMs >= fruitSlashMs; });
    // Collected keys whose piece has gone lead nowhere any more.
    if (!m_pending.isEmpty() && !isProperPrefixOfAPiece(m_pending))
        m_pending.clear();

    // Checked after the clean-up above, so the last frame before the end has already dropped
    // expired slashes and feedback.
    if (m_round.lives == 0)
        finish();
}

void FruitNinja::clockTick()
{
    if (m_phase != Phase::Playing)
        return;
    if (m_round.clockTick())
        finish();
}

void FruitNinja::finish()
{
    m_phase = Phase::Finished;
    m_pending.clear();
}

bool FruitNinja::takesKey(QStringView keyValue) const
{
    return m_phase == Phase::Playing && !ignoredKey(keyValue);
}

std::optional<qsizetype> FruitNinja::lowestWithText(QStringView text) const
{
    std::optional<qsizetype> best;
    for (qsizetype i = 0; i < m_fruits.size(); ++i) {
        // Only whole texts count; a piece that merely begins with the text is left to
        // isProperPrefixOfAPiece.
        if (m_fruits[i].text != text)
            continue;
        // Strictly lower wins, so of two at one height the first spawned stays.
        if (!best || m_fruits[i].y > m_fruits[*best].y)
            best = i;
    }
    return best;
}

bool FruitNinja::isProperPrefixOfAPiece(QStringView text) const
{
    return std::any_of(m_fruits.begin(), m_fruits.end(), [text](const Fruit &fruit) {
        // The longer size rules out an exact match, which keyPress tests first and answers with a
        // slice.
        return fruit.text.size() > text.size() && fruit.text.startsWith(text);
    });
}

bool FruitNinja::pendingCouldBecome(const Fruit &fruit) const
{
    // Without the empty check every piece would qualify, as any text starts with an empty one.
    return !m_pending.isEmpty() && fruit.text.size() > m_pending.size() && fruit.text.startsWith(m_pending);
}

void FruitNinja::slice(qsizetype index, qint64 nowMs)
{
    // The piece is taken out by value because its text and place are still needed for the slash.
    // Removal shifts later pieces, so an index must be used right after it was looked up.
    const Fruit fruit = m_fruits.takeAt(index);
    m_clusters += int(countClusters(fruit.text));
    m_round.score += difficulty().pointsPerSlice;
    m_round.extendStreak();
    m_slashes.append(Slash{++m_lastSlashId, fruit.x, fruit.y, fruit.text, nowMs});
}

bool FruitNinja::keyPress(const QString &keyValue, qint64 nowMs)
{
    if (!takesKey(keyValue))
        return false;
    const QString text = mapKeyValue(keyValue);
    QString shown = text;
    // Read before anything is sliced or m_pending changes, so a wrong key is tallied against what
    // was wanted when it was pressed.
    const std::optional<QString> needed = lowestPieceNeeds();

    bool judged = false;
    // Collected text has priority. For the piece ကျ, the key က is stored and ျ then completes it.
    // If the joined text fits no piece, the collection is dropped and the key is judged on its own
    // below, so an abandoned start does not make the next key wrong.
    if (!m_pending.isEmpty()) {
        const QString collected = m_pending + text;
        if (const auto index = lowestWithText(collected)) {
            slice(*index, nowMs);
            m_pending.clear();
            shown = collected;
            judged = true;
        } else if (isProperPrefixOfAPiece(collected)) {
            m_pending = collected;
            judged = true;
        } else {
            m_pending.clear();
        }
    }
    bool right = judged;
    if (!judged) {
        right = true;
        // A whole match goes before a beginning: with both က and ကျ in the air, the key က slices
        // the single character.
        if (const auto index = lowestWithText(text))
            slice(*index, nowMs);
        else if (isProperPrefixOfAPiece(text))
            m_pending = text;
        else
            right = false;
    }
    if (right) {
        m_tallies.press(text, keyValue, true);
    } else {
        // A wrong key costs neither a life nor the streak. With no piece in the air it still
        // counts, but there is no expected unit to tally it against.
        ++m_wrongKeys;
        if (needed)
            m_tallies.press(*needed, keyValue, false);
    }

    m_feedback = shown;
    m_feedbackUntil = nowMs + fruitFeedbackMs;
    // True means the key was used, not that it was right.
    return true;
}

std::optional<QString> FruitNinja::lowestPieceNeeds() const
{
    const Fruit *lowest = nullptr;
    for (const Fruit &fruit : m_fruits) {
        if (!lowest || fruit.y > lowest->y)
            lowest = &fruit;
    }
    if (!lowest)
        return std::nullopt;
    // Collected text counts only if the lowest piece starts with it; otherwise that piece is
    // expected from its first unit.
    return nextExpectedUnit(lowest->text, lowest->text.startsWith(m_pending) ? m_pending : QString());
}

ResultRecord FruitNinja::result(qint64 durationMs) const
{
    // Joins both ids into one level name, such as "medium/fast".
    const QString level = difficulty().id.toString() + u'/' + speed().id.toString();
    ResultRecord result = typedResult(Activity::FruitNinja, level, durationMs, m_clusters, m_wrongKeys, m_tallies);
    result.score = score();
    return result;
}

int FruitNinja::sliced() const
{
    const int points = difficulty().pointsPerSlice;
    // Derives the number from the score, rounded to the nearest whole slice: 40 points at 15 each
    // give (80 + 15) / 30 = 3.
    return (2 * m_round.score + points) / (2 * points);
}

QStringView FruitNinja::resultTitle() const
{
    return gameOver() ? QStringView(u"Game Over!") : QStringView(u"Time's Up!");
}

} // namespace velandoria
