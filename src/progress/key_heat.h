#pragma once

#include "progress/store/progress_summary.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace velandoria {

// The figures of one key of the drawn keyboard over the learner's recent presses: its
// unshifted and shifted key values together (the Q key holds "q" and "Q"), the space bar
// alone.
struct KeyHeat {
    int keyIndex = -1; // into keyboardKeys()
    int asked = 0;
    int missed = 0;
    QMap<QString, int> pressedInstead;
    double missRate() const { return asked > 0 ? double(missed) / asked : 0; }
    bool everAsked() const { return asked > 0; }
    // The keys pressed instead, most often first (equal counts by key value), at most `count`.
    QList<QPair<QString, int>> commonWrongKeys(int count) const;
};

// How a key's miss rate is shown: the bands of the heat map's legend.
enum class HeatBand { NeverAsked, NoMiss, Low, Medium, High, VeryHigh };
inline constexpr int heatBandCount = 6;
HeatBand heatBand(const KeyHeat &heat);
// The legend's words for a band ("under 5 %", ...).
QString heatBandLabel(HeatBand band);

// The keyboard key a key value is typed on: a character key by its unshifted or shifted
// value, " " on the space bar; nothing for any other value.
std::optional<int> keyboardKeyFor(const QString &keyValue);

// The figures of every key of the drawn keyboard, in keyboardKeys() order; keys no stat
// falls on are never asked.
QList<KeyHeat> keyHeats(const QList<KeyStat> &stats);

// A key's name for figures and screen readers: "Q", "Space", "1".
QString keyValueName(const QString &keyValue);
// What the learner hears and sees for a key: "Q: asked 40, missed 6 (15 %); most often
// pressed instead: W 3, A 2" or "Q: never asked for".
QString keyHeatDescription(const KeyHeat &heat);
// The key's label on the drawn keyboard ("Q", "Space").
QString keyboardKeyName(int keyIndex);

} // namespace velandoria
