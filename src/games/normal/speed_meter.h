#pragma once

#include "keyboard/typing_speed.h"

#include <QStringView>
#include <QtGlobal>

#include <optional>

namespace velandoria {

// The three figures shown above the target text, and the time they are measured over.
struct SpeedFigures
{
    int grossWPM = 0;
    int accuracy = 100;
    int errors = 0;
    qint64 elapsedMs = 0;

    friend bool operator==(const SpeedFigures &, const SpeedFigures &) = default;
};

// Gross typing speed and accuracy of one text, counted in grapheme clusters of the typed
// text. The clock runs from the first typed character until the typed text equals the
// target; times are readings of a monotonic millisecond clock handed in by the caller.
class SpeedMeter
{
public:
    // Looks at the typed text after a change: the first non-empty text starts the clock,
    // the text equal to the target stops it for good.
    void observe(QStringView target, QStringView typed, qint64 nowMs);
    void recordError() { ++m_errors; }
    // Back to not started, with no errors.
    void reset();

    bool started() const { return m_startMs.has_value(); }
    std::optional<qint64> startMs() const { return m_startMs; }
    std::optional<qint64> endMs() const { return m_endMs; }
    int errors() const { return m_errors; }

    // From the start to the end, or to now while there is no end; 0 before the start.
    qint64 elapsedMs(qint64 nowMs) const;
    // Five clusters make a word; 0 before speedMinClusters clusters and speedMinMs of typing.
    int grossWPM(QStringView typed, qint64 nowMs) const;
    // 100 less the errors per typed cluster (at least one) in percent, never below 0.
    int accuracy(QStringView typed) const;
    SpeedFigures figures(QStringView typed, qint64 nowMs) const;

private:
    std::optional<qint64> m_startMs;
    std::optional<qint64> m_endMs;
    int m_errors = 0;
};

} // namespace velandoria
