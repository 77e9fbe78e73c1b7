/*
 * Turns a finished activity into a record ready to store. While the learner types, press() finds
 * the key that the due unit needs and counts it; at the end typedResult() copies those counts and
 * works out speed and accuracy from the same clusters. A lookup table translates activities to
 * their stored text and back.
 */
#include "progress/store/result_record.h"

#include "keyboard/karen_layout.h"
#include "keyboard/typing_speed.h"

#include <array>
#include <utility>

namespace velandoria {

namespace {

// Both lookups walk this one table. A new Activity needs a row here: without one activityKey()
// returns a null string, which the store's NOT NULL column refuses. Changing a text makes rows
// already saved under the old one unreadable, and the store skips them.
constexpr std::array<std::pair<Activity, const char *>, 8> activityKeys{{
    {Activity::Lesson, "lesson"},
    {Activity::DictionaryPractice, "dictionary-practice"},
    {Activity::NormalGame, "normal"},
    {Activity::Race, "race"},
    {Activity::BirdGame, "bird"},
    {Activity::FruitNinja, "fruit-ninja"},
    {Activity::DictionaryGame, "dictionary-game"},
    {Activity::UnderwaterGame, "underwater"},
}};

} // namespace

QString activityKey(Activity activity)
{
    for (const auto &[each, key] : activityKeys) {
        if (each == activity)
            return QString::fromLatin1(key);
    }
    return {};
}

std::optional<Activity> activityFromKey(QStringView key)
{
    for (const auto &[each, text] : activityKeys) {
        if (key == QLatin1StringView(text))
            return each;
    }
    return std::nullopt;
}

bool isTypingActivity(Activity activity)
{
    return activity == Activity::Lesson || activity == Activity::DictionaryPractice;
}

void KeyTallies::asked(const QString &expectedKey)
{
    KeyTally &tally = m_byKey[expectedKey];
    tally.key = expectedKey;
    ++tally.asked;
}

void KeyTallies::missed(const QString &expectedKey, const QString &pressedKey)
{
    KeyTally &tally = m_byKey[expectedKey];
    tally.key = expectedKey;
    // The asked count is left alone here, so a miss without a call to asked() would push the miss
    // rate above 1.
    ++tally.missed;
    ++tally.pressedInstead[pressedKey];
}

void KeyTallies::press(QStringView expectedUnit, const QString &pressedKey, bool right)
{
    const std::optional<QString> key = keyValueTyping(expectedUnit);
    if (!key)
        return;
    // A wrong press counts as asked as well as missed: three presses with one wrong give asked 3,
    // missed 1.
    asked(*key);
    if (!right)
        missed(*key, pressedKey);
}

QList<KeyTally> KeyTallies::tallies() const
{
    return m_byKey.values();
}

void KeyTallies::clear()
{
    m_byKey.clear();
}

void KeyTallies::add(const KeyTallies &other)
{
    for (const KeyTally &tally : other.m_byKey) {
        KeyTally &mine = m_byKey[tally.key];
        // The entry may have been created by the line above, with an empty key.
        mine.key = tally.key;
        mine.asked += tally.asked;
        mine.missed += tally.missed;
        for (auto it = tally.pressedInstead.cbegin(); it != tally.pressedInstead.cend(); ++it)
            mine.pressedInstead[it.key()] += it.value();
    }
}

ResultRecord typedResult(Activity activity, const QString &level, qint64 durationMs, int clusters, int wrongKeys,
                         const KeyTallies &keys)
{
    ResultRecord result;
    result.activity = activity;
    result.level = level;
    result.durationMs = durationMs;
    result.clusters = clusters;
    result.wrongKeys = wrongKeys;
    // The finishing time and score stay unset; ResultsStore::record() fills in the time.
    result.speedWpm = grossWordsPerMinute(clusters, durationMs);
    result.accuracyPercent = accuracyPercent(clusters, wrongKeys);
    result.keys = keys.tallies();
    return result;
}

} // namespace velandoria
