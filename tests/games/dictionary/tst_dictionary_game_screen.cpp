/*
 * Drives the dictionary typing game screen from its loading text through menu, play and results,
 * and checks what it shows and records. The tests get their words from small in-memory stores or
 * the embedded resources, their random draws from a script and their time from a manual clock, so
 * word order and timings repeat exactly. Most tests call open(), which builds context and screen
 * and finishes the load, then click() and press(), and compare widget texts, colours and geometry.
 * Screen, context and clock depend on one another, so cleanup() takes them down in the reverse of
 * the order they were built in.
 */
#include "games/dictionary/dictionary_game_screen.h"
#include "games/dictionary/dictionary_game_word_card.h"
#include "games/dictionary/inline_text.h"
#include "games/dictionary/meaning_switch.h"
#include "games/shared/shared_game_looks.h"
#include "support/colour_match.h"
#include "support/manual_time.h"
#include "support/model/temporary_results.h"
#include "support/model/fixture_store.h"
#include "support/model/scripted_random.h"
#include "support/shown_screen.h"
#include "support/test_context.h"
#include "ui/widgets/controls.h"
#include "ui/game/difficulty_buttons.h"
#include "ui/text/fonts.h"
#include "ui/game/how_to_card.h"
#include "ui/game/hud_stat_row.h"
#include "ui/text/karen_text_view.h"
#include "ui/game/results_card.h"
#include "ui/game/start_button.h"
#include "ui/game/streak_badge.h"
#include "ui/game/time_bar.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QThreadPool>

#include <memory>

using namespace velandoria;
using namespace velandoria::testing;
using namespace Qt::StringLiterals;

using Phase = DictionaryGame::Phase;

