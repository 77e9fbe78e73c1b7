/*
 * Feeds a KeyMatcher key values, text box contents and millisecond times, then checks the typed
 * text, the valid flag, the pending sequence, the error count, the speed figures and the key
 * tallies. Most checks are tables: a slot ending in _data fills the rows, and the slot of the same
 * name runs once per row and fetches the columns by name. A test builds its own matcher for the
 * row at hand, so nothing carries over between rows, and time is a plain counter passed in, not a
 * clock. The last test ties the parts together by typing the game texts with the keys the matcher
 * itself asks for.
 */
#include "games/normal/key_matcher.h"
#include "games/normal/normal_game.h"
#include "keyboard/karen_layout.h"

#include <QTest>

#include <algorithm>

using namespace velandoria;
using namespace Qt::StringLiterals;

using TextBox = KeyMatcher::TextBox;

namespace velandoria {
char *toString(const std::optional<QString> &text)
{
    // Both branches hand back a new char array, because the receiver of a QTest string frees it
    // with delete[]; the bare literal "none" could not be freed that way. An empty text prints as
    // a pair of quotes, so it stays distinct from none.
    return text ? QTest::toString(*text) : qstrdup("none");
}
} // namespace velandoria

namespace {

// Stands in table cells where no text is expected. A cell must have exactly the type named in
// addColumn, so std::nullopt would not do in its place.
const std::optional<QString> none;

// Wraps a text so that the cell has the column's type, std::optional<QString>; a plain QString
// would fail Qt Test's type check on the column.
std::optional<QString> some(const QString &text)
{
    return text;
}

// Presses the keys with the text box unfocused, one millisecond apart.
void press(KeyMatcher &matcher, const QStringList &keys, qint64 &nowMs)
{
    // nowMs is raised before use and is the caller's own variable: starting from 0 the first key
    // comes at 1, and the caller's next ++now continues after the last key. What keyPress returns
    // is dropped here, so a setup key that has no effect goes unnoticed until the later checks.
    for (const QString &key : keys)
        matcher.keyPress(key, TextBox::Unfocused, ++nowMs);
}

} // namespace

// Qt Test finds the private slots through the meta-object, which is why Q_OBJECT and the moc
// include at the end are both needed. A test and its table are paired by name alone, so renaming
// one means renaming the other.
class KeyMatcherTest : public QObject
{
    Q_OBJECT
private slots:
    void compositeTableRowsAreTheTextsOfOneKey_data();
    void compositeTableRowsAreTheTextsOfOneKey();
    void keyPress_data();
    void keyPress();
    void whatThePanelShows_data();
    void whatThePanelShows();
    void compositionSuppressesEveryKey();
    void textBoxChanges_data();
    void textBoxChanges();
    void clearStartsTheTextAndTheMeterAgain();
    void typedRunsColourTheTargetsOwnCodePoints_data();
    void typedRunsColourTheTargetsOwnCodePoints();
    void progressPercent_data();
    void progressPercent();
    void theMeterTimesTheTextAndCountsRejectedKeys();
    void completionIsReportedOnce();
    void keysCountAgainstTheKeyTheUnitNeeds_data();
    void keysCountAgainstTheKeyTheUnitNeeds();
    void everyGameTextCanBeTypedWithTheLitKeysAlone_data();
    void everyGameTextCanBeTypedWithTheLitKeysAlone();
};

void KeyMatcherTest::compositeTableRowsAreTheTextsOfOneKey_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("keyValue");
    // The key value for each row of compositeTable, in table order. The loop bound comes from
    // compositeTableSize, so a row added to or moved in that table needs the same change here.
    const char *keys[] = {"a", "m", "U", "O", "V", "B", "A", "E", "T", "Y", "L", ":", "M"};
    // The row's name counts from 1 while the value in the "row" column is the index from 0, so "1:
    // a" tests compositeTable[0].
    for (int row = 0; row < compositeTableSize; ++row)
        QTest::addRow("%d: %s", row + 1, keys[row]) << row << QString::fromLatin1(keys[row]);
}

