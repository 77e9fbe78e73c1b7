#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringView>

#include <optional>

namespace velandoria {

enum class Activity {
    Lesson,
    DictionaryPractice,
    NormalGame,
    Race,
    BirdGame,
    FruitNinja,
    DictionaryGame,
    UnderwaterGame
};
// Stable text stored in the database and the CSV: "lesson", "dictionary-practice", "normal", "race",
// "bird", "fruit-ninja", "dictionary-game", "underwater".
QString activityKey(Activity activity);
std::optional<Activity> activityFromKey(QStringView key);
// Whether a result is a typing activity, whose best is its speed, rather than a game,
// whose best is its score.
bool isTypingActivity(Activity activity);

// One expected key of a result: the key value the layout needs for an expected unit ("q", "Q", " ").
struct KeyTally {
    QString key;
    int asked = 0;                     // how often this key was the one to press
    int missed = 0;                    // how often another key was pressed instead
    QMap<QString, int> pressedInstead; // wrong key value -> count

    friend bool operator==(const KeyTally &, const KeyTally &) = default;
};

// Counts keys while a result is typed; a screen or model keeps one per result.
class KeyTallies
{
public:
    void asked(const QString &expectedKey); // a key press was made while expectedKey was due
    void missed(const QString &expectedKey, const QString &pressedKey); // ... and it was wrong (call asked() too)
    // A key press judged against the unit that was due, counted against the key value that types
    // that unit on the Karen layout; nothing is counted for a unit that no key types.
    void press(QStringView expectedUnit, const QString &pressedKey, bool right);
    QList<KeyTally> tallies() const; // sorted by key
    bool isEmpty() const { return m_byKey.isEmpty(); }
    // Adds another count to this one.
    void add(const KeyTallies &other);
    void clear();

private:
    QMap<QString, KeyTally> m_byKey;
};

struct ResultRecord {
    qint64 id = 0;        // given by the store
    QDateTime finishedAt; // UTC
    Activity activity = Activity::Lesson;
    QString level; // lesson level and exercise ("3/2"), difficulty ("easy", "Beginner"...), or ""
    qint64 durationMs = 0;
    int clusters = 0; // grapheme clusters typed
    int wrongKeys = 0;
    std::optional<double> speedWpm; // as the screen showed it
    std::optional<double> accuracyPercent;
    std::optional<qint64> score;
    QList<KeyTally> keys;
};

// The time a result takes, and that it is recorded once. A practice counts from the first key
// towards an attempt (a number that grows with every fresh start); a game round from its start.
// The duration is handed out once, when the result is first shown.
class ResultTimer
{
public:
    void keyCounted(int attempt, qint64 nowMs)
    {
        if (attempt != m_attempt || !m_startMs) {
            m_attempt = attempt;
            m_startMs = nowMs;
        }
    }
    void start(qint64 nowMs) { keyCounted(m_attempt + 1, nowMs); }
    // The duration up to now, the first time it is asked after a start; none after that.
    std::optional<qint64> finish(qint64 nowMs)
    {
        if (!m_startMs)
            return std::nullopt;
        const qint64 duration = nowMs - *m_startMs;
        m_startMs.reset();
        return duration;
    }

private:
    int m_attempt = 0;
    std::optional<qint64> m_startMs;
};

// A result of typing from the figures an activity counted, with speed and accuracy by the speed
// meter's rule (gross words per minute over the clusters and the duration, accuracy over the
// wrong keys); an activity whose screen shows figures of its own sets those instead.
ResultRecord typedResult(Activity activity, const QString &level, qint64 durationMs, int clusters, int wrongKeys,
                         const KeyTallies &keys);

} // namespace velandoria
