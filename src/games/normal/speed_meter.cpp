#include "games/normal/speed_meter.h"

#include "keyboard/text_units.h"

#include <algorithm>

namespace velandoria {

namespace {

constexpr qint64 msPerMinute = 60000;
constexpr qint64 clustersPerWord = 5;

// clusters / 5 / (ms / 60000), in whole numbers so that halves round exactly; 0 until
// the speed means something.
int wpmOf(qint64 clusters, qint64 elapsedMs)
{
    if (clusters < speedMinClusters || elapsedMs < speedMinMs)
        return 0;
    return int(roundedQuotient(clusters * msPerMinute, clustersPerWord * elapsedMs));
}

int accuracyOf(qint64 typedClusters, int errors)
{
    const qint64 clusters = std::max<qint64>(typedClusters, 1);
    const qint64 right = clusters - errors;
    if (right <= 0)
        return 0;
    return int(roundedQuotient(100 * right, clusters));
}

} // namespace

void SpeedMeter::observe(QStringView target, QStringView typed, qint64 nowMs)
{
    if (!m_startMs && !typed.isEmpty())
        m_startMs = nowMs;
    if (m_startMs && !m_endMs && typed == target)
        m_endMs = nowMs;
}

void SpeedMeter::reset()
{
    m_startMs.reset();
    m_endMs.reset();
    m_errors = 0;
}

qint64 SpeedMeter::elapsedMs(qint64 nowMs) const
{
    if (!m_startMs)
        return 0;
    return m_endMs.value_or(nowMs) - *m_startMs;
}

int SpeedMeter::grossWPM(QStringView typed, qint64 nowMs) const
{
    return wpmOf(countClusters(typed), elapsedMs(nowMs));
}

int SpeedMeter::accuracy(QStringView typed) const
{
    return accuracyOf(countClusters(typed), m_errors);
}

SpeedFigures SpeedMeter::figures(QStringView typed, qint64 nowMs) const
{
    // The typed text's clusters are counted once for both figures.
    const qint64 clusters = countClusters(typed);
    const qint64 elapsed = elapsedMs(nowMs);
    return {wpmOf(clusters, elapsed), accuracyOf(clusters, m_errors), m_errors, elapsed};
}

} // namespace velandoria
