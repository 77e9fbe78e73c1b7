/*
 * Turns the stats kept per typed value into figures per drawn key, and those figures into bands
 * and words. keyHeats finds each stat's key with keyboardKeyFor and adds the counts up there.
 * heatBand and keyHeatDescription then work from the combined counts, so both judge a key by its
 * shifted and unshifted presses together.
 */
#include "progress/key_heat.h"

#include "keyboard/karen_layout.h"
#include "keyboard/keyboard_scale.h"
#include "lessons/strict_typing.h"

#include <algorithm>

namespace velandoria {

QList<QPair<QString, int>> KeyHeat::commonWrongKeys(int count) const
{
    QList<QPair<QString, int>> wrong;
    for (auto it = pressedInstead.cbegin(); it != pressedInstead.cend(); ++it)
        wrong.append({it.key(), it.value()});
    // The map hands over its entries in key order, and the stable sort keeps that order among
    // equal counts.
    std::stable_sort(wrong.begin(), wrong.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    if (wrong.size() > count)
        wrong.resize(count);
    return wrong;
}

// Never asked is tested first because missRate is 0 for such a key too, which would pass for a key
// without misses. Each limit belongs to the band above it: 2 missed of 40 is 0.05 and gives
// Medium, 1 of 40 gives Low.
HeatBand heatBand(const KeyHeat &heat)
{
    if (!heat.everAsked())
        return HeatBand::NeverAsked;
    if (heat.missed == 0)
        return HeatBand::NoMiss;
    const double rate = heat.missRate();
    if (rate < 0.05)
        return HeatBand::Low;
    if (rate < 0.15)
        return HeatBand::Medium;
    if (rate < 0.30)
        return HeatBand::High;
    return HeatBand::VeryHigh;
}

QString heatBandLabel(HeatBand band)
{
    switch (band) {
    case HeatBand::NeverAsked:
        return QStringLiteral("Never asked");
    case HeatBand::NoMiss:
        return QStringLiteral("No misses");
    case HeatBand::Low:
        return QStringLiteral("Under 5 %");
    case HeatBand::Medium:
        return QStringLiteral("5–15 %");
    case HeatBand::High:
        return QStringLiteral("15–30 %");
    case HeatBand::VeryHigh:
        // Leaves the switch for the return below it, so the function also returns a text after the
        // last case.
        break;
    }
    return QStringLiteral("30 % and more");
}

std::optional<int> keyboardKeyFor(const QString &keyValue)
{
    // The space bar is looked up by its kind, not through the character layout.
    if (keyValue == QStringLiteral(" "))
        return keyboardKeyIndex(KeyKind::Space);
    // Empty values and those of more than one UTF-16 unit match no key.
    if (keyValue.size() != 1)
        return std::nullopt;
    const char16_t c = keyValue.at(0).unicode();
    for (const KarenKey &key : karenLayout) {
        if (key.key == c || key.shiftedKey == c) {
            const int index = keyboardKeyIndex(key.key);
            // A character found in the layout counts only if the drawn keyboard has its key;
            // otherwise the search goes on.
            if (index >= 0)
                return index;
        }
    }
    return std::nullopt;
}

QList<KeyHeat> keyHeats(const QList<KeyStat> &stats)
{
    QList<KeyHeat> heats(keyboardKeyCount);
    for (int i = 0; i < keyboardKeyCount; ++i)
        heats[i].keyIndex = i;
    for (const KeyStat &stat : stats) {
        const std::optional<int> index = keyboardKeyFor(stat.key);
        if (!index)
            continue;
        KeyHeat &heat = heats[*index];
        // Adds instead of assigning, as two stats can fall on one key: "q" with 30 asked and 4
        // missed and "Q" with 10 and 2 make 40 and 6.
        heat.asked += stat.asked;
        heat.missed += stat.missed;
        for (auto it = stat.pressedInstead.cbegin(); it != stat.pressedInstead.cend(); ++it)
            heat.pressedInstead[it.key()] += it.value();
    }
    return heats;
}

// Keeps the two values of a letter key apart: "q" is named "Q" and "Q" is named "Shift+Q". Digits
// and signs are their own names.
QString keyValueName(const QString &keyValue)
{
    if (keyValue == QStringLiteral(" "))
        return QStringLiteral("Space");
    if (keyValue.size() == 1 && keyValue.at(0).isLower())
        return keyValue.toUpper();
    if (keyValue.size() == 1 && keyValue.at(0).isUpper())
        return QStringLiteral("Shift+") + keyValue;
    return keyValue;
}

QString keyboardKeyName(int keyIndex)
{
    // An index outside the keyboard, such as the default -1 of KeyHeat, gives an empty name
    // instead of reading past the array.
    if (keyIndex < 0 || keyIndex >= keyboardKeyCount)
        return {};
    const KeyboardKey &key = keyboardKeys()[std::size_t(keyIndex)];
    if (key.kind == KeyKind::Space)
        return QStringLiteral("Space");
    if (key.character)
        return QString(QChar(key.character->key)).toUpper();
    return key.label.toString();
}

QString keyHeatDescription(const KeyHeat &heat)
{
    const QString name = keyboardKeyName(heat.keyIndex);
    if (!heat.everAsked())
        return QStringLiteral("%1: never asked for").arg(name);
    QString text = QStringLiteral("%1: asked %2, missed %3 (%4 %)")
                       .arg(name)
                       .arg(heat.asked)
                       .arg(heat.missed)
                       .arg(roundedPercent(heat.missed, heat.asked));
    const QList<QPair<QString, int>> wrong = heat.commonWrongKeys(3);
    if (!wrong.isEmpty()) {
        QStringList parts;
        for (const auto &[key, count] : wrong)
            parts.append(QStringLiteral("%1 %2").arg(keyValueName(key)).arg(count));
        text += QStringLiteral("; most often pressed instead: ") + parts.join(QStringLiteral(", "));
    }
    return text;
}

} // namespace velandoria
