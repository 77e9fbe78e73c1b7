/*
 * Checks the Karen keyboard layout from both ends: which text a key types, and which key types a
 * text. A table of expected code points is compared row by row with karenLayout, and that array
 * then serves as the reference for keyMap, keyMapLookup and layoutLookup. Two hand-written tables
 * add cases a loop over the layout cannot reach, such as named keys, prefixes and the empty
 * string. The helpers ahead of the class turn texts into numbers and positions into words, so that
 * a failed comparison can be read.
 */
#include "keyboard/karen_layout.h"

#include <QSet>
#include <QTest>

using namespace velandoria;
using namespace Qt::StringLiterals;

namespace velandoria {
// Placed in velandoria so that QCOMPARE finds it by argument-dependent lookup, through the
// optional's template argument. Qt Test frees the result with delete[], so each return goes
// through qstrdup.
char *toString(const std::optional<LayoutPosition> &position)
{
    if (!position)
        return qstrdup("none");
    return qstrdup(qPrintable(QStringLiteral("(key '%1', %2)")
                                  .arg(QChar(position->key))
                                  .arg(position->shift ? "Shift" : "no Shift")));
}
} // namespace velandoria

namespace {

// Splits the text into UTF-16 units. They equal code points here because the layout's table stays
// below U+10000; a character beyond that would come out as two surrogates.
QList<uint> codePointsOf(QStringView text)
{
    QList<uint> codePoints;
    for (QChar c : text)
        codePoints.append(c.unicode());
    return codePoints;
}

} // namespace

// Lets addColumn, the rows and QFETCH carry the optional as a metatype. The macro has to stand
// outside every namespace.
Q_DECLARE_METATYPE(std::optional<LayoutPosition>)

class TestKarenLayout : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs the slots by name: the one ending in _data fills the table, then its partner
    // runs once for each row.
    void everyKeyTypesItsKarenText_data();
    void everyKeyTypesItsKarenText();
    void layoutHasFortySevenKeysWithDistinctTexts();
    void keyMapCoversEveryKeyButTheGraveAccent();
    void mapKeyValue_data();
    void mapKeyValue();
    void layoutLookup_data();
    void layoutLookup();
    void layoutLookupFindsTheKeyOfEveryText();
};

// The layout written out as code points, row by row, independently of the
// table in the program.
void TestKarenLayout::everyKeyTypesItsKarenText_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<uint>("key");
    QTest::addColumn<QList<uint>>("lower");
    QTest::addColumn<uint>("shiftedKey");
    QTest::addColumn<QList<uint>>("upper");

    struct Row { uint key; QList<uint> lower; uint shiftedKey; QList<uint> upper; };
    // The order is part of the check: the nth row is compared with the nth element of karenLayout,
    // so a key moved in one must move in the other.
    const Row rows[] = {
        {0x60, {0x60}, '~', {0x7E}},
        {'1', {0x1041}, '!', {0x21}},
        {'2', {0x1042}, '@', {0x40}},
        {'3', {0x1043}, '#', {0x23}},
        {'4', {0x1044}, '$', {0x24}},
        {'5', {0x1045}, '%', {0x25}},
        {'6', {0x1046}, '^', {0x5E}},
        {'7', {0x1047}, '&', {0x101B}},
        {'8', {0x1048}, '*', {0x1002}},
        {'9', {0x1049}, '(', {0x28}},
        {'0', {0x1040}, ')', {0x29}},
        {'-', {0x2D}, '_', {0x5F}},
        {'=', {0x3D}, '+', {0x2B}},
        {'q', {0x1006}, 'Q', {0x1061}},
        {'w', {0x1010}, 'W', {0x101D}},
        {'e', {0x1014}, 'E', {0x1062, 0x1062, 0x103A}},
        {'r', {0x1019}, 'R', {0x1064}},
        {'t', {0x1021}, 'T', {0x1062, 0x1065, 0x103A}},
        {'y', {0x1015}, 'Y', {0x1062, 0x1063, 0x103A}},
        {'u', {0x1000}, 'U', {0x103D, 0x1037}},
        {'i', {0x1004}, 'I', {0x2E}},
        {'o', {0x101E}, 'O', {0x103E, 0x102F}},
        {'p', {0x1005}, 'P', {0x1066}},
        {'[', {0x101F}, '{', {0x1027}},
        {']', {0x105C}, '}', {0x2729}},
        {0x5C, {0x5C}, 0x7C, {0x7C}},
        {'a', {0x1012, 0x103A}, 'A', {0x1019, 0x103A}},
        {'s', {0x103B}, 'S', {0x103E}},
        {'d', {0x102D}, 'D', {0x102E}},
        {'f', {0x103A}, 'F', {0x1060}},
        {'g', {0x102B}, 'G', {0x103D}},
        {'h', {0x1037}, 'H', {0x1036}},
        {'j', {0x103C}, 'J', {0x1032}},
        {'k', {0x102F}, 'K', {0x1012}},
        {'l', {0x1030}, 'L', {0x101C, 0x102E, 0x1064}},
        {';', {0x1038}, ':', {0x1012, 0x102E, 0x1038}},
        {'\'', {0x104A}, 0x22, {0x104B}},
        {'z', {0x1016}, 'Z', {0x1007}},
        {'x', {0x1011}, 'X', {0x1062}},
        {'c', {0x1001}, 'C', {0x1003}},
        {'v', {0x101C}, 'V', {0x103B, 0x1037}},
        {'b', {0x1018}, 'B', {0x103E, 0x1037}},
        {'n', {0x100A}, 'N', {0x1065}},
        {'m', {0x1065, 0x103A}, 'M', {0x1014, 0x1037, 0x1063, 0x103A}},
        {',', {0x101A}, '<', {0x2C}},
        {'.', {0x1063, 0x103A}, '>', {0x1062, 0x103A}},
        {'/', {0x2F}, '?', {0x3F}},
    };
    int number = 1;
    for (const Row &r : rows) {
        // The values must follow the order and the exact types of the addColumn calls. Narrowing
        // the key to char for the name loses nothing, as each unshifted key is ASCII.
        QTest::addRow("row %d key %c", number, char(r.key))
            << number << r.key << r.lower << r.shiftedKey << r.upper;
        ++number;
    }
}

