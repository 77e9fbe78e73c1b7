/*
 * Drives LessonPractice directly, without a window, by handing it key values and reading back its
 * typed text, progress, error flag and position. Data-driven tests check the catalogue's 16
 * exercises for length and spacing and type each one by asking the practice what is due and
 * looking up the key for it. The remaining tests follow fixed key sequences through completion,
 * Backspace, Enter, Escape, a change of level or exercise, and retry. Each test builds its own
 * practice, so nothing carries over between them.
 */
#include "keyboard/karen_layout.h"
#include "keyboard/text_units.h"
#include "lessons/lesson_catalogue.h"
#include "lessons/lesson_practice.h"

#include <QTest>

using namespace velandoria;

namespace {

// Types the key values in order.
void type(LessonPractice &practice, const QStringList &keys)
{
    // The results of keyPress are dropped, so a refused key shows only in what the caller checks
    // afterwards.
    for (const QString &key : keys)
        practice.keyPress(key);
}

// The letters of Beginner 1, "က ခ ဂ ဃ င စ ဆ ၡ ည တ ထ ဒ န ပ ဖ ဘ မ ယ ရ လ ဝ သ ဟ အ ဧ", one blank apart.
const QStringList beginnerOneLetters = {"u", "c", "*", "C", "i", "p", "q", "Q", "n", "w", "x", "K", "e",
                                        "y", "z", "b", "r", ",", "&", "v", "W", "o", "[", "t", "{"};

LessonPractice practiceAt(int level, int exercise)
{
    // The level has to be chosen before the exercise: selectLevel goes back to exercise 0, so the
    // opposite order would lose the requested exercise.
    LessonPractice practice;
    practice.selectLevel(level);
    practice.selectExercise(exercise);
    return practice;
}

} // namespace

class LessonPracticeTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs a slot ending in _data with the slot of the same name without it and runs the
    // latter once per row.
    void catalogueTextsHaveTheirLengths_data();
    void catalogueTextsHaveTheirLengths();
    void beginnerOneCanBeTypedToTheEnd();
    void backspaceLowersTheProgress();
    void escapeAfterCompletionOpensTheNextExercise();
    void everyExerciseCanBeTypedByFollowingTheLitKeys_data();
    void everyExerciseCanBeTypedByFollowingTheLitKeys();
    void topBarActionsStartAFreshPractice();
    void keyboardFollowsTheNextExpectedUnit();
};

void LessonPracticeTest::catalogueTextsHaveTheirLengths_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("exercise");
    QTest::addColumn<int>("length");
    // Rows are levels and columns are exercises, counted in UTF-16 units. The first entry, 49, is
    // 25 letters plus the 24 blanks between them.
    const int lengths[4][4] = {{49, 59, 69, 78}, {81, 78, 82, 68}, {180, 200, 117, 154}, {171, 141, 120, 155}};
    for (int l = 0; l < 4; ++l)
        for (int e = 0; e < 4; ++e)
            QTest::addRow("%s %d", qPrintable(lessonCatalogue[l].label.toString()), e + 1) << l << e << lengths[l][e];
}

void LessonPracticeTest::catalogueTextsHaveTheirLengths()
{
    QFETCH(int, level);
    QFETCH(int, exercise);
    QFETCH(int, length);
    const QStringView text = lessonCatalogue[level].exercises[exercise];
    QCOMPARE(text.size(), length);
    // A double blank or one at either end would be a character the learner has to type without
    // seeing it in the text.
    QVERIFY(!text.contains(u"  "));
    QVERIFY(!text.startsWith(u' ') && !text.endsWith(u' '));
}

void LessonPracticeTest::beginnerOneCanBeTypedToTheEnd()
{
    LessonPractice practice;
    const QStringList &letters = beginnerOneLetters;
    // A blank follows each letter but the last, so "{" is the 49th character and completes the
    // exercise. The checks at the first letter pin the rounding: 1/49 is 2.04 % and gives 2, 2/49
    // is 4.08 % and gives 4.
    for (qsizetype i = 0; i < letters.size(); ++i) {
        QVERIFY(practice.keyPress(letters[i]));
        QVERIFY2(!practice.wrongKey(), qPrintable(letters[i]));
        if (i == 0)
            QCOMPARE(practice.progressPercent(), 2); // 1 of 49
        if (i + 1 < letters.size())
            QVERIFY(practice.keyPress(QStringLiteral(" ")));
        if (i == 0)
            QCOMPARE(practice.progressPercent(), 4); // 2 of 49
    }
    QVERIFY(practice.completed());
    QCOMPARE(practice.progressPercent(), 100);
    // With nothing left to type there is no due unit, so loops that follow currentKey must test
    // completed() first.
    QCOMPARE(practice.currentKey(), std::nullopt);
    QVERIFY(practice.keyPress(QStringLiteral("Enter")));
    QCOMPARE(practice.exerciseIndex(), 1);
    QCOMPARE(practice.typed(), QString());
    QCOMPARE(practice.progressPercent(), 0);
}

