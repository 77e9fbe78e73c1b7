/*
 * Runs the functions that split, match and convert Karen text against tables of worked texts. A
 * slot whose name ends in _data fills rows, and the slot of the same name runs once per row,
 * fetching the columns by name. The cluster functions are held to fixed results and to one another
 * under two rules, then called from several threads at once. Transliteration is checked with the
 * real key map and with tiny tables that isolate one lookup rule.
 */
#include "keyboard/karen_layout.h"
#include "keyboard/text_units.h"

#include <QTest>

#include <thread>
#include <vector>

using namespace velandoria;
using namespace Qt::StringLiterals;

using TextTable = QHash<QString, QString>;

// Test columns keep their values as meta types, so the enum has to be known as one before
// addColumn and QFETCH can carry it. The macro has to stand outside the namespace, hence the full
// name.
Q_DECLARE_METATYPE(velandoria::ClusterRule)

namespace velandoria {
// The result must come from new[], because QTest frees such texts with delete[]; that is why the
// plain word goes through qstrdup. A missing unit prints as none and so differs from an empty one.
char *toString(const std::optional<QString> &unit)
{
    return unit ? QTest::toString(*unit) : qstrdup("none");
}
} // namespace velandoria

class TestTextUnits : public QObject
{
    Q_OBJECT

private slots:
    void nextExpectedUnit_data();
    void nextExpectedUnit();
    void compositeInputStep_data();
    void compositeInputStep();
    void clusters_data();
    void clusters();
    void countClusters_data();
    void countClusters();
    void deleteLastCluster_data();
    void deleteLastCluster();
    void clustersAreTheSameOnEveryThread();
    void transliterate_data();
    void transliterate();
};

// The typed column holds what has been entered so far, the unit column the piece to ask for next.
// U+1062, U+1063 and U+1065 fuse with a following asat, U+103A, while U+101B U+103E is asked for
// as the single letter U+1061. A unit can therefore be shorter than the text it covers in the
// target.
void TestTextUnits::nextExpectedUnit_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<std::optional<QString>>("unit");

    // The stream operator wants the exact column type, so a bare std::nullopt would not fit. The
    // other rows get the type from std::optional, which deduces it from the QString.
    const std::optional<QString> none;
    // Worked examples
    QTest::newRow("U+1063 and asat fuse") << u"ကှၣ်"_s << u"ကှ"_s << std::optional(u"ၣ်"_s);
    QTest::newRow("U+1062 and asat fuse") << u"လွံၢ်"_s << u"လွံ"_s << std::optional(u"ၢ်"_s);
    QTest::newRow("U+1065 and asat fuse") << u"ကှၥ်"_s << u"ကှ"_s << std::optional(u"ၥ်"_s);
    QTest::newRow("U+101B U+103E is the letter U+1061") << u"လါမၥ်ရှး"_s << u"လါမၥ်"_s << std::optional(u"ၡ"_s);
    QTest::newRow("U+1062 before U+1065 stays alone") << u"အၢၥ်"_s << u"အ"_s << std::optional(u"ၢ"_s);
    QTest::newRow("U+1012 before asat is not fused") << u"ဒ်"_s << u""_s << std::optional(u"ဒ"_s);
    QTest::newRow("blank") << u"က ခ"_s << u"က"_s << std::optional(u" "_s);
    QTest::newRow("all typed") << u"ကညီ"_s << u"ကညီ"_s << none;

    // Edge cases
    QTest::newRow("typed longer than target") << u"က"_s << u"ကက"_s << none;
    QTest::newRow("empty target") << u""_s << u""_s << none;
    QTest::newRow("first code point of target") << u"ကညီ"_s << u""_s << std::optional(u"က"_s);
    QTest::newRow("fused pair at the start") << u"ၣ်က"_s << u""_s << std::optional(u"ၣ်"_s);
    QTest::newRow("U+1063 as the last code point") << u"ကၣ"_s << u"က"_s << std::optional(u"ၣ"_s);
    QTest::newRow("U+1062 as the last code point") << u"ကၢ"_s << u"က"_s << std::optional(u"ၢ"_s);
    QTest::newRow("U+101B as the last code point") << u"ကရ"_s << u"က"_s << std::optional(u"ရ"_s);
    QTest::newRow("U+101B before another mark") << u"ရိ"_s << u""_s << std::optional(u"ရ"_s);
    QTest::newRow("asat after a fused pair's start was typed")
        << u"ကှၣ်"_s << u"ကှၣ"_s << std::optional(u"်"_s);
    QTest::newRow("U+103E after U+101B was typed") << u"ရှး"_s << u"ရ"_s << std::optional(u"ှ"_s);
    // U+1F600 takes two UTF-16 units in a QString, so the expected unit has size 2; stepping by
    // one QChar would cut the pair in half.
    QTest::newRow("code point beyond the BMP is one unit")
        << u"a\U0001F600b"_s << u"a"_s << std::optional(u"\U0001F600"_s);
}

