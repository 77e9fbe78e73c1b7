#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace velandoria {

// One character key of the main block of a US QWERTY keyboard and the Karen
// text it types. `key` is the unshifted key value and also names the physical
// key; `shiftedKey` is what US QWERTY reports for the same key with Shift.
struct KarenKey
{
    char16_t key;
    char16_t shiftedKey;
    QStringView lower; // typed without Shift
    QStringView upper; // typed with Shift
    int width;         // on the on-screen keyboard, logical pixels
};

inline constexpr int karenLayoutKeyCount = 47;

// Rows top to bottom, keys left to right. No text occurs twice among the
// lower and upper texts, so every text names exactly one key and layer.
extern const std::array<KarenKey, karenLayoutKeyCount> karenLayout;

// The grave-accent key types its own key values and is left out of keyMap.
inline constexpr char16_t graveAccentKey = u'`';

// Key value -> Karen text: the unshifted value of every key but the grave
// accent maps to its lower text, the shifted value to its upper text.
const QHash<QString, QString> &keyMap();
std::optional<QStringView> keyMapLookup(QStringView keyValue);

struct LayoutPosition
{
    char16_t key; // unshifted key value of the physical key
    bool shift;

    friend bool operator==(const LayoutPosition &, const LayoutPosition &) = default;
};

// The key (and layer) that types exactly `text`, if any.
std::optional<LayoutPosition> layoutLookup(QStringView text);

// The Karen text for a key value; key values without an entry (named keys,
// the space bar, text from a host Karen layout) come back unchanged.
QString mapKeyValue(const QString &keyValue);

// The key value of the key press that types a text: " " for a blank, the shifted or
// unshifted key value of the key whose text it is, or nothing when no key types it.
std::optional<QString> keyValueTyping(QStringView text);

} // namespace velandoria
