#include "games/normal/speed_meter.h"

#include "keyboard/text_units.h"

#include <algorithm>

namespace velandoria {

namespace {

constexpr qint64 msPerMinute = 60000;
constexpr qint64 clustersPerWord = 5;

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
    // clusters / 5 / (ms / 60000), in whole numbers so that halves round exactly.
    const qint64 ms = std::max<qint64>(elapsedMs(nowMs), 1);
    return int(roundedQuotient(countClusters(typed) * msPerMinute, clustersPerWord * ms));
}

int SpeedMeter::accuracy(QStringView typed) const
{
    const qint64 clusters = std::max(countClusters(typed), 1);
    const qint64 right = clusters - m_errors;
    if (right <= 0)
        return 0;
    return int(roundedQuotient(100 * right, clusters));
}

SpeedFigures SpeedMeter::figures(QStringView typed, qint64 nowMs) const
{
    return {grossWPM(typed, nowMs), accuracy(typed), m_errors, elapsedMs(nowMs)};
}

} // namespace velandoria
