#pragma once

#include "games/shared/round_score.h"
#include "lessons/strict_typing.h"
#include "lessons/word_list.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <functional>
#include <optional>

namespace velandoria {

// One row of the difficulty table: words of at most `maxLen` UTF-16 code units (as
// stored, trailing blanks counted) for a round of `time` seconds.
struct DictionaryDifficulty
{
    QStringView id;
    QStringView label;
    int maxLen;
    int time;
    QStringView description;
};

inline constexpr int dictionaryDifficultyCount = 3;
extern const std::array<DictionaryDifficulty, dictionaryDifficultyCount> dictionaryDifficulties;
// The index of the difficulty with this id; -1 for an unknown id.
int dictionaryDifficultyIndex(QStringView id);

// How long the card shows a completed word as correct; a completion within it starts it anew.
inline constexpr int dictionaryFlashMs = 500;
// The streak value turns amber, and the card's badge shows, from this streak on.
inline constexpr int dictionaryHotStreak = 3;
// How many more draws a word choice makes while it keeps drawing the previous word.
inline constexpr int dictionaryMaxRedraws = 20;

// Points for a completed word of `wordLength` code units with `streakBefore` words
// completed in a row before it: 10, up to 5 for the length, up to 5 for the streak.
int dictionaryWordPoints(qsizetype wordLength, int streakBefore);
// words / (words + mistakes) as a whole percentage, halves up; 0 when both are 0.
int dictionaryAccuracy(int words, int mistakes);
// A meaning as the card shows it: every run of white space (line feeds too) one blank,
// none at the ends.
QString displayedMeaning(QStringView meaning);
// A count with thousands separators, as the menu writes the pool size ("2,782").
QString groupedCount(int count);

// The timed dictionary word game: words of the loaded list, one at a time, typed strictly
// to the end for points, with Escape to skip. Holds no timer: the screen calls clockTick()
// every roundClockIntervalMs while playing, and endFlash() dictionaryFlashMs after
// the last completion. Random numbers come from the source it is given, uniform in [0, 1).
class DictionaryGame
{
public:
    using RandomSource = std::function<double()>;

    enum class Phase { Menu, Playing, Finished };

    enum class KeyResult {
        PassedOn,  // not consumed: not playing, no word, composing, or a modifier or Tab
        Skipped,   // Escape: another word, the streak broken
        Deleted,   // Backspace: the last cluster went
        Accepted,  // the key's text continued the word
        Completed, // ... and finished it: points, the flash and the next word
        Refused,   // a wrong key: the wrong-key state, a mistake, the streak broken
    };

    static bool consumed(KeyResult result) { return result != KeyResult::PassedOn; }

    explicit DictionaryGame(RandomSource random);

    // The loaded list arrives (possibly empty): loading ends and the pool is drawn up.
    void setEntries(QList<WordListEntry> entries);
    bool loading() const { return m_loading; }
    const QList<WordListEntry> &entries() const { return m_entries; }

    // Menu settings; ignored outside the menu. An unknown index changes nothing.
    void selectDifficulty(int index);
    void setShowMeaning(bool show);
    const DictionaryDifficulty &difficulty() const { return dictionaryDifficulties[std::size_t(m_difficulty)]; }
    int difficultyIndex() const { return m_difficulty; }
    bool showMeaning() const { return m_showMeaning; }
    int poolSize() const { return int(m_pool.size()); }
    // The pool's words that have a meaning. While meanings are shown the words are drawn
    // from these alone, so the hint is there for every word; from the whole pool when
    // none has one.
    int meaningPoolSize() const { return int(m_meaningPool.size()); }

    // Start (and Play Again): a fresh game with the difficulty's time and a first word.
    void start();
    // Settings on the results: back to the menu, keeping difficulty and meaning setting.
    void backToMenu();
    // One tick of the game clock while playing; the tick that reaches 0 ends the game.
    void clockTick();

    KeyResult keyPress(const QString &keyValue);
    // Whether keyPress would consume the key; changes nothing.
    bool takesKey(QStringView keyValue) const;
    void setComposing(bool composing) { m_typing.setComposing(composing); }
    bool composing() const { return m_typing.composing(); }

    // The flash of a completed word ends.
    void endFlash() { m_flashCorrect = false; }

    Phase phase() const { return m_phase; }
    const RoundScore &round() const { return m_round; }
    int timeLeft() const { return m_round.timeLeft; }
    // Time left in percent of the difficulty's time, rounded; the time value turns red
    // once urgent.
    int timePercent() const { return m_round.timePercent(difficulty().time); }
    bool timeUrgent() const { return m_round.timeUrgent(); }
    const WordListEntry *currentEntry() const;
    QStringView currentWord() const;
    // The meaning the card shows now: empty while meanings are off or the word has none.
    QString shownMeaning() const;
    const QString &typed() const { return m_typing.typed(); }
    // The typed share of the word, rounded; 0 without a word.
    int wordPercent() const { return m_typing.percent(); }
    bool wrongKey() const { return m_typing.wrongKey(); }
    bool flashCorrect() const { return m_flashCorrect; }
    int score() const { return m_round.score; }
    int words() const { return m_words; }
    int streak() const { return m_round.streak; }
    bool streakHot() const { return m_round.streak >= dictionaryHotStreak; }
    int bestStreak() const { return m_round.bestStreak; }
    int mistakes() const { return m_mistakes; }
    int accuracy() const { return dictionaryAccuracy(m_words, m_mistakes); }
    // The finished game as a result: the clusters of the words typed (the last one as far as it
    // got), the mistakes, the score and the accuracy the results show.
    ResultRecord result(qint64 durationMs) const;

private:
    void buildPool();
    // An entry of the pool, drawn again while it repeats the previous word; none for an
    // empty pool.
    std::optional<qsizetype> chooseWord(std::optional<QStringView> previous) const;
    void showWord(std::optional<qsizetype> entry);

    RandomSource m_random;
    QList<WordListEntry> m_entries;
    bool m_loading = true;
    int m_difficulty = 0;
    bool m_showMeaning = true;
    QList<qsizetype> m_pool; // indexes into m_entries
    QList<qsizetype> m_meaningPool; // those of m_pool with a meaning

    Phase m_phase = Phase::Menu;
    RoundScore m_round;
    std::optional<qsizetype> m_current;
    StrictTyping m_typing;
    bool m_flashCorrect = false;
    int m_words = 0;
    int m_mistakes = 0;
    int m_clusters = 0; // of the completed words
};

} // namespace velandoria
