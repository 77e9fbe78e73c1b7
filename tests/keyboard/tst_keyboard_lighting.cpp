/*
 * Checks the keyboard's lighting and geometry as plain values, without creating a widget. A slot
 * with a _data partner runs once per row: the partner declares typed columns, and the slot fetches
 * them by name and compares what the keyboard functions return with the expected value. The slots
 * without a partner mostly walk the whole layout and check a rule on each key. Lit states are
 * built by lit(), compared as KeyboardLighting values and printed by toString when they differ.
 * The geometry is unscaled: a panel of 688 by 282, and a box of 688 by 296 that the scale tests
 * multiply by a factor.
 */
#include "keyboard/karen_layout.h"
#include "keyboard/keyboard_lighting.h"
#include "keyboard/keyboard_scale.h"
#include "keyboard/text_units.h"

#include <QTest>

#include <optional>

using namespace velandoria;

using OptionalText = std::optional<QString>;
// Data columns store their values through QMetaType, so a type has to be known there before
// addColumn and QFETCH can carry it. The macro must stand at global scope, which is why the names
// below are written with their namespace.
Q_DECLARE_METATYPE(OptionalText)
Q_DECLARE_METATYPE(velandoria::KeyboardLighting)
Q_DECLARE_METATYPE(velandoria::KeyboardPlacement)

namespace velandoria {
// QCOMPARE finds this overload by argument-dependent lookup, so it has to stay in the namespace of
// KeyboardLighting. For the q key with the right Shift it gives "key 'q', right Shift".
char *toString(const KeyboardLighting &lit)
{
    QStringList parts;
    if (lit.characterKey)
        parts << QStringLiteral("key '%1'").arg(QChar(*lit.characterKey));
    if (lit.leftShift)
        parts << QStringLiteral("left Shift");
    if (lit.rightShift)
        parts << QStringLiteral("right Shift");
    if (lit.space)
        parts << QStringLiteral("Space");
    // Qt Test releases the returned text with delete[], so it must be a heap copy made by qstrdup.
    // The buffer behind qPrintable lives only until the end of this statement and could not be
    // returned itself.
    return qstrdup(qPrintable(parts.isEmpty() ? QStringLiteral("nothing") : parts.join(u", ")));
}
} // namespace velandoria

namespace {

// The defaults describe an unshifted key, so lit(u'u') means the U key alone. The arguments go to
// KeyboardLighting by position and three of them are bools, so two swapped flags would still
// compile.
KeyboardLighting lit(std::optional<char16_t> key, bool leftShift = false, bool rightShift = false, bool space = false)
{
    return {key, leftShift, rightShift, space};
}

const KeyboardLighting nothing{};

// No length is passed, so fromUtf16 reads up to the terminating zero and the argument must be a
// terminated string.
QString text(const char16_t *utf16)
{
    return QString::fromUtf16(utf16);
}

} // namespace

class TestKeyboardLighting : public QObject
{
    Q_OBJECT

private slots:
    void lightsTheKeyAndTheShiftOfTheOtherHand_data();
    void lightsTheKeyAndTheShiftOfTheOtherHand();
    void everyTextLightsItsOwnKeyAndShiftLayer();
    void fusedUnitOfRaAndMedialHaLightsQWithRightShift();
    void onlyShiftAndSpaceAmongFixedKeysEverLight();

    void rowsHaveTheirKeysInOrder_data();
    void rowsHaveTheirKeysInOrder();
    void rowsAreCentredAndStacked_data();
    void rowsAreCentredAndStacked();
    void keysLieInsideThePanelWithoutOverlapping();
    void pointsFindTheKeyUnderThem();

    void lessonScale_data();
    void lessonScale();
    void lessonAreaHeightHoldsTheScaledBox_data();
    void lessonAreaHeightHoldsTheScaledBox();
    void dictionaryScale_data();
    void dictionaryScale();
    void normalGameScale_data();
    void normalGameScale();
    void placementOfTheScaledBox_data();
    void placementOfTheScaledBox();
};