void TestTextUnits::nextExpectedUnit()
{
    QFETCH(QString, target);
    QFETCH(QString, typed);
    QFETCH(std::optional<QString>, unit);
    // The namespace is spelled out because the slot of the same name hides the free function
    // inside the class.
    QCOMPARE(velandoria::nextExpectedUnit(target, typed), unit);
}

// A step starts from current and yields two texts. newInput gains what the press contributes to
// the target text, newMappedInput gains the unit it stands for, and with handled false both stay
// equal to current.
void TestTextUnits::compositeInputStep_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("keyText");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("newInput");
    QTest::addColumn<QString>("newMappedInput");
    QTest::addColumn<bool>("handled");

    // Worked examples
    QTest::newRow("bare U+1062 completes U+1062 asat")
        << u"ၢ်"_s << u"ၢ"_s << u"လွံ"_s << u"လွံၢ်"_s << u"လွံၢ"_s << u"လွံၢ်"_s << true;
    QTest::newRow("bare U+1065 completes U+1065 asat")
        << u"ၥ်"_s << u"ၥ"_s << u"ကှ"_s << u"ကှၥ်"_s << u"ကှၥ"_s << u"ကှၥ်"_s << true;
    // Here the mapped text is the shorter one. From the 5 code points of current, newInput takes
    // both U+101B and U+103E from the target and has 7, while newMappedInput takes the one letter
    // U+1061 and has 6.
    QTest::newRow("U+101B stands for U+1061")
        << u"ၡ"_s << u"ရ"_s << u"လါမၥ်"_s << u"လါမၥ်ရှး"_s << u"လါမၥ်ရှ"_s << u"လါမၥ်ၡ"_s << true;
    QTest::newRow("whole unit typed at once is not handled")
        << u"ၢ်"_s << u"ၢ်"_s << u"လွံ"_s << u"လွံၢ်"_s << u"လွံ"_s << u"လွံ"_s << false;
    QTest::newRow("unfused U+1062 is not handled")
        << u"ၢ"_s << u"ၢ"_s << u"အ"_s << u"အၢၥ်"_s << u"အ"_s << u"အ"_s << false;

    // Further rules
    QTest::newRow("bare U+1063 completes U+1063 asat")
        << u"ၣ်"_s << u"ၣ"_s << u"ကှ"_s << u"ကှၣ်"_s << u"ကှၣ"_s << u"ကှၣ်"_s << true;
    // The unit column claims a fused pair, but the target goes on with U+1038 after U+1063. The
    // step checks the target as well, so the mismatch is not handled.
    QTest::newRow("bare start needs the asat next in the target")
        << u"ၣ်"_s << u"ၣ"_s << u"ကှ"_s << u"ကှၣး"_s << u"ကှ"_s << u"ကှ"_s << false;
    QTest::newRow("bare start at the end of the target")
        << u"ၢ်"_s << u"ၢ"_s << u"က"_s << u"ကၢ"_s << u"က"_s << u"က"_s << false;
    QTest::newRow("bare start of another unit")
        << u"ၢ်"_s << u"ၥ"_s << u"လွံ"_s << u"လွံၢ်"_s << u"လွံ"_s << u"လွံ"_s << false;
    QTest::newRow("U+1061 typed itself is not handled")
        << u"ၡ"_s << u"ၡ"_s << u"လါမၥ်"_s << u"လါမၥ်ရှး"_s << u"လါမၥ်"_s << u"လါမၥ်"_s << false;
    QTest::newRow("U+101B with U+1061 expected at the start")
        << u"ၡ"_s << u"ရ"_s << u""_s << u"ရှ"_s << u"ရှ"_s << u"ၡ"_s << true;
    QTest::newRow("wrong key") << u"က"_s << u"ခ"_s << u""_s << u"က"_s << u""_s << u""_s << false;
}