void KeyMatcherTest::compositeTableRowsAreTheTextsOfOneKey()
{
    QFETCH(int, row);
    QFETCH(QString, keyValue);
    // Must stay a reference: the last check compares addresses, and a copy would never be the
    // table's own row.
    const CompositeUnit &unit = compositeTable[std::size_t(row)];
    QCOMPARE(unit.unit.toString(), mapKeyValue(keyValue));
    for (qsizetype s = 0; s < unit.sequenceCount(); ++s) {
        // The entries of a sequence are Karen texts, not Latin key values: joined in order they
        // must give the unit, as ၥ and ် give ၥ်.
        const KeySequence &sequence = unit.sequences[std::size_t(s)];
        QVERIFY(sequence.size() >= 2);
        QString joined;
        for (qsizetype k = 0; k < sequence.size(); ++k)
            joined += sequence.keys[std::size_t(k)];
        QCOMPARE(joined, unit.unit.toString());
    }
    // Looking the unit up must lead back to this very row. Two rows with the same unit would make
    // the check fail for one of them.
    QCOMPARE(compositeTableRow(unit.unit), &unit);
}

void KeyMatcherTest::keyPress_data()
{
    // A row reads as: the target, the keys pressed first, the key under test and whether the text
    // box has the focus, then the state expected after that key.
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("before"); // pressed first, the text box unfocused
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("focused");
    // What keyPress returns: true when the matcher has dealt with the key, false when it leaves
    // the key to others, such as the focused text box.
    QTest::addColumn<bool>("consumed");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("valid");
    // The total since the matcher was made, so rejected keys in "before" count as well.
    QTest::addColumn<int>("errors");
    QTest::addColumn<int>("pendingIndex"); // -1: no pending sequence

    const QString kaKha = u"ကခ"_s;
    const QString kaTha = u"ကၥ်ခ"_s;
    const QString raHaWord = u"လါမၥ်ရှး"_s;
    // Types လ, ါ, မ and ၥ်, which leaves raHaWord exactly at its ရှ.
    const QStringList toRaHa{u"v"_s, u"g"_s, u"r"_s, u"m"_s};

    QTest::newRow("the next letter") << kaKha << QStringList{} << u"u"_s << false << true << u"က"_s << true << 0 << -1;
    QTest::newRow("a wrong letter is an error")
        << kaKha << QStringList{} << u"c"_s << false << true << QString() << false << 1 << -1;
    // Errors add up per rejected key: c makes one, x the second, and the typed text stays empty.
    QTest::newRow("a wrong key after a wrong key") << kaKha << QStringList{u"c"_s} << u"x"_s << false << true << QString()
                                                   << false << 2 << -1;
    // A right key sets the flag valid again but does not take back the error already counted.
    QTest::newRow("a right key after a wrong key") << kaKha << QStringList{u"c"_s} << u"u"_s << false << true << u"က"_s
                                                   << true << 1 << -1;
    QTest::newRow("Shift is not consumed") << kaKha << QStringList{} << u"Shift"_s << false << false << QString() << true
                                           << 0 << -1;
    QTest::newRow("a blank") << u"က ခ"_s << QStringList{u"u"_s} << u" "_s << false << true << u"က "_s << true << 0 << -1;
    // keyPress is given no modifiers, so it sees a plain v. Being consumed even with the box
    // focused, the key does not reach the box as a paste.
    QTest::newRow("Control+V is the key v") << u"လ"_s << QStringList{} << u"v"_s << true << true << u"လ"_s << true << 0
                                            << -1;

    // Backspace: the last cluster, or a step back in a pending sequence; never an error.
    QTest::newRow("Backspace on nothing typed sets the flag valid")
        << kaKha << QStringList{u"c"_s} << u"Backspace"_s << true << true << QString() << true << 1 << -1;
    // Shift+X has typed ၢ and its asat together, and Backspace takes both off together: ကှၢ်
    // becomes ကှ, not ကှၢ.
    QTest::newRow("Backspace removes one cluster")
        << u"ကှၢ်ခ"_s << QStringList{u"u"_s, u"S"_s, u"X"_s} << u"Backspace"_s << false << true << u"ကှ"_s << true << 0
        << -1;
    // N has moved the sequence to index 1 without adding to the typed text, so the step back to
    // index 0 leaves က untouched.
    QTest::newRow("Backspace at index 1 steps back")
        << kaTha << QStringList{u"u"_s, u"N"_s} << u"Backspace"_s << false << true << u"က"_s << true << 0 << 0;
    // The second Backspace still deletes no typed text; it ends the sequence, and က would go only
    // with a further one.
    QTest::newRow("Backspace at index 0 discards the sequence")
        << kaTha << QStringList{u"u"_s, u"N"_s, u"Backspace"_s} << u"Backspace"_s << false << true << u"က"_s << true
        << 0 << -1;

    // The one composite unit that a key sequence can start.
    QTest::newRow("N starts a sequence at ၥ်") << kaTha << QStringList{u"u"_s} << u"N"_s << false << true << u"က"_s
                                             << true << 0 << 1;
    // The typed text grows by the whole unit when the sequence ends, from က straight to ကၥ်, so it
    // never holds half of it.
    QTest::newRow("F then ends it") << kaTha << QStringList{u"u"_s, u"N"_s} << u"f"_s << false << true << u"ကၥ်"_s
                                    << true << 0 << -1;
    QTest::newRow("M ends it at once") << kaTha << QStringList{u"u"_s, u"N"_s} << u"m"_s << false << true << u"ကၥ်"_s
                                       << true << 0 << -1;
    QTest::newRow("M types ၥ် without a sequence") << kaTha << QStringList{u"u"_s} << u"m"_s << false << true
                                                  << u"ကၥ်"_s << true << 0 << -1;
    // The error is counted and the flag cleared, but the index stays 1, so the learner can go on
    // with F and need not press N again.
    QTest::newRow("a wrong key keeps the sequence") << kaTha << QStringList{u"u"_s, u"N"_s} << u"x"_s << false << true
                                                    << u"က"_s << false << 1 << 1;
    QTest::newRow("a wrong key at ၥ်") << kaTha << QStringList{u"u"_s} << u"x"_s << false << true << u"က"_s << false
                                      << 1 << -1;

    // The bare first code point of a fused unit types the whole unit.
    QTest::newRow("X where ၢ် is due") << u"ကှၢ်ခ"_s << QStringList{u"u"_s, u"S"_s} << u"X"_s << false << true
                                      << u"ကှၢ်"_s << true << 0 << -1;
    // The counterpart of the row above: no asat follows in the target, so the same key must not
    // add one.
    QTest::newRow("X where ၢ alone is due") << u"အၢအ"_s << QStringList{u"t"_s} << u"X"_s << false << true << u"အၢ"_s
                                           << true << 0 << -1;
    // U+1061 stands for the target's U+101B U+103E; both keys type the target's pair.
    QTest::newRow("Shift+7 where ၡ stands for ရှ")
        << raHaWord << toRaHa << u"&"_s << false << true << u"လါမၥ်ရှ"_s << true << 0 << -1;
    QTest::newRow("Shift+Q where ၡ stands for ရှ")
        << raHaWord << toRaHa << u"Q"_s << false << true << u"လါမၥ်ရှ"_s << true << 0 << -1;
    QTest::newRow("Shift+Q at a target's own ၡ") << u"ကၡ"_s << QStringList{u"u"_s} << u"Q"_s << false << true
                                                 << u"ကၡ"_s << true << 0 << -1;

    // A composite unit other than ၥ် is typed code point by code point ...
    QTest::newRow("Shift+S then K at ှု") << u"မှုခ"_s << QStringList{u"r"_s, u"S"_s} << u"k"_s << false << true
                                        << u"မှု"_s << true << 0 << -1;
    // ... or whole by its one key, which goes on to the focused text box ...
    QTest::newRow("Shift+O with the box focused") << u"မှုခ"_s << QStringList{u"r"_s} << u"O"_s << true << false
                                                  << u"မ"_s << true << 0 << -1;
    QTest::newRow("A with the box focused")
        << u"ဒ်က"_s << QStringList{} << u"a"_s << true << false << QString() << true << 0 << -1;
    QTest::newRow(". with the box focused") << u"ကၣ်"_s << QStringList{u"u"_s} << u"."_s << true << false << u"က"_s
                                            << true << 0 << -1;
    // ... and without the focus is applied as the box would insert it.
    QTest::newRow("Shift+O unfocused") << u"မှုခ"_s << QStringList{u"r"_s} << u"O"_s << false << true << u"မှု"_s
                                       << true << 0 << -1;
    QTest::newRow("A unfocused") << u"ဒ်က"_s << QStringList{} << u"a"_s << false << true << u"ဒ်"_s << true << 0 << -1;
    QTest::newRow(". unfocused where ၣ် is due")
        << u"ကၣ်"_s << QStringList{u"u"_s} << u"."_s << false << true << u"ကၣ်"_s << true << 0 << -1;
    QTest::newRow("Shift+. unfocused where ၢ် is due")
        << u"ကၢ်"_s << QStringList{u"u"_s} << u">"_s << false << true << u"ကၢ်"_s << true << 0 << -1;
    QTest::newRow("Shift+E unfocused") << u"ကၢၢ်"_s << QStringList{u"u"_s} << u"E"_s << false << true
                                       << u"ကၢၢ်"_s << true << 0 << -1;
    // Passed-on keys are never errors, even where they do not fit, and leave the flag.
    QTest::newRow("a passed-on key that does not fit")
        << kaKha << QStringList{u"c"_s} << u"a"_s << false << true << u"ဒ်"_s << false << 1 << -1;
    QTest::newRow("Enter with the box focused") << kaKha << QStringList{u"u"_s} << u"Enter"_s << true << false
                                                << u"က"_s << true << 0 << -1;
    QTest::newRow("Enter unfocused does nothing") << kaKha << QStringList{u"u"_s} << u"Enter"_s << false << false
                                                  << u"က"_s << true << 0 << -1;
    QTest::newRow("Tab unfocused does nothing") << kaKha << QStringList{u"u"_s} << u"Tab"_s << false << false
                                                << u"က"_s << true << 0 << -1;
    QTest::newRow("Escape unfocused does nothing") << kaKha << QStringList{} << u"Escape"_s << false << false
                                                   << QString() << true << 0 << -1;
}