void TestKeyboardLighting::lightsTheKeyAndTheShiftOfTheOtherHand_data()
{
    QTest::addColumn<OptionalText>("currentKey");
    QTest::addColumn<OptionalText>("compositeExpected");
    QTest::addColumn<KeyboardLighting>("expected");

    // Absent and empty are different cases in this table: an absent composite lets currentKey
    // choose the key, while a composite that is present but empty hides currentKey and lights
    // nothing.
    const OptionalText none;
    QTest::newRow("ka: U") << OptionalText(text(u"က")) << none << lit(u'u');
    QTest::newRow("kha (U+1061): Q, right Shift") << OptionalText(text(u"ၡ")) << none << lit(u'q', false, true);
    QTest::newRow("U+1062 asat: full stop key, left Shift")
        << OptionalText(text(u"ၢ်")) << none << lit(u'.', true, false);
    QTest::newRow("U+1027: [, left Shift") << OptionalText(text(u"ဧ")) << none << lit(u'[', true, false);
    QTest::newRow("full stop: I, left Shift") << OptionalText(QStringLiteral(".")) << none << lit(u'i', true, false);
    QTest::newRow("tilde: grave accent, right Shift")
        << OptionalText(QStringLiteral("~")) << none << lit(u'`', false, true);
    QTest::newRow("caret on the 6 key, a right-hand key: left Shift")
        << OptionalText(QStringLiteral("^")) << none << lit(u'6', true, false);
    QTest::newRow("percent on the 5 key, a left-hand key: right Shift")
        << OptionalText(QStringLiteral("%")) << none << lit(u'5', false, true);
    QTest::newRow("composite three code points: E, right Shift")
        << none << OptionalText(text(u"ၢၢ်")) << lit(u'e', false, true);
    QTest::newRow("blank as currentKey: Space")
        << OptionalText(QStringLiteral(" ")) << none << lit({}, false, false, true);
    // The raw pair of code points lights nothing. The same pair does light Q once nextExpectedUnit
    // has turned it into a unit, which fusedUnitOfRaAndMedialHaLightsQWithRightShift checks.
    QTest::newRow("ra medial ha, never typed as one key") << OptionalText(text(u"ရှ")) << none << nothing;
    QTest::newRow("em dash") << OptionalText(text(u"—")) << none << nothing;
    QTest::newRow("empty currentKey") << OptionalText(QString()) << none << nothing;
    QTest::newRow("empty composite hides currentKey")
        << OptionalText(text(u"က")) << OptionalText(QString()) << nothing;
    QTest::newRow("both absent") << none << none << nothing;
    QTest::newRow("composite wins over currentKey")
        << OptionalText(text(u"က")) << OptionalText(text(u"ၢၢ်")) << lit(u'e', false, true);
    // Space is decided by currentKey even while the composite chooses the character key, so E, the
    // right Shift and Space are lit together. The next row is the converse: a blank in the
    // composite does not light Space.
    QTest::newRow("Space follows currentKey beside a composite")
        << OptionalText(QStringLiteral(" ")) << OptionalText(text(u"ၢၢ်")) << lit(u'e', false, true, true);
    QTest::newRow("a blank composite lights no Space")
        << OptionalText(text(u"က")) << OptionalText(QStringLiteral(" ")) << nothing;
    QTest::newRow("two blanks are not a blank") << OptionalText(QStringLiteral("  ")) << none << nothing;
}

void TestKeyboardLighting::lightsTheKeyAndTheShiftOfTheOtherHand()
{
    QFETCH(OptionalText, currentKey);
    QFETCH(OptionalText, compositeExpected);
    QFETCH(KeyboardLighting, expected);
    QCOMPARE(keyboardLighting(currentKey, compositeExpected), expected);
}

// Each of the 94 texts lights its own key; a shifted text lights the Shift key of the
// hand that does not type the key.
void TestKeyboardLighting::everyTextLightsItsOwnKeyAndShiftLayer()
{
    // The keys typed by the left hand, 21 in all. Each key missing from this string counts as
    // right-hand, so a change in how the hands share the keys must be made here as well.
    const QString leftHand = QStringLiteral("`12345qwertasdfgzxcvb");
    for (const KarenKey &key : karenLayout) {
        const bool left = leftHand.contains(QChar(key.key));
        const KeyboardLighting lower = keyboardLighting(key.lower.toString(), std::nullopt);
        const KeyboardLighting upper = keyboardLighting(key.upper.toString(), std::nullopt);
        QCOMPARE(lower, lit(key.key));
        // The flags are left Shift, then right Shift, and exactly one is set. For q, left is true,
        // giving the right Shift; 6 is not in the string, so it gives the left Shift.
        QCOMPARE(upper, lit(key.key, !left, left));
    }
}