void LessonPracticeTest::backspaceLowersTheProgress()
{
    LessonPractice practice = practiceAt(0, 2); // Beginner 3: "... ကှၢ် ..." at position 31
    const QStringView exercise = practice.exercise();
    const qsizetype at = exercise.indexOf(u"ကှၢ်");
    QVERIFY(at > 0);
    const QStringList keys = {"t", " ", "t", "g", " ", "t", "H", " ", "t", "X", " ", "t", "k", " ", "t", "l", " ",
                              "t", "h", " ", "t", "J", " ", "t", "d", " ", "t", "D", " ", "u", "S", ">"};
    type(practice, keys);
    // The last three keys give the four code points of "ကှၢ်", because ">" types two at once. With
    // the cluster at 31 that is 35 of 69; Backspace then takes it to 33 of 69.
    QCOMPARE(practice.progressPercent(), roundedPercent(at + 4, exercise.size()));
    QVERIFY(practice.keyPress(QStringLiteral("Backspace")));
    // "ၢ်" goes as one cluster, two code points.
    QCOMPARE(practice.progressPercent(), roundedPercent(at + 2, exercise.size()));
}

void LessonPracticeTest::escapeAfterCompletionOpensTheNextExercise()
{
    LessonPractice practice;
    const QStringList &letters = beginnerOneLetters;
    for (qsizetype i = 0; i < letters.size(); ++i) {
        practice.keyPress(letters[i]);
        if (i + 1 < letters.size())
            practice.keyPress(QStringLiteral(" "));
    }
    QVERIFY(practice.completed());
    // A letter after completion is reported as not handled and leaves the exercise where it is;
    // Escape is handled and moves on as Enter does.
    QVERIFY(!practice.keyPress(QStringLiteral("u")));
    QCOMPARE(practice.exerciseIndex(), 0);
    QVERIFY(practice.keyPress(QStringLiteral("Escape")));
    QCOMPARE(practice.exerciseIndex(), 1);
    QVERIFY(!practice.completed());
    QCOMPARE(practice.typed(), QString());
}

void LessonPracticeTest::everyExerciseCanBeTypedByFollowingTheLitKeys_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("exercise");
    for (int l = 0; l < 4; ++l)
        for (int e = 0; e < 4; ++e)
            QTest::addRow("%s %d", qPrintable(lessonCatalogue[l].label.toString()), e + 1) << l << e;
}

void LessonPracticeTest::everyExerciseCanBeTypedByFollowingTheLitKeys()
{
    QFETCH(int, level);
    QFETCH(int, exercise);
    LessonPractice practice = practiceAt(level, exercise);
    int presses = 0;
    while (!practice.completed()) {
        // currentKey returns the text that is due, not a key; keyValueTyping turns that text into
        // the key value to press.
        const std::optional<QString> unit = practice.currentKey();
        QVERIFY(unit);
        const std::optional<QString> typing = keyValueTyping(*unit);
        QVERIFY2(typing, qPrintable(*unit));
        const QString key = *typing;
        QVERIFY(practice.keyPress(key));
        QVERIFY2(!practice.wrongKey(), qPrintable(QStringLiteral("refused %1 at %2").arg(key).arg(practice.typed().size())));
        // An accepted key types at least one character, so the presses can't outnumber the text's
        // length. The bound ends the loop if a key is accepted without progress.
        QVERIFY(++presses <= practice.exercise().size());
    }
    QCOMPARE(practice.progressPercent(), 100);
    // Enter moves on, except after the last exercise of a level.
    QVERIFY(practice.keyPress(QStringLiteral("Enter")));
    // From index 0 Enter leads to 1; from index 3 the minimum keeps it at 3, and the finished
    // state stays in place.
    QCOMPARE(practice.exerciseIndex(), std::min(exercise + 1, 3));
    QCOMPARE(practice.completed(), exercise == 3);
}

void LessonPracticeTest::topBarActionsStartAFreshPractice()
{
    LessonPractice practice;
    practice.keyPress(QStringLiteral("u"));
    // Kept from before the selection, because the attempt number has to grow when a fresh practice
    // starts.
    const int attempt = practice.attempt();
    practice.selectExercise(2);
    QCOMPARE(practice.exerciseIndex(), 2);
    QCOMPARE(practice.typed(), QString());
    QVERIFY(practice.attempt() > attempt);
    practice.keyPress(QStringLiteral("t"));
    // The exercise was at index 2, so the 0 expected below shows that a new level begins with its
    // first exercise.
    practice.selectLevel(3);
    QCOMPARE(practice.levelIndex(), 3);
    QCOMPARE(practice.exerciseIndex(), 0);
    QCOMPARE(practice.progressPercent(), 0);
    practice.keyPress(QStringLiteral("u"));
    QVERIFY(!practice.typed().isEmpty());
    practice.keyPress(QStringLiteral("x"));
    // Raised directly, with no input method event, so that retry has typed text and a composition
    // to clear.
    practice.setComposing(true);
    practice.retry();
    QCOMPARE(practice.typed(), QString());
    QCOMPARE(practice.levelIndex(), 3);
    QVERIFY(!practice.wrongKey());
    // A fresh practice starts with every flag down, the composition's included.
    QVERIFY(!practice.composing());
    QVERIFY(practice.keyPress(QStringLiteral("u")));
}

void LessonPracticeTest::keyboardFollowsTheNextExpectedUnit()
{
    LessonPractice practice;
    QCOMPARE(practice.currentKey(), std::optional<QString>(u"က"_qs));
    // Seven letters, each with its blank, make 14 characters, so the eighth letter is due next.
    const QStringList upToQa = {"u", " ", "c", " ", "*", " ", "C", " ", "i", " ", "p", " ", "q", " "};
    type(practice, upToQa);
    QCOMPARE(practice.currentKey(), std::optional<QString>(u"ၡ"_qs));
}

// The practice needs no windows, so the guiless main, which creates only a QCoreApplication, is
// enough.
QTEST_GUILESS_MAIN(LessonPracticeTest)
#include "tst_lesson_practice.moc"
