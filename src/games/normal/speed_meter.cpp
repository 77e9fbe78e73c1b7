/*
 * Times the typing of one text and works out its speed and accuracy on request. The caller reports
 * each change through observe and supplies every clock reading.
 */
#include "games/normal/speed_meter.h"

#include "keyboard/text_units.h"

namespace velandoria {

// The start is set before the end is tested, so a first change that already equals the target
// gives an elapsed time of 0.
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
    // Started at 1000 and ended at 4000, this stays 3000 however late it is asked.
    return m_endMs.value_or(nowMs) - *m_startMs;
}

int SpeedMeter::grossWPM(QStringView typed, qint64 nowMs) const
{
    return grossWordsPerMinute(countClusters(typed), elapsedMs(nowMs));
}

int SpeedMeter::accuracy(QStringView typed) const
{
    return accuracyPercent(countClusters(typed), m_errors);
}

SpeedFigures SpeedMeter::figures(QStringView typed, qint64 nowMs) const
{
    // The typed text's clusters are counted once for both figures.
    const qint64 clusters = countClusters(typed);
    const qint64 elapsed = elapsedMs(nowMs);
    return {grossWordsPerMinute(clusters, elapsed), accuracyPercent(clusters, m_errors), m_errors, elapsed};
}

} // namespace velandoria
