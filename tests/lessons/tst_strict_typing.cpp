/*
 * Replays keys into StrictTyping and compares the outcome of one key and the state it leaves
 * behind. keyPress_data turns a table of Row values into QTest columns; keyPress then builds a new
 * StrictTyping for each row, sets the target, presses the earlier keys, starts a composition if
 * the row asks for one and presses the key under test. Since a row sees a single target, a
 * separate test covers a change of target and a restart on the same object.
 */
#include "keyboard/text_units.h"
#include "lessons/strict_typing.h"

#include <QTest>

using namespace velandoria;
using namespace Qt::StringLiterals;

using KeyResult = StrictTyping::KeyResult;
// The macro specialises a Qt template, so it has to stand outside the namespaces and name the type
// in full. The test table stores its KeyResult values by this metatype.
Q_DECLARE_METATYPE(velandoria::StrictTyping::KeyResult)

namespace velandoria {
// QTest frees such texts with delete[], so both branches hand out a fresh new[] buffer; returning
// the literal itself would break that.
char *toString(const std::optional<QString> &unit)
{
    return unit ? QTest::toString(*unit) : qstrdup("none");
}
} // namespace velandoria

namespace {

// Accepted, refused, deleted and passed-on keys of one practice, each row ending with the
// key under test.
struct Row
{
    const char *name;
    QString target;
    // Each of these keys has to be consumed, which keyPress verifies, so a key that is passed on,
    // such as Shift, cannot stand here.
    QStringList before;
    QString key;
    KeyResult result;
    // The whole text typed once the key under test has been handled, not just the part that key
    // added.
    QString typed;
    bool wrongKey;
    bool completed;
    // The last two fields have defaults so that rows may leave them off. Values are matched by
    // position, so a row that sets composing has to write out qaTypesRaHa before it.
    bool qaTypesRaHa = false;
    bool composing = false; // a composition starts before the key under test
};

const QString none;

} // namespace

class StrictTypingTest : public QObject
{
    Q_OBJECT
private slots:
    void keyPress_data();
    void keyPress();
    void aNewTargetStartsAfreshButKeepsTheComposition();
};

