/*
 * Runs the lesson screen in a shown window, sends it keys, mouse clicks and input method events,
 * and compares the practice behind it with what the widgets display. A key goes through the window
 * to the practice, and the tests then read the progress box, the card with its messages, and the
 * keys lit on the on-screen keyboard. A new screen is opened before each test and dropped after
 * it, while the context it is built from is shared by them all. The last test also gives that
 * context a result store and a set clock, to check what a completed exercise records.
 */
#include "host/base/resource_store.h"
#include "keyboard/karen_layout.h"
#include "keyboard/onscreen/onscreen_keyboard.h"
#include "lessons/lesson_screen.h"
#include "keyboard/text_units.h"
#include "keyboard/typing_speed.h"
#include "support/manual_time.h"
#include "support/model/keys_typing.h"
#include "support/model/temporary_results.h"
#include "support/shown_screen.h"
#include "support/test_context.h"
#include "ui/widgets/controls.h"
#include "ui/text/fonts.h"
#include "ui/text/karen_text_view.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>

#include <memory>

using namespace velandoria;
using namespace velandoria::testing;

class LessonScreenTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void learnerTypesBeginnerOneToTheEnd();
    void multiCodePointKeysAndTheirSteps_data();
    void multiCodePointKeysAndTheirSteps();
    void backspaceRemovesAClusterAndLowersTheProgress();
    void wrongKeyShowsTheMessageAndEnterBeforeCompletionIsWrong();
    void keyboardStaysPutWhileTheMessagesComeAndGo();
    void enterOnTheLastExerciseKeepsTheCompletion();
    void selectorsAndRetryStartAfresh();
    void compositionSuppressesTheKeys();
    void keyboardScaleFollowsWindowAndExercise();
    void aCompletedExerciseIsRecordedOnceWithItsKeys();

private:
    void press(const QString &keyValue) { m_shown->press(keyValue); }
    void pressAll(const QStringList &keyValues) { m_shown->press(keyValues); }
    // Fetched anew at each call, so it follows m_shown when a test replaces the window; a pointer
    // kept from before would not.
    LessonScreen *screen() const { return m_shown->screenAs<LessonScreen>(); }

    // Declared before m_shown and so destroyed after it, which keeps the context alive for as long
    // as a screen built from it.
    TestContext m_context;
    std::unique_ptr<ShownScreen> m_shown;
};

void LessonScreenTest::initTestCase()
{
    // Done once for the whole run, before the first screen is opened.
    loadKarenFont(ResourceStore::embedded());
}

void LessonScreenTest::init()
{
    m_shown = std::make_unique<ShownScreen>(QStringLiteral("/learn/"), m_context.context());
    // If the address did not open a lesson screen, the failure here makes Qt Test skip the test
    // function, which would otherwise work with a null pointer.
    QVERIFY(screen());
}

void LessonScreenTest::cleanup()
{
    m_shown.reset();
}