void TestKeyboardLighting::fusedUnitOfRaAndMedialHaLightsQWithRightShift()
{
    const QString target = text(u"လါမၥ်ရှး");
    // The second argument is the text typed so far, a prefix of the target that ends just before
    // ra. The unit asked for is therefore the one that begins with ra and medial ha.
    const std::optional<QString> unit = nextExpectedUnit(target, text(u"လါမၥ်"));
    QCOMPARE(keyboardLighting(unit, std::nullopt), lit(u'q', false, true));
}

void TestKeyboardLighting::onlyShiftAndSpaceAmongFixedKeysEverLight()
{
    // With each flag set, a fixed key that stays dark is one that no lighting can reach. The
    // character key q is set too, so the loop also proves that exactly the matching character key
    // lights.
    const KeyboardLighting everything{u'q', true, true, true};
    QStringList litFixed;
    for (const KeyboardKey &key : keyboardKeys()) {
        if (key.kind == KeyKind::Character)
            QCOMPARE(isKeyLit(key, everything), key.character->key == u'q');
        else if (isKeyLit(key, everything))
            litFixed << QStringLiteral("%1@%2").arg(key.label).arg(key.rect.x());
    }
    // The x position tells the two Shift keys apart, since their labels are equal. The left one
    // follows from the row's centring: the row is 584 wide in 654, so it starts at 17 + 35 = 52,
    // and the key's 2 px margin brings it to 54.
    QCOMPARE(litFixed, QStringList({QStringLiteral("Shift@54"), QStringLiteral("Shift@566"),
                                    QStringLiteral("Space@244")}));

    // The first pass lights both Shifts at once and could not notice if they were exchanged.
    // Setting one flag alone shows that each key obeys its own flag.
    const KeyboardLighting leftOnly{std::nullopt, true, false, false};
    for (const KeyboardKey &key : keyboardKeys())
        QCOMPARE(isKeyLit(key, leftOnly), key.kind == KeyKind::LeftShift);
}

void TestKeyboardLighting::rowsHaveTheirKeysInOrder_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("keys"); // character keys by key value, fixed keys as "label/width"

    QTest::newRow("digits") << 0
                            << QStringList{"`", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "-", "=",
                                           "Backspace/76"};
    QTest::newRow("top letters") << 1
                                 << QStringList{"Tab/58", "q", "w", "e", "r", "t", "y", "u", "i", "o", "p", "[",
                                                "]", "\\"};
    QTest::newRow("home letters") << 2
                                  << QStringList{"Caps/68", "a", "s", "d", "f", "g", "h", "j", "k", "l", ";", "'",
                                                 "Enter/76"};
    QTest::newRow("bottom letters") << 3
                                    << QStringList{"Shift/68", "z", "x", "c", "v", "b", "n", "m", ",", ".", "/",
                                                   "Shift/68"};
    QTest::newRow("modifiers") << 4
                               << QStringList{"Ctrl/56", "System/56", "Alt/56", "Space/200", "Alt/56", "Fn/56",
                                              "Ctrl/56"};
}

void TestKeyboardLighting::rowsHaveTheirKeysInOrder()
{
    QFETCH(int, row);
    QFETCH(QStringList, keys);
    QStringList actual;
    for (const KeyboardKey &key : keyboardKeys()) {
        if (key.row != row)
            continue;
        if (key.kind == KeyKind::Character) {
            // Character keys share one width, so it is checked here and left out of the expected
            // lists, which give widths for the fixed keys only.
            QCOMPARE(key.rect.width(), 40.0);
            actual << QString(QChar(key.character->key));
        } else {
            // Backspace and System are named by their kind, so the expected lists do not depend on
            // the label these two keys carry.
            const QString name = key.kind == KeyKind::Backspace ? QStringLiteral("Backspace")
                                 : key.kind == KeyKind::System  ? QStringLiteral("System")
                                                                : key.label.toString();
            actual << QStringLiteral("%1/%2").arg(name).arg(key.rect.width());
        }
    }
    QCOMPARE(actual, keys);
}

void TestKeyboardLighting::rowsAreCentredAndStacked_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<qreal>("width"); // keys plus their margins

    // Each key takes its width plus 4 for its margins. Here 13 character keys take 13 * 44 = 572
    // and Backspace takes 76 + 4 = 80, together 652.
    QTest::newRow("digits") << 0 << 652.0;
    QTest::newRow("top letters") << 1 << 634.0;
    QTest::newRow("home letters") << 2 << 636.0;
    QTest::newRow("bottom letters") << 3 << 584.0;
    QTest::newRow("modifiers") << 4 << 564.0;
}