void StrictTypingTest::keyPress_data()
{
    // The columns follow the << chain at the end of this function, not the fields of Row:
    // qaTypesRaHa is second here but ninth there. QTest notices a value of the wrong type, but not
    // two bools that have changed places.
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("qaTypesRaHa");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<bool>("composing");
    QTest::addColumn<QString>("key");
    QTest::addColumn<KeyResult>("result");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("wrongKey");
    QTest::addColumn<bool>("completed");

    const QString kaTa = u"ကတ"_s;
    const QString raHaWord = u"လါမၥ်ရှး"_s; // v g r m, then ရှ, then ;
    // These four keys leave လါမၥ် typed, five code points because m types two, so that the pair ရှ
    // is due next for the Shift+Q rows.
    const QStringList toRaHa = {u"v"_s, u"g"_s, u"r"_s, u"m"_s};

    // A key counts as a whole or not at all. In "a key longer than what is left" the target ကၢ has
    // one code point left after u, while Shift+E types the three of ၢၢ်; the first one matches,
    // yet the key is refused and the typed text stays က. Backspace works in clusters instead of
    // keys: u, p and k type ကစု, and one Backspace takes away စု, the work of two keys.
    const Row rows[] = {
        // Accepted when the target continues with the key's whole text.
        {"the next letter", kaTa, {}, u"u"_s, KeyResult::Accepted, u"က"_s, false, false},
        {"the last key completes", kaTa, {u"u"_s}, u"w"_s, KeyResult::Accepted, kaTa, false, true},
        {"A types da and asat at once", u"ဒ်က"_s, {}, u"a"_s, KeyResult::Accepted, u"ဒ်"_s, false, false},
        {"Shift+K then F type them one by one", u"ဒ်က"_s, {u"K"_s}, u"f"_s, KeyResult::Accepted, u"ဒ်"_s, false,
         false},
        {"Shift+T types three code points", u"အၢၥ်"_s, {u"t"_s}, u"T"_s, KeyResult::Accepted, u"အၢၥ်"_s, false, true},
        {"Shift+X then M type the same", u"အၢၥ်"_s, {u"t"_s, u"X"_s}, u"m"_s, KeyResult::Accepted, u"အၢၥ်"_s, false,
         true},
        {"Shift+E types three code points", u"ကၢၢ်"_s, {u"u"_s}, u"E"_s, KeyResult::Accepted, u"ကၢၢ်"_s, false, true},
        {". types U+1063 and asat", u"ကျိၣ်"_s, {u"u"_s, u"s"_s, u"d"_s}, u"."_s, KeyResult::Accepted, u"ကျိၣ်"_s,
         false, true},
        {"one code point of a fused unit", u"ကၥ်"_s, {u"u"_s}, u"N"_s, KeyResult::Accepted, u"ကၥ"_s, false, false},
        {"space for a trailing blank", u"ကတ "_s, {u"u"_s, u"w"_s}, u" "_s, KeyResult::Accepted, u"ကတ "_s, false, true},
        {"an accepted key clears the wrong key", kaTa, {u"x"_s}, u"u"_s, KeyResult::Accepted, u"က"_s, false, false},

        // Refused otherwise, with the typed text unchanged.
        {"a letter further on", kaTa, {}, u"w"_s, KeyResult::Refused, none, true, false},
        {"a key the target continues with only in part", u"ဒက"_s, {}, u"a"_s, KeyResult::Refused, none, true, false},
        {"a key longer than what is left", u"ကၢ"_s, {u"u"_s}, u"E"_s, KeyResult::Refused, u"က"_s, true, false},
        {"Shift+. where . is due", u"ကျိၣ်"_s, {u"u"_s, u"s"_s, u"d"_s}, u">"_s, KeyResult::Refused, u"ကျိ"_s, true,
         false},
        {"Enter before completion", kaTa, {u"u"_s}, u"Enter"_s, KeyResult::Refused, u"က"_s, true, false},
        {"Escape before completion", kaTa, {}, u"Escape"_s, KeyResult::Refused, none, true, false},
        {"Enter cannot type a line feed", u"က\nတ"_s, {u"u"_s}, u"Enter"_s, KeyResult::Refused, u"က"_s, true, false},
        {"a named key", kaTa, {}, u"ArrowLeft"_s, KeyResult::Refused, none, true, false},
        {"a wrong key after a wrong key", kaTa, {u"x"_s}, u"x"_s, KeyResult::Refused, none, true, false},
        {"a key on an empty target", QString(), {}, u"u"_s, KeyResult::Refused, none, true, false},

        // Backspace: one grapheme cluster, and the wrong key is forgiven.
        {"Backspace removes a two-code-point cluster", u"ကှၢ်တ"_s, {u"u"_s, u"S"_s, u">"_s}, u"Backspace"_s,
         KeyResult::Deleted, u"ကှ"_s, false, false},
        {"Backspace removes a cluster of two keys", u"ကစုတ"_s, {u"u"_s, u"p"_s, u"k"_s}, u"Backspace"_s,
         KeyResult::Deleted, u"က"_s, false, false},
        {"Backspace clears the wrong key", kaTa, {u"u"_s, u"x"_s}, u"Backspace"_s, KeyResult::Deleted, none, false,
         false},
        {"Backspace on nothing typed", kaTa, {u"x"_s}, u"Backspace"_s, KeyResult::Deleted, none, false, false},

        // Once completed only Enter and Escape act.
        {"Enter after completion", kaTa, {u"u"_s, u"w"_s}, u"Enter"_s, KeyResult::Advance, kaTa, false, true},
        {"Escape after completion", kaTa, {u"u"_s, u"w"_s}, u"Escape"_s, KeyResult::Advance, kaTa, false, true},
        {"a letter after completion", kaTa, {u"u"_s, u"w"_s}, u"u"_s, KeyResult::PassedOn, kaTa, false, true},
        {"Backspace after completion", kaTa, {u"u"_s, u"w"_s}, u"Backspace"_s, KeyResult::PassedOn, kaTa, false, true},
        {"space after completion", kaTa, {u"u"_s, u"w"_s}, u" "_s, KeyResult::PassedOn, kaTa, false, true},

        // Modifiers and Tab pass untouched, so Tab still moves the focus.
        {"Shift", kaTa, {u"u"_s}, u"Shift"_s, KeyResult::PassedOn, u"က"_s, false, false},
        {"Control", kaTa, {u"u"_s}, u"Control"_s, KeyResult::PassedOn, u"က"_s, false, false},
        {"Alt", kaTa, {u"u"_s}, u"Alt"_s, KeyResult::PassedOn, u"က"_s, false, false},
        {"Meta", kaTa, {u"u"_s}, u"Meta"_s, KeyResult::PassedOn, u"က"_s, false, false},
        {"Tab", kaTa, {u"u"_s}, u"Tab"_s, KeyResult::PassedOn, u"က"_s, false, false},
        {"Tab leaves the wrong key set", kaTa, {u"x"_s}, u"Tab"_s, KeyResult::PassedOn, none, true, false},
        {"Tab after completion", kaTa, {u"u"_s, u"w"_s}, u"Tab"_s, KeyResult::PassedOn, kaTa, false, true},

        // A composition in progress suppresses every key.
        {"composing: a right key", kaTa, {}, u"u"_s, KeyResult::PassedOn, none, false, false, false, true},
        {"composing: a wrong key", kaTa, {}, u"x"_s, KeyResult::PassedOn, none, false, false, false, true},
        {"composing: Backspace", kaTa, {u"u"_s}, u"Backspace"_s, KeyResult::PassedOn, u"က"_s, false, false, false,
         true},
        {"composing: Enter after completion", kaTa, {u"u"_s, u"w"_s}, u"Enter"_s, KeyResult::PassedOn, kaTa, false,
         true, false, true},

        // Shift+Q for the pair U+101B U+103E.
        {"Shift+Q at the pair, as an option", raHaWord, toRaHa, u"Q"_s, KeyResult::Accepted, u"လါမၥ်ရှ"_s, false, false,
         true},
        {"Shift+Q at the pair, without it", raHaWord, toRaHa, u"Q"_s, KeyResult::Refused, u"လါမၥ်"_s, true, false},
        {"Shift+7 then Shift+S, without it", raHaWord, toRaHa + QStringList{u"&"_s}, u"S"_s, KeyResult::Accepted,
         u"လါမၥ်ရှ"_s, false, false},
        {"Shift+7 then Shift+S, with it", raHaWord, toRaHa + QStringList{u"&"_s}, u"S"_s, KeyResult::Accepted,
         u"လါမၥ်ရှ"_s, false, false, true},
        {"Shift+Q where no pair follows, with it", kaTa, {}, u"Q"_s, KeyResult::Refused, none, true, false, true},
        {"Shift+Q at a target's own U+1061, with it", u"ၡက"_s, {}, u"Q"_s, KeyResult::Accepted, u"ၡ"_s, false, false,
         true},
    };

    for (const Row &row : rows) {
        QTest::newRow(row.name) << row.target << row.qaTypesRaHa << row.before << row.composing << row.key
                                << row.result << row.typed << row.wrongKey << row.completed;
    }
}