void TestTextUnits::compositeInputStep()
{
    QFETCH(QString, unit);
    QFETCH(QString, keyText);
    QFETCH(QString, current);
    QFETCH(QString, target);
    QFETCH(QString, newInput);
    QFETCH(QString, newMappedInput);
    QFETCH(bool, handled);

    const CompositeStep step = velandoria::compositeInputStep(unit, keyText, current, target);
    QCOMPARE(step.newInput, newInput);
    QCOMPARE(step.newMappedInput, newMappedInput);
    QCOMPARE(step.handled, handled);
}

// Splitting, counting and deleting must agree on every text: each walks the
// boundaries its own way.
void TestTextUnits::clusters_data()
{
    QTest::addColumn<ClusterRule>("rule");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("clusters");

    // In these rows U+102B, U+1038 and U+1062 to U+1064 open a cluster of their own, while U+1036,
    // U+102D, the medials and asat join what stands before them. An asat after U+1063 therefore
    // makes one cluster of two code points.
    const auto unicode = ClusterRule::Unicode;
    QTest::newRow("mark after a letter") << unicode << u"ခံ"_s << QStringList{u"ခံ"_s};
    QTest::newRow("U+1063 starts a cluster")
        << unicode << u"ကျိၣ်"_s << QStringList{u"ကျိ"_s, u"ၣ်"_s};
    QTest::newRow("U+1038 starts a cluster") << unicode << u"ဒီး"_s << QStringList{u"ဒီ"_s, u"း"_s};
    QTest::newRow("U+1064 starts a cluster") << unicode << u"လီၤ"_s << QStringList{u"လီ"_s, u"ၤ"_s};
    QTest::newRow("word of four clusters")
        << unicode << u"ကညီနံၣ်"_s << QStringList{u"က"_s, u"ညီ"_s, u"နံ"_s, u"ၣ်"_s};
    QTest::newRow("spacing marks in a row")
        << unicode << u"ဖျၢၣ်ဆံး"_s << QStringList{u"ဖျ"_s, u"ၢ"_s, u"ၣ်"_s, u"ဆံ"_s, u"း"_s};
    QTest::newRow("U+1062 twice") << unicode << u"ၢၢ်"_s << QStringList{u"ၢ"_s, u"ၢ်"_s};
    QTest::newRow("leading asat") << unicode << u"်က"_s << QStringList{u"်"_s, u"က"_s};
    QTest::newRow("U+1062 asat after a medial")
        << unicode << u"ကှၢ်"_s << QStringList{u"ကှ"_s, u"ၢ်"_s};
    QTest::newRow("U+102B starts a cluster") << unicode << u"လါ"_s << QStringList{u"လ"_s, u"ါ"_s};
    QTest::newRow("Karen letters start clusters")
        << unicode << u"ၡၥၦ"_s << QStringList{u"ၡ"_s, u"ၥ"_s, u"ၦ"_s};
    QTest::newRow("spacing medials join") << unicode << u"ကြျ"_s << QStringList{u"ကြျ"_s};
    QTest::newRow("blank between words")
        << unicode << u"ခံ ကှ"_s << QStringList{u"ခံ"_s, u" "_s, u"ကှ"_s};
    QTest::newRow("empty") << unicode << u""_s << QStringList{};

    // This rule joins spacing marks as well, so U+1000 U+103E U+1062 U+103A is one cluster here
    // and two under the Unicode rule. Letters and blanks still open a new one.
    const auto fallback = ClusterRule::Fallback;
    QTest::newRow("fallback: spacing marks join")
        << fallback << u"ကှၢ်"_s << QStringList{u"ကှၢ်"_s};
    QTest::newRow("fallback: two leading asats then a letter")
        << fallback << u"််က"_s << QStringList{u"််"_s, u"က"_s};
    QTest::newRow("fallback: word")
        << fallback << u"ကညီနံၣ်"_s << QStringList{u"က"_s, u"ညီ"_s, u"နံၣ်"_s};
    QTest::newRow("fallback: spacing marks in a row")
        << fallback << u"ဖျၢၣ်ဆံး"_s << QStringList{u"ဖျၢၣ်"_s, u"ဆံး"_s};
    QTest::newRow("fallback: marks only") << fallback << u"ၢၢ်"_s << QStringList{u"ၢၢ်"_s};
    QTest::newRow("fallback: blank starts a cluster")
        << fallback << u"ခံ ကှ"_s << QStringList{u"ခံ"_s, u" "_s, u"ကှ"_s};
    QTest::newRow("fallback: empty") << fallback << u""_s << QStringList{};
}

