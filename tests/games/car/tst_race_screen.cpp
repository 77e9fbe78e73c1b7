/*
 * Drives the race screen as a learner would, with mouse clicks on its buttons and key presses in a
 * shown window, and compares what the widgets show with the race behind them. Time is moved by
 * hand, so countdown, clock, computer car, flash and animations advance just when a test says so.
 * Most tests open the screen with a script of random numbers, choose a difficulty, run the
 * countdown and then type. While no time passes, the computer's car draws no numbers, which keeps
 * the order of the prompts predictable.
 */
#include "games/car/race_countdown.h"
#include "games/car/race_difficulty_facts.h"
#include "games/car/race_prompt_card.h"
#include "games/car/race_result_bars.h"
#include "games/car/race_looks.h"
#include "games/car/race_screen.h"
#include "games/car/race_track.h"
#include "host/base/resource_store.h"
#include "keyboard/karen_layout.h"
#include "support/colour_match.h"
#include "support/keys.h"
#include "support/manual_time.h"
#include "support/model/scripted_random.h"
#include "support/model/temporary_results.h"
#include "support/shown_screen.h"
#include "support/test_context.h"
#include "ui/widgets/controls.h"
#include "ui/game/difficulty_buttons.h"
#include "ui/game/game_icons.h"
#include "ui/game/hud_stat_row.h"
#include "ui/game/how_to_card.h"
#include "ui/text/fonts.h"
#include "ui/text/karen_text_view.h"
#include "ui/game/results_card.h"
#include "ui/game/start_button.h"
#include "ui/game/streak_badge.h"
#include "ui/game/time_bar.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTest>

#include <memory>

using namespace velandoria;
using velandoria::testing::keysTyping;
using velandoria::testing::ManualTime;
using velandoria::testing::pick;
using velandoria::testing::ShownScreen;
using velandoria::testing::TestContext;
using velandoria::testing::TemporaryResults;
using velandoria::testing::tallyOf;

namespace {

// The size to hand to pick(), which turns an entry number into a draw that selects this entry from
// a pool of that size.
int poolSize(int difficulty)
{
    return int(raceDifficulties[std::size_t(difficulty)].words.size());
}

} // namespace

// Holds one screen per test. The time source, the context and the window depend on each other in
// that order, so they are built from first to last and taken down from last to first.
class RaceScreenTest : public QObject
{
    Q_OBJECT
private slots:
    void theRaceStandsStillWhileTheWindowIsMinimised();
    void init();
    void cleanup();

    void menuShowsTheSelectedDifficulty_data();
    void menuShowsTheSelectedDifficulty();
    void narrowScreenTightensTheMenu();
    void learnerWinsBeginnerWithACleanRun();
    void aFinishedRaceIsRecordedWithItsKeys();
    void sequencePromptOnMediumCountsOnce();
    void hardRaceLostToTheComputer();
    void wrongKeyFlashesAndShakesThePromptCard();
    void flashKeepsThePromptReadableInTheDarkTheme();
    void keysAreTakenOnlyDuringTheRace();
    void timersRunOnlyWhileTheirPhaseLasts();
    void nothingRunsAfterLeavingTheScreen();
    void raceAgainKeepsTheDifficultyAndChangeDifficultyReturns();
    void everyPromptIsTypedThroughTheScreen_data();
    void everyPromptIsTypedThroughTheScreen();
    void everyPromptIsDrawnWhole_data();
    void everyPromptIsDrawnWhole();
    void streakBadgeOverhangsThePromptCardWhole_data();
    void streakBadgeOverhangsThePromptCardWhole();

private:
    void open(QList<double> randoms, QSize size = {1400, 900}, ResultsStore *results = nullptr);
    void choose(int difficulty);
    void startAndCountDown();
    void press(const QString &keyValue) { m_shown->press(keyValue); }
    void type(const QString &prompt);
    RaceScreen *screen() const { return m_shown->screenAs<RaceScreen>(); }
    QString hudValue(int index) const { return screen()->hud()->stat(index)->value(); }

    std::unique_ptr<ManualTime> m_time;
    std::unique_ptr<TestContext> m_context;
    std::unique_ptr<ShownScreen> m_shown;
};

// Creates nothing but the clock. The screen is opened by the test itself, since each needs its own
// random numbers and sometimes its own window size or results store.
void RaceScreenTest::init()
{
    m_time = std::make_unique<ManualTime>();
}

// The window goes first because it uses the context, and the context goes before the time it
// follows.
void RaceScreenTest::cleanup()
{
    m_shown.reset();
    m_context.reset();
    m_time.reset();
}