void LessonScreenTest::learnerTypesBeginnerOneToTheEnd()
{
    LessonScreen *s = screen();
    // The first key is lit before anything has been pressed.
    QCOMPARE(s->keyboard()->lighting().characterKey, std::optional<char16_t>(u'u'));
    const QStringList letters = {"u", "c", "*", "C", "i", "p", "q", "Q", "n", "w", "x", "K", "e",
                                 "y", "z", "b", "r", ",", "&", "v", "W", "o", "[", "t", "{"};
    for (qsizetype i = 0; i < letters.size(); ++i) {
        // Checked before the press, since the lighting shows the key that is due. The character
        // key is given in lower case and Shift separately, so "Q" appears as 'q' plus a Shift
        // flag.
        if (letters[i] == u"Q") {
            // "ၡ" comes next: Q with the Shift key of the other hand.
            QCOMPARE(s->keyboard()->lighting().characterKey, std::optional<char16_t>(u'q'));
            QVERIFY(s->keyboard()->lighting().rightShift);
            QVERIFY(!s->keyboard()->lighting().leftShift);
        }
        press(letters[i]);
        QVERIFY2(!s->practice().wrongKey(), qPrintable(letters[i]));
        if (i + 1 < letters.size()) {
            // Between two letters the blank is due, and it is lit through its own flag rather than
            // as a character key.
            QVERIFY(s->keyboard()->lighting().space);
            press(QStringLiteral(" "));
        }
    }
    QVERIFY(s->practice().completed());
    QCOMPARE(s->progressBox()->percent(), 100);
    QVERIFY(s->progressBox()->completed());
    QCOMPARE(s->card()->state(), LessonCard::State::Done);
    QVERIFY(s->card()->findChild<QWidget *>(QStringLiteral("dict-complete-msg"))->isVisible());
    QCOMPARE(s->keyboard()->lighting().characterKey, std::nullopt);

    press(QStringLiteral("Enter"));
    // Enter changes the exercise inside the same screen object, so s and the widgets reached
    // through it stay valid.
    QCOMPARE(screen(), s);
    QCOMPARE(s->practice().exerciseIndex(), 1);
    QCOMPARE(s->exerciseSelect()->currentText(), QStringLiteral("Exercise 2"));
    QCOMPARE(s->progressBox()->percent(), 0);
    QCOMPARE(s->exerciseText()->text(), s->practice().exercise().toString());
    QVERIFY(!s->card()->findChild<QWidget *>(QStringLiteral("dict-complete-msg"))->isVisible());
}

void LessonScreenTest::multiCodePointKeysAndTheirSteps_data()
{
    // Beginner 4: "ခံ လံး ကၠိ ကျိၣ် မ် ဒ် ၡ အၢၢ် က အၢၥ် ..."
    QTest::addColumn<QStringList>("keys");
    // Counts code points, not keys: the 18 keys of toDa type 20, because "." and "A" give two
    // each.
    QTest::addColumn<int>("typed");
    QTest::addColumn<QString>("lit"); // the character key lit afterwards
    QTest::addColumn<bool>("wrong");
    const QStringList toDa = {"c", "H", " ", "v", "H", ";", " ", "u", "F", "d", " ", "u", "s", "d", ".", " ", "A", " "};
    QTest::newRow("keyboard shows Shift+K at da") << toDa << 20 << "K" << false;
    // One key for both code points and two keys in a row arrive at the same place: 20 + 2 = 22,
    // with the blank due next.
    QTest::newRow("A types da and asat") << (toDa + QStringList{"a"}) << 22 << " " << false;
    QTest::newRow("Shift+K then F") << (toDa + QStringList{"K", "f"}) << 22 << " " << false;
    const QStringList toAaTha = toDa + QStringList{"a", " ", "Q", " ", "t", "E", " ", "u", " ", "t"};
    QTest::newRow("keyboard shows X at aa-tha") << toAaTha << 33 << "X" << false;
    // "T" types three code points at once, 33 + 3 = 36, the same end that "X" and "m" reach
    // together.
    QTest::newRow("Shift+T at aa-tha") << (toAaTha + QStringList{"T"}) << 36 << " " << false;
    QTest::newRow("Shift+X then M at aa-tha") << (toAaTha + QStringList{"X", "m"}) << 36 << " " << false;
    const QStringList toNa = {"c", "H", " ", "v", "H", ";", " ", "u", "F", "d", " ", "u", "s", "d"};
    QTest::newRow("keyboard shows . at the fused unit") << toNa << 14 << "." << false;
    // The refused key adds nothing: the count stays at 14 and the same key stays lit, while the
    // error flag goes up.
    QTest::newRow("Shift+. refused there") << (toNa + QStringList{">"}) << 14 << "." << true;
}

