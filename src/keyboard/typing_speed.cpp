/*
 * Turns cluster counts, elapsed milliseconds and error counts into whole-number speed and accuracy
 * figures, using integer arithmetic throughout.
 */
#include "keyboard/typing_speed.h"

#include <algorithm>

namespace velandoria {

namespace {

constexpr qint64 msPerMinute = 60000;
constexpr qint64 clustersPerWord = 5;

} // namespace

int grossWordsPerMinute(qint64 clusters, qint64 elapsedMs)
{
    if (clusters < speedMinClusters || elapsedMs < speedMinMs)
        return 0;
    // For example, 50 clusters in 30000 ms give 3000000 / 150000 = 20.
    return int(roundedQuotient(clusters * msPerMinute, clustersPerWord * elapsedMs));
}

int accuracyPercent(qint64 clusters, qint64 errors)
{
    const qint64 counted = std::max<qint64>(clusters, 1);
    const qint64 right = counted - errors;
    if (right <= 0)
        return 0;
    return int(roundedQuotient(100 * right, counted));
}

} // namespace velandoria