void KeyMatcherTest::keyPress()
{
    QFETCH(QString, target);
    QFETCH(QStringList, before);
    QFETCH(QString, key);
    QFETCH(bool, focused);
    QFETCH(int, pendingIndex);

    KeyMatcher matcher(target);
    qint64 now = 0;
    // The setup keys go in unfocused even when the key under test is pressed with the box focused;
    // a passed-on key among them is therefore applied at once.
    press(matcher, before, now);
    QTEST(matcher.keyPress(key, focused ? TextBox::Focused : TextBox::Unfocused, ++now), "consumed");
    QTEST(matcher.typed(), "typed");
    QTEST(matcher.inputValid(), "valid");
    QTEST(matcher.meter().errors(), "errors");
    // Maps "no pending sequence" to -1, since 0 is a real index: the one reached by stepping back
    // from index 1.
    QCOMPARE(matcher.pending() ? matcher.pending()->index : -1, pendingIndex);
    // Checked for every row: complete means that the typed text equals the target, whatever the
    // flag and the errors say. The rows that finish their target, such as လ typed with v, cover
    // the true side.
    QCOMPARE(matcher.complete(), matcher.typed() == target);
}

void KeyMatcherTest::whatThePanelShows_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("keys");
    // The highlighted text and the rest continue the target after what is typed. Of the last two
    // columns one is set for an ordinary unit, the other for a composite unit, both during a
    // pending sequence and neither once the text is complete.
    QTest::addColumn<std::optional<QString>>("highlighted");
    QTest::addColumn<QString>("rest");
    QTest::addColumn<std::optional<QString>>("currentKey");
    QTest::addColumn<std::optional<QString>>("compositeExpected");

    QTest::newRow("a letter") << u"ကခ"_s << QStringList{} << some(u"က"_s) << u"ခ"_s << some(u"က"_s) << none;
    QTest::newRow("a blank") << u"က ခ"_s << QStringList{u"u"_s} << some(u" "_s) << u"ခ"_s << some(u" "_s) << none;
    QTest::newRow("ၣ် is followed by the text after its asat")
        << u"ကၣ်ခ"_s << QStringList{u"u"_s} << some(u"ၣ်"_s) << u"ခ"_s << some(u"ၣ်"_s) << none;
    // One sign is highlighted for two code points of the target, so the rest must skip both: it is
    // း, not ှး.
    QTest::newRow("ၡ covers the target's ရှ") << u"လါမၥ်ရှး"_s << QStringList{u"v"_s, u"g"_s, u"r"_s, u"m"_s}
                                           << some(u"ၡ"_s) << u"း"_s << some(u"ၡ"_s) << none;
    QTest::newRow("ၢ before another sign stays alone")
        << u"အၢအ"_s << QStringList{u"t"_s} << some(u"ၢ"_s) << u"အ"_s << some(u"ၢ"_s) << none;
    QTest::newRow("a composite unit lights its key")
        << u"မှုခ"_s << QStringList{u"r"_s} << some(u"ှု"_s) << u"ခ"_s << none << some(u"ှု"_s);
    QTest::newRow("a composite unit where ဒ alone is the expected unit")
        << u"ဒ်က"_s << QStringList{} << some(u"ဒ်"_s) << u"က"_s << none << some(u"ဒ်"_s);
    QTest::newRow("the longest composite unit") << u"န့ၣ်က"_s << QStringList{} << some(u"န့ၣ်"_s) << u"က"_s << none
                                                << some(u"န့ၣ်"_s);
    QTest::newRow("a composite unit of three code points after its first")
        << u"အၢၥ်"_s << QStringList{u"t"_s} << some(u"ၢၥ်"_s) << QString() << none << some(u"ၢၥ်"_s);
    // Shift+S has already typed the first half of ှု, so the unit is no longer offered whole and
    // the plain key for ု is lit instead.
    QTest::newRow("halfway through a composite unit")
        << u"မှုခ"_s << QStringList{u"r"_s, u"S"_s} << some(u"ု"_s) << u"ခ"_s << some(u"ု"_s) << none;
    // The highlight shows the step due within the sequence, while the rest still begins with the
    // whole ၥ်, because nothing of it has been typed yet.
    QTest::newRow("a pending sequence at index 1") << u"ကၥ်ခ"_s << QStringList{u"u"_s, u"N"_s} << some(u"်"_s)
                                                   << u"ၥ်ခ"_s << some(u"်"_s) << some(u"ၥ်"_s);
    QTest::newRow("a pending sequence at index 0")
        << u"ကၥ်ခ"_s << QStringList{u"u"_s, u"N"_s, u"Backspace"_s} << some(u"ၥ"_s) << u"ၥ်ခ"_s << some(u"ၥ"_s)
        << some(u"ၥ်"_s);
    QTest::newRow("complete") << u"ကခ"_s << QStringList{u"u"_s, u"c"_s} << none << QString() << none << none;
}

