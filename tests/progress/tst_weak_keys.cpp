/*
 * Checks how a learner's key statistics turn into an exercise for weak keys and into heats for the
 * keyboard. Miss rates become weights, the weights steer random draws of a key and then of a word,
 * and the drawn words are joined into the text. A few made-up words with scripted draws pin down
 * single choices, while the embedded word list with seeded draws shows the outcome on real words.
 * The words of that list must also be typable under strict typing, key by key.
 */
#include "host/base/resource_store.h"
#include "keyboard/keyboard_scale.h"
#include "lessons/strict_typing.h"
#include "lessons/word_list.h"
#include "progress/key_heat.h"
#include "progress/weak_keys.h"
#include "support/model/scripted_random.h"

#include <QTest>

using namespace velandoria;
using namespace velandoria::testing;

namespace {

KeyStat stat(const QString &key, int asked, int missed, QMap<QString, int> instead = {})
{
    KeyStat s;
    s.key = key;
    s.asked = asked;
    s.missed = missed;
    s.pressedInstead = std::move(instead);
    return s;
}

// Words with made-up keys: only the keys matter to the choice.
QList<KeyedWord> fixtureWords()
{
    // Two words hold q and two hold w, so the second draw has a choice to make; e has a single
    // word.
    return {{QStringLiteral("qq"), {"q", "q"}},
            {QStringLiteral("qw"), {"q", "w"}},
            {QStringLiteral("ww"), {"w", "w"}},
            {QStringLiteral("ee"), {"e", "e"}}};
}

// q is missed every other time, w and e never: together 300 presses.
QList<KeyStat> qIsWeak()
{
    return {stat("q", 100, 50), stat("w", 100, 0), stat("e", 100, 0)};
}

} // namespace

class WeakKeysTest : public QObject
{
    Q_OBJECT
private slots:
    void everyKeyedWordTypesStrictlyToItsEnd();
    void weightsFollowTheMissRateAboveTheFloor_data();
    void weightsFollowTheMissRateAboveTheFloor();
    void theDrawsDecideKeyThenWord_data();
    void theDrawsDecideKeyThenWord();
    void theSameDrawsGiveTheSameExercise();
    void exerciseIsRichInTheWeakKeys();
    void noWordTwiceWhileOthersAreLeft();
    void tooLittleHistoryOrNothingToPractise_data();
    void tooLittleHistoryOrNothingToPractise();
    void heatJoinsTheTwoValuesOfAKey();
};

// The exercise is typed on the lesson practice: each word's keys must be what strict
// typing accepts, one after another, to the word's end.
void WeakKeysTest::everyKeyedWordTypesStrictlyToItsEnd()
{
    const QList<KeyedWord> words = keyedWords(loadWordList(ResourceStore::embedded()));
    // Guards the loop below, which would pass without checking anything if the list were empty.
    QVERIFY2(words.size() > 1000, qPrintable(QString::number(words.size())));
    for (const KeyedWord &word : words) {
        // A new typing for each word, so that no progress carries over from the word before.
        StrictTyping typing;
        typing.setTarget(word.word);
        for (const QString &key : word.keys)
            QVERIFY2(typing.keyPress(key) == StrictTyping::KeyResult::Accepted, qPrintable(word.word + u' ' + key));
        // Accepted keys alone are not enough: a key list that stopped short of the word's end
        // would pass the loop and fail here.
        QVERIFY2(typing.completed(), qPrintable(word.word));
    }
    // "ရှ" takes Shift+Q on the keyboard, which the lesson practice does not accept for it.
    QCOMPARE(strictKeys(u"ရှ"), std::nullopt);
    // The keys follow the expected units, as the keyboard lights them: Shift+K, then F.
    QCOMPARE(strictKeys(u"ဒ်"), std::optional<QStringList>(QStringList({"K", "f"})));
}

void WeakKeysTest::weightsFollowTheMissRateAboveTheFloor_data()
{
    QTest::addColumn<QList<KeyStat>>("stats");
    QTest::addColumn<QStringList>("keys"); // heaviest first
    QTest::addColumn<QList<double>>("weights");

    // b is missed 2 times in 4 (0.5) and a once in 10 (0.1), so b leads although it comes second
    // and was asked less often.
    QTest::newRow("miss rates") << QList<KeyStat>{stat("a", 10, 1), stat("b", 4, 2)} << QStringList{"b", "a"}
                                << QList<double>{0.5, 0.1};
    // The rates are 0 and 1/100, both below the floor, so both keys are lifted to it and weigh the
    // same.
    QTest::newRow("a key no longer missed keeps the floor")
        << QList<KeyStat>{stat("a", 50, 0), stat("b", 100, 1)} << QStringList{"a", "b"}
        << QList<double>{weakKeyFloor, weakKeyFloor};
    // Without any presses there is no rate to work out, so a is left out rather than given the
    // floor; b, missed 10 times in 10, weighs 1.
    QTest::newRow("a key never asked has no weight of its own")
        << QList<KeyStat>{stat("a", 0, 0), stat("b", 10, 10)} << QStringList{"b"} << QList<double>{1.0};
}

