/*
 * Turns a learner's key statistics and a word list into a practice text. Raw entries pass through
 * keyedWords, which uses strictKeys to split each word into key values; buildWeakKeysExercise then
 * takes those words with the statistics, weighs the keys through weakKeyWeights and draws words
 * until the text is long enough. Both draws, first a key and then a word holding it, go through
 * pickWeighted. Nothing is kept between calls, so the caller holds the keyed words and supplies
 * the random source.
 */
#include "progress/weak_keys.h"

#include "keyboard/karen_layout.h"
#include "keyboard/text_units.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace velandoria {

namespace {

// The index whose share of the summed weights holds r (uniform in [0, 1)); -1 when no
// weight is above 0.
qsizetype pickWeighted(const QList<double> &weights, double r)
{
    // Negative weights count as 0 here and are skipped below, so both loops agree on the total.
    // For weights 0.5, 0, 0.3 and r = 0.7 the target is 0.56: the running sum 0.5 does not pass
    // it, 0.8 does, and index 2 is returned.
    double total = 0;
    for (double w : weights)
        total += std::max(0.0, w);
    if (total <= 0)
        return -1;
    const double target = std::clamp(r, 0.0, 1.0) * total;
    double sum = 0;
    qsizetype last = -1;
    for (qsizetype i = 0; i < weights.size(); ++i) {
        if (weights[i] <= 0)
            continue;
        sum += weights[i];
        last = i;
        if (target < sum)
            return i;
    }
    // Reached when r is 1 or rounding leaves the sum no greater than the target; the last positive
    // weight then takes the draw, never a zero one.
    return last;
}

} // namespace

std::optional<QStringList> strictKeys(QStringView word)
{
    QStringList keys;
    qsizetype position = 0;
    while (position < word.size()) {
        // The part of the word already covered stands in for what has been typed, so each unit is
        // found in its context.
        const std::optional<QString> unit = nextExpectedUnit(word, word.left(position));
        if (!unit)
            return std::nullopt;
        const std::optional<QString> key = keyValueTyping(*unit);
        if (!key)
            return std::nullopt;
        // The key must produce exactly the text that comes next. Refusing an empty text also keeps
        // the loop from standing still, since position grows by the size of that text.
        const QString text = mapKeyValue(*key);
        if (text.isEmpty() || !word.mid(position).startsWith(text))
            return std::nullopt;
        keys.append(*key);
        position += text.size();
    }
    return keys;
}

QList<KeyedWord> keyedWords(const QList<WordListEntry> &entries)
{
    QList<KeyedWord> words;
    QSet<QString> seen;
    for (const WordListEntry &entry : entries) {
        const QString word = entry.word.trimmed();
        if (word.isEmpty() || word.contains(u' ') || seen.contains(word))
            continue;
        // Marked as seen before its keys are known, so a repeat of a word that cannot be typed is
        // not worked out again.
        seen.insert(word);
        std::optional<QStringList> keys = strictKeys(word);
        if (keys && keys->size() >= 2)
            words.append({word, std::move(*keys)});
    }
    return words;
}

QList<KeyWeight> weakKeyWeights(const QList<KeyStat> &stats)
{
    QList<KeyWeight> weights;
    for (const KeyStat &stat : stats)
        if (stat.asked > 0)
            weights.append({stat.key, std::max(weakKeyFloor, stat.missRate())});
    // Ties fall back to the key value because pickWeighted walks the list in order: a different
    // order would make the same random number choose another key.
    std::stable_sort(weights.begin(), weights.end(), [](const KeyWeight &a, const KeyWeight &b) {
        return a.weight != b.weight ? a.weight > b.weight : a.key < b.key;
    });
    return weights;
}