void KeyMatcherTest::whatThePanelShows()
{
    QFETCH(QString, target);
    QFETCH(QStringList, keys);
    KeyMatcher matcher(target);
    qint64 now = 0;
    press(matcher, keys, now);
    QTEST(matcher.highlightedUnit(), "highlighted");
    QTEST(matcher.restOfTarget().toString(), "rest");
    QTEST(matcher.currentKey(), "currentKey");
    QTEST(matcher.compositeExpected(), "compositeExpected");
}

void KeyMatcherTest::compositionSuppressesEveryKey()
{
    KeyMatcher matcher(u"ကၥ်ခ"_s);
    matcher.keyPress(u"u"_s, TextBox::Unfocused, 1);
    matcher.setComposing(true);
    // The keys take different paths outside composition: N starts a sequence, x is rejected,
    // Backspace deletes, the dot types ၣ်, and Enter is left to the text box. While composing they
    // must all return false and leave no trace.
    for (const QString &key : {u"N"_s, u"x"_s, u"Backspace"_s, u"."_s, u"Enter"_s}) {
        QVERIFY2(!matcher.keyPress(key, TextBox::Unfocused, 2), qPrintable(key));
        QVERIFY2(!matcher.keyPress(key, TextBox::Focused, 2), qPrintable(key));
    }
    QCOMPARE(matcher.typed(), u"က"_s);
    QVERIFY(!matcher.pending());
    QVERIFY(matcher.inputValid());
    QCOMPARE(matcher.meter().errors(), 0);

    // Typing resumes where it stood before: က is typed and ၥ် is due, so N starts the sequence as
    // usual.
    matcher.setComposing(false);
    QVERIFY(matcher.keyPress(u"N"_s, TextBox::Unfocused, 3));
    QVERIFY(matcher.pending());
}