void TestKeyboardLighting::rowsAreCentredAndStacked()
{
    QFETCH(int, row);
    QFETCH(qreal, width);
    // Panel content: 1 px border and 16 px padding on each side, 654 wide.
    const qreal innerLeft = 17;
    const qreal innerRight = 688 - 17;
    qreal left = 1e9;
    qreal right = -1e9;
    // The value -1e9 marks that no key of the row has been seen yet, so the gap check skips the
    // first one. The check needs the keys of a row to come from left to right.
    qreal previousRight = -1e9;
    for (const KeyboardKey &key : keyboardKeys()) {
        if (key.row != row)
            continue;
        QCOMPARE(key.rect.top(), 17 + row * 50 + 2.0);
        QCOMPARE(key.rect.height(), 44.0);
        if (previousRight > -1e9)
            QCOMPARE(key.rect.left() - previousRight, 4.0); // two margins between neighbours
        previousRight = key.rect.right();
        // The 2 px margin belongs to the row's width, so the extent is measured from the margin's
        // outer edge and not from the key's own rectangle.
        left = std::min(left, key.rect.left() - 2);
        right = std::max(right, key.rect.right() + 2);
    }
    QCOMPARE(right - left, width);
    // Equal space on both sides means centred. For the digits row it is (654 - 652) / 2 = 1 on
    // each side.
    QCOMPARE(left - innerLeft, innerRight - right);
}

void TestKeyboardLighting::keysLieInsideThePanelWithoutOverlapping()
{
    const QRectF panel = keyboardPanelRect();
    QCOMPARE(panel, QRectF(0, 0, 688, 282));
    const QRectF inner = panel.adjusted(17, 17, -17, -17);
    const auto &keys = keyboardKeys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const QRectF withMargins = keys[i].rect.adjusted(-2, -2, 2, 2);
        QVERIFY2(inner.contains(withMargins), qPrintable(QString::number(i)));
        // Neighbours in a row share an edge once their margins are added. QRectF::intersects does
        // not count touching edges, so this fails only when areas really overlap.
        for (std::size_t j = i + 1; j < keys.size(); ++j)
            QVERIFY(!withMargins.intersects(keys[j].rect.adjusted(-2, -2, 2, 2)));
    }
    // The last row ends the panel's content: 5 rows of 48 with 4 gaps of 2.
    QCOMPARE(keys.back().rect.bottom() + 2, inner.bottom());
}

void TestKeyboardLighting::pointsFindTheKeyUnderThem()
{
    const auto &keys = keyboardKeys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        QCOMPARE(keyboardKeyAt(keys[i].rect.center()), int(i));
        // The top left corner belongs to the key, so a hit test must include the left and top
        // edges.
        QCOMPARE(keyboardKeyAt(keys[i].rect.topLeft()), int(i));
    }
    // Between Q and W, between the rows, on the panel's padding and below the panel.
    QCOMPARE(keyboardKeyAt(QPointF(keys[14].rect.right() + 2, keys[14].rect.center().y())), -1);
    // Rows are 50 apart and keys 44 high, which leaves 6 px between rows. Going up 3 px from a
    // key's top lands in the middle of that gap.
    QCOMPARE(keyboardKeyAt(QPointF(keys[14].rect.center().x(), keys[14].rect.top() - 3)), -1);
    QCOMPARE(keyboardKeyAt(QPointF(8, 100)), -1);
    QCOMPARE(keyboardKeyAt(QPointF(344, 290)), -1);
}