void WeakKeysTest::weightsFollowTheMissRateAboveTheFloor()
{
    QFETCH(QList<KeyStat>, stats);
    QFETCH(QStringList, keys);
    QFETCH(QList<double>, weights);
    const QList<KeyWeight> got = weakKeyWeights(stats);
    // Compared first, because the loop indexes the expected lists by the size of the result.
    QCOMPARE(got.size(), keys.size());
    for (qsizetype i = 0; i < got.size(); ++i) {
        QCOMPARE(got[i].key, keys[i]);
        QCOMPARE(got[i].weight, weights[i]);
    }
}

void WeakKeysTest::theDrawsDecideKeyThenWord_data()
{
    // Weights: q 0.5, then e and w at the floor; total 0.54. Each word takes two draws: its
    // key, then a word holding that key by the word's mean weight.
    QTest::addColumn<QList<double>>("draws");
    QTest::addColumn<QString>("firstWord");

    // The first draw falls in q's share, 0 to 0.5. For the second, qq weighs 0.5 and qw (0.5 +
    // 0.02) / 2 = 0.26, together 0.76, and a draw of 0 takes qq.
    QTest::newRow("q, then the word heaviest in q") << QList<double>{0.0, 0.0} << "qq";
    // 0.99 of 0.76 is about 0.752, beyond qq's 0.5, so qw is taken.
    QTest::newRow("q, then the word at the end of q's share") << QList<double>{0.0, 0.99} << "qw";
    // 0.99 of 0.54 is about 0.535, past q (to 0.5) and e (to 0.52). Among the words with w, qw
    // weighs 0.26 and ww 0.02; 0.99 of 0.28 is about 0.277, which lands in ww.
    QTest::newRow("w through the floor, then its lighter word") << QList<double>{0.99, 0.99} << "ww";
    // 0.94 of 0.54 is about 0.508, within e's share from 0.5 to 0.52. Only ee holds e, so the
    // second draw cannot change the word.
    QTest::newRow("e through the floor") << QList<double>{0.94, 0.0} << "ee";
}

void WeakKeysTest::theDrawsDecideKeyThenWord()
{
    QFETCH(QList<double>, draws);
    QFETCH(QString, firstWord);
    // The two scripted draws settle the first word only, which is why the later words are not
    // compared.
    ScriptedRandom random(draws, ScriptedRandom::WhenSpent::Middle);
    const WeakKeysExercise exercise = buildWeakKeysExercise(qIsWeak(), fixtureWords(), random.source());
    QCOMPARE(exercise.status, WeakKeysExercise::Status::Ready);
    QCOMPARE(exercise.words.first(), firstWord);
    // w and e can be drawn through the floor, but a key that was never missed is not named as a
    // focus.
    QCOMPARE(exercise.focusKeys, QStringList{"q"});
}

void WeakKeysTest::theSameDrawsGiveTheSameExercise()
{
    const QList<KeyedWord> words = keyedWords(loadWordList(ResourceStore::embedded()));
    const QList<KeyStat> stats{stat("u", 200, 20), stat("k", 100, 30), stat("j", 100, 0)};
    // Every build gets a source newly made from its seed; one source shared between the builds
    // would carry on where the last one stopped.
    const auto build = [&](unsigned seed) { return buildWeakKeysExercise(stats, words, seeded(seed)); };
    const WeakKeysExercise first = build(7);
    QCOMPARE(first.status, WeakKeysExercise::Status::Ready);
    QVERIFY(first.text.size() >= weakKeysExerciseLength);
    QCOMPARE(first.text, first.words.join(u' '));
    QCOMPARE(build(7).text, first.text);
    QVERIFY(build(8).text != first.text);
}

// Over the real word list, the keys the learner misses make a far larger share of the
// exercise's key presses than of the word list's.
void WeakKeysTest::exerciseIsRichInTheWeakKeys()
{
    const QList<KeyedWord> words = keyedWords(loadWordList(ResourceStore::embedded()));
    const QSet<QString> weak{"u", "k"};
    QList<KeyStat> stats{stat("u", 100, 40), stat("k", 100, 30)};
    for (const QString &key : QStringList{"j", "i", "m", "d", "f", "e", "c", "h", ";", "s"})
        stats.append(stat(key, 100, 0));
    // The part of all key presses in a list that fall on u or k. A key counts as often as a word
    // uses it; the list must not be empty, as the total is the divisor.
    const auto share = [&](const QList<KeyedWord> &list) {
        qint64 all = 0;
        qint64 hits = 0;
        for (const KeyedWord &w : list)
            for (const QString &key : w.keys) {
                ++all;
                hits += weak.contains(key) ? 1 : 0;
            }
        return double(hits) / double(all);
    };
    // One source serves all twenty rounds, so the rounds differ from each other while the fixed
    // seed keeps the whole run repeatable.
    const std::function<double()> random = seeded(3);
    QList<KeyedWord> chosen;
    for (int round = 0; round < 20; ++round) {
        const WeakKeysExercise exercise = buildWeakKeysExercise(stats, words, random);
        for (const QString &word : exercise.words)
            chosen.append({word, *strictKeys(word)});
    }
    QVERIFY2(share(chosen) > 2.5 * share(words),
             qPrintable(QStringLiteral("%1 against %2").arg(share(chosen)).arg(share(words))));
}