void KeyMatcherTest::textBoxChanges_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("keys");
    // The full content of the box after the change, not just the new part; it replaces the typed
    // text once its Latin characters have been mapped.
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("errors");

    QTest::newRow("Latin letters become Karen") << u"ကု"_s << QStringList{} << u"uk"_s << u"ကု"_s << true << 0;
    QTest::newRow("capitals map like shifted keys") << u"ၡ"_s << QStringList{} << u"Q"_s << u"ၡ"_s << true << 0;
    QTest::newRow("Karen text stays") << u"ကညီ"_s << QStringList{} << u"ကညီ"_s << u"ကညီ"_s << true << 0;
    // One character can become two code points here: the three characters of the content give the
    // four of ကၣ်ခ.
    QTest::newRow("an earlier . becomes ၣ် at the next change")
        << u"ကၣ်ခ"_s << QStringList{} << u"က.c"_s << u"ကၣ်ခ"_s << true << 0;
    QTest::newRow("Enter inserts a line break that does not match")
        << u"ကခ"_s << QStringList{u"u"_s} << u"က\n"_s << u"က\n"_s << true << 0;
    // The keys leave က typed, a sequence at index 1, a false flag and one error. The new content
    // turns N into a plain typed ၥ, so the sequence is dropped, while flag and error outlast the
    // change.
    QTest::newRow("the flag and the errors stay, the sequence goes")
        << u"ကၥ်ခ"_s << QStringList{u"u"_s, u"N"_s, u"x"_s} << u"ကN"_s << u"ကၥ"_s << false << 1;
}