void LessonScreenTest::multiCodePointKeysAndTheirSteps()
{
    QFETCH(QStringList, keys);
    QFETCH(int, typed);
    QFETCH(QString, lit);
    QFETCH(bool, wrong);
    LessonScreen *s = screen();
    // QComboBox emits activated only when the user picks an entry, not on setCurrentIndex, so the
    // tests set the index and then emit the signal themselves.
    s->exerciseSelect()->setCurrentIndex(3);
    emit s->exerciseSelect()->activated(3);
    pressAll(keys);
    QCOMPARE(s->practice().typed().size(), typed);
    QCOMPARE(s->practice().wrongKey(), wrong);
    QCOMPARE(s->card()->state(), wrong ? LessonCard::State::Error : LessonCard::State::Normal);
    const KeyboardLighting lighting = s->keyboard()->lighting();
    if (lit == u" ") {
        QVERIFY(lighting.space);
    } else {
        // The expected text carries the Shift in its case: "K" becomes 'k' with the left Shift,
        // "X" becomes 'x' with the right one, and "." stays as it is with neither.
        QCOMPARE(lighting.characterKey, std::optional<char16_t>(lit.toLower().at(0).unicode()));
        // Shifted texts on the right hand light the left Shift.
        QCOMPARE(lighting.leftShift, lit == u"K");
        QCOMPARE(lighting.rightShift, lit == u"X");
    }
}

void LessonScreenTest::backspaceRemovesAClusterAndLowersTheProgress()
{
    LessonScreen *s = screen();
    s->exerciseSelect()->setCurrentIndex(2);
    emit s->exerciseSelect()->activated(2);
    const QStringList keys = {"t", " ", "t", "g", " ", "t", "H", " ", "t", "X", " ", "t", "k", " ", "t", "l", " ",
                              "t", "h", " ", "t", "J", " ", "t", "d", " ", "t", "D", " ", "u", "S", ">"};
    pressAll(keys);
    // Confirms that the keys led to the whole cluster, so that the single Backspace below has two
    // code points to remove.
    QVERIFY(s->practice().typed().endsWith(u"ကှၢ်"));
    const int before = s->progressBox()->percent();
    press(QStringLiteral("Backspace"));
    QVERIFY(s->practice().typed().endsWith(u"ကှ"));
    // 69 is the length of Beginner 3.
    QCOMPARE(s->progressBox()->percent(), roundedPercent(s->practice().typed().size(), 69));
    QVERIFY(s->progressBox()->percent() < before);
}

void LessonScreenTest::wrongKeyShowsTheMessageAndEnterBeforeCompletionIsWrong()
{
    LessonScreen *s = screen();
    // The message widget is there from the start and is only shown or hidden, so one lookup serves
    // the whole test.
    QWidget *message = s->card()->findChild<QWidget *>(QStringLiteral("dict-error-msg"));
    QVERIFY(!message->isVisible());
    // Nothing has been typed yet, so Enter counts as a wrong key: it raises the error and leaves
    // the text empty. The next right key takes the message away again, and 1 of 49 gives 2 %.
    press(QStringLiteral("Enter"));
    QVERIFY(s->practice().wrongKey());
    QVERIFY(message->isVisible());
    QCOMPARE(s->card()->state(), LessonCard::State::Error);
    QCOMPARE(s->practice().typed(), QString());
    press(QStringLiteral("u"));
    QVERIFY(!message->isVisible());
    QCOMPARE(s->practice().typed(), u"က"_qs);
    QCOMPARE(s->progressBox()->percent(), 2);
}

void LessonScreenTest::keyboardStaysPutWhileTheMessagesComeAndGo()
{
    LessonScreen *s = screen();
    // Events are delivered before measuring because a layout change takes effect only when they
    // are processed; otherwise the old position would be read. The position is taken relative to
    // the window, so a shift in any parent in between counts too.
    const auto keyboardTop = [&] {
        ManualTime::deliverEvents(); // the layout settles
        return s->keyboard()->mapTo(m_shown->window(), QPoint(0, 0)).y();
    };
    const int top = keyboardTop();
    // "u" is due, so "z" is refused and brings up the error message.
    press(QStringLiteral("z"));
    QVERIFY(s->card()->findChild<QWidget *>(QStringLiteral("dict-error-msg"))->isVisible());
    QCOMPARE(keyboardTop(), top);
    press(QStringLiteral("Backspace"));
    QCOMPARE(keyboardTop(), top);
    // Nothing has been typed up to here, so this types the whole exercise, up to the completion
    // message.
    while (!s->practice().completed())
        press(*keyValueTyping(*s->practice().currentKey()));
    QVERIFY(s->card()->findChild<QWidget *>(QStringLiteral("dict-complete-msg"))->isVisible());
    QCOMPARE(keyboardTop(), top);
}