void RaceScreenTest::open(QList<double> randoms, QSize size, ResultsStore *results)
{
    // The old window must be gone before the next line replaces the context it was built with.
    m_shown.reset();
    m_context = std::make_unique<TestContext>(ResourceStore::embedded(), std::move(randoms));
    // Time and results are connected before the window exists, so the screen finds both in place
    // when it is created.
    m_context->followTime(*m_time);
    m_context->setResults(results);
    m_shown = std::make_unique<ShownScreen>(QStringLiteral("/game/car/"), m_context->context(), size);
    QVERIFY(screen());
    m_time->advance(400); // the fade-in
}

void RaceScreenTest::choose(int difficulty)
{
    QAbstractButton *button = screen()->difficultyButtons()->button(difficulty);
    // Clicks the button instead of selecting on the race directly, so the way from the button to
    // the race is tested as well.
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// Brings the screen from the menu or an earlier choice to the running race. No time passes after
// the last number, so the computer still stands at 0 and just the first prompt has been drawn.
void RaceScreenTest::startAndCountDown()
{
    StartButton *start = screen()->startButton();
    QTest::mouseClick(start, Qt::LeftButton, {}, start->rect().center());
    QCOMPARE(screen()->currentView(), screen()->countdownView());
    QCOMPARE(screen()->countdown()->numberText(), u"3"_qs);
    // Each number stays for 800 ms. The three together take 2400 ms, the time other tests advance
    // in one go to get past the countdown.
    m_time->advance(800, 8);
    QCOMPARE(screen()->countdown()->numberText(), u"2"_qs);
    m_time->advance(800, 8);
    QCOMPARE(screen()->countdown()->numberText(), u"1"_qs);
    m_time->advance(800, 8);
    QCOMPARE(screen()->currentView(), screen()->raceView());
}

void RaceScreenTest::type(const QString &prompt)
{
    // An empty list would mean that the keyboard layout offers no way to type the prompt, and the
    // loop below would then pass without pressing anything.
    const QStringList keys = keysTyping(prompt);
    QVERIFY2(!keys.isEmpty(), qPrintable(prompt));
    for (const QString &key : keys)
        press(key);
}

void RaceScreenTest::menuShowsTheSelectedDifficulty_data()
{
    QTest::addColumn<int>("difficulty");
    QTest::addColumn<QString>("button"); // emoji and label
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("facts");
    // The facts are written as one string, with a bar between the label and value pairs, in the
    // order the menu shows them.
    QTest::newRow("beginner") << 0 << u"🐣 Beginner"_qs << "Single characters, slower AI opponent"
                              << "Time: 75s|AI: Slow|Penalty: None";
    QTest::newRow("easy") << 1 << u"🚙 Easy"_qs << "Short combos, balanced racing" << "Time: 70s|AI: Slow|Penalty: -1.5%";
    QTest::newRow("medium") << 2 << u"🏎️ Medium"_qs << "Complex graphemes, faster AI"
                            << "Time: 62s|AI: Medium|Penalty: -2.5%";
    QTest::newRow("hard") << 3 << u"🚀 Hard"_qs << "Expert patterns, relentless AI" << "Time: 55s|AI: Fast|Penalty: -3.5%";
}

void RaceScreenTest::menuShowsTheSelectedDifficulty()
{
    QFETCH(int, difficulty);
    QFETCH(QString, description);
    QFETCH(QString, facts);
    open({0.0});
    QCOMPARE(screen()->currentView(), screen()->menuView());
    // The first difficulty is selected before anything is clicked, so the beginner row clicks a
    // button that is already active.
    QCOMPARE(screen()->difficultyButtons()->selectedIndex(), 0);
    choose(difficulty);
    QCOMPARE(screen()->race().difficultyIndex(), difficulty);
    QCOMPARE(screen()->difficultyButtons()->selectedIndex(), difficulty);
    const QList<DifficultyChoice> &choices = screen()->difficultyButtons()->choices();
    QTEST(choices[difficulty].emoji + u' ' + choices[difficulty].label, "button");
    // Each button has a selected look of its own.
    for (qsizetype other = 0; other < choices.size(); ++other)
        QVERIFY(other == difficulty || choices[other].selected != choices[difficulty].selected);
    QVERIFY(choices[difficulty].selected);
    QCOMPARE(screen()->facts()->description(), description);
    QStringList shown;
    // Label and value are joined without anything between them, so the colon and the space have to
    // be part of the label.
    for (const auto &[label, value] : screen()->facts()->facts())
        shown.append(label + value);
    QCOMPARE(shown.join(u'|'), facts);
    // The four buttons share one row; the preview's cars stand at 2 % of their roads.
    QCOMPARE(screen()->difficultyButtons()->button(3)->y(), screen()->difficultyButtons()->button(0)->y());
    RaceTrack *preview = screen()->previewTrack();
    for (RaceCar car : {RaceCar::Player, RaceCar::Computer}) {
        const QRectF road = preview->roadRect(car);
        QCOMPARE(preview->carRect(car).left(), road.left() + road.width() * 0.02);
        QCOMPARE(preview->carRect(car).size(), QSizeF(36, 22));
        // The preview is a track without a race: the cars stand on it, but there is no coloured
        // trail and no finish line.
        QVERIFY(preview->fillRect(car).isEmpty());
    }
    QVERIFY(preview->finishLineRect().isEmpty());
}

void RaceScreenTest::narrowScreenTightensTheMenu()
{
    open({0.0});
    RaceScreen *race = screen();
    QVERIFY(race->subtitle()->isVisible());
    QCOMPARE(race->howToCard()->itemsLook().columns, 3);
    // Below 640 px (never at the program's window sizes).
    m_shown->resize({600, 900});
    m_time->advance(100);
    QVERIFY(!race->subtitle()->isVisible());
    // With too little width for one row, the third button moves below the second.
    QVERIFY(race->difficultyButtons()->button(2)->y() > race->difficultyButtons()->button(1)->y());
    QCOMPARE(race->howToCard()->itemsLook().columns, 1);
    // Widening the window again must bring back the subtitle and the single row, so the narrow
    // look is no one-way switch.
    m_shown->resize({1000, 700});
    m_time->advance(100);
    QVERIFY(race->subtitle()->isVisible());
    QCOMPARE(race->difficultyButtons()->button(3)->y(), race->difficultyButtons()->button(0)->y());
}

void RaceScreenTest::learnerWinsBeginnerWithACleanRun()
{
    // The clean run cycles through the first four entries. Neighbours differ, so each correct key
    // uses one number and none is rejected.
    open({pick(0, 16), pick(1, 16), pick(2, 16), pick(3, 16)});
    startAndCountDown();
    RaceScreen *race = screen();
    QCOMPARE(hudValue(0), u"75s"_qs);
    QCOMPARE(race->timeBar()->percent(), 100);
    const QList<int> scores = {10, 20, 30, 42, 54, 66, 80, 94, 108, 124};
    for (int i = 0; i < 10; ++i) {
        const QString prompt = race->promptCard()->prompt();
        QCOMPARE(prompt, race->race().prompt());
        QVERIFY(isSingleKeyPrompt(prompt));
        press(*keyValueTyping(prompt));
        // The tenth key ends the race and brings up the result view, so the figures of the race
        // view are compared for the first nine keys.
        if (i < 9) {
            QCOMPARE(hudValue(1), QString::number(scores[i]));
            QCOMPARE(hudValue(2), QStringLiteral("%1x").arg(i + 1));
            QCOMPARE(race->promptCard()->flash(), Race::Flash::Correct);
            // The badge appears with the third correct key in a row and stays while the streak
            // lasts.
            QCOMPARE(race->streakBadge()->isShown(), i + 1 >= 3);
            if (i + 1 >= 3)
                QCOMPARE(race->streakBadge()->text(), QStringLiteral("%1x Streak!").arg(i + 1));
            // The streak value turns amber from 5 keys on.
            QCOMPARE(race->hud()->stat(2)->colors().value == hudStreakHot(), i + 1 >= 5);
        }
    }
    QCOMPARE(race->currentView(), race->resultView());
    ResultsCard *results = race->results();
    QCOMPARE(results->heading(), u"Victory!"_qs);
    QCOMPARE(results->text(), u"You crossed the finish line!"_qs);
    QCOMPARE(results->badgeIcon(), &icons::resultStar);
    QStringList stats;
    for (const ResultsCard::Stat &stat : results->stats())
        stats.append(stat.label + u'=' + stat.value);
    // The correct figure is 12 although ten keys were typed, because it is the score divided by
    // ten and rounded: 124 gives 12.
    QCOMPARE(stats, QStringList({u"Score=124"_qs, u"Streak=10x"_qs, u"Correct=12"_qs, u"Errors=0"_qs}));
    QCOMPARE(race->resultBars()->percentText(0), u"100%"_qs);
    // No time has passed since the countdown, so the computer has not taken a single step.
    QCOMPARE(race->resultBars()->percentText(1), u"0%"_qs);
    QCOMPARE(race->resultBars()->fillRect(0).width(), race->resultBars()->trackRect(0).width());
}

// The race is recorded as its result view shows: the time from the start signal to the finish,
// the prompts' clusters, the wrong key against the key the prompt needed, and the score.
void RaceScreenTest::aFinishedRaceIsRecordedWithItsKeys()
{
    TemporaryResults results;
    open({pick(0, 16), pick(1, 16), pick(2, 16), pick(3, 16)}, {1400, 900}, results.store());
    startAndCountDown();
    // Taken after the countdown, because the recorded duration is meant to begin with the race.
    const qint64 started = m_time->now();
    RaceScreen *race = screen();
    const QString due = *keyValueTyping(race->race().prompt());
    // Picks a key that is certain to be wrong: "u", or "c" if the prompt itself needs "u".
    const QString wrong = due == u"u"_qs ? u"c"_qs : u"u"_qs;
    press(wrong);
    // Gives the duration a lower bound of two seconds. The computer moves meanwhile and uses up
    // numbers of the script, so the loop below reads each prompt from the race instead of relying
    // on a fixed order.
    m_time->advance(2'000);
    // Ten keys are still enough after the wrong one, since the beginner pays no penalty and had no
    // streak to lose.
    for (int i = 0; i < 10; ++i)
        press(*keyValueTyping(race->race().prompt()));
    QCOMPARE(race->currentView(), race->resultView());
    // A second look at the results records nothing more.
    QTest::mouseClick(race->results()->secondaryButton(), Qt::LeftButton);
    QCOMPARE(race->currentView(), race->menuView());

    const QList<ResultRecord> recorded = results.results();
    QCOMPARE(recorded.size(), 1);
    const ResultRecord &r = recorded.first();
    QCOMPARE(r.activity, Activity::Race);
    QCOMPARE(r.level, u"beginner"_qs);
    QVERIFY2(r.durationMs >= 2'000 && r.durationMs <= m_time->now() - started + 800,
             qPrintable(QString::number(r.durationMs)));
    QCOMPARE(r.clusters, 10);
    QCOMPARE(r.wrongKeys, 1);
    QCOMPARE(r.score, race->race().score());
    // The mistake is booked under the key that was needed, together with the key that was pressed
    // in its place.
    QCOMPARE(tallyOf(r, due).missed, 1);
    QCOMPARE(tallyOf(r, due).pressedInstead, (QMap<QString, int>{{wrong, 1}}));
    int asked = 0;
    for (const KeyTally &tally : r.keys)
        asked += tally.asked;
    // Each prompt here needs one key. The ten correct presses and the one wrong press each count
    // as one time that a key was asked for.
    QCOMPARE(asked, 11);
}

void RaceScreenTest::sequencePromptOnMediumCountsOnce()
{
    // Entry 9 is a prompt of several keys, and entry 0 follows it once it is complete.
    open({pick(9, 12), pick(0, 12)});
    choose(2);
    startAndCountDown();
    RaceScreen *race = screen();
    RacePromptCard *card = race->promptCard();
    QCOMPARE(card->prompt(), u"ကှၢ်"_qs);
    const QRgb green = QColor(0x10b981).rgba();
    press(u"u"_qs);
    QCOMPARE(card->typed(), u"က"_qs);
    // The typed part is painted green position by position. After one key the first position is
    // green and the second is not yet.
    QCOMPARE(card->promptView()->paint().colours.value(0), green);
    QVERIFY(card->promptView()->paint().colours.value(1) != green);
    QCOMPARE(card->flash(), Race::Flash::None);
    QCOMPARE(hudValue(1), u"0"_qs);
    press(u"S"_qs);
    QCOMPARE(card->typed(), u"ကှ"_qs);
    QCOMPARE(card->promptView()->paint().colours.value(1), green);
    QVERIFY(card->promptView()->paint().colours.value(2) != green);
    // This key adds the last two code points at once. The prompt then counts as a single success:
    // 10 points, a streak of 1 and 8 percent of the road.
    press(u">"_qs);
    QCOMPARE(hudValue(1), u"10"_qs);
    QCOMPARE(hudValue(2), u"1x"_qs);
    QCOMPARE(hudValue(3), u"0"_qs);
    QCOMPARE(race->race().playerProgress(), 8.0);
    QCOMPARE(card->flash(), Race::Flash::Correct);
    QCOMPARE(card->prompt(), u"ၢၢ်"_qs);
    QVERIFY(card->typed().isEmpty());
    // The new prompt starts without any typed part, so the green of the previous one must not
    // carry over.
    QVERIFY(card->promptView()->paint().colours.value(0) != green);
}

void RaceScreenTest::hardRaceLostToTheComputer()
{
    // Every draw near 1: the computer gains 1.06 per step and crosses after 95 steps.
    open({0.999999});
    choose(3);
    startAndCountDown();
    RaceScreen *race = screen();
    // A wrong key at the start leaves an error that has to turn up again in the results at the
    // end.
    press(u"/"_qs);
    QCOMPARE(hudValue(3), u"1"_qs);
    // The computer steps every 150 ms, which makes 66 steps in ten seconds, or about 70 percent at
    // 1.06 each. The check on the shown car asks for a little less than that.
    m_time->advance(10'000);
    QCOMPARE(race->currentView(), race->raceView());
    QVERIFY(race->track()->shownProgress(RaceCar::Computer) > 60);
    // The car stops at 95 % of the road while its fill goes on.
    m_time->advance(5'000);
    // Fifteen seconds have now passed. The car needed 95 steps, or 14.25 seconds, so the race
    // ended well before the 55 seconds of hard were over.
    QCOMPARE(race->currentView(), race->resultView());
    QCOMPARE(race->race().computerProgress(), 100.0);
    QCOMPARE(race->results()->heading(), u"Defeat"_qs);
    QCOMPARE(race->results()->text(), u"AI won this round!"_qs);
    QCOMPARE(race->results()->badgeIcon(), &icons::sadFace);
    QCOMPARE(race->resultBars()->percentText(1), u"100%"_qs);
    // The fourth figure of the card is the number of errors, in the order score, streak, correct,
    // errors.
    QCOMPARE(race->results()->stats().at(3).value, u"1"_qs);
}

void RaceScreenTest::wrongKeyFlashesAndShakesThePromptCard()
{
    open({pick(4, 16), pick(5, 16)});
    choose(1);
    startAndCountDown();
    RaceScreen *race = screen();
    RacePromptCard *card = race->promptCard();
    QCOMPARE(card->prompt(), u"ၡ"_qs);
    press(u"Enter"_qs);
    QCOMPARE(card->flash(), Race::Flash::Wrong);
    QCOMPARE(hudValue(3), u"1"_qs);
    QCOMPARE(hudValue(2), u"0x"_qs);
    m_time->advance(75, 75);
    QVERIFY(race->promptShakeOffset() < 0); // a quarter in: to the left
    // By now 175 ms have passed and the flash colours are fully reached, while the flash itself is
    // still on.
    m_time->advance(100, 25);
    QVERIFY(testing::near(card->currentBox().border, QColor(0xef4444), 2));
    QVERIFY(testing::near(card->currentBox().fill, QColor(0xfef2f2), 2));
    // At 375 ms in total the flash has been cleared, the card is back in its place and the flash
    // timer has stopped.
    m_time->advance(200, 25);
    QCOMPARE(card->flash(), Race::Flash::None);
    QCOMPARE(race->promptShakeOffset(), 0);
    QVERIFY(!race->isFlashRunning());
    // The colours fade back after the flash is cleared, so the border gets some extra time before
    // it is compared.
    m_time->advance(200, 25);
    QVERIFY(testing::near(card->currentBox().border, QColor(0xe2e8f0), 2));
    // A correct key then turns it green.
    press(u"Q"_qs);
    QCOMPARE(card->flash(), Race::Flash::Correct);
    m_time->advance(200, 25);
    QVERIFY(testing::near(card->currentBox().border, QColor(0x10b981), 2));
    QVERIFY(testing::near(card->currentBox().fill, QColor(0xecfdf5), 2));
}

void RaceScreenTest::flashKeepsThePromptReadableInTheDarkTheme()
{
    open({pick(0, 16), pick(1, 16)});
    // Has to come after open(), which creates the context whose theme is changed here.
    testing::ThemeScope dark(m_context->themeSource(), Theme::Dark);
    startAndCountDown();
    RacePromptCard *card = screen()->promptCard();
    QCOMPARE(card->promptView()->paint().colours.value(0), QColor(0xf8fafc).rgba());
    // The flash's fills are light in both themes: the prompt on them is dark.
    press(u"/"_qs);
    m_time->advance(200, 25);
    QVERIFY(testing::near(card->currentBox().fill, QColor(0xfef2f2), 2));
    QCOMPARE(card->promptView()->paint().colours.value(0), QColor(0x0f172a).rgba());
    // Once the flash is over and has faded, the card is dark again, and the text must return to
    // its light colour with it.
    m_time->advance(400, 25);
    QVERIFY(testing::near(card->currentBox().fill, QColor(0x0f172a), 2));
    QCOMPARE(card->promptView()->paint().colours.value(0), QColor(0xf8fafc).rgba());
}

void RaceScreenTest::keysAreTakenOnlyDuringTheRace()
{
    open({0.0, 0.5});
    RaceScreen *race = screen();
    for (const QString &key : {u"Escape"_qs, u"u"_qs, u"Enter"_qs})
        QVERIFY(!race->wouldConsumeKey(key));
    press(u"Escape"_qs);
    QCOMPARE(race->currentView(), race->menuView());
    StartButton *start = race->startButton();
    QTest::mouseClick(start, Qt::LeftButton, {}, start->rect().center());
    // During the countdown the screen leaves Escape to the rest of the program, just as it does in
    // the menu.
    QVERIFY(!race->wouldConsumeKey(u"Escape"_qs));
    m_time->advance(2400, 8);
    for (const QString &key : {u"Escape"_qs, u"u"_qs, u"Enter"_qs, u"Backspace"_qs, u" "_qs})
        QVERIFY(race->wouldConsumeKey(key));
    for (const QString &key : {u"Shift"_qs, u"Tab"_qs, u"Control"_qs, u"Alt"_qs, u"Meta"_qs})
        QVERIFY(!race->wouldConsumeKey(key));
    // The second number of the script gives a different entry, so skipping has somewhere to go.
    // The error count stays at 0 because a skip is not a mistake.
    const QString before = race->promptCard()->prompt();
    press(u"Escape"_qs);
    QVERIFY(race->promptCard()->prompt() != before);
    QCOMPARE(hudValue(3), u"0"_qs);
    // While an input method composes, keys pass.
    race->compositionChanged(true);
    QVERIFY(!race->wouldConsumeKey(u"u"_qs));
    race->compositionChanged(false);
    QVERIFY(race->wouldConsumeKey(u"u"_qs));
}

void RaceScreenTest::timersRunOnlyWhileTheirPhaseLasts()
{
    open({0.0, 0.5});
    RaceScreen *race = screen();
    // Reads the timers in the order countdown, clock, computer, flash, so each list below is the
    // full state of the screen at that moment.
    const auto running = [race] {
        return QList<bool>{race->isCountdownRunning(), race->isClockRunning(), race->isComputerRunning(),
                           race->isFlashRunning()};
    };
    QCOMPARE(running(), QList<bool>({false, false, false, false}));
    StartButton *start = race->startButton();
    QTest::mouseClick(start, Qt::LeftButton, {}, start->rect().center());
    QCOMPARE(running(), QList<bool>({true, false, false, false}));
    m_time->advance(2400, 8);
    QCOMPARE(running(), QList<bool>({false, true, true, false}));
    // A key press starts the flash timer next to the clock and the computer, and neither of those
    // two is interrupted by it.
    press(u"/"_qs);
    QCOMPARE(running(), QList<bool>({false, true, true, true}));
    m_time->advance(360);
    QCOMPARE(running(), QList<bool>({false, true, true, false}));
    QCOMPARE(race->race().flash(), Race::Flash::None);
    // The clock counts down once a second; the race ends with the time.
    m_time->advance(1000);
    // Together with the 360 ms before, 1.36 seconds of the race have passed, which makes one tick
    // of the clock: 75 becomes 74.
    QCOMPARE(hudValue(0), u"74s"_qs);
    m_time->advance(75'000);
    QCOMPARE(race->currentView(), race->resultView());
    QCOMPARE(running(), QList<bool>({false, false, false, false}));
}

void RaceScreenTest::nothingRunsAfterLeavingTheScreen()
{
    open({0.3});
    startAndCountDown();
    // Leaves the screen at its busiest, with the flash timer running beside the clock and the
    // computer.
    press(u"/"_qs);
    // This pointer becomes null when the screen is deleted, so it can be checked below without
    // touching a dead object.
    QPointer<RaceScreen> race = screen();
    QVERIFY(m_time->isRunning());
    m_shown->host()->navigate(QStringLiteral("/404"));
    // Widgets released with deleteLater wait for the event loop, which does not get a turn inside
    // this test, so the pending deletions are carried out here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!race);
    m_time->advance(2000);
    QVERIFY(!m_time->isRunning());
}

void RaceScreenTest::raceAgainKeepsTheDifficultyAndChangeDifficultyReturns()
{
    open({0.0, 0.5});
    choose(1);
    startAndCountDown();
    RaceScreen *race = screen();
    // Longer than the 70 seconds of easy, so the race is over whichever way it ended.
    m_time->advance(71'000);
    QCOMPARE(race->currentView(), race->resultView());
    QVERIFY(!race->wouldConsumeKey(u"Escape"_qs));
    QAbstractButton *again = race->results()->primaryButton();
    QTest::mouseClick(again, Qt::LeftButton, {}, again->rect().center());
    QCOMPARE(race->currentView(), race->countdownView());
    QCOMPARE(race->race().difficultyIndex(), 1);
    m_time->advance(2400, 8);
    QCOMPARE(hudValue(0), u"70s"_qs);
    // The countdown has just finished, so the car must stand at the start and not where the last
    // race left it.
    QCOMPARE(race->track()->shownProgress(RaceCar::Computer), 0.0);
    m_time->advance(71'000);
    QAbstractButton *change = race->results()->secondaryButton();
    QTest::mouseClick(change, Qt::LeftButton, {}, change->rect().center());
    QCOMPARE(race->currentView(), race->menuView());
    // The button chosen at the beginning is still marked, although two races have been run since.
    QCOMPARE(race->difficultyButtons()->selectedIndex(), 1);
}

void RaceScreenTest::everyPromptIsTypedThroughTheScreen_data()
{
    QTest::addColumn<int>("difficulty");
    QTest::addColumn<int>("entry");
    for (int d = 0; d < raceDifficultyCount; ++d)
        for (int i = 0; i < poolSize(d); ++i)
            QTest::addRow("%s %d", qPrintable(raceDifficulties[std::size_t(d)].key.toString()), i) << d << i;
}

void RaceScreenTest::everyPromptIsTypedThroughTheScreen()
{
    QFETCH(int, difficulty);
    QFETCH(int, entry);
    const int size = poolSize(difficulty);
    // The second number leads to the next entry, wrapping to 0 after the last, so the prompt that
    // follows is known and never equals the current one.
    open({pick(entry, size), pick((entry + 1) % size, size)});
    choose(difficulty);
    startAndCountDown();
    const QString prompt = raceDifficulties[std::size_t(difficulty)].words[std::size_t(entry)].toString();
    QCOMPARE(screen()->promptCard()->prompt(), prompt);
    // Goes through the window like real typing, so keys that the screen holds back or changes
    // would show up as a missing score or an error.
    type(prompt);
    QCOMPARE(hudValue(1), u"10"_qs);
    QCOMPARE(hudValue(3), u"0"_qs);
    QCOMPARE(screen()->promptCard()->prompt(),
             raceDifficulties[std::size_t(difficulty)].words[std::size_t((entry + 1) % size)].toString());
}

void RaceScreenTest::everyPromptIsDrawnWhole_data()
{
    QTest::addColumn<int>("difficulty");
    QTest::addColumn<bool>("narrow");
    for (int d = 0; d < raceDifficultyCount; ++d)
        for (bool narrow : {false, true})
            QTest::addRow("%s%s", qPrintable(raceDifficulties[std::size_t(d)].key.toString()), narrow ? " narrow" : "")
                << d << narrow;
}

void RaceScreenTest::everyPromptIsDrawnWhole()
{
    QFETCH(int, difficulty);
    QFETCH(bool, narrow);
    // The card is built here without a screen around it, so the test loads the font for the
    // prompts itself.
    QVERIFY(loadKarenFont(ResourceStore::embedded()));
    QWidget host;
    host.resize(600, 400);
    // The card belongs to the host widget, which deletes it at the end of the test.
    auto *card = new RacePromptCard(&host);
    card->setNarrow(narrow);
    // The narrow setting comes first, so the card gets the height it asks for in that look.
    card->setGeometry(0, 0, 560, card->sizeHint().height());
    host.show();
    KarenTextView *view = card->promptView();
    // The view stays inside the card's border, the card's own clip.
    QVERIFY(QRect(2, 2, card->width() - 4, card->height() - 4).contains(view->geometry()));
    for (const QStringView word : raceDifficulties[std::size_t(difficulty)].words) {
        const QString prompt = word.toString();
        card->setPrompt(prompt, QString());
        QImage ink(view->size(), QImage::Format_ARGB32_Premultiplied);
        // Starts from a fully transparent image, so a pixel that is not transparent afterwards was
        // drawn by the view.
        ink.fill(Qt::transparent);
        // Leaves out the window background, which would otherwise cover the whole image and count
        // as ink.
        view->render(&ink, QPoint(), QRegion(), QWidget::DrawChildren);
        // The start values mark an empty image. If no pixel is found, bottom remains -1 and the
        // check after the loops reports the prompt.
        int top = ink.height(), bottom = -1;
        for (int y = 0; y < ink.height(); ++y)
            for (int x = 0; x < ink.width(); ++x)
                if (qAlpha(ink.pixel(x, y)) > 0) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        QVERIFY2(bottom >= 0, qPrintable(prompt));
        // Ink in the view's first or last row is ink the clip cut off.
        QVERIFY2(top > 0 && bottom < ink.height() - 1,
                 qPrintable(QStringLiteral("%1: ink rows %2 to %3 of %4").arg(prompt).arg(top).arg(bottom).arg(ink.height())));
    }
}

void RaceScreenTest::streakBadgeOverhangsThePromptCardWhole_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("1400x900") << QSize(1400, 900);
    QTest::newRow("1000x700") << QSize(1000, 700);
}

void RaceScreenTest::streakBadgeOverhangsThePromptCardWhole()
{
    QFETCH(QSize, size);
    // Six single-key entries in turn. The computer draws as well while time advances below, so the
    // loop reads each prompt from the card.
    open({pick(0, 16), pick(1, 16), pick(2, 16), pick(3, 16), pick(4, 16), pick(5, 16)}, size);
    startAndCountDown();
    RaceScreen *race = screen();
    // The shortest text and the widest the clean run reaches before the finish.
    for (int i = 0; i < 9; ++i) {
        press(*keyValueTyping(race->promptCard()->prompt()));
        if (i == 2 || i == 8) {
            // The badge gets time to come in completely before its place and its pixels are
            // measured.
            m_time->advance(300);
            StreakBadge *badge = race->streakBadge();
            QVERIFY(badge->isVisible());
            // 10 px beyond the card's top-right corner, in the badge's parent.
            const QRect card(race->promptCard()->mapTo(badge->parentWidget(), QPoint()), race->promptCard()->size());
            const QRectF box = badge->badgeRect();
            QCOMPARE(box.right(), card.x() + card.width() + 10.0);
            QCOMPARE(box.top(), card.y() - 10.0);
            // Drawn whole: its box lies in what shows of the badge, and its right end, past
            // the card, shows the gradient's amber end on screen.
            const QRect shown = badge->visibleRegion().boundingRect().translated(badge->pos());
            QVERIFY2(shown.contains(box.toAlignedRect()), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())));
            const QImage image = m_shown->window()->grab().toImage();
            // A point 4 px inside the right end lies beyond the edge of the card, as the box
            // overhangs it by 10 px.
            const QPoint end = badge->parentWidget()->mapTo(m_shown->window(), QPoint(int(box.right()) - 4, int(box.center().y())));
            // The grabbed image is measured in device pixels, so the point has to be scaled by the
            // screen's ratio before its colour is read.
            const QColor ink = image.pixelColor(end * image.devicePixelRatio());
            QVERIFY2(velandoria::testing::near(ink, raceStreakBadge.box.gradient->colors.last(), 40), qPrintable(ink.name()));
            // "!" at its right end is drawn: white ink in the last few px before the padding.
            const QRect bang = QRectF(box.right() - 12 - 8, box.top() + 4, 8, box.height() - 8)
                                   .toAlignedRect()
                                   .translated(badge->parentWidget()->mapTo(m_shown->window(), QPoint()));
            // The strip is 8 px wide and ends 12 px before the right edge, where the text stops.
            // The wide tolerance allows for the softened edges of such a small character.
            QVERIFY(velandoria::testing::holdsColour(image, bang, Qt::white, 60));
        }
    }
}

void RaceScreenTest::theRaceStandsStillWhileTheWindowIsMinimised()
{
    open({0.5});
    choose(0);
    startAndCountDown();
    // Enough for 16 steps of 0.41 each, which puts the computer at about 6.6 percent.
    m_time->advance(2500);
    // A reference to the live race, so the reads further down see its current state, while the two
    // copies below keep the values from before.
    const Race &race = screen()->race();
    const int timeLeft = race.timeLeft();
    const double computer = race.computerProgress();
    QVERIFY(computer > 0);

    m_shown->window()->setWindowState(Qt::WindowMinimized);
    // Without a pause, this half minute would take 30 seconds off the clock and carry the computer
    // another 200 steps.
    m_time->advance(30000);
    QCOMPARE(race.timeLeft(), timeLeft);
    QCOMPARE(race.computerProgress(), computer);

    // The computer's car goes on at its pace, not 30 s ahead.
    m_shown->window()->setWindowState(Qt::WindowNoState);
    m_time->advance(1000);
    QVERIFY(race.computerProgress() > computer);
    // Progress over 2.5 seconds gives the pace per second, about 2.6 here. The bound allows twice
    // that, which covers uneven step timing but not a car that catches up on the missed time.
    QVERIFY(race.computerProgress() < computer + 2 * (computer / 2.5));
    QVERIFY(race.timeLeft() >= timeLeft - 1);
}

// Widgets, fonts and mouse events need a full application object, unlike the tests of the race
// model.
QTEST_MAIN(RaceScreenTest)
#include "tst_race_screen.moc"