void TestTextUnits::clusters()
{
    QFETCH(ClusterRule, rule);
    QFETCH(QString, text);
    QFETCH(QStringList, clusters);

    QCOMPARE(splitClusters(text, rule), clusters);
    QCOMPARE(clusters.join(QString()), text);
    QCOMPARE(velandoria::countClusters(text, rule), clusters.size());
    // The expected rest is the list without its last entry. For an empty list the length is -1,
    // which mid takes as up to the end, so the rest is an empty text and the deletion must cope
    // with having nothing to remove.
    QCOMPARE(velandoria::deleteLastCluster(text, rule), clusters.mid(0, clusters.size() - 1).join(QString()));
}

void TestTextUnits::countClusters_data()
{
    QTest::addColumn<ClusterRule>("rule");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");

    QTest::newRow("word") << ClusterRule::Unicode << u"ကညီနံၣ်"_s << 4;
    QTest::newRow("empty") << ClusterRule::Unicode << u""_s << 0;
    // One less than under the Unicode rule, because U+1063 with its asat stays with U+1014 U+1036.
    QTest::newRow("fallback: word") << ClusterRule::Fallback << u"ကညီနံၣ်"_s << 3;
    QTest::newRow("fallback: empty") << ClusterRule::Fallback << u""_s << 0;
}

void TestTextUnits::countClusters()
{
    QFETCH(ClusterRule, rule);
    QFETCH(QString, text);
    QFETCH(int, count);
    QCOMPARE(velandoria::countClusters(text, rule), count);
}

void TestTextUnits::deleteLastCluster_data()
{
    QTest::addColumn<ClusterRule>("rule");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("remaining");

    const auto unicode = ClusterRule::Unicode;
    QTest::newRow("word") << unicode << u"ကညီနံၣ်"_s << u"ကညီနံ"_s;
    QTest::newRow("U+1062 asat goes alone") << unicode << u"ကှၢ်"_s << u"ကှ"_s;
    QTest::newRow("last cluster is the whole text") << unicode << u"ခံ"_s << u""_s;
    QTest::newRow("blank") << unicode << u" "_s << u""_s;
    QTest::newRow("empty") << unicode << u""_s << u""_s;
    QTest::newRow("removes a cluster, not a code point") << unicode << u"ကညီ"_s << u"က"_s;

    const auto fallback = ClusterRule::Fallback;
    QTest::newRow("fallback: marks join the letter") << fallback << u"ကှၢ်"_s << u""_s;
    QTest::newRow("fallback: word") << fallback << u"ကညီနံၣ်"_s << u"ကညီ"_s;
    QTest::newRow("fallback: leading marks") << fallback << u"််"_s << u""_s;
    QTest::newRow("fallback: after leading marks") << fallback << u"််က"_s << u"််"_s;
    QTest::newRow("fallback: empty") << fallback << u""_s << u""_s;
}

