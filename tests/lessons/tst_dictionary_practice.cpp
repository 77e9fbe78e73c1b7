/*
 * Drives the dictionary practice with key names and no window, reading its state back after the
 * presses. The helpers build a practice from bare words. Unless a test hands in its own random
 * source, one that aborts the run stands in, so an unexpected draw cannot pass unnoticed. The
 * tests cover loading, moving between words, completion and its count, and the percentage and key
 * hint that follow the typing.
 */
#include "lessons/dictionary_practice.h"
#include "support/model/scripted_random.h"

#include <QTest>

using namespace velandoria;
using namespace Qt::StringLiterals;
using velandoria::testing::seeded;

namespace {

QList<WordListEntry> entriesOf(const QStringList &words)
{
    QList<WordListEntry> entries;
    for (const QString &word : words)
        entries.append({word, {}, {}, {}, {}});
    return entries;
}

// A source that must not be asked.
double noRandom()
{
    qFatal("the practice drew a random number");
    return 0;
}

DictionaryPractice practiceWith(const QStringList &words, DictionaryPractice::RandomSource random = noRandom)
{
    DictionaryPractice practice(std::move(random));
    practice.setEntries(entriesOf(words));
    return practice;
}

// A failing QVERIFY2 returns from this helper and not from the test, which then goes on with the
// remaining keys missing. keyPress accepts wrong letters too, such as x in the tests below, so
// passing here does not prove that a key was right.
void type(DictionaryPractice &practice, const QStringList &keys)
{
    for (const QString &key : keys)
        QVERIFY2(practice.keyPress(key), qPrintable(key));
}

// Words and the keys that type them.
const QString kaTa = u"\u1000\u1010"_s;              // u w
const QString kaSaU = u"\u1000\u1005\u102F"_s;       // u p k
// m gives U+1065 and asat together, so four keys make the first five code points. The pair U+101B
// U+103E takes the next two places, and U+1038 ends the word.
const QString laRaHa = u"\u101C\u102B\u1019\u1065\u103A\u101B\u103E\u1038"_s; // v g r m, then ရှ, ;
const QString kaTaBlank = u"\u1000\u1010 "_s;        // u w, space

} // namespace

class DictionaryPracticeTest : public QObject
{
    Q_OBJECT
private slots:
    void loadingEndsAtTheFirstWord();
    void withoutAWordNothingIsHandled_data();
    void withoutAWordNothingIsHandled();
    void prevAndNextStopAtTheEnds();
    void randomNeverReturnsTheCurrentIndex();
    void randomDrawsAgainUntilTheIndexDiffers();
    void randomWithOneEntryDoesNothing();
    void raHaIsTypedEitherWay();
    void completingRetryingAndCompletingAgainCountsTwo();
    void enterOrEscapeAfterCompletionOpensTheNextWord_data();
    void enterOrEscapeAfterCompletionOpensTheNextWord();
    void enterAtTheLastWordKeepsItDone();
    void changingTheWordStartsItAfresh();
    void percentAndKeyboardHintFollowTheTyping();
};

void DictionaryPracticeTest::loadingEndsAtTheFirstWord()
{
    DictionaryPractice practice(noRandom);
    QVERIFY(practice.loading());
    QCOMPARE(practice.currentEntry(), nullptr);
    practice.setEntries(entriesOf({kaTa, kaSaU}));
    QVERIFY(!practice.loading());
    QCOMPARE(practice.index(), 0);
    QCOMPARE(practice.currentWord(), kaTa);
    QCOMPARE(practice.typed(), QString());
    // The values are whether prev and next are possible, the index, the number of words and the
    // completions. The extra parentheses keep the commas of the braces from splitting the macro's
    // arguments.
    QCOMPARE(practice.controls(), (DictionaryControls{false, true, 0, 2, 0}));
}

void DictionaryPracticeTest::withoutAWordNothingIsHandled_data()
{
    QTest::addColumn<bool>("loaded");
    QTest::newRow("while loading") << false;
    QTest::newRow("an empty list") << true;
}