void WeakKeysTest::noWordTwiceWhileOthersAreLeft()
{
    // A draw of 0 each time points at qq, the heaviest word, so a repeat would show at once if
    // used words stayed in the choice.
    ScriptedRandom random({0.0}, ScriptedRandom::WhenSpent::StartOver);
    const WeakKeysExercise exercise = buildWeakKeysExercise(qIsWeak(), fixtureWords(), random.source());
    // Four short words make less than the length: each comes once, then the exercise ends.
    QCOMPARE(exercise.words.size(), 4);
    // A set drops duplicates, so a size of 4 means that no word came twice.
    QCOMPARE(QSet<QString>(exercise.words.cbegin(), exercise.words.cend()).size(), 4);
}

void WeakKeysTest::tooLittleHistoryOrNothingToPractise_data()
{
    QTest::addColumn<QList<KeyStat>>("stats");
    QTest::addColumn<bool>("withWords");
    QTest::addColumn<int>("status");

    QTest::newRow("a new learner") << QList<KeyStat>{} << true << int(WeakKeysExercise::Status::TooLittleHistory);
    // 60 and the minimum less 61 add up to one press below the minimum; the next row adds that
    // press and is ready.
    QTest::newRow("one press short") << QList<KeyStat>{stat("q", 60, 30), stat("w", weakKeysMinimumPresses - 61, 0)}
                                     << true << int(WeakKeysExercise::Status::TooLittleHistory);
    QTest::newRow("just enough") << QList<KeyStat>{stat("q", 60, 30), stat("w", weakKeysMinimumPresses - 60, 0)} << true
                                 << int(WeakKeysExercise::Status::Ready);
    // The 500 presses are history enough, so it is the lack of misses that decides.
    QTest::newRow("nothing missed") << QList<KeyStat>{stat("q", 500, 0)} << true
                                    << int(WeakKeysExercise::Status::NothingMissed);
    // The statistics are those that give a ready exercise elsewhere; only the words are taken
    // away.
    QTest::newRow("no words") << qIsWeak() << false << int(WeakKeysExercise::Status::NoWords);
}

void WeakKeysTest::tooLittleHistoryOrNothingToPractise()
{
    QFETCH(QList<KeyStat>, stats);
    QFETCH(bool, withWords);
    QFETCH(int, status);
    ScriptedRandom random({0.5}, ScriptedRandom::WhenSpent::StartOver);
    const WeakKeysExercise exercise = buildWeakKeysExercise(stats, withWords ? fixtureWords() : QList<KeyedWord>{},
                                                            random.source());
    QCOMPARE(int(exercise.status), status);
    QCOMPARE(exercise.text.isEmpty(), status != int(WeakKeysExercise::Status::Ready));
}

void WeakKeysTest::heatJoinsTheTwoValuesOfAKey()
{
    // q and Q are two values of one key and "!" is typed on the 1 key, so their counts have to
    // meet on the physical keys.
    const QList<KeyHeat> heats = keyHeats({stat("q", 10, 2, {{"w", 2}}), stat("Q", 10, 3, {{"W", 1}, {"a", 2}}),
                                           stat(" ", 5, 0), stat("Enter", 3, 3), stat("!", 4, 1)});
    const KeyHeat &q = heats[keyboardKeyIndex(u'q')];
    // 10 + 10 asked and 2 + 3 missed: 5 of 20, or 25 %.
    QCOMPARE(q.asked, 20);
    QCOMPARE(q.missed, 5);
    QCOMPARE(heatBand(q), HeatBand::High);
    // Both were pressed twice, and the tie is settled in favour of a. W keeps a count of its own,
    // apart from w, and appears below as Shift+W.
    QCOMPARE(q.commonWrongKeys(2), (QList<QPair<QString, int>>{{"a", 2}, {"w", 2}}));
    QCOMPARE(heats[keyboardKeyIndex(u'1')].asked, 4);
    const KeyHeat &space = heats[keyboardKeyIndex(KeyKind::Space)];
    QCOMPARE(heatBand(space), HeatBand::NoMiss);
    QCOMPARE(heatBand(heats[keyboardKeyIndex(u'z')]), HeatBand::NeverAsked);
    // The statistics hold three presses of Enter, yet they add nothing to its heat.
    QCOMPARE(heats[keyboardKeyIndex(KeyKind::Enter)].asked, 0);
    QCOMPARE(keyHeatDescription(q),
             QStringLiteral("Q: asked 20, missed 5 (25 %); most often pressed instead: A 2, W 2, Shift+W 1"));
}

QTEST_GUILESS_MAIN(WeakKeysTest)
#include "tst_weak_keys.moc"