void KeyMatcherTest::textBoxChanges()
{
    QFETCH(QString, target);
    QFETCH(QStringList, keys);
    QFETCH(QString, content);
    KeyMatcher matcher(target);
    qint64 now = 0;
    press(matcher, keys, now);
    matcher.textBoxChanged(content, ++now);
    QTEST(matcher.typed(), "typed");
    QTEST(matcher.inputValid(), "valid");
    QTEST(matcher.meter().errors(), "errors");
    QVERIFY(!matcher.pending());
}

void KeyMatcherTest::clearStartsTheTextAndTheMeterAgain()
{
    KeyMatcher matcher(u"ကၥ်ခ"_s);
    // Starts the meter at 1001, far from the 5000 used after clear(), so a start time that
    // survived the clearing would show.
    qint64 now = 1000;
    press(matcher, {u"u"_s, u"N"_s, u"x"_s}, now);
    QVERIFY(matcher.pending());
    QVERIFY(!matcher.inputValid());
    QVERIFY(matcher.meter().started());

    matcher.clear();
    QCOMPARE(matcher.typed(), QString());
    QVERIFY(!matcher.pending());
    QVERIFY(matcher.inputValid());
    QCOMPARE(matcher.meter().errors(), 0);
    QVERIFY(!matcher.meter().started());
    matcher.keyPress(u"u"_s, TextBox::Unfocused, 5000);
    QCOMPARE(matcher.meter().startMs(), std::optional<qint64>(5000));
}

void KeyMatcherTest::typedRunsColourTheTargetsOwnCodePoints_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QStringList>("runs");   // the target's code points of each run
    QTest::addColumn<QList<bool>>("correct"); // and whether they were typed right

    QTest::newRow("nothing typed") << u"ကခ"_s << QString() << QStringList{} << QList<bool>{};
    QTest::newRow("all right") << u"ကခဂ"_s << u"ကခ"_s << QStringList{u"ကခ"_s} << QList<bool>{true};
    // The middle run holds the target's ခ, not the ဆ that was typed, and the untyped ဃ gets no
    // run. Neighbours with the same result share a run, as ကခ does in the row above.
    QTest::newRow("one wrong in the middle") << u"ကခဂဃ"_s << u"ကဆဂ"_s << QStringList{u"က"_s, u"ခ"_s, u"ဂ"_s}
                                             << QList<bool>{true, false, true};
    QTest::newRow("beyond the target's end nothing is drawn")
        << u"ကခ"_s << u"ကဆဂဃ"_s << QStringList{u"က"_s, u"ခ"_s} << QList<bool>{true, false};
}

void KeyMatcherTest::typedRunsColourTheTargetsOwnCodePoints()
{
    QFETCH(QString, target);
    QFETCH(QString, content);
    QFETCH(QStringList, runs);
    QFETCH(QList<bool>, correct);
    KeyMatcher matcher(target);
    matcher.textBoxChanged(content, 1);
    const QList<TypedRun> actual = matcher.typedRuns();
    // Comes before the loop because a failed QCOMPARE leaves the function; with equal sizes the
    // indexes into runs and correct stay in range.
    QCOMPARE(actual.size(), runs.size());
    for (qsizetype i = 0; i < actual.size(); ++i) {
        QCOMPARE(actual[i].target.toString(), runs[i]);
        QCOMPARE(actual[i].correct, correct[i]);
    }
}

