#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringView>

#include <optional>

namespace velandoria {

enum class Activity { Lesson, DictionaryPractice, NormalGame, Race, BirdGame, FruitNinja, DictionaryGame, UnderwaterGame };
// Stable text stored in the database and the CSV: "lesson", "dictionary-practice", "normal", "race",
// "bird", "fruit-ninja", "dictionary-game", "underwater".
QString activityKey(Activity activity);
std::optional<Activity> activityFromKey(QStringView key);

// One expected key of a result: the key value the layout needs for an expected unit ("q", "Q", " ").
struct KeyTally {
    QString key;
    int asked = 0;   // how often this key was the one to press
    int missed = 0;  // how often another key was pressed instead
    QMap<QString, int> pressedInstead; // wrong key value -> count

    friend bool operator==(const KeyTally &, const KeyTally &) = default;
};

// Counts keys while a result is typed; a screen or model keeps one per result.
class KeyTallies {
public:
    void asked(const QString &expectedKey);                             // a key press was made while expectedKey was due
    void missed(const QString &expectedKey, const QString &pressedKey); // ... and it was wrong (call asked() too)
    QList<KeyTally> tallies() const;                                    // sorted by key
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

} // namespace velandoria
