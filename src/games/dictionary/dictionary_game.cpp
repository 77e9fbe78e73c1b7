/*
 * Runs the rules and state of a timed word-typing round, without widgets or a timer of its own.
 * The loaded list is reduced to index pools for the chosen difficulty, words are drawn from a
 * pool, and StrictTyping judges the typing against the current word. Completing a word scores it
 * and draws the next at once; the clock running out ends the round. The settings change only in
 * the menu, so a round keeps the ones it started with.
 */
#include "games/dictionary/dictionary_game.h"

#include "keyboard/text_units.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace velandoria {

// The row order matters: it is the index that selectDifficulty takes and that the screen uses to
// pick a button skin. The limits only cap the length, so a harder pool also holds the words of the
// easier ones.
const std::array<DictionaryDifficulty, dictionaryDifficultyCount> dictionaryDifficulties = {{
    {u"easy", u"Easy", 4, 90, u"Short words (1-4 chars), 90 seconds"},
    {u"medium", u"Medium", 8, 75, u"Medium words (1-8 chars), 75 seconds"},
    {u"hard", u"Hard", 999, 60, u"All words, 60 seconds"},
}};

int dictionaryDifficultyIndex(QStringView id)
{
    for (int i = 0; i < dictionaryDifficultyCount; ++i)
        if (dictionaryDifficulties[std::size_t(i)].id == id)
            return i;
    return -1;
}

namespace {

constexpr int kBasePoints = 10;
constexpr int kMaxLengthBonus = 5;
constexpr int kMaxStreakBonus = 5;

} // namespace

// A 7-unit word after 3 completed ones gives 10 + 5 + 1 = 16, as 3 / 2 drops the half. The length
// bonus is full from 5 units on and the streak bonus from 10 words on, so 20 is the most a word
// can bring.
int dictionaryWordPoints(qsizetype wordLength, int streakBefore)
{
    return kBasePoints + int(std::min<qsizetype>(kMaxLengthBonus, wordLength))
           + std::min(kMaxStreakBonus, streakBefore / 2);
}

int dictionaryAccuracy(int words, int mistakes)
{
    return roundedPercent(words, qsizetype(words) + mistakes);
}

QString displayedMeaning(QStringView meaning)
{
    return meaning.toString().simplified();
}

QString groupedCount(int count)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(count);
}

DictionaryGame::DictionaryGame(RandomSource random) : m_random(std::move(random)) {}

void DictionaryGame::setEntries(QList<WordListEntry> entries)
{
    m_entries = std::move(entries);
    m_loading = false;
    buildPool();
}

// Holds indexes, not copies, so it has to run again whenever m_entries or the difficulty changes.
// A meaning of nothing but white space simplifies to empty and keeps its word out of
// m_meaningPool.
void DictionaryGame::buildPool()
{
    m_pool.clear();
    m_meaningPool.clear();
    const int maxLen = difficulty().maxLen;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].word.size() > maxLen)
            continue;
        m_pool.append(i);
        if (!displayedMeaning(m_entries[i].meaning).isEmpty())
            m_meaningPool.append(i);
    }
}

void DictionaryGame::selectDifficulty(int index)
{
    if (m_phase != Phase::Menu || index < 0 || index >= dictionaryDifficultyCount || index == m_difficulty)
        return;
    m_difficulty = index;
    buildPool();
}

void DictionaryGame::setShowMeaning(bool show)
{
    if (m_phase == Phase::Menu)
        m_showMeaning = show;
}