void KeyMatcherTest::progressPercent_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("content");
    // Typed length against target length, rounded to the nearest whole number and capped at 100.
    // Whether the characters are right plays no part; that is what the "complete" column tells
    // apart.
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("complete");

    QTest::newRow("nothing typed") << u"ကခဂ"_s << QString() << 0 << false;
    QTest::newRow("one third rounds down") << u"ကခဂ"_s << u"က"_s << 33 << false;
    QTest::newRow("two thirds round up") << u"ကခဂ"_s << u"ကခ"_s << 67 << false;
    // 1 of 200 is 0.5 percent, which must show as 1.
    QTest::newRow("a half rounds up") << QString(200, u'က') << QString(1, u'က') << 1 << false;
    QTest::newRow("all typed") << u"ကခဂ"_s << u"ကခဂ"_s << 100 << true;
    QTest::newRow("100 with a wrong character is not complete") << u"ကခဂ"_s << u"ကဆဂ"_s << 100 << false;
    QTest::newRow("never above 100") << u"ကခ"_s << u"ကခဂဃ"_s << 100 << false;
    // There is no length to divide by, so the percentage is fixed at 100; the text is still not
    // complete, because က differs from the empty target.
    QTest::newRow("an empty target") << QString() << u"က"_s << 100 << false;
}

void KeyMatcherTest::progressPercent()
{
    QFETCH(QString, target);
    QFETCH(QString, content);
    KeyMatcher matcher(target);
    matcher.textBoxChanged(content, 1);
    QTEST(matcher.progressPercent(), "percent");
    QTEST(matcher.complete(), "complete");
}

void KeyMatcherTest::theMeterTimesTheTextAndCountsRejectedKeys()
{
    KeyMatcher matcher(u"ကခ"_s);
    QVERIFY(!matcher.keyPress(u"Enter"_s, TextBox::Focused, 500));
    matcher.keyPress(u"x"_s, TextBox::Unfocused, 1000); // rejected before anything is typed
    // The clock waits for the first accepted text. The rejected x at 1000 is counted as an error
    // but does not start the timing.
    QVERIFY(!matcher.meter().started());
    matcher.keyPress(u"u"_s, TextBox::Unfocused, 2000);
    QCOMPARE(matcher.meter().startMs(), std::optional<qint64>(2000));
    matcher.keyPress(u"c"_s, TextBox::Unfocused, 14000);
    QCOMPARE(matcher.meter().endMs(), std::optional<qint64>(14000));

    // Asked at 60000, long after the end, yet the elapsed time is 14000 - 2000 = 12000: once the
    // text is complete the end time counts, not the time of asking.
    const SpeedFigures figures = matcher.speed(60000);
    QCOMPARE(figures.elapsedMs, 12000);
    // Two clusters in 0.2 minutes are 10 a minute, and at five clusters to a word that gives 2.
    QCOMPARE(figures.grossWPM, 2); // two clusters in a fifth of a minute
    QCOMPARE(figures.errors, 1);
    // One error set against the two typed clusters gives 50; two right keys out of three presses
    // would have given 67.
    QCOMPARE(figures.accuracy, 50);
}

void KeyMatcherTest::keysCountAgainstTheKeyTheUnitNeeds_data()
{
    QTest::addColumn<QStringList>("keys");
    // A tally holds the key needed, the number of attempts, how many of them were wrong, and the
    // wrong keys with their counts. The whole list is compared, so its order by key matters as
    // well.
    QTest::addColumn<QList<KeyTally>>("tallies");

    // "ၥ်" is the M key's; N then F types it too, counted once, as M.
    QTest::newRow("one key per unit") << QStringList{u"u"_s, u"m"_s, u"c"_s}
                                      << QList<KeyTally>{{u"c"_s, 1, 0, {}}, {u"m"_s, 1, 0, {}}, {u"u"_s, 1, 0, {}}};
    // N and f together make one attempt at M and the x between them another, hence 2 attempts with
    // 1 wrong. Neither N nor f gets a tally of its own.
    QTest::newRow("a sequence with a wrong key inside")
        << QStringList{u"u"_s, u"N"_s, u"x"_s, u"f"_s}
        << QList<KeyTally>{{u"m"_s, 2, 1, {{u"x"_s, 1}}}, {u"u"_s, 1, 0, {}}};
    // All three presses count for U, the key that was due throughout. The wrong keys are sorted
    // too, with capital X before x.
    QTest::newRow("wrong keys before the first") << QStringList{u"x"_s, u"X"_s, u"u"_s}
                                                 << QList<KeyTally>{{u"u"_s, 3, 2, {{u"X"_s, 1}, {u"x"_s, 1}}}};
    QTest::newRow("Backspace and the text box count nothing") << QStringList{u"u"_s, u"Backspace"_s, u"Enter"_s}
                                                              << QList<KeyTally>{{u"u"_s, 1, 0, {}}};
}