void TestKeyboardLighting::lessonScale_data()
{
    QTest::addColumn<qreal>("current");
    QTest::addColumn<qreal>("areaWidth");
    QTest::addColumn<qreal>("windowHeight");
    // Values streamed into a row must have exactly the column's type, or Qt Test aborts. This is
    // why the lengths below are written as qsizetype(20) and not as plain 20.
    QTest::addColumn<qsizetype>("exerciseLength");
    QTest::addColumn<qreal>("expected");

    // At width 1400 the area would allow (1400 - 2) / 688, about 2.03, so the cap decides. The
    // larger cap needs both a window higher than 1050 and an exercise of at most 180 code points;
    // failing either one gives 1.1.
    QTest::newRow("window 1050 high: capped at 1.1") << 1.0 << 1400.0 << 1050.0 << qsizetype(20) << 1.1;
    QTest::newRow("window 1051 high: capped at 1.35") << 1.0 << 1400.0 << 1051.0 << qsizetype(20) << 1.35;
    QTest::newRow("exercise of 180 code points is not longer")
        << 1.0 << 1400.0 << 1051.0 << qsizetype(180) << 1.35;
    QTest::newRow("exercise of 181 code points") << 1.0 << 1400.0 << 1051.0 << qsizetype(181) << 1.1;
    // Widths are written as 2 + 688 * s, the inverse of the fit (width - 2) / 688, so the wanted
    // scale s can be read from the row.
    QTest::newRow("width decides below the cap") << 1.0 << 2 + 688 * 0.8 << 1400.0 << qsizetype(20) << 0.8;
    // The fit is (318 - 2) / 688, about 0.459, just under the floor. The floor is reached exactly
    // at 2 + 688 * 0.46 = 318.48.
    QTest::newRow("narrower than 318.48: floor 0.46") << 1.0 << 318.0 << 900.0 << qsizetype(20) << 0.46;
    QTest::newRow("very narrow: floor 0.46") << 1.0 << 50.0 << 900.0 << qsizetype(20) << 0.46;
    // A width of 0 gives no usable fit. The current scale 0.73 is kept, where the floor would
    // otherwise have made it 0.46.
    QTest::newRow("width 0 keeps the scale") << 0.73 << 0.0 << 900.0 << qsizetype(20) << 0.73;
    QTest::newRow("change of 0.009 keeps the scale") << 0.8 << 2 + 688 * 0.809 << 1400.0 << qsizetype(20) << 0.8;
    // A new scale is taken from a difference of 0.01 upwards, while the 0.009 of the row above is
    // ignored. The start value 0.46 is also the floor, so this shows the scale can leave it.
    QTest::newRow("change of 0.01 replaces it") << 0.46 << 2 + 688 * 0.47 << 1400.0 << qsizetype(20) << 0.47;
    QTest::newRow("small drop keeps the scale") << 1.1 << 2 + 688 * 1.095 << 900.0 << qsizetype(20) << 1.1;
}

void TestKeyboardLighting::lessonScale()
{
    QFETCH(qreal, current);
    QFETCH(qreal, areaWidth);
    QFETCH(qreal, windowHeight);
    QFETCH(qsizetype, exerciseLength);
    QFETCH(qreal, expected);
    QCOMPARE(lessonKeyboardScale(current, areaWidth, windowHeight, exerciseLength), expected);
}

void TestKeyboardLighting::lessonAreaHeightHoldsTheScaledBox_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<int>("height");

    QTest::newRow("1") << 1.0 << 296;
    // The height is 296 * scale rounded up to a whole pixel, so the box is not cut off: 325.6
    // becomes 326. At 0.5 the product is exactly 148 and gains nothing.
    QTest::newRow("1.1") << 1.1 << 326;
    QTest::newRow("1.35") << 1.35 << 400;
    QTest::newRow("0.46") << 0.46 << 137;
    QTest::newRow("0.5, exact") << 0.5 << 148;
}

void TestKeyboardLighting::lessonAreaHeightHoldsTheScaledBox()
{
    QFETCH(qreal, scale);
    QFETCH(int, height);
    QCOMPARE(lessonKeyboardAreaHeight(scale), height);
}

void TestKeyboardLighting::dictionaryScale_data()
{
    QTest::addColumn<qreal>("current");
    QTest::addColumn<QSizeF>("area");
    QTest::addColumn<qreal>("windowHeight");
    QTest::addColumn<qreal>("expected");

    // Large enough that the area never decides: it would allow about 2.30 by width and 2.65 by
    // height. The four rows that use it therefore show the caps by window height alone.
    const QSizeF roomy(1600, 800);
    QTest::newRow("window 960 high: cap 0.94") << 1.0 << roomy << 960.0 << 0.94;
    QTest::newRow("window 961 high: cap 1.02") << 1.0 << roomy << 961.0 << 1.02;
    QTest::newRow("window 1080 high: cap 1.02") << 1.0 << roomy << 1080.0 << 1.02;
    QTest::newRow("window 1081 high: cap 1.35") << 1.0 << roomy << 1081.0 << 1.35;
    // The smaller of two fits wins, (width - 16) / 688 and (height - 16) / 296. Here the height
    // gives 0.6 and the width about 2.30.
    QTest::newRow("limited by height") << 1.0 << QSizeF(1600, 16 + 296 * 0.6) << 1400.0 << 0.6;
    QTest::newRow("limited by width") << 1.0 << QSizeF(16 + 688 * 0.7, 800) << 1400.0 << 0.7;
    QTest::newRow("floor 0.38") << 1.0 << QSizeF(200, 100) << 900.0 << 0.38;
    QTest::newRow("width 0 keeps the scale") << 0.66 << QSizeF(0, 800) << 900.0 << 0.66;
    QTest::newRow("height 0 keeps the scale") << 0.66 << QSizeF(1600, 0) << 900.0 << 0.66;
    QTest::newRow("change below 0.01 keeps the scale") << 0.6 << QSizeF(1600, 16 + 296 * 0.605) << 1400.0 << 0.6;
}

