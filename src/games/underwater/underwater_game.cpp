/*
 * Runs the rules of a round in which words swim from right to left and are typed away. It has no
 * timer of its own: frame() spawns and moves the animals, clockTick() counts the round down and
 * keyPress() matches typing against the animals. All three do nothing unless a round is playing,
 * and each can end it, as lives or time run out, by moving the phase to Finished. Words must be
 * set before start() has any effect.
 */
#include "games/underwater/underwater_game.h"

#include "games/shared/field_band.h"
#include "keyboard/karen_layout.h"
#include "keyboard/text_units.h"

#include <algorithm>
#include <cmath>

namespace velandoria {

const std::array<UnderwaterDifficulty, underwaterDifficultyCount> underwaterDifficulties = {{
    {u"easy", u"Easy", 1700, 56, 84},
    {u"medium", u"Medium", 1250, 74, 108},
    {u"hard", u"Hard", 950, 96, 132},
}};

const std::array<SeaPalette, seaPaletteCount> seaPalettes = {{
    {0x22d3ee, 0x0f766e, 0xecfeff},
    {0xf472b6, 0x9d174d, 0xffe4f1},
    {0xa3e635, 0x3f6212, 0xecfccb},
    {0xf59e0b, 0x92400e, 0xffedd5},
    {0x60a5fa, 0x1e3a8a, 0xdbeafe},
}};

QStringView seaVariantName(SeaVariant variant)
{
    switch (variant) {
    case SeaVariant::Turtle:
        return u"turtle";
    case SeaVariant::Jelly:
        return u"jelly";
    case SeaVariant::Fish:
        break;
    }
    return u"fish";
}

namespace {

// floor(r * count), kept inside the range should a source ever hand out 1.
int pickIndex(double r, int count)
{
    // Needs a count of at least 1, or the clamp's bounds would cross. With 5 entries, 0.99 gives
    // 4, and 1 gives 5, held to 4.
    return std::clamp(int(std::floor(r * count)), 0, count - 1);
}

// Shift and Caps Lock do not change a letter key.
QString keyToken(const QString &keyValue)
{
    if (keyValue.size() == 1 && keyValue[0] >= u'A' && keyValue[0] <= u'Z')
        return QString(QChar(keyValue[0].unicode() + (u'a' - u'A')));
    return keyValue;
}

bool isPassedModifier(QStringView keyValue)
{
    return keyValue == u"Shift" || keyValue == u"Control" || keyValue == u"Alt" || keyValue == u"Meta";
}

} // namespace

UnderwaterGame::UnderwaterGame(RandomSource random) : m_random(std::move(random)) {}

void UnderwaterGame::setLoading()
{
    m_loading = true;
    m_error.clear();
}

void UnderwaterGame::setWords(TypableWordList loaded)
{
    m_words = std::move(loaded.words);
    m_error = std::move(loaded.error);
    m_loading = false;
}

void UnderwaterGame::selectDifficulty(int index)
{
    // Fixed outside the menu, so a running round keeps its level and result() names the one
    // played.
    if (m_phase != Phase::Menu || index < 0 || index >= underwaterDifficultyCount)
        return;
    m_difficulty = index;
}

void UnderwaterGame::start(qint64 nowMs)
{
    if (m_words.isEmpty())
        return;
    m_round.reset(roundSeconds);
    m_missed = 0;
    m_caught = 0;
    m_mistakes = 0;
    m_clusters = 0;
    m_tallies.clear();
    m_feedback.reset();
    m_animals.clear();
    m_nextId = 0;
    // With no last spawn, the first frame brings in an animal at once.
    m_lastSpawn.reset();
    m_previousFrame = nowMs;
    m_phase = Phase::Playing;
}

void UnderwaterGame::showMenu()
{
    if (m_phase == Phase::Playing)
        return;
    m_phase = Phase::Menu;
}

void UnderwaterGame::setSceneSize(double width, double height, qint64 nowMs)
{
    const int w = std::max(underwaterMinSceneWidth, int(std::lround(width)));
    const int h = std::max(underwaterMinSceneHeight, int(std::lround(height)));
    if (w == m_sceneWidth && h == m_sceneHeight)
        return;
    // Read before the size changes, since lowestTop() depends on the height; refitting needs both
    // the old band and the new.
    const double before = lowestTop();
    m_sceneWidth = w;
    m_sceneHeight = h;
    for (SeaAnimal &animal : m_animals)
        animal.y = refitInBand(animal.y, seaAnimalMinTop, before, lowestTop());
    if (playing())
        m_previousFrame = nowMs;
}

double UnderwaterGame::lowestTop() const
{
    return std::max(seaAnimalMinTopRange, m_sceneHeight - seaAnimalTopReserve);
}

void UnderwaterGame::spawn()
{
    if (m_words.isEmpty())
        return;
    qsizetype index = 0;
    if (m_words.size() > 1) {
        // Draws again until the word differs from the target's. A list of one word skips this, as
        // no other could come up.
        const QString current = targetWord();
        do {
            index = pickIndex(m_random(), int(m_words.size()));
        } while (m_words[index].word == current);
    }
    const TypableWord &word = m_words[index];
    const double top = lowestTop();
    const UnderwaterDifficulty &level = difficulty();

    // The draws run in a fixed order (word, height, speed, colour, variant), so a repeatable
    // random source gives the same animals only while that order is kept.
    SeaAnimal animal;
    animal.id = ++m_nextId;
    animal.word = word.word;
    animal.tokens = word.tokens;
    animal.x = m_sceneWidth + seaAnimalEntryOffset;
    animal.y = seaAnimalMinTop + m_random() * (top - seaAnimalMinTop);
    animal.speed = level.speedMin + m_random() * (level.speedMax - level.speedMin);
    animal.colorIndex = pickIndex(m_random(), seaPaletteCount);
    animal.variant = SeaVariant(pickIndex(m_random(), seaVariantCount));
    m_animals.append(std::move(animal));
}

void UnderwaterGame::frame(qint64 nowMs)
{
    if (!playing())
        return;
    const qint64 previous = m_previousFrame.value_or(nowMs);
    // A clock that steps back moves nothing, and a long gap counts as at most
    // underwaterMaxFrameStep seconds, so animals do not leap across the scene.
    const double dt = std::clamp(double(nowMs - previous) / 1000.0, 0.0, underwaterMaxFrameStep);
    m_previousFrame = nowMs;

    // At most one animal comes in per frame, and the next wait counts from now, so a late spawn is
    // not made up.
    if (!m_lastSpawn || nowMs - *m_lastSpawn >= difficulty().spawnMs) {
        m_lastSpawn = nowMs;
        spawn();
    }

    int swamOut = 0;
    for (SeaAnimal &animal : m_animals)
        animal.x -= animal.speed * dt;
    m_animals.removeIf([&swamOut](const SeaAnimal &animal) {
        if (animal.x >= seaAnimalExitX)
            return false;
        ++swamOut;
        return true;
    });
    // Animals leaving in the same frame break the streak once but cost a heart each.
    if (swamOut > 0) {
        m_round.breakStreak();
        m_missed += swamOut;
        loseHearts(swamOut);
    }
}

void UnderwaterGame::loseHearts(int count)
{
    if (m_round.loseLives(count))
        m_phase = Phase::Finished;
}

void UnderwaterGame::clockTick()
{
    if (!playing())
        return;
    if (m_round.clockTick())
        m_phase = Phase::Finished;
}

bool UnderwaterGame::takesKey(QStringView keyValue) const
{
    if (!playing() || isPassedModifier(keyValue))
        return false;
    // Tab is held while a round runs, so it cannot take the focus out of the game.
    return keyValue == u"Escape" || keyValue == u"Tab" || keyValue.size() == 1;
}

bool UnderwaterGame::keyPress(const QString &keyValue, qint64 nowMs)
{
    if (!takesKey(keyValue))
        return false;
    if (keyValue == u"Tab")
        return true;
    const QString before = targetWord();

    if (keyValue == u"Escape") {
        // Escape drops the target at the price of a heart; with no animals it is still taken but
        // changes nothing.
        const qsizetype index = targetIndex();
        if (index >= 0) {
            m_animals.removeAt(index);
            m_missed += 1;
            m_round.breakStreak();
            m_feedback = SeaFeedback{QStringLiteral("esc"), QStringLiteral("skip"), false};
            loseHearts(1);
        }
        followTarget(before, nowMs);
        return true;
    }

    const QString token = keyToken(keyValue);
    const QString text = mapKeyValue(token);
    // The key goes to the leftmost animal waiting for it, which need not be the target.
    const qsizetype index = leftmostExpecting(text);
    if (index < 0) {
        // A miss is tallied against the token the target expected. It costs the streak but no
        // heart, and with no animals it still counts as a mistake.
        if (const SeaAnimal *animal = target(); animal && animal->progress < animal->tokens.size())
            m_tallies.press(animal->tokens[animal->progress], keyValue, false);
        m_round.breakStreak();
        m_mistakes += 1;
        m_feedback = SeaFeedback{token, text, false};
        return true;
    }
    SeaAnimal &animal = m_animals[index];
    m_tallies.press(text, keyValue, true);
    if (animal.progress + 1 == animal.tokens.size()) {
        m_clusters += int(countClusters(animal.word));
        m_round.extendStreak();
        // The streak is extended first, so the bonus uses the new value; it tops out at 30 from a
        // streak of 15. Four tokens at streak 5 give 16 + 12 + 10 = 38, on top of 3 for each
        // earlier token.
        m_round.score += 16 + 3 * int(animal.tokens.size()) + std::min(30, 2 * m_round.streak);
        // `animal` refers into the list and is invalid from here on, so its word and tokens are
        // read above.
        m_animals.removeAt(index);
        m_caught += 1;
    } else {
        animal.progress += 1;
        m_round.score += 3;
    }
    m_feedback = SeaFeedback{token, text, true};
    followTarget(before, nowMs);
    return true;
}

ResultRecord UnderwaterGame::result(qint64 durationMs) const
{
    ResultRecord result = typedResult(Activity::UnderwaterGame, difficulty().id.toString(), durationMs, m_clusters,
                                      m_mistakes, m_tallies);
    result.score = score();
    return result;
}

// Words are compared, not ids: a target replaced by another with the same word leaves the clock
// alone.
void UnderwaterGame::followTarget(const QString &before, qint64 nowMs)
{
    // A new target word restarts the frame clock: the time up to now is not swum.
    if (playing() && targetWord() != before)
        m_previousFrame = nowMs;
}

void UnderwaterGame::clearFeedback()
{
    m_feedback.reset();
}

// Ties go to the earlier animal in the list, the one spawned first; -1 means there is none.
qsizetype UnderwaterGame::targetIndex() const
{
    qsizetype best = -1;
    for (qsizetype i = 0; i < m_animals.size(); ++i) {
        if (best < 0 || m_animals[i].x < m_animals[best].x)
            best = i;
    }
    return best;
}

qsizetype UnderwaterGame::leftmostExpecting(QStringView token) const
{
    qsizetype best = -1;
    for (qsizetype i = 0; i < m_animals.size(); ++i) {
        const SeaAnimal &animal = m_animals[i];
        if (animal.progress >= animal.tokens.size() || animal.tokens[animal.progress] != token)
            continue;
        if (best < 0 || animal.x < m_animals[best].x)
            best = i;
    }
    return best;
}

// The pointer leads into m_animals and holds only until that list changes.
const SeaAnimal *UnderwaterGame::target() const
{
    const qsizetype index = targetIndex();
    return index < 0 ? nullptr : &m_animals[index];
}

QString UnderwaterGame::nextToken() const
{
    const SeaAnimal *animal = target();
    if (!animal || animal->progress >= animal->tokens.size())
        return {};
    return animal->tokens[animal->progress];
}

QString UnderwaterGame::targetWord() const
{
    const SeaAnimal *animal = target();
    return animal ? animal->word : QString();
}

std::optional<char16_t> UnderwaterGame::nextKey() const
{
    const QString token = nextToken();
    if (token.isEmpty())
        return std::nullopt;
    return keyForToken(token);
}

QStringView UnderwaterGame::resultTitle() const
{
    // Lives left at the end mean the clock ended the round.
    return m_round.lives > 0 ? u"Time Up!" : u"Game Over!";
}

} // namespace velandoria
