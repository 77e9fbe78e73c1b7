#pragma once

#include <QtGlobal>

namespace velandoria {

// Below either, one key in a few milliseconds would read as thousands of words per minute:
// the speed stays 0 until both are reached.
inline constexpr qint64 speedMinClusters = 2;
inline constexpr qint64 speedMinMs = 1000;

// Gross words per minute: five grapheme clusters make a word, wrong ones count like right
// ones; 0 before speedMinClusters clusters and speedMinMs of typing.
int grossWordsPerMinute(qint64 clusters, qint64 elapsedMs);
// 100 less the errors per typed cluster (at least one) in percent, never below 0.
int accuracyPercent(qint64 clusters, qint64 errors);

// numerator / denominator rounded to the nearest whole number, halves upwards; for a
// numerator of 0 or more and a denominator above 0.
inline qint64 roundedQuotient(qint64 numerator, qint64 denominator)
{
    return (2 * numerator + denominator) / (2 * denominator);
}

} // namespace velandoria