void LessonScreenTest::enterOnTheLastExerciseKeepsTheCompletion()
{
    LessonScreen *s = screen();
    s->exerciseSelect()->setCurrentIndex(3);
    emit s->exerciseSelect()->activated(3);
    // Type Beginner 4 key by key, each the key for what comes next.
    int guard = 0;
    // Beginner 4 has 78 characters and so needs at most 78 presses. The limit of 200 only ends a
    // loop that no longer advances, and the completed() check after it then reports the failure.
    while (!s->practice().completed() && guard++ < 200) {
        const std::optional<QString> key = keyValueTyping(*s->practice().currentKey());
        QVERIFY(key);
        press(*key);
        QVERIFY2(!s->practice().wrongKey(), qPrintable(*key));
    }
    QVERIFY(s->practice().completed());
    // There is no further exercise in the level, so Escape, Enter and the later Backspace must
    // each leave the finished text and its message alone.
    press(QStringLiteral("Escape"));
    press(QStringLiteral("Enter"));
    QVERIFY(s->practice().completed());
    QCOMPARE(s->practice().exerciseIndex(), 3);
    QVERIFY(s->card()->findChild<QWidget *>(QStringLiteral("dict-complete-msg"))->isVisible());
    press(QStringLiteral("Backspace"));
    QVERIFY(s->practice().completed());
}

void LessonScreenTest::selectorsAndRetryStartAfresh()
{
    LessonScreen *s = screen();
    pressAll({"u", " ", "c"});
    // Three of 49 characters are 6.1 %, shown as 6.
    QCOMPARE(s->progressBox()->percent(), 6);
    s->levelSelect()->setCurrentIndex(2);
    emit s->levelSelect()->activated(2);
    QCOMPARE(s->practice().levelIndex(), 2);
    QCOMPARE(s->exerciseSelect()->currentText(), QStringLiteral("Exercise 1"));
    QCOMPARE(s->progressBox()->percent(), 0);
    // The text on display belongs to the new level: its first exercise is 180 characters long.
    QCOMPARE(s->exerciseText()->text().size(), 180);
    // Gives the retry some progress to clear; the level must survive it.
    pressAll({"u", "A"});
    QVERIFY(s->progressBox()->percent() > 0);
    QTest::mouseClick(s->retryButton(), Qt::LeftButton, {}, s->retryButton()->rect().center());
    QCOMPARE(s->practice().typed(), QString());
    QCOMPARE(s->progressBox()->percent(), 0);
    QCOMPARE(s->practice().levelIndex(), 2);
}

void LessonScreenTest::compositionSuppressesTheKeys()
{
    LessonScreen *s = screen();
    press(QStringLiteral("u"));
    // The event goes to the widget with the focus, or to the window when there is none.
    QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : m_shown->window();
    // A non-empty preedit text starts a composition. While it lasts, Backspace must not delete the
    // letter already typed, and "c" must not count as a wrong or right key.
    QInputMethodEvent start(QStringLiteral("k"), {});
    QApplication::sendEvent(focus, &start);
    press(QStringLiteral("Backspace"));
    press(QStringLiteral("c"));
    QCOMPARE(s->practice().typed(), u"က"_qs);
    // An event with neither preedit nor commit text ends the composition without inserting
    // anything. The blank pressed next is accepted, so keys count again.
    QInputMethodEvent commit;
    QApplication::sendEvent(focus, &commit);
    press(QStringLiteral(" "));
    QCOMPARE(s->practice().typed(), u"က "_qs);
}