void KeyMatcherTest::keysCountAgainstTheKeyTheUnitNeeds()
{
    QFETCH(QStringList, keys);
    QFETCH(QList<KeyTally>, tallies);
    KeyMatcher matcher(u"ကၥ်ခ"_s);
    qint64 now = 0;
    press(matcher, keys, now);
    QCOMPARE(matcher.keyTallies().tallies(), tallies);
}

void KeyMatcherTest::completionIsReportedOnce()
{
    KeyMatcher matcher(u"ကခ"_s);
    matcher.keyPress(u"u"_s, TextBox::Unfocused, 1);
    QVERIFY(!matcher.takeCompletion());
    matcher.keyPress(u"c"_s, TextBox::Unfocused, 2);
    QVERIFY(matcher.takeCompletion());
    // takeCompletion uses up the report: the second call returns false although the text is still
    // complete.
    QVERIFY(!matcher.takeCompletion());
    matcher.keyPress(u"Backspace"_s, TextBox::Unfocused, 3);
    // Completes the text a second time after Backspace removed ခ. That must not be reported again,
    // so whatever acts on the completion runs once per text.
    matcher.keyPress(u"c"_s, TextBox::Unfocused, 4);
    QVERIFY(matcher.complete());
    QVERIFY(!matcher.takeCompletion());
}

void KeyMatcherTest::everyGameTextCanBeTypedWithTheLitKeysAlone_data()
{
    QTest::addColumn<int>("text");
    for (int i = 0; i < normalGameTextCount; ++i)
        QTest::addRow("text %d", i + 1) << i;
}

// Plays a learner who presses just what is lit, until the text is complete. A failed check leaves
// the function, so a text that gets stuck ends the loop too.
void KeyMatcherTest::everyGameTextCanBeTypedWithTheLitKeysAlone()
{
    QFETCH(int, text);
    const QString target = normalGameTexts[std::size_t(text)].toString();
    KeyMatcher matcher(target);
    QStringList pressed;
    qint64 now = 0;
    while (!matcher.complete()) {
        // The on-screen keyboard lights the composite unit when there is one, else the
        // current key; Space lights for a blank.
        const std::optional<QString> current = matcher.currentKey();
        // When a composite unit is due, current is empty and compares unequal to a blank, so the
        // choice falls through to compositeExpected.
        const std::optional<QString> lit =
            current == u" " ? current : matcher.compositeExpected() ? matcher.compositeExpected() : current;
        // Nothing lit before the text is complete would leave the learner with no key to press.
        QVERIFY(lit);
        // Goes the opposite way to mapKeyValue, from the lit Karen text to the key value that
        // types it; an empty result means that no key does.
        const std::optional<QString> key = keyValueTyping(*lit);
        QVERIFY2(key, qPrintable(*lit));
        pressed.append(*key);
        // Nothing is focused: the learner never clicked into the text box.
        QVERIFY(matcher.keyPress(*key, TextBox::Unfocused, ++now));
        // Checked after each key, so a failure names the first key that went astray and the length
        // typed by then, not just a wrong end result.
        QVERIFY2(matcher.inputValid() && target.startsWith(matcher.typed()),
                 qPrintable(u"%1 at %2"_s.arg(*key).arg(matcher.typed().size())));
        // An accepted key should type at least one character on average, so more presses than
        // characters means no progress; this also keeps the loop from running forever.
        QVERIFY(pressed.size() <= target.size());
    }
    QCOMPARE(matcher.meter().errors(), 0);
    QCOMPARE(matcher.progressPercent(), 100);
    QVERIFY(matcher.takeCompletion());
    // Ties the dot key to ၣ် in both directions. It holds for texts where ၣ် stands on its own at
    // least once: inside a longer unit such as န့ၣ် it is typed by that unit's key and no dot is
    // pressed.
    QCOMPARE(pressed.contains(u"."_s), target.contains(u"ၣ်"));
}

// Runs with a QCoreApplication and needs no display, since the matcher is given key values and
// texts directly, not window events.
QTEST_GUILESS_MAIN(KeyMatcherTest)
#include "tst_key_matcher.moc"