void TestKarenLayout::everyKeyTypesItsKarenText()
{
    QFETCH(int, row);
    QFETCH(uint, key);
    QFETCH(QList<uint>, lower);
    QFETCH(uint, shiftedKey);
    QFETCH(QList<uint>, upper);

    // Guards the index below: with too short a layout the row fails here instead of reading past
    // the end. Row numbers start at 1, hence the subtraction.
    QVERIFY(row <= int(karenLayout.size()));
    const KarenKey &k = karenLayout[row - 1];
    QCOMPARE(uint(k.key), key);
    QCOMPARE(uint(k.shiftedKey), shiftedKey);
    QCOMPARE(codePointsOf(k.lower), lower);
    QCOMPARE(codePointsOf(k.upper), upper);
    QCOMPARE(k.width, 40);
}

void TestKarenLayout::layoutHasFortySevenKeysWithDistinctTexts()
{
    QCOMPARE(karenLayout.size(), size_t(47));
    QSet<QString> texts;
    QSet<QChar> keyValues;
    for (const KarenKey &k : karenLayout) {
        texts << k.lower.toString() << k.upper.toString();
        keyValues << QChar(k.key) << QChar(k.shiftedKey);
    }
    // 47 keys with two levels give 94 values, and a set drops duplicates, so one repeated text
    // would make this 93. Distinct texts are what gives layoutLookup a single answer for each.
    QCOMPARE(texts.size(), 94);
    QCOMPARE(keyValues.size(), 94);
}

void TestKarenLayout::keyMapCoversEveryKeyButTheGraveAccent()
{
    const QHash<QString, QString> &map = keyMap();
    // 46 keys with two levels: the grave accent key is in karenLayout but not in the map.
    QCOMPARE(map.size(), 92);
    QVERIFY(!map.contains(QStringLiteral("`")));
    QVERIFY(!map.contains(QStringLiteral("~")));
    QVERIFY(!keyMapLookup(u"`"));
    QVERIFY(!keyMapLookup(u"~"));

    for (const KarenKey &k : karenLayout) {
        if (k.key == u'`')
            continue;
        const QString key(QChar(k.key)), shifted(QChar(k.shiftedKey));
        QCOMPARE(map.value(key), k.lower.toString());
        QCOMPARE(map.value(shifted), k.upper.toString());
        QCOMPARE(keyMapLookup(key).value_or(u"(none)"), k.lower);
        QCOMPARE(keyMapLookup(shifted).value_or(u"(none)"), k.upper);
    }

    // The lookup takes one whole key value: "qq" fails although "q" is known, and U+1000 fails
    // because it is what the u key types, not a key value.
    for (const QString &notAKeyValue : {u""_s, u"Enter"_s, u"qq"_s, u"\u1000"_s, u" "_s})
        QVERIFY2(!keyMapLookup(notAKeyValue), qPrintable(notAKeyValue));
}

