#pragma once

#include "lessons/word_list.h"
#include "progress/store/progress_summary.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>

namespace velandoria {

// Below this many recent key presses one slip decides a key's miss rate (one miss in ten
// presses reads as 10 %), so the weights would tell chance rather than the learner's weak
// keys; the lessons serve such a learner better.
inline constexpr int weakKeysMinimumPresses = 100;
// The least weight of a key: a key the learner no longer misses still comes up now and
// then, so that no key disappears from the practice.
inline constexpr double weakKeyFloor = 0.02;
// An exercise grows word by word until it is at least this many code points long.
inline constexpr int weakKeysExerciseLength = 120;
// How many of the most-missed keys an exercise names.
inline constexpr int weakKeysFocusCount = 5;

// A word of the word list with the key values that type it strictly, one per key press.
struct KeyedWord {
    QString word;
    QStringList keys;
};

// The key values that type `word` key by key on a strict typing screen (the lesson
// practice), following the expected units; nothing when some part of it takes no key.
std::optional<QStringList> strictKeys(QStringView word);

// The words of the word list that the lesson practice can type, trimmed, each once, in
// file order, with their keys. Words of a single key teach nothing about a key's
// neighbours and are left out, as are words with blanks inside.
QList<KeyedWord> keyedWords(const QList<WordListEntry> &entries);

// A key's weight in the practice: its recent miss rate, at least the floor.
struct KeyWeight {
    QString key;
    double weight = 0;
};
// The weights of every key asked for in the learner's recent presses, heaviest first
// (equal weights by key value).
QList<KeyWeight> weakKeyWeights(const QList<KeyStat> &stats);

struct WeakKeysExercise {
    enum class Status {
        Ready,
        TooLittleHistory, // fewer than weakKeysMinimumPresses recent presses
        NothingMissed,    // enough presses, and not one of them missed
        NoWords,          // the word list gave no word to type
    };
    Status status = Status::NoWords;
    QString text; // the words joined by single blanks
    QStringList words;
    QStringList focusKeys; // the most-missed key values, most missed first
};

// Builds an exercise from the words, choosing words rich in the learner's most-missed keys:
// each word is drawn for a key picked in proportion to its weight, among the words that
// hold that key, in proportion to the mean weight of the word's keys. No word comes twice
// while others are left. The same stats, words and random numbers (uniform in [0, 1))
// give the same exercise.
WeakKeysExercise buildWeakKeysExercise(const QList<KeyStat> &stats, const QList<KeyedWord> &words,
                                       const std::function<double()> &random);

} // namespace velandoria
