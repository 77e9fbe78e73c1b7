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
    for (const QString &key : keys)
        practice.keyPress(key);
}

LessonPractice practiceAt(int level, int exercise)
{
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
    void catalogueTextsHaveTheirLengths_data();
    void catalogueTextsHaveTheirLengths();
    void keysAreAcceptedOnlyWhenTheExerciseContinuesWithThem_data();
    void keysAreAcceptedOnlyWhenTheExerciseContinuesWithThem();
    void beginnerOneCanBeTypedToTheEnd();
    void backspaceRemovesOneClusterAndClearsTheWrongKey();
    void afterCompletionOnlyEnterAndEscapeAct();
    void everyExerciseCanBeTypedByFollowingTheLitKeys_data();
    void everyExerciseCanBeTypedByFollowingTheLitKeys();
    void topBarActionsStartAFreshPractice();
    void compositionSuppressesEveryKey();
    void ignoredKeysAreNotConsumed_data();
    void ignoredKeysAreNotConsumed();
    void keyboardFollowsTheNextExpectedUnit();
};

void LessonPracticeTest::catalogueTextsHaveTheirLengths_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("exercise");
    QTest::addColumn<int>("length");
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
    QVERIFY(!text.contains(u"  "));
    QVERIFY(!text.startsWith(u' ') && !text.endsWith(u' '));
}

void LessonPracticeTest::keysAreAcceptedOnlyWhenTheExerciseContinuesWithThem_data()
{
    // Beginner 4 begins "ခံ လံး ကၠိ ကျိၣ် မ် ဒ် ၡ အၢၢ် က အၢၥ် ..."; each row types a prefix first.
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("wrongKey");
    const QStringList toDa = {"c", "H", " ", "v", "H", ";", " ", "u", "F", "d", " ", "u", "s", "d", ".", " ",
                              "A", " "};
    QTest::newRow("A types da and asat at once") << (toDa + QStringList{"a"}) << u"ခံ လံး ကၠိ ကျိၣ် မ် ဒ်"_qs << false;
    QTest::newRow("Shift+K then F type them one by one")
        << (toDa + QStringList{"K", "f"}) << u"ခံ လံး ကၠိ ကျိၣ် မ် ဒ်"_qs << false;
    QTest::newRow("a wrong key changes nothing") << (toDa + QStringList{"q"}) << u"ခံ လံး ကၠိ ကျိၣ် မ် "_qs << true;
    const QStringList toAaTha = toDa + QStringList{"a", " ", "Q", " ", "t", "E", " ", "u", " ", "t"};
    QTest::newRow("Shift+T at aa-tha") << (toAaTha + QStringList{"T"}) << u"ခံ လံး ကၠိ ကျိၣ် မ် ဒ် ၡ အၢၢ် က အၢၥ်"_qs << false;
    QTest::newRow("Shift+X then M at aa-tha")
        << (toAaTha + QStringList{"X", "m"}) << u"ခံ လံး ကၠိ ကျိၣ် မ် ဒ် ၡ အၢၢ် က အၢၥ်"_qs << false;
    QTest::newRow("Shift+. refused where . is due")
        << QStringList{"c", "H", " ", "v", "H", ";", " ", "u", "F", "d", " ", "u", "s", "d", ">"}
        << u"ခံ လံး ကၠိ ကျိ"_qs << true;
    QTest::newRow("Enter before completion is refused") << QStringList{"c", "Enter"} << u"ခ"_qs << true;
    QTest::newRow("a wrong key then a right one clears the state") << QStringList{"c", "q", "H"} << u"ခံ"_qs << false;
}

void LessonPracticeTest::keysAreAcceptedOnlyWhenTheExerciseContinuesWithThem()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, typed);
    QFETCH(bool, wrongKey);
    LessonPractice practice = practiceAt(0, 3);
    type(practice, keys);
    QCOMPARE(practice.typed(), typed);
    QCOMPARE(practice.wrongKey(), wrongKey);
    QVERIFY(practice.exercise().startsWith(practice.typed()));
}

void LessonPracticeTest::beginnerOneCanBeTypedToTheEnd()
{
    LessonPractice practice;
    // က ခ ဂ ဃ င စ ဆ ၡ ည တ ထ ဒ န ပ ဖ ဘ မ ယ ရ လ ဝ သ ဟ အ ဧ
    const QStringList letters = {"u", "c", "*", "C", "i", "p", "q", "Q", "n", "w", "x", "K", "e",
                                 "y", "z", "b", "r", ",", "&", "v", "W", "o", "[", "t", "{"};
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
    QCOMPARE(practice.currentKey(), std::nullopt);
    QVERIFY(practice.keyPress(QStringLiteral("Enter")));
    QCOMPARE(practice.exerciseIndex(), 1);
    QCOMPARE(practice.typed(), QString());
    QCOMPARE(practice.progressPercent(), 0);
}