void TestKarenLayout::mapKeyValue_data()
{
    QTest::addColumn<QString>("keyValue");
    QTest::addColumn<QString>("text");

    // Examples
    QTest::newRow("q") << "q" << u"\u1006"_s;
    QTest::newRow("Q") << "Q" << u"\u1061"_s;
    QTest::newRow("a types two code points") << "a" << u"\u1012\u103A"_s;
    QTest::newRow("M types four code points") << "M" << u"\u1014\u1037\u1063\u103A"_s;
    QTest::newRow("& (Shift+7)") << "&" << u"\u101B"_s;
    // The result is itself a key value: "," would map on to U+101A. The mapping must therefore be
    // applied once, not repeated on its own output.
    QTest::newRow("< (Shift+comma) is a plain comma") << "<" << ",";
    QTest::newRow("~ passes through") << "~" << "~";

    // Edge cases
    QTest::newRow("space bar") << " " << " ";
    // Names of keys are not in the map and come back unchanged, not spelled out letter by letter.
    QTest::newRow("Tab") << "Tab" << "Tab";
    QTest::newRow("Enter") << "Enter" << "Enter";
    QTest::newRow("Backspace") << "Backspace" << "Backspace";
    QTest::newRow("grave accent passes through") << "`" << "`";
    QTest::newRow("T") << "T" << u"\u1062\u1065\u103A"_s;
    QTest::newRow("Y") << "Y" << u"\u1062\u1063\u103A"_s;
    QTest::newRow("i") << "i" << u"\u1004"_s;
    QTest::newRow("I is a plain full stop") << "I" << ".";
    QTest::newRow("comma key") << "," << u"\u101A"_s;
    QTest::newRow("* (Shift+8)") << "*" << u"\u1002"_s;
    QTest::newRow("K") << "K" << u"\u1012"_s;
    QTest::newRow("quotation mark") << "\"" << u"\u104B"_s;
    QTest::newRow("backslash types itself") << "\\" << "\\";
    QTest::newRow("dot key") << "." << u"\u1063\u103A"_s;
    QTest::newRow("> (Shift+dot)") << ">" << u"\u1062\u103A"_s;
    // Text that is already Karen, from a host layout, must pass through as it is.
    QTest::newRow("Karen from a host Karen layout") << u"\u1000"_s << u"\u1000"_s;
    QTest::newRow("Karen unit from a host layout") << u"\u1062\u103A"_s << u"\u1062\u103A"_s;
    QTest::newRow("empty") << "" << "";
}

void TestKarenLayout::mapKeyValue()
{
    QFETCH(QString, keyValue);
    QFETCH(QString, text);
    // Qualified because the slot of the same name hides the function inside this class.
    QCOMPARE(velandoria::mapKeyValue(keyValue), text);
}

void TestKarenLayout::layoutLookup_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<LayoutPosition>>("position");

    using P = LayoutPosition;
    // An empty optional, the expected answer for a text that no single key types.
    const std::optional<LayoutPosition> none;
    // A position holds the unshifted key and a flag, so Shift+E is 'e' with true, not 'E'.
    QTest::newRow("Shift+E text") << u"\u1062\u1062\u103A"_s << std::optional(P{u'e', true});
    QTest::newRow("Shift+T text") << u"\u1062\u1065\u103A"_s << std::optional(P{u't', true});
    QTest::newRow("A key text") << u"\u1012\u103A"_s << std::optional(P{u'a', false});
    // Shift+7 types the first code point and Shift+S the second, but the pair belongs to no key.
    QTest::newRow("two code points no key types") << u"\u101B\u103E"_s << none;
    QTest::newRow("~ is Shift+grave accent") << "~" << std::optional(P{u'`', true});
    QTest::newRow(", is Shift+comma") << "," << std::optional(P{u',', true});
    QTest::newRow(". is Shift+I") << "." << std::optional(P{u'i', true});
    QTest::newRow("grave accent") << "`" << std::optional(P{u'`', false});
    // U+103A also ends longer texts, such as that of the a key; only a match of the whole text
    // counts.
    QTest::newRow("asat alone is F") << u"\u103A"_s << std::optional(P{u'f', false});
    QTest::newRow("U+1062 alone is Shift+X") << u"\u1062"_s << std::optional(P{u'x', true});
    QTest::newRow("U+1065 alone is Shift+N") << u"\u1065"_s << std::optional(P{u'n', true});
    // This code point occurs only inside longer texts: those of the dot key, Shift+Y and Shift+M.
    QTest::newRow("U+1063 alone is typed by no key") << u"\u1063"_s << none;
    QTest::newRow("dot key") << u"\u1063\u103A"_s << std::optional(P{u'.', false});
    QTest::newRow("Shift+dot") << u"\u1062\u103A"_s << std::optional(P{u'.', true});
    QTest::newRow("key value is not a text") << "q" << none;
    // The first two of the four code points that Shift+M types.
    QTest::newRow("prefix of a key's text") << u"\u1014\u1037"_s << none;
    QTest::newRow("empty") << "" << none;
}

void TestKarenLayout::layoutLookup()
{
    QFETCH(QString, text);
    QFETCH(std::optional<LayoutPosition>, position);
    QCOMPARE(velandoria::layoutLookup(text), position);
}

// The round trip over the whole layout, grave accent key included: each text must lead back to its
// own key and level. It relies on the texts being distinct.
void TestKarenLayout::layoutLookupFindsTheKeyOfEveryText()
{
    for (const KarenKey &k : karenLayout) {
        QCOMPARE(velandoria::layoutLookup(k.lower), std::optional(LayoutPosition{k.key, false}));
        QCOMPARE(velandoria::layoutLookup(k.upper), std::optional(LayoutPosition{k.key, true}));
    }
}

QTEST_APPLESS_MAIN(TestKarenLayout)
#include "tst_karen_layout.moc"
