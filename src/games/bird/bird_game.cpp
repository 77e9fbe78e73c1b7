/*
 * Keeps the state of a round and changes it as the screen calls in. start() clears the last round,
 * then frame() spawns, moves and removes birds, clockTick() runs the time down and keyPress() pops
 * a bird or counts a mistake; these three do nothing outside the Playing phase. Running out of
 * time or hearts sets Finished, and the counts stay readable until the next start().
 */
#include "games/bird/bird_game.h"

#include "games/shared/field_band.h"
#include "keyboard/karen_layout.h"

#include <algorithm>
#include <cmath>

namespace velandoria {

// Each key list begins with the whole of the easier one, so the hard pool holds every character of
// the other two; birdKeyForCharacter() relies on that.
const std::array<BirdDifficulty, birdDifficultyCount> birdDifficulties{{
    {u"easy", 1500, 70, 95, u"Easy", u"qwertyuiopzxcvbn"},
    {u"medium", 1050, 95, 128, u"Medium", u"qwertyuiopzxcvbnasdfghjkl;',.[]"},
    {u"hard", 780, 125, 170, u"Hard", u"qwertyuiopzxcvbnasdfghjkl;',.[]1234567890m"},
}};

const std::array<BalloonColors, balloonPaletteCount> balloonPalette{{
    {0xfde047, 0xeab308, 0xeab308},
    {0xf9a8d4, 0xec4899, 0xec4899},
    {0xc4b5fd, 0x8b5cf6, 0x8b5cf6},
    {0x7dd3fc, 0xa5b4fc, 0x818cf8},
    {0x67e8f9, 0x06b6d4, 0x06b6d4},
    {0x6ee7b7, 0x10b981, 0x10b981},
}};

const std::array<BirdCloud, 3> birdClouds{{
    {-16, 24, 96, 64, 0.35, false},
    {96, 40, 96, 56, 0.30, false},
    {56, 32, 112, 80, 0.30, true},
}};

namespace {

struct KeyedPool {
    QStringList characters;
    QStringList keys;
};

// Fills two parallel lists, so an index into one fits the other. When two keys give the same text,
// the first in key order keeps it.
KeyedPool makePool(QStringView keys)
{
    KeyedPool pool;
    for (QChar key : keys) {
        const QString keyValue(key);
        const QString text = mapKeyValue(keyValue);
        if (text == keyValue || pool.characters.contains(text))
            continue;
        pool.characters.append(text);
        pool.keys.append(keyValue);
    }
    return pool;
}

const KeyedPool &pool(int difficulty)
{
    static const std::array<KeyedPool, birdDifficultyCount> pools{
        makePool(birdDifficulties[0].keys), makePool(birdDifficulties[1].keys), makePool(birdDifficulties[2].keys)};
    return pools[std::size_t(std::clamp(difficulty, 0, birdDifficultyCount - 1))];
}

bool isPassedOn(QStringView keyValue)
{
    static const QStringList passed{QStringLiteral("Shift"), QStringLiteral("Control"), QStringLiteral("Alt"),
                                    QStringLiteral("Meta"),  QStringLiteral("Tab"),     QStringLiteral("Escape")};
    return passed.contains(keyValue);
}

// Shift and Caps Lock do not matter for letters; anything but one character is no token.
std::optional<QString> keyToken(QStringView keyValue)
{
    if (keyValue.size() != 1 || isPassedOn(keyValue))
        return std::nullopt;
    const QChar c = keyValue.front();
    if (c >= u'A' && c <= u'Z')
        return QString(QChar(c.unicode() + (u'a' - u'A')));
    return keyValue.toString();
}

// Maps u in [0, 1) evenly to 0 .. count - 1: 0.5 with a count of 6 gives 3. The clamp catches a
// source that returns 1, which would give 6. The count must be at least 1.
int pick(double u, int count)
{
    return std::clamp(int(std::floor(u * count)), 0, count - 1);
}

} // namespace

const QStringList &birdCharacterPool(int difficulty)
{
    return pool(difficulty).characters;
}

QString birdKeyForCharacter(const QString &character)
{
    const KeyedPool &hard = pool(birdDifficultyCount - 1);
    const qsizetype at = hard.characters.indexOf(character);
    return at < 0 ? QString() : hard.keys[at];
}

BirdGame::BirdGame(RandomSource random) : m_random(std::move(random)) {}

double BirdGame::draw()
{
    return m_random ? m_random() : 0.0;
}

void BirdGame::selectDifficulty(int index)
{
    if (m_phase == Phase::Playing)
        return;
    m_difficulty = std::clamp(index, 0, birdDifficultyCount - 1);
}

void BirdGame::start(qint64 nowMs)
{
    m_phase = Phase::Playing;
    m_round.reset(roundSeconds);
    m_missed = m_mistakes = 0;
    m_birds.clear();
    m_feedback.reset();
    m_nextId = 1;
    m_previousFrameMs = nowMs;
    // With no last spawn the first frame brings a bird at once instead of after spawnMs.
    m_lastSpawnMs.reset();
    m_spawned = m_popped = m_escaped = 0;
    m_tallies.clear();
}

void BirdGame::showMenu()
{
    m_phase = Phase::Menu;
    m_birds.clear();
    m_feedback.reset();
}

double BirdGame::lowestTop() const
{
    // The floor of 12 keeps the band open: a field 370 high gives 194, but one of 180 would give
    // 4, less than birdHighestTop.
    return std::max(12.0, m_fieldHeight - 176);
}

void BirdGame::setFieldSize(double width, double height)
{
    // Must be read before the height changes, as the birds are refitted from the old band to the
    // new one.
    const double before = lowestTop();
    m_fieldWidth = std::max(birdMinFieldWidth, std::round(width));
    m_fieldHeight = std::max(birdMinFieldHeight, std::round(height));
    for (Bird &bird : m_birds)
        bird.y = refitInBand(bird.y, birdHighestTop, before, lowestTop());
}

int BirdGame::leftmost(const QString &character) const
{
    int found = -1;
    for (int i = 0; i < m_birds.size(); ++i) {
        const Bird &bird = m_birds[i];
        // A null character stands for any bird; the default argument relies on it.
        if (!character.isNull() && bird.character != character)
            continue;
        if (found < 0 || bird.x < m_birds[found].x)
            found = i;
    }
    return found;
}

QString BirdGame::nextTargetChar() const
{
    const int at = leftmost();
    return at < 0 ? QString() : m_birds[at].character;
}

QString BirdGame::targetKey() const
{
    const QString target = nextTargetChar();
    return target.isEmpty() ? QString() : birdKeyForCharacter(target);
}

QString BirdGame::resultHeading() const
{
    return m_round.lives > 0 ? QStringLiteral("Time Up!") : QStringLiteral("Game Over!");
}

// The random draws follow a fixed order: character with its redraws, height, speed, colour. A
// source that replays a sequence gives other birds when that order changes.
void BirdGame::spawn()
{
    const QStringList &characters = birdCharacterPool(m_difficulty);
    const QString avoid = nextTargetChar();
    QString character = characters[pick(draw(), int(characters.size()))];
    // Avoids the leftmost bird's character; a pool of one has nothing else to offer, so its
    // character may repeat.
    if (characters.size() > 1)
        while (character == avoid)
            character = characters[pick(draw(), int(characters.size()))];
    Bird bird;
    bird.id = m_nextId++;
    bird.character = character;
    bird.x = m_fieldWidth + birdSpawnBeyondRight;
    bird.y = birdHighestTop + draw() * (lowestTop() - birdHighestTop);
    const BirdDifficulty &d = difficultyRecord();
    bird.speed = d.speedMin + draw() * (d.speedMax - d.speedMin);
    bird.color = pick(draw(), balloonPaletteCount);
    m_birds.append(bird);
    ++m_spawned;
}

void BirdGame::frame(qint64 nowMs)
{
    if (m_phase != Phase::Playing)
        return;
    // The cap stops birds from leaping after a stall: at 100 px per second a gap of 2 s moves a
    // bird 10 px, not 200.
    const double dt = std::min((nowMs - m_previousFrameMs) / 1000.0, birdMaxStepSeconds);
    m_previousFrameMs = nowMs;
    // The spawn clock restarts from now, so a long gap brings one bird rather than a burst.
    if (!m_lastSpawnMs || nowMs - *m_lastSpawnMs >= difficultyRecord().spawnMs) {
        m_lastSpawnMs = nowMs;
        spawn();
    }
    int escaped = 0;
    for (Bird &bird : m_birds)
        bird.x -= bird.speed * dt;
    escaped = int(m_birds.removeIf([](const Bird &bird) { return bird.x < birdEscapeLeftOf; }));
    if (escaped > 0) {
        m_round.breakStreak();
        m_missed += escaped;
        m_escaped += escaped;
        if (m_round.loseLives(escaped))
            m_phase = Phase::Finished;
    }
}

void BirdGame::clockTick()
{
    if (m_phase != Phase::Playing)
        return;
    if (m_round.clockTick())
        m_phase = Phase::Finished;
}

// Tab is held while a round runs, so it cannot take the focus out of the game, and it
// counts as no key.
bool BirdGame::takesKey(QStringView keyValue) const
{
    return m_phase == Phase::Playing && (keyToken(keyValue).has_value() || keyValue == u"Tab");
}

bool BirdGame::keyPress(const QString &keyValue)
{
    if (m_phase != Phase::Playing)
        return false;
    const std::optional<QString> token = keyToken(keyValue);
    // Tab is swallowed without touching score or feedback; other keys that give no token are
    // refused and left to the caller.
    if (!token)
        return keyValue == u"Tab";
    const QString character = mapKeyValue(*token);
    const int hit = leftmost(character);
    // A miss is tallied against the leftmost bird's character, which is empty when no bird is in
    // the sky.
    m_tallies.press(hit >= 0 ? character : nextTargetChar(), keyValue, hit >= 0);
    if (hit >= 0) {
        m_round.extendStreak();
        // The streak is extended first so that it counts this pop: a streak of 1 gives 10 points,
        // 4 gives 16, and 11 or more the full 30.
        m_round.score += 10 + std::min(20, (m_round.streak - 1) * 2);
        m_birds.removeAt(hit);
        ++m_popped;
    } else {
        m_round.breakStreak();
        ++m_mistakes;
    }
    m_feedback = Feedback{*token, character, hit >= 0};
    return true;
}

ResultRecord BirdGame::result(qint64 durationMs) const
{
    ResultRecord result = typedResult(Activity::BirdGame, difficultyRecord().id.toString(), durationMs, m_popped,
                                      m_mistakes, m_tallies);
    result.score = score();
    return result;
}

void BirdGame::clearFeedback()
{
    m_feedback.reset();
}

} // namespace velandoria