std::optional<qsizetype> DictionaryGame::chooseWord(std::optional<QStringView> previous) const
{
    const QList<qsizetype> &pool = m_showMeaning && !m_meaningPool.isEmpty() ? m_meaningPool : m_pool;
    if (pool.isEmpty())
        return std::nullopt;
    const auto draw = [this, &pool] {
        // With a pool of 4, a draw of 0.6 gives floor(2.4) = 2. The clamp keeps the position
        // inside the pool even if the source returns 1.0.
        const qsizetype at = std::clamp<qsizetype>(qsizetype(std::floor(m_random() * pool.size())), 0,
                                                   pool.size() - 1);
        return pool[at];
    };
    qsizetype entry = draw();
    // Compares the text, not the index, so another entry with the same word also counts as a
    // repeat. The limit ends the loop when the pool holds no other word; the previous one then
    // comes again.
    for (int redraw = 0; redraw < dictionaryMaxRedraws && previous && m_entries[entry].word == *previous; ++redraw)
        entry = draw();
    return entry;
}

void DictionaryGame::showWord(std::optional<qsizetype> entry)
{
    m_current = entry;
    m_typing.setTarget(entry ? m_entries[*entry].word : QString());
}

void DictionaryGame::start()
{
    m_round.reset(difficulty().time);
    m_words = 0;
    m_mistakes = 0;
    m_clusters = 0;
    m_typing.clearTallies();
    m_flashCorrect = false;
    m_phase = Phase::Playing;
    showWord(chooseWord(std::nullopt));
}

void DictionaryGame::backToMenu()
{
    if (m_phase == Phase::Finished)
        m_phase = Phase::Menu;
}

void DictionaryGame::clockTick()
{
    if (m_phase != Phase::Playing)
        return;
    if (m_round.clockTick())
        m_phase = Phase::Finished;
}

bool DictionaryGame::takesKey(QStringView keyValue) const
{
    return m_phase == Phase::Playing && m_current && m_typing.takesKey(keyValue.toString());
}

DictionaryGame::KeyResult DictionaryGame::keyPress(const QString &keyValue)
{
    if (!takesKey(keyValue))
        return KeyResult::PassedOn;
    // Handled before m_typing sees the key: a skip costs the streak but counts no mistake, and the
    // clusters typed so far in the skipped word are not added to m_clusters.
    if (keyValue == u"Escape") {
        m_round.breakStreak();
        showWord(chooseWord(currentWord()));
        return KeyResult::Skipped;
    }
    switch (m_typing.keyPress(keyValue)) {
    case StrictTyping::KeyResult::Deleted:
        return KeyResult::Deleted;
    case StrictTyping::KeyResult::Refused:
        ++m_mistakes;
        m_round.breakStreak();
        return KeyResult::Refused;
    case StrictTyping::KeyResult::Accepted:
        break;
    case StrictTyping::KeyResult::PassedOn:
    case StrictTyping::KeyResult::Advance:
        // A word moves on the moment it is complete, so the typing never waits for
        // Enter or Escape.
        return KeyResult::PassedOn;
    }
    if (!m_typing.completed())
        return KeyResult::Accepted;

    // Copied before showWord replaces the target, because the points, the cluster count and the
    // repeat check need the finished word.
    const QString word = m_typing.target();
    m_round.score += dictionaryWordPoints(word.size(), m_round.streak);
    ++m_words;
    m_clusters += int(countClusters(word));
    m_round.extendStreak();
    m_flashCorrect = true;
    showWord(chooseWord(word));
    return KeyResult::Completed;
}

ResultRecord DictionaryGame::result(qint64 durationMs) const
{
    ResultRecord result = typedResult(Activity::DictionaryGame, difficulty().id.toString(), durationMs,
                                      m_clusters + int(countClusters(m_typing.typed())), m_mistakes,
                                      m_typing.tallies());
    result.accuracyPercent = accuracy();
    result.score = score();
    return result;
}

// Points into m_entries, so it must not be kept across setEntries.
const WordListEntry *DictionaryGame::currentEntry() const
{
    return m_current ? &m_entries[*m_current] : nullptr;
}

QStringView DictionaryGame::currentWord() const
{
    return m_current ? QStringView(m_entries[*m_current].word) : QStringView();
}

QString DictionaryGame::shownMeaning() const
{
    if (!m_showMeaning || !m_current)
        return {};
    return displayedMeaning(m_entries[*m_current].meaning);
}

} // namespace velandoria