namespace {

// The Latin letters beside these words are the keys that type them, one key to each character. The
// tests press those keys, so a changed word needs its key presses changed too.
const QString kaKha = u"\u1000\u1001"_s;          // u c
// The blank is part of the word: it is the fourth character, it counts towards the length and it
// has to be typed before the word is complete.
const QString daHtaSa = u"\u1012\u1036\u1038 "_s; // K H ; and the space bar
const QString kha = u"\u1001"_s;                  // c
const QString khaKa = u"\u1001\u1000"_s;          // c u
// Five characters are one too many for easy (1-4) but fit medium (1-8); the nine of the next word
// fit hard only. Each step in difficulty therefore adds exactly one word.
const QString fiveLong = u"\u1000\u1001\u1000\u1001\u1000"_s;
const QString nineLong = u"\u1000\u1001\u1000\u1001\u1000\u1001\u1000\u1001\u1000"_s;

// The word list as the shipped file writes it, each word with its own meaning.
std::vector<PackInput> wordsWithMeanings(const QList<std::pair<QString, QString>> &entries)
{
    // The array keeps the order of the entries, and the tests rely on that order when they pick a
    // word by its index.
    QJsonArray array;
    for (const auto &[word, meaning] : entries)
        array.append(QJsonObject{{u"word"_s, word},
                                 {u"verb"_s, QString()},
                                 {u"meaning"_s, meaning},
                                 {u"const"_s, QString()},
                                 {u"book"_s, QString()}});
    // The home page goes in beside the list, so that a store made here differs from noWordList()
    // only by having the list.
    return {{"/index.html", kHomePage}, {"/karentoenglish.json", QJsonDocument(array).toJson()}};
}

// Built once: loads still running when a test ends read from it after that test. Three
// short words with a meaning, drawn while meanings are on, and one without.
const FixtureStore &threeWords()
{
    // Six entries in all. Easy takes the first four, three of them with a meaning; medium adds
    // fiveLong for 5 and 4; hard adds nineLong for 6 and 4. With meanings on, the easy pool is
    // kaKha, daHtaSa, kha at indexes 0 to 2; with meanings off khaKa joins as index 3. The first
    // meaning carries a newline, a tab and repeated blanks to test that white space is collapsed.
    static const FixtureStore fixture(wordsWithMeanings({
        {kaKha, u"1. to test;\n   a  trial\tof something"_s},
        {daHtaSa, u"ends in a blank"_s},
        {kha, u"one"_s},
        {khaKa, QString()},
        {fiveLong, u"too long for easy"_s},
        {nineLong, QString()},
    }));
    return fixture;
}

// The list is there but holds no words, unlike noWordList(), where the list itself is absent. The
// game has to come out the same for both.
const FixtureStore &emptyList()
{
    static const FixtureStore fixture(wordListFiles({}));
    return fixture;
}

const FixtureStore &noWordList()
{
    static const FixtureStore fixture({{"/index.html", kHomePage}});
    return fixture;
}

using velandoria::testing::pick;

// A value in [0, 1) that draws the pool entry with this index from a pool of three: the
// easy words with a meaning.
double pick(int index)
{
    // The using declaration above is needed for this call: without it the one-argument pick would
    // hide the two-argument one inside this namespace.
    return pick(index, 3);
}

// The index follows the order on the row: 0 is the time left, 1 the score, 2 the completed words
// and 3 the streak.
QString statValue(const HudStatRow *row, int index)
{
    return row->stat(index)->value();
}

// A default-constructed, invalid QColor means that the stat has no colour of its own; the tests
// compare with QColor() to show that nothing is highlighted.
QColor statColour(const HudStatRow *row, int index)
{
    return row->stat(index)->colors().value;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. initTestCase() runs once before
// them, init() and cleanup() run around each test and around each row of a test with data, and a
// slot ending in _data supplies the rows for the slot of the same name. A new test must be
// declared among these slots to be run.
class DictionaryGameScreenTest : public QObject
{
    Q_OBJECT
private slots:
    void theClockStandsStillWhileTheWindowIsMinimised();
    void initTestCase();
    void init();
    void cleanup();

    void showsTheLoadingTextThenTheMenu();
    void difficultyButtonsChangeThePool_data();
    void difficultyButtonsChangeThePool();
    void theShippedListsPoolsCountTheirMeanings_data();
    void theShippedListsPoolsCountTheirMeanings();
    void playsAGameToTheResults();
    void aFinishedGameIsRecordedWithItsKeys();
    void theMeaningSwitchHidesThePanel();
    void theClockColoursTheTimeAndEndsTheGame();
    void playAgainAndSettings();
    void keysArePassedOnOutsideTheGameAndWhileComposing_data();
    void keysArePassedOnOutsideTheGameAndWhileComposing();
    void anEmptyListStillPlaysAGame_data();
    void anEmptyListStillPlaysAGame();
    void leavingWhileLoadingDropsTheResult();
    void theCardDrawsItsStatesAndTheMeaningPanel_data();
    void theCardDrawsItsStatesAndTheMeaningPanel();

private:
    // The default script of one 0.0 is enough for tests that do not care which word comes. Tests
    // that follow the words pass one value for each draw, and results stays null unless the
    // recording is under test.
    void open(const ResourceStore &store, QList<double> randoms = {0.0}, QSize size = {1400, 900},
              ResultsStore *results = nullptr);
    void click(QAbstractButton *button);
    void press(const QString &keyValue) { m_shown->press(keyValue); }
    void press(const QStringList &keyValues) { m_shown->press(keyValues); }
    // The pointer belongs to the screen now shown, so it must be fetched again after open() or
    // after m_shown is reset.
    DictionaryGameScreen *screen() const { return m_shown->screenAs<DictionaryGameScreen>(); }
    DictionaryGameWordCard *card() const { return screen()->wordCard(); }

    // The declaration order matters: members are destroyed from the last to the first, so the
    // screen goes before its context and the context before the clock it follows.
    std::unique_ptr<ManualTime> m_time;
    std::unique_ptr<TestContext> m_context;
    std::unique_ptr<ShownScreen> m_shown;
};

// When this check fails, Qt Test runs none of the tests, so a missing font does not show up as
// many unrelated failures.
void DictionaryGameScreenTest::initTestCase()
{
    // The game's texts are drawn in the embedded Karen font, as in the program.
    QVERIFY(loadKarenFont(ResourceStore::embedded()));
}

// A new clock for each test and each data row, so no time carries over. open() needs it to exist
// already.
void DictionaryGameScreenTest::init()
{
    m_time = std::make_unique<ManualTime>();
}

void DictionaryGameScreenTest::cleanup()
{
    // The screen goes first because it works on the context. Loads it started may still be running
    // in the thread pool, so the context is kept until the pool is idle, and the clock goes last
    // because the context follows it.
    m_shown.reset();
    QThreadPool::globalInstance()->waitForDone();
    m_context.reset();
    m_time.reset();
}

void DictionaryGameScreenTest::open(const ResourceStore &store, QList<double> randoms, QSize size,
                                    ResultsStore *results)
{
    // An earlier screen has to be gone before the next line replaces the context it was built on.
    m_shown.reset();
    m_context = std::make_unique<TestContext>(store, std::move(randoms));
    // The context is tied to the manual clock and given its results store before the screen is
    // built, so the screen finds both in place from its start.
    m_context->followTime(*m_time);
    m_context->setResults(results);
    m_shown = std::make_unique<ShownScreen>(u"/game/dictionary/"_s, m_context->context(), size);
    QVERIFY(screen());
    // Finishing the load here means that callers start on the menu, with the pool already counted.
    // Tests of the loading state therefore cannot use open().
    finishBackgroundWork();
    m_time->advance(100);
}

void DictionaryGameScreenTest::click(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    // These 16 ms count as game time when the click starts a game. Tests that check seconds leave
    // enough room for them.
    m_time->advance(16);
}

void DictionaryGameScreenTest::showsTheLoadingTextThenTheMenu()
{
    // The screen is built by hand because open() would finish the load before the loading text
    // could be checked.
    m_context = std::make_unique<TestContext>(threeWords().store());
    m_shown = std::make_unique<ShownScreen>(u"/game/dictionary/"_s, m_context->context());
    QVERIFY(screen()->loadingText()->isVisible());
    QCOMPARE(screen()->loadingText()->text(), u"Loading dictionary..."_s);
    QVERIFY(screen()->loadingText()->height() >= 300);
    QVERIFY(!screen()->menu()->isVisible());
    QVERIFY(!screen()->playing()->isVisible());
    QVERIFY(!screen()->results()->isVisible());

    finishBackgroundWork();
    QVERIFY(!screen()->loadingText()->isVisible());
    QVERIFY(screen()->menu()->isVisible());
    QCOMPARE(screen()->difficultyButtons()->selectedId(), u"easy"_s);
    QCOMPARE(screen()->description()->text(), u"Short words (1-4 chars), 90 seconds"_s);
    // khaKa has no meaning, so it counts among the 4 words but not among the 3.
    QCOMPARE(screen()->poolLine()->text(), u"Word pool: 4 words, 3 with meanings"_s);
    QVERIFY(screen()->meaningSwitch()->isChecked());
    QCOMPARE(screen()->howTo()->sentences().size(), 3);
    QCOMPARE(screen()->startButton()->text(), u"Start Game"_s);
}

void DictionaryGameScreenTest::difficultyButtonsChangeThePool_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("meanings");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("pool");
    // The pool texts follow from the list in threeWords(). With meanings off the number of words
    // stays the same and only the second count disappears, because words with a meaning are still
    // in the pool.
    QTest::newRow("easy") << 0 << true << u"Short words (1-4 chars), 90 seconds"_s
                          << u"Word pool: 4 words, 3 with meanings"_s;
    QTest::newRow("easy, meanings off") << 0 << false << u"Short words (1-4 chars), 90 seconds"_s
                                        << u"Word pool: 4 words"_s;
    QTest::newRow("medium") << 1 << true << u"Medium words (1-8 chars), 75 seconds"_s
                            << u"Word pool: 5 words, 4 with meanings"_s;
    QTest::newRow("hard") << 2 << true << u"All words, 60 seconds"_s << u"Word pool: 6 words, 4 with meanings"_s;
    QTest::newRow("hard, meanings off") << 2 << false << u"All words, 60 seconds"_s << u"Word pool: 6 words"_s;
}

// The switch is on after loading, so it is clicked only for the rows that want it off.
void DictionaryGameScreenTest::difficultyButtonsChangeThePool()
{
    QFETCH(int, button);
    QFETCH(bool, meanings);
    QFETCH(QString, description);
    QFETCH(QString, pool);
    open(threeWords().store());
    click(screen()->difficultyButtons()->button(button));
    if (!meanings)
        click(screen()->meaningSwitch());
    QCOMPARE(screen()->game().difficultyIndex(), button);
    QCOMPARE(screen()->description()->text(), description);
    QCOMPARE(screen()->poolLine()->text(), pool);
    // The count of words with a meaning comes and goes with the switch.
    click(screen()->meaningSwitch());
    // The last click has turned the switch the other way, so the count must show exactly when the
    // row had meanings off.
    QCOMPARE(screen()->poolLine()->text().contains(u"with meanings"_s), !meanings);
}

// These counts come from the embedded word list and must be brought up to date when that list
// changes. They also cover the thousands separator, which the small lists never reach.
void DictionaryGameScreenTest::theShippedListsPoolsCountTheirMeanings_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("pool");
    QTest::newRow("easy") << 0 << u"Word pool: 1,621 words, 275 with meanings"_s;
    QTest::newRow("medium") << 1 << u"Word pool: 5,706 words, 791 with meanings"_s;
}

