/*
 * Shows the dictionary practice screen in a window, with word lists from fixture stores, and
 * checks what the learner sees. A test builds Shown, lets the background load finish, then presses
 * keys or clicks buttons and compares the word card, keyboard and navigation card with the
 * practice behind them. Loads run on the global thread pool and report through the event loop, so
 * tests read the loading state before finishBackgroundWork and the loaded one after it. Other
 * tests cover recorded results, leaving during a load, layout by window height and the pulsing
 * animations.
 */
#include "host/base/resource_store.h"
#include "keyboard/onscreen/onscreen_keyboard.h"
#include "lessons/dictionary_nav_button.h"
#include "lessons/dictionary_nav_card.h"
#include "lessons/dictionary_practice_screen.h"
#include "lessons/dictionary_word_card.h"
#include "lessons/word_list_loading.h"
#include "support/manual_time.h"
#include "support/model/fixture_store.h"
#include "support/model/temporary_results.h"
#include "support/shown_screen.h"
#include "support/test_context.h"
#include "ui/motion/playback.h"

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace velandoria;
using namespace velandoria::testing;
using namespace Qt::StringLiterals;

namespace {

const QString kaTa = u"\u1000\u1010"_s;             // u w
const QString kaNiBlank = u"\u1000\u1014\u102D "_s; // u e d, space
const QString laRaHa = u"\u101C\u102B\u1019\u1065\u103A\u101B\u103E\u1038"_s;

// Built once: loads still running when a test ends read from it after that test.
const FixtureStore &threeWords()
{
    static const FixtureStore fixture(wordListFiles({kaTa, kaNiBlank, laRaHa}));
    return fixture;
}

const FixtureStore &noWordList()
{
    static const FixtureStore fixture({{"/index.html", kHomePage}});
    return fixture;
}

// The practice screen shown as the main window shows it; the random source answers 0.
struct Shown {
    // Members are built in their declared order: the context first, then the shown screen from it,
    // then the pointers read from the shown screen. Reordering the declarations would use one
    // before it exists. On destruction the shown screen goes before its context.
    explicit Shown(const ResourceStore &store, QSize size = {1400, 900}, ResultsStore *results = nullptr)
        : context(store, {0.0}), shown(u"/dictionary/learn/"_s, contextWith(context, results), size),
          screen(shown.screenAs<DictionaryPracticeScreen>()), host(shown.host())
    {
    }
    // Static because it runs while Shown is still being built. The results store is set before the
    // context is taken, so the screen is created with it already in place.
    static ScreenContext contextWith(TestContext &context, ResultsStore *results)
    {
        context.setResults(results);
        return context.context();
    }
    TestContext context;
    ShownScreen shown;
    DictionaryPracticeScreen *screen;
    ScreenHost *host;
};

} // namespace

class DictionaryPracticeScreenTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void showsTheLoadingTextThenTheFirstWord();
    void typesTheFirstWordToTheEndAndMovesOn();
    void everyCompletedWordIsRecordedWithItsKeys();
    void wrongKeysShowTheMessageUntilBackspace();
    void keyboardStaysPutWhileTheMessagesComeAndGo();
    void navigationButtonsFollowThePosition();
    void navigationButtonsKeepTheirPlaceAsTheCountsGrow();
    void aMissingListShowsTheEmptyState();
    void leavingWhileLoadingDropsTheResult();
    void backgroundResultsReachOnlyLiveReceivers();
    void windowHeightSetsTheSizeVariantAndKeyboardScale_data();
    void windowHeightSetsTheSizeVariantAndKeyboardScale();
    void pulsesPlayOnlyInTheShownActiveWindow_data();
    void pulsesPlayOnlyInTheShownActiveWindow();
};

void DictionaryPracticeScreenTest::cleanup()
{
    // QTest runs this after each test function. The wait comes first so that the workers have
    // posted what they will; handling events then clears it out before the next test begins.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
}