void TestKeyboardLighting::dictionaryScale()
{
    QFETCH(qreal, current);
    QFETCH(QSizeF, area);
    QFETCH(qreal, windowHeight);
    QFETCH(qreal, expected);
    QCOMPARE(dictionaryKeyboardScale(current, area, windowHeight), expected);
}

void TestKeyboardLighting::normalGameScale_data()
{
    QTest::addColumn<qreal>("current");
    QTest::addColumn<QSizeF>("area");
    QTest::addColumn<qreal>("expected");

    // The fit takes 2 off each side length, not 16 as in the dictionary, and no window height is
    // involved. The width would allow about 2.03, so the height's 0.5 wins.
    QTest::newRow("wide but low: limited by height") << 1.0 << QSizeF(1400, 2 + 296 * 0.5) << 0.5;
    QTest::newRow("narrow but high: limited by width") << 1.0 << QSizeF(2 + 688 * 0.9, 900) << 0.9;
    QTest::newRow("cap 1.35") << 1.0 << QSizeF(3000, 2000) << 1.35;
    QTest::newRow("floor 0.38") << 1.0 << QSizeF(100, 100) << 0.38;
    QTest::newRow("width 0 keeps the scale") << 0.7 << QSizeF(0, 500) << 0.7;
    QTest::newRow("height 0 keeps the scale") << 0.7 << QSizeF(1000, 0) << 0.7;
    QTest::newRow("change below 0.01 keeps the scale") << 0.7 << QSizeF(1400, 2 + 296 * 0.695) << 0.7;
    QTest::newRow("change of 0.01 replaces it") << 0.7 << QSizeF(1400, 2 + 296 * 0.71) << 0.71;
}

void TestKeyboardLighting::normalGameScale()
{
    QFETCH(qreal, current);
    QFETCH(QSizeF, area);
    QFETCH(qreal, expected);
    QCOMPARE(normalGameKeyboardScale(current, area), expected);
}

void TestKeyboardLighting::placementOfTheScaledBox_data()
{
    QTest::addColumn<KeyboardPlacement>("placement");
    QTest::addColumn<QSizeF>("area");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QRectF>("expected");

    QTest::newRow("lesson: top centre") << KeyboardPlacement::LessonPractice << QSizeF(1000, 326) << 1.1
                                        << QRectF(121.6, 0, 756.8, 325.6);
    // The box is 688 * 0.46 = 316.48 wide, and centring gives (300 - 316.48) / 2 = -8.24. A
    // negative left edge is expected: the box is not pushed back to 0, so both sides lose the same
    // amount.
    QTest::newRow("lesson: wider than the area, clipped at both sides")
        << KeyboardPlacement::LessonPractice << QSizeF(300, 137) << 0.46 << QRectF(-8.24, 0, 316.48, 136.16);
    // Plain centring would put the left edge at (1000 - 646.72) / 2 = 176.64. The expected 177 is
    // a whole pixel, while the size keeps its fraction.
    QTest::newRow("dictionary: whole-pixel box centred at the top")
        << KeyboardPlacement::DictionaryPractice << QSizeF(1000, 400) << 0.94 << QRectF(177, 0, 646.72, 278.24);
    // Only this placement is centred vertically as well: (400 - 296) / 2 = 52. In the other rows
    // the box starts at the top.
    QTest::newRow("normal game: centred both ways")
        << KeyboardPlacement::NormalGame << QSizeF(1000, 400) << 1.0 << QRectF(156, 52, 688, 296);
}

void TestKeyboardLighting::placementOfTheScaledBox()
{
    QFETCH(KeyboardPlacement, placement);
    QFETCH(QSizeF, area);
    QFETCH(qreal, scale);
    QFETCH(QRectF, expected);
    QCOMPARE(keyboardBoxRect(placement, area, scale), expected);
}

// No application object is created, so tests added here must not need widgets or an event loop.
QTEST_APPLESS_MAIN(TestKeyboardLighting)
#include "tst_keyboard_lighting.moc"
