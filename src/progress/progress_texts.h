#pragma once

#include "progress/store/progress_summary.h"
#include "progress/store/result_record.h"

#include <QString>

namespace velandoria {

// The level text of a weak-keys exercise in the results.
inline constexpr QStringView weakKeysLevel = u"weak-keys";

// "2 h 05 min", "12 min", "40 s".
QString practisedTimeText(qint64 ms);
// A count with thousands separated: "12,345".
QString countText(qint64 count);
// The activity as the menus name it: "Lessons", "Racing Car Typing", ...
QString activityName(Activity activity);
// The level as the learner knows it: "Advanced, Exercise 2" for a lesson's "3/2", "Weak keys",
// a difficulty with a capital ("Easy"), or "" for none.
QString levelName(Activity activity, const QString &level);
// One best result's figures: "42 WPM · 96 %", "Score 1,250 · 38 WPM".
QString bestFigures(const BestResult &best);

} // namespace velandoria