void DictionaryPracticeScreenTest::showsTheLoadingTextThenTheFirstWord()
{
    Shown shown(threeWords().store());
    DictionaryPracticeScreen *screen = shown.screen;
    QCOMPARE(screen->bodyText(), u"Loading dictionary..."_s);
    QVERIFY(!screen->wordCard()->isVisible());
    // The first record goes out while loading, with no words.
    QCOMPARE(screen->navCard()->counterText(), u"1 / 0 | Done: 0"_s);
    // The counter shows the index plus one, hence 1 / 0 for no words. Next is disabled then, but
    // random stays enabled.
    QVERIFY(!screen->navCard()->nextButton()->isEnabled());
    QVERIFY(screen->navCard()->randomButton()->isEnabled());
    // Keys are not handled while loading.
    QVERIFY(!screen->handleKeyPress(u"u"_s, QKeyEvent(QEvent::KeyPress, Qt::Key_U, Qt::NoModifier, u"u"_s)));

    // The list is read on another thread, so the screen changes over to the first word once that
    // work is finished and its result has been delivered.
    finishBackgroundWork();
    QCOMPARE(screen->wordCard()->word(), kaTa);
    QCOMPARE(screen->bodyText(), QString());
    QVERIFY(screen->wordCard()->isVisible());
    QVERIFY(screen->keyboard()->isVisible());
    QCOMPARE(screen->keyboard()->currentKey(), std::optional<QString>(u"\u1000"_s));
    QCOMPARE(screen->navCard()->counterText(), u"1 / 3 | Done: 0"_s);
}

void DictionaryPracticeScreenTest::typesTheFirstWordToTheEndAndMovesOn()
{
    Shown shown(threeWords().store());
    DictionaryPracticeScreen *screen = shown.screen;
    finishBackgroundWork();
    QVERIFY(!screen->practice().loading());

    shown.shown.press(u"u"_s);
    QCOMPARE(screen->wordCard()->typed(), u"\u1000"_s);
    QCOMPARE(screen->keyboard()->currentKey(), std::optional<QString>(u"\u1010"_s));
    QCOMPARE(screen->wordCard()->boxStates(), (QList<CharState>{CharState::Correct, CharState::Current}));

    shown.shown.press(u"w"_s);
    QCOMPARE(screen->wordCard()->typed(), kaTa);
    QVERIFY(screen->practice().done());
    QCOMPARE(screen->wordCard()->message(), u"Well done! Press Enter or Esc for next word."_s);
    QCOMPARE(screen->wordCard()->boxStates(), (QList<CharState>{CharState::Correct, CharState::Correct}));
    QVERIFY(!screen->keyboard()->currentKey());
    QCOMPARE(screen->navCard()->counterText(), u"1 / 3 | Done: 1"_s);

    shown.shown.press(u"Enter"_s);
    QCOMPARE(screen->wordCard()->word(), kaNiBlank);
    QCOMPARE(screen->wordCard()->typed(), QString());
    QCOMPARE(screen->wordCard()->message(), QString());
    QCOMPARE(screen->navCard()->counterText(), u"2 / 3 | Done: 1"_s);

    // The trailing blank lights Space and the space bar completes the word.
    shown.shown.press({u"u"_s, u"e"_s, u"d"_s});
    QCOMPARE(screen->keyboard()->currentKey(), std::optional<QString>(u" "_s));
    shown.shown.press(u" "_s);
    QVERIFY(screen->practice().done());
    QCOMPARE(screen->navCard()->counterText(), u"2 / 3 | Done: 2"_s);
}