void TestTextUnits::deleteLastCluster()
{
    QFETCH(ClusterRule, rule);
    QFETCH(QString, text);
    QFETCH(QString, remaining);
    QCOMPARE(velandoria::deleteLastCluster(text, rule), remaining);
}

// The segmenter is shared by every caller; callers on other threads must
// neither disturb each other nor get different boundaries.
void TestTextUnits::clustersAreTheSameOnEveryThread()
{
    const QString text = u"ဖျၢၣ်ဆံး ကညီနံၣ် လါမၥ်ရှး ကှၢ်"_s;
    const QStringList expected = splitClusters(text);
    const QString expectedRest = velandoria::deleteLastCluster(text);

    constexpr int threadCount = 8;
    // Each thread writes its own element, and the vector does not grow while they run, so the
    // counts need no lock.
    std::vector<int> mismatches(threadCount, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 2000; ++i) {
                // Each thread works on its own copy so the texts differ in memory.
                const QString copy = QString(text.constData(), text.size());
                // A mismatch is counted rather than checked with QCOMPARE, which would merely
                // return from the lambda.
                if (splitClusters(copy) != expected || velandoria::deleteLastCluster(copy) != expectedRest)
                    ++mismatches[t];
            }
        });
    }
    // Joining comes before the first QCOMPARE: a failing one returns at once, and destroying a
    // thread that is still joinable ends the program.
    for (std::thread &thread : threads)
        thread.join();
    for (int t = 0; t < threadCount; ++t)
        QCOMPARE(mismatches[t], 0);
}

void TestTextUnits::transliterate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TextTable>("table");
    QTest::addColumn<QString>("result");

    const TextTable &keys = keyMap();
    QTest::newRow("key values") << u"uk"_s << keys << u"ကု"_s;
    QTest::newRow("upper-case key value") << u"Q"_s << keys << u"ၡ"_s;
    QTest::newRow("Karen stays") << u"ကညီနံၣ်"_s << keys << u"ကညီနံၣ်"_s;
    QTest::newRow("blank stays") << u" "_s << keys << u" "_s;
    QTest::newRow("key values around a blank") << u"u k"_s << keys << u"က ု"_s;
    QTest::newRow("Karen mixed with key values") << u"ကk."_s << keys << u"ကုၣ်"_s;
    QTest::newRow("empty") << u""_s << keys << u""_s;

    // Both cases of one letter are in the table with different values, which shows the order of
    // lookup: the exact text, then its lower case, then the text unchanged.
    const TextTable cases{{u"A"_s, u"upper"_s}, {u"a"_s, u"lower"_s}, {u"b"_s, u"bee"_s}};
    QTest::newRow("exact entry wins over lower case") << u"A"_s << cases << u"upper"_s;
    QTest::newRow("lower case when no exact entry") << u"B"_s << cases << u"bee"_s;
    QTest::newRow("unchanged when neither") << u"C"_s << cases << u"C"_s;
    // U+0130 lower-cases to two code points, i and U+0307. Lowering a single QChar could not yield
    // that key, so the whole string has to be lowered.
    QTest::newRow("full lower-case mapping")
        << u"\u0130"_s << TextTable{{u"i\u0307"_s, u"dotted"_s}} << u"dotted"_s;
    QTest::newRow("whole cluster is looked up")
        << u"ခံ"_s << TextTable{{u"ခံ"_s, u"x"_s}} << u"x"_s;
    QTest::newRow("code points of a cluster are not looked up")
        << u"ခံ"_s << TextTable{{u"ခ"_s, u"x"_s}, {u"ံ"_s, u"y"_s}} << u"ခံ"_s;
}

void TestTextUnits::transliterate()
{
    QFETCH(QString, text);
    // The alias is needed in the macro: the comma inside QHash<QString, QString> would be read as
    // one between macro arguments.
    QFETCH(TextTable, table);
    QFETCH(QString, result);
    QCOMPARE(velandoria::transliterate(text, table), result);
}

QTEST_APPLESS_MAIN(TestTextUnits)
#include "tst_text_units.moc"
