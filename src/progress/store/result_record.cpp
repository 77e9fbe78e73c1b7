#include "progress/store/result_record.h"

#include <array>
#include <utility>

namespace velandoria {

namespace {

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
    ++tally.missed;
    ++tally.pressedInstead[pressedKey];
}

QList<KeyTally> KeyTallies::tallies() const
{
    return m_byKey.values();
}

void KeyTallies::clear()
{
    m_byKey.clear();
}

} // namespace velandoria