// Each completed word is a result of its own, timed from its first key; a word left half typed
// is none.
void DictionaryPracticeScreenTest::everyCompletedWordIsRecordedWithItsKeys()
{
    // Declared before the screen so that it outlives it: the context is given a pointer to this
    // store.
    TemporaryResults results;
    Shown shown(threeWords().store(), {1400, 900}, results.store());
    finishBackgroundWork();
    shown.context.setNow(1'000);
    // The clock stands at 1 s for the first key and at 4 s for the last, which makes the 3'000 ms
    // below. Both x presses fall while w is expected and are charged to w.
    shown.shown.press({u"u"_s, u"x"_s, u"x"_s});
    shown.context.setNow(4'000);
    shown.shown.press({u"w"_s, u"Enter"_s});
    QCOMPARE(shown.screen->practice().index(), 1);
    shown.context.setNow(10'000);
    shown.shown.press({u"u"_s, u"e"_s, u"d"_s}); // the blank is left out: not done
    QTest::mouseClick(shown.screen->navCard()->randomButton(), Qt::LeftButton); // the first word again (random 0)
    // The half-typed word began at 10 s. If its start were carried over, the next result would
    // last 12 s and not 2 s.
    shown.context.setNow(20'000);
    shown.shown.press(u"u"_s);
    shown.context.setNow(22'000);
    shown.shown.press(u"w"_s);

    const QList<ResultRecord> recorded = results.results();
    QCOMPARE(recorded.size(), 2);
    for (const ResultRecord &r : recorded) {
        QCOMPARE(r.activity, Activity::DictionaryPractice);
        QCOMPARE(r.level, QString());
        QCOMPARE(r.clusters, 2);
    }
    QCOMPARE(recorded[0].durationMs, 3'000);
    QCOMPARE(recorded[0].wrongKeys, 2);
    // Two wrong keys against two clusters leave nothing of the score. Two right presses out of
    // four would be 50, so this is not the share of right presses.
    QCOMPARE(recorded[0].accuracyPercent, 0.0);
    QCOMPARE(tallyOf(recorded[0], u"w"_s).asked, 3);
    QCOMPARE(tallyOf(recorded[0], u"w"_s).missed, 2);
    QCOMPARE(tallyOf(recorded[0], u"w"_s).pressedInstead, (QMap<QString, int>{{u"x"_s, 2}}));
    QCOMPARE(tallyOf(recorded[0], u"u"_s).asked, 1);
    QCOMPARE(recorded[1].durationMs, 2'000);
    QCOMPARE(recorded[1].wrongKeys, 0);
    // Two clusters in 2 s are 60 a minute, and five clusters count as one word: 60 / 5 = 12.
    QCOMPARE(recorded[1].speedWpm, 12.0); // 2 clusters in 2 s
    QCOMPARE(recorded[1].accuracyPercent, 100.0);
}

void DictionaryPracticeScreenTest::wrongKeysShowTheMessageUntilBackspace()
{
    Shown shown(threeWords().store());
    DictionaryPracticeScreen *screen = shown.screen;
    finishBackgroundWork();
    QVERIFY(!screen->practice().loading());

    shown.shown.press(u"u"_s);
    // Enter opens the next word after completion; in an unfinished word it counts as a wrong key.
    shown.shown.press(u"Enter"_s);
    QCOMPARE(screen->wordCard()->message(), u"Wrong key - try again"_s);
    // The box being typed stays current: the card and the message tell of the wrong key.
    QCOMPARE(screen->wordCard()->boxStates(), (QList<CharState>{CharState::Correct, CharState::Current}));
    QCOMPARE(screen->wordCard()->typed(), u"\u1000"_s);

    // One Backspace does two things: it clears the wrong-key state and removes the last letter
    // typed, so the first box is current again.
    shown.shown.press(u"Backspace"_s);
    QCOMPARE(screen->wordCard()->message(), QString());
    QCOMPARE(screen->wordCard()->typed(), QString());
    QCOMPARE(screen->wordCard()->boxStates(), (QList<CharState>{CharState::Current, CharState::Pending}));
}

void DictionaryPracticeScreenTest::keyboardStaysPutWhileTheMessagesComeAndGo()
{
    Shown shown(threeWords().store());
    DictionaryPracticeScreen *screen = shown.screen;
    finishBackgroundWork();
    // Measured against the host, so a shift of the keyboard's parents shows up too, not just a
    // move inside its own.
    const auto keyboardTop = [&] { return screen->keyboard()->mapTo(shown.host, QPoint(0, 0)).y(); };
    const int top = keyboardTop();
    shown.shown.press(u"Enter"_s);
    QCOMPARE(screen->wordCard()->message(), u"Wrong key - try again"_s);
    QCOMPARE(keyboardTop(), top);
    shown.shown.press({u"u"_s, u"w"_s});
    QVERIFY(screen->practice().done());
    QCOMPARE(keyboardTop(), top);
    shown.shown.press(u"Enter"_s);
    QCOMPARE(screen->wordCard()->message(), QString());
    QCOMPARE(keyboardTop(), top);
}

void DictionaryPracticeScreenTest::navigationButtonsFollowThePosition()
{
    Shown shown(threeWords().store());
    DictionaryPracticeScreen *screen = shown.screen;
    DictionaryNavCard *nav = screen->navCard();
    finishBackgroundWork();
    QVERIFY(!screen->practice().loading());
    QVERIFY(!nav->prevButton()->isEnabled());

    QTest::mouseClick(nav->nextButton(), Qt::LeftButton);
    QTest::mouseClick(nav->nextButton(), Qt::LeftButton);
    QCOMPARE(screen->wordCard()->word(), laRaHa);
    QVERIFY(!nav->nextButton()->isEnabled());
    QVERIFY(nav->prevButton()->isEnabled());
    QCOMPARE(nav->counterText(), u"3 / 3 | Done: 0"_s);

    // Shift+Q stands for ရှ where the word continues with it.
    shown.shown.press({u"v"_s, u"g"_s, u"r"_s, u"m"_s});
    QCOMPARE(screen->keyboard()->currentKey(), std::optional<QString>(u"\u1061"_s));
    shown.shown.press(u"Q"_s);
    QCOMPARE(screen->wordCard()->typed(), laRaHa.left(7));

    QTest::mouseClick(nav->retryButton(), Qt::LeftButton);
    QCOMPARE(screen->wordCard()->typed(), QString());
    QCOMPARE(screen->practice().index(), 2);

    // The source answers 0: the first word.
    QTest::mouseClick(nav->randomButton(), Qt::LeftButton);
    QCOMPARE(screen->wordCard()->word(), kaTa);
    QTest::mouseClick(nav->prevButton(), Qt::LeftButton);
    QCOMPARE(screen->practice().index(), 0);
}

void DictionaryPracticeScreenTest::navigationButtonsKeepTheirPlaceAsTheCountsGrow()
{
    // One-letter words need two presses each, letter and Enter, so the counts reach three digits
    // quickly. The fixture is static because a load may still read it after the test.
    static const FixtureStore sameWord(wordListFiles(QStringList(120, u"\u1000"_s)));
    Shown shown(sameWord.store());
    finishBackgroundWork();
    DictionaryNavCard *nav = shown.screen->navCard();
    const auto buttonsX = [&] {
        ManualTime::deliverEvents(); // the top bar lays itself out again
        QList<int> xs;
        for (QWidget *button : {nav->prevButton(), nav->randomButton(), nav->retryButton(), nav->nextButton()})
            xs.append(button->mapTo(shown.host, QPoint(0, 0)).x());
        return xs;
    };
    const QList<int> place = buttonsX();
    // After word n the counter reads position n + 1 and Done n. The condition picks 8 to 10 and 98
    // to 100, since 98 % 90 is 8. That covers both turns: after 9 words the position has two
    // digits, after 10 the done count has them too.
    for (int word = 1; word <= 100; ++word) {
        shown.shown.press({u"u"_s, u"Enter"_s}); // completes the word and goes to the next
        if (word % 90 >= 8 && word % 90 <= 10) // the counts turn from 9 to 10 and from 99 to 100
            QVERIFY2(buttonsX() == place, qPrintable(nav->counterText()));
    }
    QCOMPARE(nav->counterText(), u"101 / 120 | Done: 100"_s);
}

void DictionaryPracticeScreenTest::aMissingListShowsTheEmptyState()
{
    Shown shown(noWordList().store());
    DictionaryPracticeScreen *screen = shown.screen;
    finishBackgroundWork();
    QVERIFY(!screen->practice().loading());
    QCOMPARE(screen->bodyText(), u"No words found. Try a different search."_s);
    QVERIFY(!screen->wordCard()->isVisible());
    QVERIFY(!screen->keyboard()->isVisible());
    QCOMPARE(screen->navCard()->counterText(), u"1 / 0 | Done: 0"_s);
    QVERIFY(!screen->navCard()->prevButton()->isEnabled());
    QVERIFY(!screen->navCard()->nextButton()->isEnabled());
    QVERIFY(!screen->handleKeyPress(u"u"_s, QKeyEvent(QEvent::KeyPress, Qt::Key_U, Qt::NoModifier, u"u"_s)));
    QTest::mouseClick(screen->navCard()->randomButton(), Qt::LeftButton);
    QCOMPARE(screen->bodyText(), u"No words found. Try a different search."_s);
}

void DictionaryPracticeScreenTest::leavingWhileLoadingDropsTheResult()
{
    Shown shown(threeWords().store());
    // QPointer turns null when the screen is destroyed; shown.screen is a plain pointer and
    // dangles from then on.
    QPointer<DictionaryPracticeScreen> screen = shown.screen;
    QVERIFY(screen->practice().loading());
    // Leaving: the host shows another screen and discards this one.
    shown.host->showScreen(new Screen(shown.context.context()), u"/learn-typing/"_s);
    // A deferred deletion waits as a DeferredDelete event, which processEvents does not handle
    // here, so it is sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(screen.isNull());
    // The load may still be running for a screen that is gone. Once it is done, handling events
    // gives a late delivery its chance to go wrong here rather than in a later test.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QVERIFY(screen.isNull());
}

void DictionaryPracticeScreenTest::backgroundResultsReachOnlyLiveReceivers()
{
    int delivered = 0;
    QThread *deliveredOn = nullptr;
    auto receiver = std::make_unique<QObject>();
    QFuture<QList<WordListEntry>> future =
        loadWordListInBackground(receiver.get(), threeWords().store(), [&](QList<WordListEntry> entries) {
            ++delivered;
            deliveredOn = QThread::currentThread();
            QCOMPARE(entries.size(), 3);
        });
    finishBackgroundWork();
    QCOMPARE(delivered, 1);
    QCOMPARE(deliveredOn, receiver->thread());

    bool late = false;
    QFuture<TypableWordList> dropped =
        loadTypableWordsInBackground(receiver.get(), threeWords().store(), [&](TypableWordList) { late = true; });
    // The receiver goes before the test handles events, so a delivery waiting for it must be
    // dropped with it. Waiting for the future then makes sure that the load had something to
    // deliver.
    receiver.reset();
    dropped.waitForFinished();
    QCoreApplication::processEvents();
    QVERIFY(!late);
    // Two of the three stored words count as typable; the plain list above kept 3.
    QCOMPARE(dropped.result().words.size(), 2); // loaded all the same, then dropped
}

void DictionaryPracticeScreenTest::windowHeightSetsTheSizeVariantAndKeyboardScale_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("compact");
    QTest::addColumn<qreal>("scale"); // 0: limited by the area's height
    QTest::newRow("1400 x 900") << QSize(1400, 900) << true << 0.94;
    QTest::newRow("1000 x 700") << QSize(1000, 700) << true << 0.0;
    // The size variant turns between 1080 and 1100 px of window height, and the scale jumps with
    // it from 1.02 to 1.35.
    QTest::newRow("1400 x 1080") << QSize(1400, 1080) << true << 1.02;
    QTest::newRow("1400 x 1100") << QSize(1400, 1100) << false << 1.35;
}

void DictionaryPracticeScreenTest::windowHeightSetsTheSizeVariantAndKeyboardScale()
{
    QFETCH(QSize, size);
    QFETCH(bool, compact);
    QFETCH(qreal, scale);
    Shown shown(threeWords().store(), size);
    DictionaryPracticeScreen *screen = shown.screen;
    finishBackgroundWork();
    QVERIFY(!screen->practice().loading());
    QCOMPARE(screen->compact(), compact);

    OnscreenKeyboard *keyboard = screen->keyboard();
    QVERIFY(keyboard->height() >= 170);
    // The keyboard takes at most half of what the top bar leaves, but 170 px is its floor, so in a
    // low window the floor wins over the half.
    QVERIFY(keyboard->height() <= std::max(170, (screen->height() - screen->topBar()->height()) / 2));
    if (scale > 0) {
        QCOMPARE(screen->keyboardScale(), scale);
    } else {
        // With height as the limit the row gives no fixed scale, so it is worked back from the
        // keyboard's height less 16 px.
        QCOMPARE(screen->keyboardScale(), (keyboard->height() - 16) / keyboardDesignHeight);
        QVERIFY(keyboard->boxRect().bottom() <= keyboard->height());
    }
    // The card sits above the keyboard, 6 px apart.
    const QRectF card = screen->wordCard()->cardRect().translated(screen->wordCard()->pos());
    // The small amount taken off absorbs rounding: a bottom of 300.0000001 would otherwise round
    // up to 301 and not 300.
    QCOMPARE(int(std::ceil(card.bottom() - 1e-6)) + 6, keyboard->y());
}

QTEST_MAIN(DictionaryPracticeScreenTest)
#include "tst_dictionary_practice_screen.moc"

void DictionaryPracticeScreenTest::pulsesPlayOnlyInTheShownActiveWindow_data()
{
    QTest::addColumn<bool>("minimise");
    QTest::newRow("another window active") << false;
    QTest::newRow("minimised") << true;
}

// The pulses step on a slow timer of their own, and not at all while the learner looks
// elsewhere; the display's frame timer stays idle throughout.
void DictionaryPracticeScreenTest::pulsesPlayOnlyInTheShownActiveWindow()
{
    QFETCH(bool, minimise);
    // Created before the screen so that it is in place when the animations start, and destroyed
    // after it.
    ManualTime time;
    Shown shown(threeWords().store());
    finishBackgroundWork();
    DictionaryWordCard *card = shown.screen->wordCard();
    QVERIFY(card->isVisible());
    QList<Playback *> pulses;
    // The steps tell the pulses from other playbacks on the card, which have none and are left out
    // of the count.
    for (Playback *playback : card->findChildren<Playback *>())
        if (playback->steps() > 0)
            pulses << playback;
    QCOMPARE(pulses.size(), 2);
    const auto running = [&pulses] {
        return std::count_if(pulses.begin(), pulses.end(), [](const Playback *p) { return p->isRunning(); });
    };
    time.advance(1000); // the word's entry plays out
    QCOMPARE(running(), 2);
    // The pulses run while the manual frame timer is idle, so they do not depend on it.
    QVERIFY(!time.isRunning());
    for (const Playback *pulse : pulses)
        QVERIFY(pulse->durationMs() / pulse->steps() >= 100); // at most 10 repaints a second

    QWidget other;
    QWidget *window = shown.shown.window();
    if (minimise) {
        window->showMinimized();
    } else {
        other.show();
        QApplication::setActiveWindow(&other);
    }
    // The test handles no events itself between the change and this check, so the pulses must stop
    // as soon as the window loses its state.
    QCOMPARE(running(), 0);

    if (minimise)
        window->showNormal();
    // Showing the window again is not relied on to make it the active one, and the pulses need
    // both.
    QApplication::setActiveWindow(window);
    QCOMPARE(running(), 2);
    QVERIFY(!time.isRunning());
}