WeakKeysExercise buildWeakKeysExercise(const QList<KeyStat> &stats, const QList<KeyedWord> &words,
                                       const std::function<double()> &random)
{
    WeakKeysExercise exercise;
    qint64 asked = 0;
    QList<KeyStat> missed;
    for (const KeyStat &stat : stats) {
        asked += stat.asked;
        if (stat.missed > 0 && stat.asked > 0)
            missed.append(stat);
    }
    // The checks run from history to misses to words, so the first one that fails names the
    // status. Each early return leaves the text, words and focus keys empty.
    if (asked < weakKeysMinimumPresses) {
        exercise.status = WeakKeysExercise::Status::TooLittleHistory;
        return exercise;
    }
    if (missed.isEmpty()) {
        exercise.status = WeakKeysExercise::Status::NothingMissed;
        return exercise;
    }
    if (words.isEmpty()) {
        exercise.status = WeakKeysExercise::Status::NoWords;
        return exercise;
    }

    // With equal miss rates the key with more misses goes first, so 5 missed of 50 ranks ahead of
    // 1 of 10.
    std::stable_sort(missed.begin(), missed.end(), [](const KeyStat &a, const KeyStat &b) {
        if (a.missRate() != b.missRate())
            return a.missRate() > b.missRate();
        if (a.missed != b.missed)
            return a.missed > b.missed;
        return a.key < b.key;
    });
    for (qsizetype i = 0; i < missed.size() && i < weakKeysFocusCount; ++i)
        exercise.focusKeys.append(missed[i].key);

    const QList<KeyWeight> weights = weakKeyWeights(stats);
    QHash<QString, double> weightOf;
    for (const KeyWeight &w : weights)
        weightOf.insert(w.key, w.weight);

    // Each word's mean key weight (keys never asked for count at the floor), and the words
    // that hold each weighed key.
    QList<double> wordScores;
    wordScores.reserve(words.size());
    QHash<QString, QList<qsizetype>> wordsWith;
    for (qsizetype i = 0; i < words.size(); ++i) {
        double sum = 0;
        // The set lists a word once per key, while the mean above counts every press: key weights
        // 0.2, 0.2 and 0.02, the first key pressed twice, score 0.42 / 3 = 0.14.
        QSet<QString> keysOfWord;
        for (const QString &key : words[i].keys) {
            sum += weightOf.value(key, weakKeyFloor);
            keysOfWord.insert(key);
        }
        wordScores.append(words[i].keys.isEmpty() ? 0 : sum / double(words[i].keys.size()));
        for (const QString &key : std::as_const(keysOfWord))
            if (weightOf.contains(key))
                wordsWith[key].append(i);
    }
    // Weighed keys that no word contains are dropped, so no draw is spent on them. keys and
    // keyWeights stay parallel, which lets one index serve both.
    QList<KeyWeight> keys;
    QList<double> keyWeights;
    for (const KeyWeight &w : weights) {
        if (wordsWith.contains(w.key)) {
            keys.append(w);
            keyWeights.append(w.weight);
        }
    }

    QSet<qsizetype> used;
    qsizetype length = 0;
    // Each pass uses up one new word, so the loop ends even when the list is too short to reach
    // the length.
    while (length < weakKeysExerciseLength && used.size() < words.size()) {
        QList<qsizetype> pool;
        const qsizetype keyIndex = pickWeighted(keyWeights, random());
        if (keyIndex >= 0)
            for (qsizetype i : wordsWith.value(keys[keyIndex].key))
                if (!used.contains(i))
                    pool.append(i);
        // When the drawn key's words are all used, or no weighed key occurs in the words, any
        // unused word may come. The loop condition guarantees that at least one is left.
        if (pool.isEmpty())
            for (qsizetype i = 0; i < words.size(); ++i)
                if (!used.contains(i))
                    pool.append(i);
        QList<double> scores;
        scores.reserve(pool.size());
        for (qsizetype i : pool)
            scores.append(wordScores[i]);
        const qsizetype picked = pickWeighted(scores, random());
        const qsizetype word = pool[picked < 0 ? 0 : picked];
        used.insert(word);
        exercise.words.append(words[word].word);
        // Counts the blank that join puts before each word but the first: words of 5 and 4 give 5
        // + 1 + 4 = 10.
        length += words[word].word.size() + (exercise.words.size() > 1 ? 1 : 0);
    }
    exercise.text = exercise.words.join(u' ');
    exercise.status = WeakKeysExercise::Status::Ready;
    return exercise;
}

} // namespace velandoria