void LessonScreenTest::keyboardScaleFollowsWindowAndExercise()
{
    LessonScreen *s = screen();
    // 900 high: capped at 1.1.
    QCOMPARE(s->keyboard()->scale(), 1.1);
    m_shown->resize({1400, 1100});
    // The scale follows the resize event, which has to be delivered before the scale is read.
    ManualTime::deliverEvents();
    QCOMPARE(s->keyboard()->scale(), 1.35);
    // Advanced 2 is longer than 180 code points: back to 1.1.
    s->levelSelect()->setCurrentIndex(2);
    // This exercise has 200 characters. The window is still 1400 by 1100, so the drop from 1.35 to
    // 1.1 comes from the text alone.
    emit s->levelSelect()->activated(2);
    s->exerciseSelect()->setCurrentIndex(1);
    emit s->exerciseSelect()->activated(1);
    QCOMPARE(s->keyboard()->scale(), 1.1);
    m_shown->resize({1000, 700});
    ManualTime::deliverEvents();
    QVERIFY(s->keyboard()->scale() <= 1.1);
    // The widget around the keyboard is 296 units high times the scale, rounded up: at 1.1 that is
    // 325.6, so 326 pixels.
    QCOMPARE(s->keyboard()->parentWidget()->height(), int(std::ceil(296 * s->keyboard()->scale())));
}

// The completion is recorded once, with the time from the first key, the refused key against
// the key that was due, and the figures the speed meter's rule gives; a retry that is not
// finished records nothing.
void LessonScreenTest::aCompletedExerciseIsRecordedOnceWithItsKeys()
{
    TemporaryResults results;
    // init has already opened a screen, so the store is put into the context first and a second
    // screen is then built from it.
    m_context.setResults(results.store());
    m_shown = std::make_unique<ShownScreen>(QStringLiteral("/learn/"), m_context.context());
    const QString exercise = screen()->practice().exercise().toString();
    const QStringList keys = keysTyping(exercise);
    QCOMPARE(keys.first(), u"u"_qs);

    // The refused "x" is the first key and starts the time at 10,000. The last key comes at
    // 25,000, which makes the recorded 15,000 ms.
    m_context.setNow(10'000);
    press(u"x"_qs);
    // Leaves out the last key, so the store can be checked while the exercise is one key short and
    // must still be empty.
    for (qsizetype i = 0; i + 1 < keys.size(); ++i)
        press(keys[i]);
    QVERIFY(results.results().isEmpty());
    m_context.setNow(25'000);
    press(keys.last());
    QVERIFY(screen()->practice().completed());
    press(u"Enter"_qs); // on to exercise 2, which is left half typed
    QCOMPARE(screen()->practice().exerciseIndex(), 1);
    // Three keys and a retry start a second attempt without completing it, so the list below must
    // still hold one record.
    pressAll(keysTyping(screen()->practice().exercise().toString()).mid(0, 3));
    QTest::mouseClick(screen()->retryButton(), Qt::LeftButton);

    const QList<ResultRecord> recorded = results.results();
    QCOMPARE(recorded.size(), 1);
    const ResultRecord &r = recorded.first();
    QCOMPARE(r.activity, Activity::Lesson);
    // Level and exercise are counted from one here, while the practice's indices are 0 and 0.
    QCOMPARE(r.level, u"1/1"_qs);
    QCOMPARE(r.durationMs, 15'000);
    QCOMPARE(r.clusters, countClusters(exercise));
    QCOMPARE(r.wrongKeys, 1);
    QCOMPARE(r.speedWpm, double(grossWordsPerMinute(r.clusters, 15'000)));
    QCOMPARE(r.accuracyPercent, double(accuracyPercent(r.clusters, 1)));
    QVERIFY(!r.score);
    const KeyTally u = tallyOf(r, u"u"_qs);
    // The refused "x" counts as a time "u" was asked and missed, on top of each time "u" is due in
    // the text. With "u" due once, that is asked 2, missed 1.
    QCOMPARE(u.asked, 1 + keys.count(u"u"_qs));
    QCOMPARE(u.missed, 1);
    QCOMPARE(u.pressedInstead, (QMap<QString, int>{{u"x"_qs, 1}}));
    int asked = 0;
    for (const KeyTally &tally : r.keys)
        asked += tally.asked;
    // Each key of the exercise is asked once, blanks included, and the refused press adds one
    // more: 49 + 1 = 50 for Beginner 1.
    QCOMPARE(asked, keys.size() + 1);
}

// The screen is made of widgets, so this main has to create a full QApplication.
QTEST_MAIN(LessonScreenTest)
#include "tst_lesson_screen.moc"
