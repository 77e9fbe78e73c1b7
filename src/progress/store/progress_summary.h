#pragma once

#include "progress/store/result_record.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace velandoria {

// What the Progress screen reads: plain data, so that its widgets can be shown with a made-up summary.
struct ProgressPoint {
    QDateTime finishedAt;
    Activity activity;
    QString level;
    std::optional<double> speedWpm;
    std::optional<double> accuracyPercent;
};

struct BestResult {
    Activity activity;
    QString level;
    std::optional<double> speedWpm;
    std::optional<double> accuracyPercent;
    std::optional<qint64> score;
    QDateTime finishedAt;
};

struct KeyStat {
    QString key;
    int asked = 0;
    int missed = 0;
    QMap<QString, int> pressedInstead;
    double missRate() const; // 0 when the key was never asked for
};

struct ProgressSummary {
    qint64 practisedMs = 0;
    int results = 0;
    qint64 clusters = 0;
    QList<ProgressPoint> points; // oldest first; at most the last 1,000 results
    QList<BestResult> bests;     // one per (activity, level): best speed for typing activities, best score for games
    QList<KeyStat> keys; // over the learner's recent presses (the last 5,000 key presses asked, newest first cut-off)
    bool isEmpty() const { return results == 0; }
};

} // namespace velandoria