void DictionaryPracticeTest::withoutAWordNothingIsHandled()
{
    QFETCH(bool, loaded);
    DictionaryPractice practice(noRandom);
    if (loaded)
        practice.setEntries({});
    for (const QString &key : {u"u"_s, u"Backspace"_s, u"Enter"_s, u" "_s})
        QVERIFY(!practice.keyPress(key));
    // The moves must be harmless with no word to open. goRandom has no index to pick either, and a
    // draw would abort through noRandom.
    practice.goPrev();
    practice.goNext();
    practice.goRandom();
    practice.handleRestart();
    QCOMPARE(practice.currentWord(), QStringView());
    QVERIFY(!practice.keyboardHint());
    QCOMPARE(practice.percent(), 0);
    QCOMPARE(practice.controls(), (DictionaryControls{false, false, 0, 0, 0}));
}

void DictionaryPracticeTest::prevAndNextStopAtTheEnds()
{
    DictionaryPractice practice = practiceWith({kaTa, kaSaU, laRaHa});
    practice.goPrev();
    QCOMPARE(practice.index(), 0);
    QVERIFY(!practice.controls().canPrev);

    practice.goNext();
    practice.goNext();
    QCOMPARE(practice.index(), 2);
    QCOMPARE(practice.controls(), (DictionaryControls{true, false, 2, 3, 0}));
    practice.goNext();
    QCOMPARE(practice.index(), 2);

    practice.goPrev();
    QCOMPARE(practice.currentWord(), kaSaU);
    QCOMPARE(practice.controls(), (DictionaryControls{true, true, 1, 3, 0}));
}

void DictionaryPracticeTest::randomNeverReturnsTheCurrentIndex()
{
    for (int count : {2, 3, 10}) {
        QStringList words;
        for (int i = 0; i < count; ++i)
            words.append(kaTa);
        DictionaryPractice practice = practiceWith(words, seeded(7));
        QList<int> visits(count, 0);
        // With ten entries, 300 draws come to about 30 visits each, so a zero afterwards points to
        // an entry that cannot be reached. Two entries are the tightest case: one index is left to
        // go to.
        for (int draw = 0; draw < 300; ++draw) {
            const int before = practice.index();
            practice.goRandom();
            QVERIFY(practice.index() != before);
            QVERIFY(practice.index() >= 0 && practice.index() < count);
            ++visits[practice.index()];
        }
        // Every entry is reachable.
        QVERIFY2(!visits.contains(0), qPrintable(QString::number(count)));
    }
}

void DictionaryPracticeTest::randomDrawsAgainUntilTheIndexDiffers()
{
    // 0.0 and 0.3 both land on entry 0 of 3, the current one; 0.99 lands on entry 2.
    QList<double> values{0.0, 0.3, 0.99};
    int asked = 0;
    // The value times the count, rounded down, gives the index: 0.3 * 3 is 0.9 and gives 0, 0.99 *
    // 3 is 2.97 and gives 2. Loading must not draw, or the three values would not be enough.
    DictionaryPractice practice = practiceWith({kaTa, kaSaU, laRaHa}, [&] { return values[asked++]; });
    practice.goRandom();
    QCOMPARE(asked, 3);
    QCOMPARE(practice.index(), 2);
}

void DictionaryPracticeTest::randomWithOneEntryDoesNothing()
{
    DictionaryPractice practice = practiceWith({kaTa});
    // The letter typed first must survive: with nowhere else to go, the word is not started
    // afresh.
    type(practice, {u"u"_s});
    practice.goRandom();
    QCOMPARE(practice.index(), 0);
    QCOMPARE(practice.typed(), u"\u1000"_s);
}

void DictionaryPracticeTest::raHaIsTypedEitherWay()
{
    const QStringList start{u"v"_s, u"g"_s, u"r"_s, u"m"_s};
    const QString beforeRaHa = laRaHa.left(5);
    // Q stands for the pair with one press, while & and S type its two code points singly. Either
    // way typed must hold the pair as the word spells it, not U+1061.
    for (const QStringList &raHaKeys : {QStringList{u"Q"_s}, QStringList{u"&"_s, u"S"_s}}) {
        DictionaryPractice practice = practiceWith({laRaHa});
        type(practice, start);
        QCOMPARE(practice.typed(), beforeRaHa);
        // The keyboard lights Shift+Q for ရှ.
        QCOMPARE(practice.keyboardHint(), std::optional<QString>(u"\u1061"_s));
        type(practice, raHaKeys);
        QCOMPARE(practice.typed(), beforeRaHa + u"\u101B\u103E"_s);
        QVERIFY(!practice.wrongKey());
        type(practice, {u";"_s});
        QVERIFY(practice.done());
        QCOMPARE(practice.completed(), 1);
    }
}