void DictionaryGameScreenTest::theShippedListsPoolsCountTheirMeanings()
{
    QFETCH(int, button);
    QFETCH(QString, pool);
    open(ResourceStore::embedded());
    click(screen()->difficultyButtons()->button(button));
    QCOMPARE(screen()->poolLine()->text(), pool);
}

// One game followed from start to end, with the score worked out by hand. A word gives 10 points,
// one for each of its characters, and a streak bonus that is 0 for the first two words in a row
// and 1 for the third.
void DictionaryGameScreenTest::playsAGameToTheResults()
{
    // Draws: the first word, then one after each completion or skip.
    open(threeWords().store(), {pick(0), pick(1), pick(2)});
    click(screen()->startButton());
    QVERIFY(screen()->playing()->isVisible());
    QVERIFY(!screen()->menu()->isVisible());
    QVERIFY(screen()->isClockRunning());
    const HudStatRow *hud = screen()->hud();
    QCOMPARE(statValue(hud, 0), u"90s"_s);
    QCOMPARE(statValue(hud, 1), u"0"_s);
    QCOMPARE(statValue(hud, 2), u"0"_s);
    QCOMPARE(statValue(hud, 3), u"0x"_s);

    // The first word with its meaning, white space collapsed.
    QCOMPARE(card()->word(), kaKha);
    QCOMPARE(card()->target()->text(), kaKha);
    QVERIFY(card()->meaningShown());
    QCOMPARE(card()->meaning(), u"1. to test; a trial of something"_s);
    QVERIFY(card()->meaningRect().bottom() < card()->targetRect().top());
    QCOMPARE(card()->typedLineText(), u"Type the word..."_s);

    press(u"u"_s);
    QCOMPARE(card()->typed(), u"\u1000"_s);
    QCOMPARE(card()->typedLineText(), u"\u1000"_s);
    QVERIFY(!card()->errorShown());

    // A wrong key: the message, the red card and its shake; typed stays.
    press(u"x"_s);
    QVERIFY(card()->errorShown());
    QCOMPARE(card()->state(), GameCardState::Wrong);
    QCOMPARE(card()->typed(), u"\u1000"_s);
    QVERIFY(card()->errorRect().top() >= card()->progressRect().bottom() + 8);
    // The shake is looked at in mid-swing after 80 ms, and must have come to rest at 380 ms.
    m_time->advance(80);
    QVERIFY(screen()->cardShake() != 0);
    m_time->advance(300);
    QCOMPARE(screen()->cardShake(), 0);

    // Completing it: 10 + 2 points, the green flash for 500 ms, the next word.
    press(u"c"_s);
    // The 2 is the length of kaKha. The wrong key before it took no points away and did not keep
    // the word from starting a streak of 1.
    QCOMPARE(statValue(hud, 1), u"12"_s);
    QCOMPARE(statValue(hud, 2), u"1"_s);
    QCOMPARE(statValue(hud, 3), u"1x"_s);
    QCOMPARE(card()->state(), GameCardState::Correct);
    QVERIFY(!card()->errorShown());
    // The next word is in place at once, while the card still flashes green for the one before. A
    // player need not wait for the flash to end.
    QCOMPARE(card()->word(), daHtaSa);
    QCOMPARE(card()->meaning(), u"ends in a blank"_s);
    // 450 ms is still inside the flash of 500 ms; the 100 ms that follow bring it to 550 ms, when
    // it must be over.
    m_time->advance(450);
    QCOMPARE(card()->state(), GameCardState::Correct);
    m_time->advance(100);
    QCOMPARE(card()->state(), GameCardState::Normal);

    // Escape skips it: no points, no mistake, the streak ends.
    press(u"Escape"_s);
    QCOMPARE(card()->word(), kha);
    QCOMPARE(card()->meaning(), u"one"_s);
    QCOMPARE(statValue(hud, 1), u"12"_s);
    QCOMPARE(statValue(hud, 3), u"0x"_s);

    // This completes kha for 11 points, making 23. The three scripted draws are then used up and
    // the script starts again, so the next words are kaKha and daHtaSa.
    press(u"c"_s);      // 10 + 1
    // kaKha brings the score to 35 and the streak to 2, one short of what the badge and the hot
    // streak colour need.
    press({u"u"_s, u"c"_s}); // 10 + 2 + 0
    QVERIFY(!screen()->streakBadge()->isShown());
    QCOMPARE(statColour(hud, 3), QColor());
    QCOMPARE(card()->word(), daHtaSa);
    press({u"K"_s, u"H"_s, u";"_s});
    // All the visible characters are typed, yet the word stays on the card because its blank is
    // still due.
    QCOMPARE(card()->typed(), u"\u1012\u1036\u1038"_s);
    press(u" "_s); // the trailing blank; 10 + 4 + 1
    // 35 and 15 make 50. The four completed words are kaKha twice, kha and daHtaSa; the skipped
    // daHtaSa is not counted.
    QCOMPARE(statValue(hud, 1), u"50"_s);
    QCOMPARE(statValue(hud, 2), u"4"_s);
    QCOMPARE(statValue(hud, 3), u"3x"_s);
    QCOMPARE(statColour(hud, 3), hudStreakHot());

    // From a streak of 3 the badge rides 8 px beyond the card's top-right corner.
    StreakBadge *badge = screen()->streakBadge();
    QVERIFY(badge->isShown());
    QCOMPARE(badge->text(), u"3x Streak!"_s);
    m_time->advance(250);
    const QRectF cardRect = QRectF(card()->geometry());
    QCOMPARE(badge->badgeRect().top(), cardRect.top() - 8);
    QCOMPARE(badge->badgeRect().right(), cardRect.right() + 8);

    // The time runs out: the results, 4 words and 1 mistake.
    m_time->advance(90'000, 250);
    // The clock was moved on by a full 90 s although part of the game had already passed. The
    // extra time does no harm, since the game stops at zero.
    QCOMPARE(screen()->game().phase(), Phase::Finished);
    QVERIFY(!screen()->isClockRunning());
    QVERIFY(!screen()->playing()->isVisible());
    ResultsCard *results = screen()->results();
    QVERIFY(results->isVisible());
    QCOMPARE(results->heading(), u"Time's Up!"_s);
    QCOMPARE(results->text(), u"Great effort! Here are your results."_s);
    const QList<ResultsCard::Stat> stats = results->stats();
    QCOMPARE(stats.size(), 4);
    QCOMPARE(stats[0].label, u"Score"_s);
    QCOMPARE(stats[0].value, u"50"_s);
    QCOMPARE(stats[0].color, QColor(0x4c6ef5));
    QCOMPARE(stats[1].label, u"Words"_s);
    QCOMPARE(stats[1].value, u"4"_s);
    QCOMPARE(stats[1].color, QColor(0x10b981));
    QCOMPARE(stats[2].label, u"Best Streak"_s);
    QCOMPARE(stats[2].value, u"3x"_s);
    QCOMPARE(stats[3].label, u"Accuracy"_s);
    // 4 completed words against 1 wrong key give 4 / 5, or 80%. The skipped word does not lower
    // it.
    QCOMPARE(stats[3].value, u"80%"_s);
    QCOMPARE(results->primaryButton()->text(), u"Play Again"_s);
    QCOMPARE(results->secondaryButton()->text(), u"Settings"_s);
    // No key acts on the results.
    QVERIFY(!screen()->wouldConsumeKey(u"u"_s));
}

// The game is recorded when its results show: the words' clusters (the last one as far as it
// got), the wrong key against the key that was due, the score and the accuracy shown.
void DictionaryGameScreenTest::aFinishedGameIsRecordedWithItsKeys()
{
    TemporaryResults results;
    open(threeWords().store(), {pick(0), pick(1), pick(2)}, {1400, 900}, results.store());
    click(screen()->startButton());
    press(u"u"_s);
    press(u"x"_s);
    press(u"c"_s);
    QCOMPARE(card()->word(), daHtaSa);
    press(u"K"_s);
    m_time->advance(90'000, 250);
    QVERIFY(screen()->results()->isVisible());

    // The wrong key came when c was due, and the game ended with only the first character of
    // daHtaSa typed. This gives each recorded number a value that can be counted by hand.
    const QList<ResultRecord> recorded = results.results();
    QCOMPARE(recorded.size(), 1);
    const ResultRecord &r = recorded.first();
    QCOMPARE(r.activity, Activity::DictionaryGame);
    QCOMPARE(r.level, u"easy"_s);
    // The clock moves in steps of 250 ms, so the recorded length may be off by one step either
    // way.
    QVERIFY2(r.durationMs >= 90'000 - 250 && r.durationMs <= 90'000 + 250, qPrintable(QString::number(r.durationMs)));
    // Two clusters from kaKha and one from the unfinished daHtaSa.
    QCOMPARE(r.clusters, 3);
    QCOMPARE(r.wrongKeys, 1);
    QCOMPARE(r.score, 12);
    // One completed word and one wrong key: 1 / 2.
    QCOMPARE(r.accuracyPercent, 50.0);
    // c counts as asked twice for a single place in the word: once when x was pressed instead and
    // once when it was typed correctly.
    QCOMPARE(tallyOf(r, u"c"_s).asked, 2);
    QCOMPARE(tallyOf(r, u"c"_s).missed, 1);
    QCOMPARE(tallyOf(r, u"c"_s).pressedInstead, (QMap<QString, int>{{u"x"_s, 1}}));
}

void DictionaryGameScreenTest::theMeaningSwitchHidesThePanel()
{
    // With meanings off the words come from all four easy words, the one without a meaning too.
    open(threeWords().store(), {pick(0, 4), pick(3, 4)});
    MeaningSwitch *toggle = screen()->meaningSwitch();
    // The knob's place is kept from before the click, to show afterwards that it moved left.
    const QRectF onKnob = toggle->knobRect();
    QCOMPARE(toggle->trackColor(), QColor(0x5c7cfa));
    click(toggle);
    // The knob must have finished its slide before its resting place, 2 px from the left, can be
    // compared exactly.
    m_time->advance(200);
    QVERIFY(!toggle->isChecked());
    QVERIFY(!screen()->game().showMeaning());
    QCOMPARE(toggle->trackColor(), QColor(0xcbd5e1));
    QVERIFY(toggle->knobRect().left() < onKnob.left());
    QCOMPARE(toggle->knobRect().left(), 2.0);

    click(screen()->startButton());
    QCOMPARE(card()->word(), kaKha);
    QVERIFY(!card()->meaningShown());
    press({u"u"_s, u"c"_s});
    // This word has no meaning, so it can come up only because the switch was turned off before
    // the start. A pool of words with meanings would never give it.
    QCOMPARE(card()->word(), khaKa);
    QVERIFY(!card()->meaningShown());
    QVERIFY(card()->meaningRect().isEmpty());
}

// The bar takes its colour from the percentage left, while the time text takes its own from the
// seconds left, so the two turn red at different moments.
void DictionaryGameScreenTest::theClockColoursTheTimeAndEndsTheGame()
{
    open(threeWords().store(), {pick(0)});
    click(screen()->startButton());
    const HudStatRow *hud = screen()->hud();
    TimeBar *bar = screen()->timeBar();
    QCOMPARE(bar->percent(), 100);
    // A new game's bar is full at once.
    QCOMPARE(bar->shownFraction(), 1.0);
    QCOMPARE(bar->currentLook().fillColor(bar->percent()), QColor(0x5c7cfa));

    m_time->advance(63'000, 250); // 27 s left: 30 % of 90
    QCOMPARE(statValue(hud, 0), u"27s"_s);
    QCOMPARE(bar->percent(), 30);
    QCOMPARE(bar->currentLook().fillColor(bar->percent()), QColor(0xfbbf24));
    QCOMPARE(statColour(hud, 0), QColor());

    // 63 s and 17 s make 80 s. 10 s left is already red for the text, but 10 of 90 is about 11%,
    // so the bar keeps its amber for one more second.
    m_time->advance(17'000, 250); // 10 s left
    QCOMPARE(statValue(hud, 0), u"10s"_s);
    QCOMPARE(statColour(hud, 0), QColor(0xef4444));
    QCOMPARE(bar->currentLook().fillColor(bar->percent()), QColor(0xfbbf24));
    m_time->advance(1'000, 250); // 9 s: 10 %
    QCOMPARE(bar->currentLook().fillColor(bar->percent()), QColor(0xef4444));

    m_time->advance(9'000, 250);
    QCOMPARE(screen()->game().timeLeft(), 0);
    QVERIFY(screen()->results()->isVisible());
    QVERIFY(!screen()->isClockRunning());
}

void DictionaryGameScreenTest::playAgainAndSettings()
{
    open(threeWords().store(), {pick(0), pick(1), pick(2)});
    click(screen()->difficultyButtons()->button(1));
    click(screen()->startButton());
    QCOMPARE(statValue(screen()->hud(), 0), u"75s"_s);
    // Points are scored in the first game so that the 0 after Play Again shows a real reset.
    press({u"u"_s, u"c"_s});
    m_time->advance(75'000, 250);
    QVERIFY(screen()->results()->isVisible());

    click(screen()->results()->primaryButton()); // Play Again
    QVERIFY(screen()->playing()->isVisible());
    QVERIFY(!screen()->results()->isVisible());
    QCOMPARE(statValue(screen()->hud(), 0), u"75s"_s);
    QCOMPARE(statValue(screen()->hud(), 1), u"0"_s);
    QCOMPARE(screen()->timeBar()->shownFraction(), 1.0);
    // The second game is played to its end as well, because the Settings button is on the results.
    // Difficulty and switch must still be as they were chosen before the first game.
    m_time->advance(75'000, 250);

    click(screen()->results()->secondaryButton()); // Settings
    QVERIFY(screen()->menu()->isVisible());
    QCOMPARE(screen()->difficultyButtons()->selectedId(), u"medium"_s);
    QCOMPARE(screen()->poolLine()->text(), u"Word pool: 5 words, 4 with meanings"_s);
    QVERIFY(screen()->meaningSwitch()->isChecked());
}

void DictionaryGameScreenTest::keysArePassedOnOutsideTheGameAndWhileComposing_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("started");
    QTest::addColumn<bool>("composing");
    QTest::addColumn<bool>("consumed");
    // Each row gives the key, whether a game runs, whether an input method is composing, and
    // whether the screen should take the key. Shift and Tab are passed on even during a game.
    QTest::newRow("a letter on the menu") << u"u"_s << false << false << false;
    QTest::newRow("Escape on the menu") << u"Escape"_s << false << false << false;
    QTest::newRow("a letter") << u"u"_s << true << false << true;
    QTest::newRow("a wrong letter") << u"w"_s << true << false << true;
    QTest::newRow("Escape") << u"Escape"_s << true << false << true;
    QTest::newRow("Enter") << u"Enter"_s << true << false << true;
    QTest::newRow("Backspace") << u"Backspace"_s << true << false << true;
    QTest::newRow("Shift") << u"Shift"_s << true << false << false;
    QTest::newRow("Tab") << u"Tab"_s << true << false << false;
    QTest::newRow("a letter while composing") << u"u"_s << true << true << false;
}

void DictionaryGameScreenTest::keysArePassedOnOutsideTheGameAndWhileComposing()
{
    QFETCH(QString, key);
    QFETCH(bool, started);
    QFETCH(bool, composing);
    QFETCH(bool, consumed);
    // The two draws give different words, so a skip with Escape can be seen as a change of the
    // current word.
    open(threeWords().store(), {pick(0), pick(1)});
    if (started)
        click(screen()->startButton());
    // Composition is reported after the start, so the last row shows that a running game leaves
    // letters to the input method.
    screen()->compositionChanged(composing);
    QCOMPARE(screen()->wouldConsumeKey(key), consumed);
    const DictionaryGame &game = screen()->game();
    // A copy of the word is taken because the key press may replace the current one.
    const QString wordBefore = game.currentWord().toString();
    press(key);
    const bool changed = game.typed() != QString() || game.mistakes() != 0 || game.currentWord() != wordBefore;
    // A consumed key must leave a trace: u is typed, w is a mistake, Escape changes the word.
    // Backspace is the exception, as it is consumed but finds nothing typed to delete. A key that
    // is passed on must change nothing.
    QCOMPARE(changed, consumed && key != u"Backspace");
}

void DictionaryGameScreenTest::anEmptyListStillPlaysAGame_data()
{
    QTest::addColumn<bool>("missing");
    QTest::newRow("a list without words") << false;
    QTest::newRow("no word list") << true;
}

void DictionaryGameScreenTest::anEmptyListStillPlaysAGame()
{
    QFETCH(bool, missing);
    // The script is empty because a game without words must not draw at all; the count of draws at
    // the end of the test confirms it.
    open(missing ? noWordList().store() : emptyList().store(), {});
    QVERIFY(screen()->menu()->isVisible());
    QCOMPARE(screen()->poolLine()->text(), u"Word pool: 0 words"_s);
    click(screen()->startButton());
    QVERIFY(screen()->playing()->isVisible());
    QCOMPARE(card()->word(), QString());
    QCOMPARE(card()->typedLineText(), u"Type the word..."_s);
    // Without a word even the keys a game normally takes are passed on, and pressing them counts
    // no mistake.
    for (const QString &key : {u"u"_s, u"Escape"_s, u"Backspace"_s}) {
        QVERIFY(!screen()->wouldConsumeKey(key));
        press(key);
    }
    QCOMPARE(screen()->game().mistakes(), 0);
    // The clock still runs to the end without any words, and an accuracy with nothing typed must
    // come out as 0%.
    m_time->advance(90'000, 250);
    const QList<ResultsCard::Stat> stats = screen()->results()->stats();
    QCOMPARE(stats[0].value, u"0"_s);
    QCOMPARE(stats[1].value, u"0"_s);
    QCOMPARE(stats[2].value, u"0x"_s);
    QCOMPARE(stats[3].value, u"0%"_s);
    QCOMPARE(m_context->randomDraws(), 0);
}

void DictionaryGameScreenTest::leavingWhileLoadingDropsTheResult()
{
    m_context = std::make_unique<TestContext>(threeWords().store());
    m_shown = std::make_unique<ShownScreen>(u"/game/dictionary/"_s, m_context->context());
    QVERIFY(screen()->loadingText()->isVisible());
    // The screen is destroyed while its load is still under way, and the context is kept. The test
    // passes when finishing the load afterwards reaches no deleted screen.
    m_shown.reset();
    finishBackgroundWork(); // the result has nowhere to go and is dropped
}

void DictionaryGameScreenTest::theCardDrawsItsStatesAndTheMeaningPanel_data()
{
    QTest::addColumn<Theme>("theme");
    QTest::addColumn<QColor>("cardFill");
    QTest::addColumn<QColor>("cardBorder");
    QTest::newRow("light") << Theme::Light << QColor(0xffffff) << QColor(0xe2e8f0);
    QTest::newRow("dark") << Theme::Dark << QColor(0x0f172a) << QColor(0x334155);
}

void DictionaryGameScreenTest::theCardDrawsItsStatesAndTheMeaningPanel()
{
    QFETCH(Theme, theme);
    QFETCH(QColor, cardFill);
    QFETCH(QColor, cardBorder);
    open(threeWords().store(), {pick(0), pick(1)});
    // The theme can be set only after open() has made the context. The scope is a local, so it
    // ends before cleanup() destroys that context.
    ThemeScope scope(m_context->themeSource(), theme);
    click(screen()->startButton());
    m_time->advance(300);

    // Pixels of the card: inside its border, on its border's middle, and in the meaning
    // panel's left padding (the panel keeps its light blue in both themes).
    const auto sample = [this](QPointF at) { return card()->grab().toImage().pixelColor(at.toPoint()); };
    // The points are in the card's own coordinates and are used directly as pixels of the grabbed
    // image, which holds for a device pixel ratio of 1.
    const QRectF box = QRectF(card()->rect());
    const QPointF inside(box.left() + 10, box.center().y());
    const QPointF border(box.left() + 1, box.center().y());
    const QRectF panel = card()->meaningRect();
    const QPointF inPanel(panel.left() + 6, panel.center().y());
    QVERIFY(near(sample(inside), cardFill, 2));
    QVERIFY(near(sample(border), cardBorder, 2));
    QVERIFY(near(sample(inPanel), QColor(0xeff3ff), 3));

    // A wrong key: the red border; the fill stays.
    press(u"x"_s);
    m_time->advance(400);
    QVERIFY(near(sample(border), QColor(0xef4444), 2));
    QVERIFY(near(sample(inside), cardFill, 2));

    // The completed word's flash: a green border in both themes, on a green fill in the light
    // theme; the dark card keeps its fill, on which its light texts read.
    press({u"u"_s, u"c"_s});
    // 200 ms is well inside the flash; the 500 ms added further down make 700 ms, when the card
    // must be back to its normal colours.
    m_time->advance(200);
    QVERIFY(near(sample(border), QColor(0x10b981), 2));
    QVERIFY(near(sample(inside), theme == Theme::Light ? QColor(0xecfdf5) : cardFill, 2));
    // The next word's own meaning in the panel.
    QCOMPARE(card()->meaning(), u"ends in a blank"_s);
    m_time->advance(500);
    QVERIFY(near(sample(border), cardBorder, 2));
    QVERIFY(near(sample(inside), cardFill, 2));
}

void DictionaryGameScreenTest::theClockStandsStillWhileTheWindowIsMinimised()
{
    open(threeWords().store(), {pick(0), pick(1), pick(2)});
    click(screen()->startButton());
    m_time->advance(2500);
    const int timeLeft = screen()->game().timeLeft();
    // The click's 16 ms and these 2500 ms make 2516 ms: two full seconds are gone and about half
    // of the third.
    QCOMPARE(timeLeft, 88);
    m_shown->window()->setWindowState(Qt::WindowMinimized);
    m_time->advance(30000);
    // 30 s pass while the window is minimised, and none of them may be taken from the game.
    QCOMPARE(screen()->game().timeLeft(), timeLeft);
    m_shown->window()->setWindowState(Qt::WindowNoState);
    // The second that was running when the window went goes on where it stopped.
    m_time->advance(400);
    // 2516 and 400 make 2916 ms of running time, so the third second is not over yet. The next 200
    // ms pass 3000 and take one second off, which shows that the part already used was neither
    // lost nor started again.
    QCOMPARE(screen()->game().timeLeft(), timeLeft);
    m_time->advance(200);
    QCOMPARE(screen()->game().timeLeft(), timeLeft - 1);
}

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// here, after the class.
QTEST_MAIN(DictionaryGameScreenTest)
#include "tst_dictionary_game_screen.moc"
