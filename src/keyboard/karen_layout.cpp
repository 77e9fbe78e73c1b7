/*
 * Holds the keyboard layout as one table and answers questions about it in both directions. From
 * key value to text, an index computed at compile time leads straight to the table row; from text
 * back to a key, the rows are scanned. The QString forms of the texts are built once, on first
 * use, and shared afterwards. Since the index and the strings derive from the table, a change to a
 * row reaches every lookup.
 */
#include "keyboard/karen_layout.h"

#include <cstdint>

namespace velandoria {

namespace {
constexpr int keyWidth = 40;
}

// Texts are written as code points: several are marks that do not read well
// on their own, and the exact sequence matters (typing compares code points).
constexpr std::array<KarenKey, karenLayoutKeyCount> karenLayout = {{
    // Digit row
    {u'`', u'~', u"`", u"~", keyWidth},
    {u'1', u'!', u"\u1041", u"!", keyWidth},
    {u'2', u'@', u"\u1042", u"@", keyWidth},
    {u'3', u'#', u"\u1043", u"#", keyWidth},
    {u'4', u'$', u"\u1044", u"$", keyWidth},
    {u'5', u'%', u"\u1045", u"%", keyWidth},
    {u'6', u'^', u"\u1046", u"^", keyWidth},
    {u'7', u'&', u"\u1047", u"\u101B", keyWidth},
    {u'8', u'*', u"\u1048", u"\u1002", keyWidth},
    {u'9', u'(', u"\u1049", u"(", keyWidth},
    {u'0', u')', u"\u1040", u")", keyWidth},
    {u'-', u'_', u"-", u"_", keyWidth},
    {u'=', u'+', u"=", u"+", keyWidth},
    // Top letter row
    {u'q', u'Q', u"\u1006", u"\u1061", keyWidth},
    {u'w', u'W', u"\u1010", u"\u101D", keyWidth},
    {u'e', u'E', u"\u1014", u"\u1062\u1062\u103A", keyWidth},
    {u'r', u'R', u"\u1019", u"\u1064", keyWidth},
    {u't', u'T', u"\u1021", u"\u1062\u1065\u103A", keyWidth},
    {u'y', u'Y', u"\u1015", u"\u1062\u1063\u103A", keyWidth},
    {u'u', u'U', u"\u1000", u"\u103D\u1037", keyWidth},
    {u'i', u'I', u"\u1004", u".", keyWidth},
    {u'o', u'O', u"\u101E", u"\u103E\u102F", keyWidth},
    {u'p', u'P', u"\u1005", u"\u1066", keyWidth},
    {u'[', u'{', u"\u101F", u"\u1027", keyWidth},
    {u']', u'}', u"\u105C", u"\u2729", keyWidth},
    {u'\\', u'|', u"\\", u"|", keyWidth},
    // Home row
    {u'a', u'A', u"\u1012\u103A", u"\u1019\u103A", keyWidth},
    {u's', u'S', u"\u103B", u"\u103E", keyWidth},
    {u'd', u'D', u"\u102D", u"\u102E", keyWidth},
    {u'f', u'F', u"\u103A", u"\u1060", keyWidth},
    {u'g', u'G', u"\u102B", u"\u103D", keyWidth},
    {u'h', u'H', u"\u1037", u"\u1036", keyWidth},
    {u'j', u'J', u"\u103C", u"\u1032", keyWidth},
    {u'k', u'K', u"\u102F", u"\u1012", keyWidth},
    {u'l', u'L', u"\u1030", u"\u101C\u102E\u1064", keyWidth},
    {u';', u':', u"\u1038", u"\u1012\u102E\u1038", keyWidth},
    {u'\'', u'"', u"\u104A", u"\u104B", keyWidth},
    // Bottom row
    {u'z', u'Z', u"\u1016", u"\u1007", keyWidth},
    {u'x', u'X', u"\u1011", u"\u1062", keyWidth},
    {u'c', u'C', u"\u1001", u"\u1003", keyWidth},
    {u'v', u'V', u"\u101C", u"\u103B\u1037", keyWidth},
    {u'b', u'B', u"\u1018", u"\u103E\u1037", keyWidth},
    {u'n', u'N', u"\u100A", u"\u1065", keyWidth},
    {u'm', u'M', u"\u1065\u103A", u"\u1014\u1037\u1063\u103A", keyWidth},
    {u',', u'<', u"\u101A", u",", keyWidth},
    {u'.', u'>', u"\u1063\u103A", u"\u1062\u103A", keyWidth},
    {u'/', u'?', u"/", u"?", keyWidth},
}};

namespace {

// Every key value in keyMap is a single ASCII character, so a 128-slot index
// answers a lookup without hashing. A slot holds 2 * row + shift, or -1.
constexpr int asciiSlots = 128;
using AsciiIndex = std::array<std::int8_t, asciiSlots>;

// Each row fills two slots: row 5 puts 10 under '5' and 11 under '%'. The highest value, 2 * 46 +
// 1 = 93, fits the signed byte. Because this runs at compile time, a key value of 128 or more in
// the table would stop the build instead of writing outside the array.
constexpr AsciiIndex buildAsciiIndex()
{
    AsciiIndex index{};
    index.fill(-1);
    for (int row = 0; row < karenLayoutKeyCount; ++row) {
        const KarenKey &k = karenLayout[row];
        if (k.key == graveAccentKey)
            continue;
        index[k.key] = static_cast<std::int8_t>(2 * row);
        index[k.shiftedKey] = static_cast<std::int8_t>(2 * row + 1);
    }
    return index;
}

constexpr AsciiIndex asciiIndex = buildAsciiIndex();

// Gives -1 for empty text, for names such as "Enter", for characters outside ASCII and for
// characters without a mapping. The range test must come before the index is read.
int slotFor(QStringView keyValue)
{
    if (keyValue.size() != 1)
        return -1;
    const char16_t c = keyValue.front().unicode();
    return c < asciiSlots ? asciiIndex[c] : -1;
}

// The slot must not be negative, so callers test for -1 first. Slot 11 is row 11 / 2 = 5 with
// remainder 1, the shifted text of the '5' key.
QStringView textOfSlot(int slot)
{
    const KarenKey &k = karenLayout[slot / 2];
    return (slot % 2) ? k.upper : k.lower;
}

// Shared QStrings for the mapped texts, so mapKeyValue hands out implicitly
// shared copies instead of allocating on every key press.
struct MappedTexts
{
    // Indexed by the key character, not by slot. Entries without a mapping stay null strings,
    // which is why mapKeyValue checks the slot before reading here.
    std::array<QString, asciiSlots> byKeyChar;
    QHash<QString, QString> map;
};

const MappedTexts &mappedTexts()
{
    // A function-local static is initialised once, on the first call, even when threads race for
    // it. Later calls only return the reference.
    static const MappedTexts texts = [] {
        MappedTexts t;
        for (int c = 0; c < asciiSlots; ++c) {
            const int slot = asciiIndex[c];
            if (slot < 0)
                continue;
            t.byKeyChar[c] = textOfSlot(slot).toString();
            t.map.insert(QString(QChar(c)), t.byKeyChar[c]);
        }
        return t;
    }();
    return texts;
}

} // namespace

const QHash<QString, QString> &keyMap()
{
    return mappedTexts().map;
}

// Allocates nothing: the view points into the table's literals and stays valid after the call.
std::optional<QStringView> keyMapLookup(QStringView keyValue)
{
    const int slot = slotFor(keyValue);
    if (slot < 0)
        return std::nullopt;
    return textOfSlot(slot);
}

// Compares whole texts, so a shared beginning does not confuse it: U+1012 U+103A is the 'a' key
// without Shift, while U+1012 alone is the 'k' key with Shift. Unlike keyMap, the scan includes
// the grave-accent row.
std::optional<LayoutPosition> layoutLookup(QStringView text)
{
    for (const KarenKey &k : karenLayout) {
        if (text == k.lower)
            return LayoutPosition{k.key, false};
        if (text == k.upper)
            return LayoutPosition{k.key, true};
    }
    return std::nullopt;
}

// Scans like layoutLookup but returns what the key press reports, with Shift already applied:
// U+1012 gives "K", and "," gives "<" because the comma is the shifted text of its key. The blank
// has no row in the table and is answered first. Empty text matches no row and gives nothing.
std::optional<QString> keyValueTyping(QStringView text)
{
    if (text == u" ")
        return QStringLiteral(" ");
    for (const KarenKey &k : karenLayout) {
        if (text == k.lower)
            return QString(QChar(k.key));
        if (text == k.upper)
            return QString(QChar(k.shiftedKey));
    }
    return std::nullopt;
}

QString mapKeyValue(const QString &keyValue)
{
    if (slotFor(keyValue) < 0)
        return keyValue;
    // A slot of 0 or more proves that the value is exactly one character below 128, so both
    // front() and the array access are in range.
    return mappedTexts().byKeyChar[keyValue.front().unicode()];
}

} // namespace velandoria