void DictionaryPracticeTest::completingRetryingAndCompletingAgainCountsTwo()
{
    DictionaryPractice practice = practiceWith({kaTa, kaSaU});
    type(practice, {u"u"_s, u"w"_s});
    QVERIFY(practice.done());
    QCOMPARE(practice.completed(), 1);

    practice.handleRestart();
    QCOMPARE(practice.typed(), QString());
    QVERIFY(!practice.done());
    QCOMPARE(practice.index(), 0);
    QCOMPARE(practice.completed(), 1);

    // x is wrong but needs no Backspace: the right key w still completes the word.
    type(practice, {u"u"_s, u"x"_s, u"w"_s});
    QCOMPARE(practice.completed(), 2);
    QCOMPARE(practice.controls().totalCompleted, 2);
    // Backing out of a done word and typing it again is another completion.
    type(practice, {u"Escape"_s});
    QCOMPARE(practice.index(), 1);
    QCOMPARE(practice.completed(), 2);
}

void DictionaryPracticeTest::enterOrEscapeAfterCompletionOpensTheNextWord_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("Enter") << u"Enter"_s;
    QTest::newRow("Escape") << u"Escape"_s;
}

void DictionaryPracticeTest::enterOrEscapeAfterCompletionOpensTheNextWord()
{
    QFETCH(QString, key);
    DictionaryPractice practice = practiceWith({kaTa, kaSaU});
    type(practice, {u"u"_s, u"w"_s});
    QVERIFY(practice.keyPress(key));
    QCOMPARE(practice.index(), 1);
    QVERIFY(!practice.done());
    QCOMPARE(practice.typed(), QString());
    QCOMPARE(practice.completed(), 1);
}

void DictionaryPracticeTest::enterAtTheLastWordKeepsItDone()
{
    DictionaryPractice practice = practiceWith({kaSaU, kaTa});
    practice.goNext();
    // The helper also checks that Enter is accepted here, though there is no next word to open.
    type(practice, {u"u"_s, u"w"_s, u"Enter"_s});
    QCOMPARE(practice.index(), 1);
    QVERIFY(practice.done());
    QCOMPARE(practice.typed(), kaTa);
    QCOMPARE(practice.completed(), 1);
}

void DictionaryPracticeTest::changingTheWordStartsItAfresh()
{
    DictionaryPractice practice = practiceWith({kaTa, kaSaU, laRaHa}, seeded(3));
    // The order matters: goPrev has a word to go back to because goNext ran before it. At the
    // first word it would not change the word.
    const QList<std::function<void()>> changes{[&] { practice.goNext(); }, [&] { practice.goPrev(); },
                                               [&] { practice.goRandom(); }, [&] { practice.handleRestart(); }};
    for (const auto &change : changes) {
        practice.keyPress(u"u"_s);
        practice.keyPress(u"x"_s);
        QVERIFY(practice.wrongKey());
        change();
        QCOMPARE(practice.typed(), QString());
        QVERIFY(!practice.wrongKey());
        QVERIFY(!practice.done());
    }
}

void DictionaryPracticeTest::percentAndKeyboardHintFollowTheTyping()
{
    DictionaryPractice practice = practiceWith({kaSaU, kaTaBlank});
    QCOMPARE(practice.percent(), 0);
    QCOMPARE(practice.keyboardHint(), std::optional<QString>(u"\u1000"_s));
    type(practice, {u"u"_s});
    QCOMPARE(practice.percent(), 33);
    type(practice, {u"p"_s});
    // Two of three code points are 66.7 percent, so the value is rounded and not cut off.
    QCOMPARE(practice.percent(), 67);
    QCOMPARE(practice.matched(), 2);
    type(practice, {u"k"_s});
    QCOMPARE(practice.percent(), 100);
    QVERIFY(!practice.keyboardHint());

    practice.goNext();
    type(practice, {u"u"_s, u"w"_s});
    // The trailing blank belongs to the word, so it is still to be typed.
    QCOMPARE(practice.keyboardHint(), std::optional<QString>(u" "_s));
}

QTEST_GUILESS_MAIN(DictionaryPracticeTest)
#include "tst_dictionary_practice.moc"