void StrictTypingTest::keyPress()
{
    QFETCH(QString, target);
    QFETCH(bool, qaTypesRaHa);
    QFETCH(QStringList, before);
    QFETCH(bool, composing);
    QFETCH(QString, key);
    QFETCH(KeyResult, result);
    QFETCH(QString, typed);
    QFETCH(bool, wrongKey);
    QFETCH(bool, completed);

    // The option is fixed at construction, so a row with it and the same row without it need
    // separate objects.
    StrictTyping typing({.qaTypesRaHa = qaTypesRaHa});
    typing.setTarget(target);
    // An earlier key that is not consumed ends the row here and is named in the message, so a
    // mistake in the table does not pass for a fault of the key under test.
    for (const QString &k : before)
        QVERIFY2(StrictTyping::consumed(typing.keyPress(k)), qPrintable(k));
    // Set only now, because a composition in progress passes every key on and the earlier keys
    // would then fail their check.
    typing.setComposing(composing);

    // The window asks before its menu shortcuts see the key; the answer must match.
    QCOMPARE(typing.takesKey(key), StrictTyping::consumed(result));
    // Pressed only after takesKey has answered, since the press changes the state. The w that
    // completes ကတ is consumed, but asked about again afterwards it would be passed on like any
    // letter after completion.
    QCOMPARE(typing.keyPress(key), result);
    // These comparisons run for every result, so a row that expects PassedOn or Refused also
    // proves that the key left the typed text alone.
    QCOMPARE(typing.typed(), typed);
    QCOMPARE(typing.wrongKey(), wrongKey);
    QCOMPARE(typing.completed(), completed);
    // The keyboard lights the next expected unit, and nothing once the target is typed.
    QCOMPARE(typing.nextUnit(), completed ? std::nullopt : nextExpectedUnit(target, typed));
    // Strict input never leaves the target.
    QVERIFY(target.startsWith(typing.typed()));
}

// Gives one object a second target while text, a wrong key and a composition are all present, then
// ends the composition, completes the target and restarts it.
void StrictTypingTest::aNewTargetStartsAfreshButKeepsTheComposition()
{
    StrictTyping typing;
    typing.setTarget(u"ကတ"_s);
    typing.keyPress(u"u"_s);
    // x is wrong here, which gives the coming setTarget a wrong key to clear.
    typing.keyPress(u"x"_s);
    typing.setComposing(true);

    typing.setTarget(u"ခ"_s);
    QCOMPARE(typing.typed(), QString());
    QVERIFY(!typing.wrongKey());
    QVERIFY(typing.composing());
    // c is the right key for ခ, as its acceptance below shows, so being passed on here can only
    // come from the composition that outlived the old target.
    QCOMPARE(typing.keyPress(u"c"_s), KeyResult::PassedOn);

    typing.setComposing(false);
    QCOMPARE(typing.keyPress(u"c"_s), KeyResult::Accepted);
    // The target is a single letter, so one accepted key takes it to completion and to 100
    // percent.
    QVERIFY(typing.completed());
    QCOMPARE(typing.percent(), 100);
    // Unlike setTarget, restart keeps the target and clears just the progress, so percent falls
    // from 100 to 0.
    typing.restart();
    QCOMPARE(typing.target(), u"ခ"_s);
    QCOMPARE(typing.typed(), QString());
    QVERIFY(!typing.completed());
    QCOMPARE(typing.percent(), 0);
}

// Runs under a QCoreApplication, as nothing here needs a window system. The moc output is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(StrictTypingTest)
#include "tst_strict_typing.moc"
