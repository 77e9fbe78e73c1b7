/*
 * Turns progress figures into the short English texts of the page: durations, counts, names of
 * activities and levels, and the joined figures of a best result.
 */
#include "progress/progress_texts.h"

#include "lessons/lesson_catalogue.h"

#include <QLocale>

#include <cmath>

namespace velandoria {

QString practisedTimeText(qint64 ms)
{
    // Rounds to the nearest second and holds negative times at zero: 1,499 ms gives 1 s, 1,500 ms
    // gives 2 s.
    const qint64 seconds = std::max<qint64>(0, (ms + 500) / 1000);
    if (seconds < 60)
        return QStringLiteral("%1 s").arg(seconds);
    // Minutes are cut, not rounded: 119 s reads "1 min".
    const qint64 minutes = seconds / 60;
    if (minutes < 60)
        return QStringLiteral("%1 min").arg(minutes);
    // The minutes are padded to two digits: 3,725 s are 62 minutes, shown as "1 h 02 min".
    return QStringLiteral("%1 h %2 min").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString countText(qint64 count)
{
    // A fixed locale groups digits alike on every system: 12345 becomes "12,345".
    QLocale english(QLocale::English, QLocale::UnitedStates);
    return english.toString(count);
}

QString activityName(Activity activity)
{
    switch (activity) {
    case Activity::Lesson:
        return QStringLiteral("Lessons");
    case Activity::DictionaryPractice:
        return QStringLiteral("Dictionary Typing");
    case Activity::NormalGame:
        return QStringLiteral("Normal Typing Game");
    case Activity::Race:
        return QStringLiteral("Racing Car Typing");
    case Activity::BirdGame:
        return QStringLiteral("Bird Typing");
    case Activity::FruitNinja:
        return QStringLiteral("Fruit Ninja Typing");
    case Activity::DictionaryGame:
        return QStringLiteral("Dictionary Typing Game");
    case Activity::UnderwaterGame:
        break;
    }
    return QStringLiteral("Underwater Sea Animal Typing");
}

QString levelName(Activity activity, const QString &level)
{
    // Tested before any parsing, so this level has the same name under every activity.
    if (level == weakKeysLevel)
        return QStringLiteral("Weak keys");
    if (activity == Activity::Lesson) {
        const QStringList parts = level.split(u'/');
        bool levelOk = false;
        bool exerciseOk = false;
        const int levelNumber = parts.size() == 2 ? parts[0].toInt(&levelOk) : 0;
        const int exerciseNumber = parts.size() == 2 ? parts[1].toInt(&exerciseOk) : 0;
        // Levels count from 1 and the catalogue from 0, so "2/3" takes the label at index 1 and
        // "Exercise 3". Text that does not parse, or a level outside the catalogue, falls through
        // to the plain form below.
        if (levelOk && exerciseOk && levelNumber >= 1 && levelNumber <= int(lessonCatalogue.size()))
            return QStringLiteral("%1, Exercise %2")
                .arg(lessonCatalogue[std::size_t(levelNumber - 1)].label)
                .arg(exerciseNumber);
    }
    if (level.isEmpty())
        return {};
    return level.left(1).toUpper() + level.mid(1);
}

QString bestFigures(const BestResult &best)
{
    QStringList parts;
    // A score leads for games and comes last for typing activities. Figures without a value are
    // left out, so the text can be empty.
    if (best.score && !isTypingActivity(best.activity))
        parts.append(QStringLiteral("Score %1").arg(countText(*best.score)));
    if (best.speedWpm)
        parts.append(QStringLiteral("%1 WPM").arg(qRound(*best.speedWpm)));
    if (best.accuracyPercent)
        parts.append(QStringLiteral("%1 %").arg(qRound(*best.accuracyPercent)));
    if (best.score && isTypingActivity(best.activity))
        parts.append(QStringLiteral("Score %1").arg(countText(*best.score)));
    return parts.join(QStringLiteral(" · "));
}

} // namespace velandoria