void LessonPracticeTest::backspaceRemovesOneClusterAndClearsTheWrongKey()
{
    LessonPractice practice = practiceAt(0, 2); // Beginner 3: "... ကှၢ် ..." at position 31
    const QStringView exercise = practice.exercise();
    const qsizetype at = exercise.indexOf(u"ကှၢ်");
    QVERIFY(at > 0);
    const QStringList keys = {"t", " ", "t", "g", " ", "t", "H", " ", "t", "X", " ", "t", "k", " ", "t", "l", " ",
                              "t", "h", " ", "t", "J", " ", "t", "d", " ", "t", "D", " ", "u", "S", ">"};
    type(practice, keys);
    QCOMPARE(practice.typed(), exercise.left(at + 4).toString());
    const int before = practice.progressPercent();
    practice.keyPress(QStringLiteral("q")); // wrong
    QVERIFY(practice.wrongKey());
    QVERIFY(practice.keyPress(QStringLiteral("Backspace")));
    QCOMPARE(practice.typed(), exercise.left(at + 2).toString()); // "ၢ်" went as one cluster
    QVERIFY(!practice.wrongKey());
    QVERIFY(practice.progressPercent() < before);

    LessonPractice empty;
    empty.keyPress(QStringLiteral("q"));
    QVERIFY(empty.keyPress(QStringLiteral("Backspace")));
    QCOMPARE(empty.typed(), QString());
    QVERIFY(!empty.wrongKey());
}

void LessonPracticeTest::afterCompletionOnlyEnterAndEscapeAct()
{
    LessonPractice practice;
    const QStringList letters = {"u", "c", "*", "C", "i", "p", "q", "Q", "n", "w", "x", "K", "e",
                                 "y", "z", "b", "r", ",", "&", "v", "W", "o", "[", "t", "{"};
    for (qsizetype i = 0; i < letters.size(); ++i) {
        practice.keyPress(letters[i]);
        if (i + 1 < letters.size())
            practice.keyPress(QStringLiteral(" "));
    }
    QVERIFY(practice.completed());
    QVERIFY(!practice.keyPress(QStringLiteral("Backspace")));
    QVERIFY(!practice.keyPress(QStringLiteral("u")));
    QVERIFY(practice.completed());
    QCOMPARE(practice.typed(), practice.exercise().toString());
    QVERIFY(practice.keyPress(QStringLiteral("Escape")));
    QCOMPARE(practice.exerciseIndex(), 1);
    QVERIFY(!practice.completed());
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
        const std::optional<QString> unit = practice.currentKey();
        QVERIFY(unit);
        const std::optional<QString> typing = keyValueTyping(*unit);
        QVERIFY2(typing, qPrintable(*unit));
        const QString key = *typing;
        QVERIFY(practice.keyPress(key));
        QVERIFY2(!practice.wrongKey(), qPrintable(QStringLiteral("refused %1 at %2").arg(key).arg(practice.typed().size())));
        QVERIFY(++presses <= practice.exercise().size());
    }
    QCOMPARE(practice.progressPercent(), 100);
    // Enter moves on, except after the last exercise of a level.
    QVERIFY(practice.keyPress(QStringLiteral("Enter")));
    QCOMPARE(practice.exerciseIndex(), std::min(exercise + 1, 3));
    QCOMPARE(practice.completed(), exercise == 3);
}

void LessonPracticeTest::topBarActionsStartAFreshPractice()
{
    LessonPractice practice;
    practice.keyPress(QStringLiteral("u"));
    const int attempt = practice.attempt();
    practice.selectExercise(2);
    QCOMPARE(practice.exerciseIndex(), 2);
    QCOMPARE(practice.typed(), QString());
    QVERIFY(practice.attempt() > attempt);
    practice.keyPress(QStringLiteral("t"));
    practice.selectLevel(3);
    QCOMPARE(practice.levelIndex(), 3);
    QCOMPARE(practice.exerciseIndex(), 0);
    QCOMPARE(practice.progressPercent(), 0);
    practice.keyPress(QStringLiteral("u"));
    QVERIFY(!practice.typed().isEmpty());
    practice.retry();
    QCOMPARE(practice.typed(), QString());
    QCOMPARE(practice.levelIndex(), 3);
    QVERIFY(!practice.wrongKey());
}

void LessonPracticeTest::compositionSuppressesEveryKey()
{
    LessonPractice practice;
    practice.keyPress(QStringLiteral("u"));
    practice.setComposing(true);
    QVERIFY(!practice.keyPress(QStringLiteral("Backspace")));
    QVERIFY(!practice.keyPress(QStringLiteral("c")));
    QCOMPARE(practice.typed(), u"က"_qs);
    practice.setComposing(false);
    QVERIFY(practice.keyPress(QStringLiteral("Backspace")));
    QCOMPARE(practice.typed(), QString());
}

void LessonPracticeTest::ignoredKeysAreNotConsumed_data()
{
    QTest::addColumn<QString>("key");
    for (const char *key : {"Shift", "Control", "Alt", "Meta", "Tab"})
        QTest::newRow(key) << QString::fromLatin1(key);
}

void LessonPracticeTest::ignoredKeysAreNotConsumed()
{
    QFETCH(QString, key);
    LessonPractice practice;
    QVERIFY(!practice.keyPress(key));
    QVERIFY(!practice.wrongKey());
}

void LessonPracticeTest::keyboardFollowsTheNextExpectedUnit()
{
    LessonPractice practice;
    QCOMPARE(practice.currentKey(), std::optional<QString>(u"က"_qs));
    const QStringList upToQa = {"u", " ", "c", " ", "*", " ", "C", " ", "i", " ", "p", " ", "q", " "};
    type(practice, upToQa);
    QCOMPARE(practice.currentKey(), std::optional<QString>(u"ၡ"_qs));
}

QTEST_GUILESS_MAIN(LessonPracticeTest)
#include "tst_lesson_practice.moc"
