/*
 * Drives the underwater typing game through a shown window and checks the game's state against
 * what the menu, scene, key grid, status strip and results card display. Each test opens the
 * screen on a small word list, with scripted random numbers and a clock that moves only when the
 * test advances it, so arrivals, scores and positions can be computed beforehand. The words load
 * in the background: a test opens the screen, finishes that work, starts a round, then alternates
 * advancing time with pressing keys. The fixtures depend on one another, store and clock before
 * context and context before screen, so they are built in that order and torn down from the screen
 * backwards.
 */
#include "games/underwater/sea_text_block.h"
#include "games/underwater/underwater_looks.h"
#include "games/underwater/underwater_menu.h"
#include "games/underwater/underwater_play_view.h"
#include "games/underwater/underwater_screen.h"
#include "host/base/resource_store.h"
#include "keyboard/karen_layout.h"
#include "keyboard/text_units.h"
#include "lessons/word_list.h"
#include "support/manual_time.h"
#include "support/model/fixture_store.h"
#include "support/model/temporary_results.h"
#include "support/shown_screen.h"
#include "support/test_context.h"
#include "ui/widgets/controls.h"
#include "ui/game/difficulty_buttons.h"
#include "ui/text/fonts.h"
#include "ui/game/game_scene.h"
#include "ui/game/hud_stat_row.h"
#include "ui/game/key_grid.h"
#include "ui/game/results_card.h"
#include "ui/game/start_button.h"
#include "ui/game/status_strip.h"
#include "ui/game/time_bar.h"
#include "ui/frame/page_widgets.h"

#include <QApplication>
#include <QLayout>
#include <QPointer>
#include <QSignalSpy>

#include <QTest>

#include <memory>

using namespace velandoria;
using namespace velandoria::testing;
using namespace Qt::StringLiterals;

// The macro specialises a template of Qt's own, so it has to stand at global scope, before the
// namespace below opens.
Q_DECLARE_METATYPE(velandoria::KeyLight)

namespace {

using Phase = UnderwaterGame::Phase;

// Three typable words (ဆ တ, န မ ိ, အ ပ က) and two that are not: one token, a shifted letter.
const QStringList fixtureWords = {u"ဆတ"_s, u"နမိ"_s, u" အပက "_s, u"က"_s, u"ရက"_s};

// Gives the key that types a token, as the text ShownScreen::press() takes. A token without a key
// gives an empty string.
QString keyFor(const QString &token)
{
    const std::optional<char16_t> key = keyForToken(token);
    return key ? QString(QChar(*key)) : QString();
}

// The values go straight to stat() as positions, 0 for Time up to 7 for Target, so their order has
// to be the order of the chips in the strip.
enum Chip { Time, Score, Combo, Hearts, Next, Typed, Missed, Target };

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. init() and cleanup() run around each row too, so no row inherits a screen
// or a clock from the one before.
class UnderwaterScreenTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void theMenuShowsTheWordsLoading();
    void aFailedLoadingKeepsStartDisabled_data();
    void aFailedLoadingKeepsStartDisabled();
    void aGameOnEasyWithRealKeys();
    void escapesEndTheGameAndSettingsKeepsTheDifficulty();
    void aFinishedGameIsRecordedWithItsKeys();
    void keysAreTakenOnlyWhilePlaying_data();
    void keysAreTakenOnlyWhilePlaying();
    void labelsAreDrawnAgainOnlyWhenTheyChange();
    void theSceneFollowsTheWindow_data();
    void theSceneFollowsTheWindow();
    void animalsSwimAlikeAtAnyFrameRate_data();
    void animalsSwimAlikeAtAnyFrameRate();
    void aHardGameHoldsOnlyTheAnimalsInPlay();
    void tabKeepsTheRoundAndTheBackButtonStillLeaves();
    void theRoundStandsStillWhileTheWindowIsAway_data();
    void theRoundStandsStillWhileTheWindowIsAway();
    void animalsStayInsideASceneShrunkMidRound();
    void aLostGameEndsInACentredCardAndATimeBarOfTheTimeLeft();

private:
    // Leaves the words still loading. A test that wants to play calls finishBackgroundWork() next,
    // because the start button does nothing until then.
    void open(const QStringList &words, QSize size = {1400, 900}, QList<double> randoms = {0.3, 0.6, 0.1, 0.8, 0.45},
              ResultsStore *results = nullptr);
    void start();
    // Types the target's next token, if there is a target.
    bool typeNextToken();
    UnderwaterScreen *screen() const { return m_shown->screenAs<UnderwaterScreen>(); }
    const UnderwaterGame &game() const { return screen()->game(); }
    KeyGrid *keys() const { return screen()->playView()->keyGrid(); }
    HudStat *chip(Chip chip) const { return screen()->statusStrip()->chips()->stat(chip); }
    // Finds the key by its text first, since the grid reports lights by index.
    KeyLight lightOf(const QString &key) const { return keys()->lightOf(keys()->indexOf(key)); }

    // Members are destroyed in reverse order of declaration, so the screen goes before the context
    // it uses, and the context before the clock and the store.
    std::unique_ptr<FixtureStore> m_store;
    std::unique_ptr<ManualTime> m_time;
    std::unique_ptr<TestContext> m_context;
    std::unique_ptr<ShownScreen> m_shown;
};

void UnderwaterScreenTest::initTestCase()
{
    // Runs once before the tests; if the check fails, Qt Test runs none of them.
    QVERIFY(loadKarenFont(ResourceStore::embedded()));
}

void UnderwaterScreenTest::init()
{
    m_time = std::make_unique<ManualTime>();
}

void UnderwaterScreenTest::cleanup()
{
    // The screen goes first, because it still refers to the context, which in turn was built on
    // the store and follows the clock.
    m_shown.reset();
    m_context.reset();
    m_store.reset();
    m_time.reset();
}

void UnderwaterScreenTest::open(const QStringList &words, QSize size, QList<double> randoms, ResultsStore *results)
{
    // A screen left from an earlier call has to go before the store and the context under it are
    // replaced.
    m_shown.reset();
    m_store = std::make_unique<FixtureStore>(wordListFiles(words));
    m_context = std::make_unique<TestContext>(m_store->store(), randoms);
    // The clock and the results store are set before the screen exists, so it finds them from its
    // first moment.
    m_context->followTime(*m_time);
    m_context->setResults(results);
    m_shown = std::make_unique<ShownScreen>(u"/game/underwater/"_s, m_context->context(), size);
    QVERIFY(screen());
}

void UnderwaterScreenTest::start()
{
    // Goes through the button as a player would, so it needs a visible menu with its words loaded.
    // A failed check returns from this helper only; the calling test then carries on with its next
    // line.
    screen()->menu()->startButton()->click();
    QCOMPARE(game().phase(), Phase::Playing);
}

bool UnderwaterScreenTest::typeNextToken()
{
    // An empty token means there is no target. Callers use the false result to end a typing loop
    // or to press a wrong key instead.
    const QString token = game().nextToken();
    if (token.isEmpty())
        return false;
    m_shown->press(keyFor(token));
    return true;
}

void UnderwaterScreenTest::theMenuShowsTheWordsLoading()
{
    // finishBackgroundWork() is held back here, so the loading state can be looked at before the
    // words arrive.
    open(fixtureWords);
    UnderwaterMenu *menu = screen()->menu();
    QVERIFY(menu->isVisible());
    QVERIFY(menu->loadingText()->isVisible());
    QCOMPARE(menu->loadingText()->lines(), QStringList{u"Loading dictionary words..."_s});
    QVERIFY(!menu->startButton()->isEnabled());
    QVERIFY(!menu->errorBox()->isVisible());
    // Start does nothing before the words are there.
    menu->startButton()->click();
    QCOMPARE(game().phase(), Phase::Menu);

    // From here the three typable words of the five count as ready. The one with spaces around it
    // is among them.
    finishBackgroundWork();
    QCOMPARE(menu->wordSource()->lines(),
             QStringList{u"Word source: `public/karentoenglish.json` \u2022 Ready words: 3"_s});
    QVERIFY(!menu->loadingText()->isVisible());
    QVERIFY(!menu->errorBox()->isVisible());
    QVERIFY(menu->startButton()->isEnabled());
    QCOMPARE(menu->difficultyButtons()->selectedId(), u"easy"_s);
    // The status strip shows the start values until a game runs.
    QCOMPARE(chip(Time)->value(), u"60s"_s);
    QCOMPARE(chip(Hearts)->value(), u"\u27645/5"_s);
    QCOMPARE(chip(Target)->value(), u"Target: -"_s);
    // The bar is empty in the menu although the time chip already reads the full 60 s.
    QCOMPARE(screen()->statusStrip()->timeBar()->percent(), 0);
}

void UnderwaterScreenTest::aFailedLoadingKeepsStartDisabled_data()
{
    QTest::addColumn<bool>("withWordList");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("no typable word") << true << QStringList{u"က"_s, u"ရက"_s};
    QTest::newRow("no word list") << false << QStringList();
}

void UnderwaterScreenTest::aFailedLoadingKeepsStartDisabled()
{
    QFETCH(bool, withWordList);
    QFETCH(QStringList, words);
    // The row without a word list drops the last file, so wordListFiles() has to put the word list
    // at the end.
    std::vector<PackInput> files = wordListFiles(words);
    if (!withWordList)
        files.pop_back();
    m_store = std::make_unique<FixtureStore>(files);
    // The expected text comes from running the loader on the same store, so the test holds the
    // screen to whatever the loader reports. Only the row with untypable words is tied to one
    // particular message.
    const QString expected = loadTypableWords(m_store->store()).error;
    QVERIFY(!expected.isEmpty());
    if (withWordList)
        QCOMPARE(expected, noTypableWords.toString());
    m_context = std::make_unique<TestContext>(m_store->store());
    m_shown = std::make_unique<ShownScreen>(u"/game/underwater/"_s, m_context->context());
    finishBackgroundWork();

    UnderwaterMenu *menu = screen()->menu();
    QVERIFY(menu->errorBox()->isVisible());
    QCOMPARE(menu->errorBox()->lines(), QStringList{expected});
    // A failed loading still shows the source line, with a count of zero.
    QVERIFY(menu->wordSource()->lines().first().endsWith(u"Ready words: 0"));
    QVERIFY(!menu->loadingText()->isVisible());
    QVERIFY(!menu->startButton()->isEnabled());
}

void UnderwaterScreenTest::aGameOnEasyWithRealKeys()
{
    // One long round on the preselected easy level. The steps build on each other: the clock
    // readings, the hearts and the counts of misses and mistakes at the end follow from every key
    // pressed before.
    open(fixtureWords);
    finishBackgroundWork();
    start();
    QVERIFY(screen()->playView()->isVisible());
    QVERIFY(!screen()->menu()->isVisible());
    GameScene *scene = screen()->playView()->scene();
    QVERIFY(scene->isLooping());
    QVERIFY(screen()->isClockRunning());
    // The scene was measured: the window's width less the body's margins and the border.
    QCOMPARE(game().sceneWidth(), 1400 - 56 - 4);

    // The first animal comes with the first frame, the second 1700 ms later.
    m_time->advance(16);
    QCOMPARE(game().animals().size(), 1);
    QCOMPARE(scene->unitIds(), QList<quint64>{1});
    const SeaAnimal first = game().animals().first();
    QCOMPARE(scene->unitPosition(1), QPointF(first.x, first.y));
    // This makes 1700 ms since the start but only 1684 since the first animal, which came at 16
    // ms. The next 16 ms complete the interval, and the second animal arrives at 1716 ms.
    m_time->advance(1684);
    QCOMPARE(game().animals().size(), 1);
    m_time->advance(16);
    QCOMPARE(game().animals().size(), 2);
    QVERIFY(scene->unitPosition(1).x() < first.x);

    // The key grid lights the key of the target's next token; the strip names it.
    const SeaAnimal *target = game().target();
    QCOMPARE(target->id, 1);
    const QString firstKey = keyFor(target->tokens[0]);
    QCOMPARE(keys()->nextKey(), firstKey);
    QCOMPARE(lightOf(firstKey), KeyLight::Next);
    QCOMPARE(chip(Next)->value(), target->tokens[0]);
    QCOMPARE(chip(Target)->value(), u"Target: "_s + target->word);

    // Token by token: each key advances the animal and flashes green.
    const QStringList tokens = target->tokens;
    // Kept alongside the game from the scoring rule, so that each key press can be checked and not
    // just the final sum.
    int score = 0;
    for (int i = 0; i < tokens.size(); ++i) {
        const QString key = keyFor(tokens[i]);
        m_shown->press(key);
        QCOMPARE(lightOf(key), KeyLight::Hit);
        QCOMPARE(chip(Typed)->value(), tokens[i]);
        QCOMPARE(chip(Typed)->colors().fill, QColor(0xecfdf5));
        if (i + 1 < tokens.size()) {
            score += 3;
            QCOMPARE(game().animals().first().progress, i + 1);
            QCOMPARE(keys()->nextKey(), keyFor(tokens[i + 1]));
        } else {
            // The last token brings 16, 3 for each token of the word, and 2 more, in place of the
            // plain 3. A word of two tokens thus gives 3 + (16 + 6 + 2) = 27, one of three tokens
            // 3 + 3 + (16 + 9 + 2) = 33.
            score += 16 + 3 * int(tokens.size()) + 2;
        }
        QCOMPARE(game().score(), score);
        QCOMPARE(chip(Score)->value(), QString::number(score));
        m_time->advance(16);
    }
    // Caught: gone from the scene, and the combo counts.
    QVERIFY(!scene->hasUnit(1));
    QCOMPARE(scene->unitIds(), QList<quint64>{2});
    QCOMPARE(chip(Combo)->value(), u"1x"_s);

    // The flash of the last key ends 320 ms after the press.
    QVERIFY(screen()->isFeedbackPending());
    m_time->advance(320);
    QCOMPARE(chip(Typed)->value(), u"-"_s);
    // Only the green flash is ruled out, because the same key may by now be lit as the next one of
    // the new target.
    QCOMPARE(keys()->lightOf(keys()->indexOf(keyFor(tokens.last()))) == KeyLight::Hit, false);

    // A key that no animal expects: a mistake, a red flash, the combo gone.
    m_shown->press(u"`"_s);
    QCOMPARE(lightOf(u"`"_s), KeyLight::Miss);
    QCOMPARE(chip(Typed)->value(), u"`"_s);
    QCOMPARE(chip(Typed)->colors().fill, QColor(0xfff1f2));
    QCOMPARE(game().mistakes(), 1);
    QCOMPARE(chip(Combo)->value(), u"0x"_s);
    // Backspace changes nothing, not even the flash.
    m_shown->press(u"Backspace"_s);
    QCOMPARE(lightOf(u"`"_s), KeyLight::Miss);
    QCOMPARE(game().mistakes(), 1);

    // Escape gives up the leftmost animal for a heart.
    QCOMPARE(game().animals().size(), 1);
    m_shown->press(u"Escape"_s);
    QVERIFY(game().animals().isEmpty());
    QCOMPARE(scene->unitCount(), 0);
    QCOMPARE(chip(Hearts)->value(), u"\u27644/5"_s);
    QCOMPARE(chip(Missed)->value(), u"1"_s);
    QCOMPARE(chip(Typed)->value(), u"skip"_s);
    // Without an animal there is no target, and so no key to light.
    QCOMPARE(keys()->nextKey(), QString());

    // Catching every animal as it comes keeps the other hearts to the end of the minute.
    const int typedBefore = game().score();
    // Time stands still while the inner loop types, so it clears all animals in play before the
    // clock moves on. At a quarter of a second a step, none has time to cross the scene.
    while (game().playing()) {
        m_time->advance(250);
        while (typeNextToken()) {
        }
    }
    QVERIFY(game().score() > typedBefore);
    // The one Escape took the only heart lost, so this round ends by the clock and the card reads
    // "Time Up!".
    QCOMPARE(game().lives(), 4);
    QCOMPARE(game().timeLeft(), 0);
    QCOMPARE(chip(Time)->value(), u"0s"_s);

    // Results.
    ResultsCard *results = screen()->results();
    QVERIFY(results->isVisible());
    QVERIFY(!screen()->playView()->isVisible());
    QVERIFY(!scene->isLooping());
    QVERIFY(!screen()->isClockRunning());
    QCOMPARE(results->heading(), u"Time Up!"_s);
    QCOMPARE(results->text(), u"Your underwater typing result"_s);
    const QList<ResultsCard::Stat> stats = results->stats();
    QCOMPARE(stats.size(), 4);
    QCOMPARE(stats[0].label, u"Score"_s);
    QCOMPARE(stats[0].value, QString::number(game().score()));
    QCOMPARE(stats[1].label, u"Best Combo"_s);
    QCOMPARE(stats[1].value, QString::number(game().bestCombo()) + u"x"_s);
    // No wrong key was pressed after the backtick, so the combo could grow over the rest of the
    // minute.
    QVERIFY(game().bestCombo() > 10);
    QCOMPARE(stats[2].label, u"Missed"_s);
    QCOMPARE(stats[2].value, u"1"_s);
    QCOMPARE(stats[3].label, u"Mistakes"_s);
    QCOMPARE(stats[3].value, u"1"_s);

    // Play Again: a new game at once.
    results->primaryButton()->click();
    QCOMPARE(game().phase(), Phase::Playing);
    QCOMPARE(game().score(), 0);
    QCOMPARE(scene->unitCount(), 0);
    QVERIFY(scene->isLooping());
    m_time->advance(16);
    QCOMPARE(scene->unitIds(), QList<quint64>{1});
}

void UnderwaterScreenTest::escapesEndTheGameAndSettingsKeepsTheDifficulty()
{
    open(fixtureWords);
    finishBackgroundWork();
    DifficultyButtons *buttons = screen()->menu()->difficultyButtons();
    // Index 2 is the hard level, as the next check confirms; other tests rely on the same index.
    buttons->button(2)->click();
    QCOMPARE(game().difficulty().id, u"hard");
    start();
    for (int heart = 5; heart > 0; --heart) {
        // On hard, 950 ms are enough for another animal to have come, so each of the five Escapes
        // finds one to give up and costs one heart.
        m_time->advance(950);
        QVERIFY(!game().animals().isEmpty());
        m_shown->press(u"Escape"_s);
    }
    QCOMPARE(game().phase(), Phase::Finished);
    QCOMPARE(screen()->results()->heading(), u"Game Over!"_s);
    QCOMPARE(chip(Hearts)->value(), u"\u27640/5"_s);
    QCOMPARE(screen()->results()->stats()[2].value, u"5"_s);

    // Returns to the menu, where both the buttons and the game have to keep the level chosen
    // before the round.
    screen()->results()->secondaryButton()->click();
    QVERIFY(screen()->menu()->isVisible());
    QCOMPARE(buttons->selectedId(), u"hard"_s);
    QCOMPARE(game().difficulty().id, u"hard");
}

// The game is recorded when its results show: the caught animal's word in clusters, the key
// that advanced no animal against the target's next token, the score, the time from the start.
void UnderwaterScreenTest::aFinishedGameIsRecordedWithItsKeys()
{
    // The temporary store stands in for the player's results, so the test can read back exactly
    // what this one game recorded.
    TemporaryResults results;
    open(fixtureWords, {1400, 900}, {0.3, 0.6, 0.1, 0.8, 0.45}, results.store());
    finishBackgroundWork();
    screen()->menu()->difficultyButtons()->button(2)->click();
    start();
    const qint64 started = m_time->now();
    // One frame brings exactly one animal, so a key other than the one it expects advances nothing
    // and must count as wrong.
    m_time->advance(16);
    const SeaAnimal first = game().animals().first();
    // The record files its tallies under the value a key types, so the token is translated to that
    // form for the lookups below.
    const QString due = *keyValueTyping(first.tokens[0]);
    // Takes p as the wrong key, or o when p happens to be the right one.
    const QString wrong = keyFor(first.tokens[0]) == u"p"_s ? u"o"_s : u"p"_s;
    m_shown->press(wrong);
    for (const QString &token : first.tokens)
        m_shown->press(keyFor(token));
    QCOMPARE(game().caught(), 1);
    // The hearts run out through Escapes, which add no wrong keys and no tallies to the record.
    while (game().phase() == Phase::Playing) {
        m_time->advance(950);
        m_shown->press(u"Escape"_s);
    }
    // The clock has not moved since the last Escape, so this is the moment the game ended.
    const qint64 finished = m_time->now();

    const QList<ResultRecord> recorded = results.results();
    QCOMPARE(recorded.size(), 1);
    const ResultRecord &r = recorded.first();
    QCOMPARE(r.activity, Activity::UnderwaterGame);
    QCOMPARE(r.level, u"hard"_s);
    QCOMPARE(r.durationMs, finished - started);
    QCOMPARE(r.clusters, countClusters(first.word));
    QCOMPARE(r.wrongKeys, 1);
    QCOMPARE(r.score, game().score());
    QCOMPARE(tallyOf(r, due).missed, 1);
    QCOMPARE(tallyOf(r, due).pressedInstead, (QMap<QString, int>{{wrong, 1}}));
    // Each press meant for a token counts as one asking, the wrong one included. For a word of two
    // tokens that is 1 wrong + 2 right = 3, and the Escapes add none.
    int asked = 0;
    for (const KeyTally &tally : r.keys)
        asked += tally.asked;
    QCOMPARE(asked, first.tokens.size() + 1);
}

void UnderwaterScreenTest::keysAreTakenOnlyWhilePlaying_data()
{
    // Each row names a key, whether a round is running, and whether the screen should claim the
    // key.
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("playing");
    QTest::addColumn<bool>("taken");
    QTest::newRow("q in the menu") << u"q"_s << false << false;
    QTest::newRow("Escape in the menu") << u"Escape"_s << false << false;
    QTest::newRow("q while playing") << u"q"_s << true << true;
    // The question carries only the key's name and no modifiers, so the answer for Control+W is
    // the same as for a plain w.
    QTest::newRow("w while playing (Control+W too)") << u"w"_s << true << true;
    QTest::newRow("space while playing") << u" "_s << true << true;
    QTest::newRow("Escape while playing") << u"Escape"_s << true << true;
    QTest::newRow("Enter while playing") << u"Enter"_s << true << false;
    QTest::newRow("Tab while playing") << u"Tab"_s << true << true;
    QTest::newRow("Shift while playing") << u"Shift"_s << true << false;
}

void UnderwaterScreenTest::keysAreTakenOnlyWhilePlaying()
{
    QFETCH(QString, key);
    QFETCH(bool, playing);
    open(fixtureWords);
    finishBackgroundWork();
    if (playing)
        start();
    // Only asks whether the key would be taken; none is sent, so the round stays as it was.
    QTEST(screen()->wouldConsumeKey(key), "taken");
}

void UnderwaterScreenTest::labelsAreDrawnAgainOnlyWhenTheyChange()
{
    open(fixtureWords);
    finishBackgroundWork();
    start();
    UnderwaterPlayView *play = screen()->playView();
    GameScene *scene = play->scene();
    // Each animal is drawn once when it comes (and into the scene's pixmap once it shows);
    // frames only move them. Only a new target (a faster animal overtaking) changes labels.
    for (int frame = 0; frame < 500; ++frame) {
        // The counts are read before each frame, so the checks see what that single frame added.
        const int figures = play->figuresMade();
        const int spawned = game().spawnedCount();
        // Animal ids start at 1, which leaves 0 free to mean no target.
        const int target = game().target() ? game().target()->id : 0;
        m_time->advance(16);
        const int newTarget = game().target() ? game().target()->id : 0;
        // Frames that change the target are left out, as both the old and the new label may be
        // drawn again. On the others, new figures must equal new animals: one on the frame an
        // animal comes, otherwise none.
        if (newTarget == target || target == 0)
            QCOMPARE(play->figuresMade() - figures, game().spawnedCount() - spawned);
        // A figure waits for its pixmap until it shows, so the scene may lag behind the figures
        // made but never exceed them.
        QVERIFY(scene->renderCount() <= play->figuresMade());
    }
    // The loop covers 500 x 16 ms = 8 s, and nothing was typed, so several animals are in play at
    // once.
    QVERIFY(game().animals().size() >= 4);
    const int renders = scene->renderCount();

    // A typed token draws that one label again.
    QVERIFY(typeNextToken());
    m_time->advance(16);
    QCOMPARE(scene->renderCount(), renders + 1);
}

void UnderwaterScreenTest::theSceneFollowsTheWindow_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<int>("sceneHeight");
    QTest::addColumn<bool>("stripShown");
    QTest::addColumn<WidthStep>("keyStep");
    // The heights fit 39 percent of the window's from a width of 1280, here 900 x 0.39 = 351, and
    // 35 percent below it, as in the next row: 700 x 0.35 = 245.
    QTest::newRow("1400 x 900") << QSize(1400, 900) << 351 << true << WidthStep::From1280;
    QTest::newRow("1000 x 700") << QSize(1000, 700) << 245 << false << WidthStep::Base;
    // One pixel short of the wide layout: the strip is hidden, and 900 x 0.35 = 315 is held to
    // 300.
    QTest::newRow("1279 x 900: capped") << QSize(1279, 900) << 300 << false << WidthStep::Base;
    // 1000 x 0.39 = 390 is held to 360, a higher cap than the narrow layout has.
    QTest::newRow("1600 x 1000: capped") << QSize(1600, 1000) << 360 << true << WidthStep::From1536;
    // 500 x 0.39 = 195 is raised to 230.
    QTest::newRow("1280 x 500: at least") << QSize(1280, 500) << 230 << true << WidthStep::From1280;
}

void UnderwaterScreenTest::theSceneFollowsTheWindow()
{
    QFETCH(QSize, window);
    QFETCH(int, sceneHeight);
    // None of the rows uses this size, so each of them really resizes a running round.
    open(fixtureWords, QSize(1100, 800));
    finishBackgroundWork();
    start();
    m_time->advance(100);
    // Frames have run by now, so the optional holds a time and may be dereferenced.
    const qint64 before = *game().previousFrameMs();
    m_shown->resize(window);
    // The new size reaches the widgets through events, which have to be delivered before anything
    // is measured.
    ManualTime::deliverEvents();
    GameScene *scene = screen()->playView()->scene();
    QCOMPARE(scene->height(), sceneHeight);
    QTEST(screen()->statusStrip()->isVisible(), "stripShown");
    QTEST(screen()->playView()->keyGrid()->widthStep(), "keyStep");
    // The game counts with the scene's new inside, and its frame clock started afresh.
    QCOMPARE(game().sceneWidth(), window.width() - 56 - 4);
    // The border takes 2 pixels above and 2 below, so a scene 351 high leaves the game 347.
    QCOMPARE(game().sceneHeight(), sceneHeight - 4);
    QVERIFY(*game().previousFrameMs() >= before);
}

void UnderwaterScreenTest::animalsSwimAlikeAtAnyFrameRate_data()
{
    QTest::addColumn<qint64>("frameMs");
    QTest::addColumn<qint64>("stallMs"); // one long frame after 1 s
    QTest::addColumn<qreal>("lostSeconds"); // of swimming, to the stall's cap
    QTest::newRow("30 Hz") << qint64(33) << qint64(0) << 0.0;
    QTest::newRow("60 Hz") << qint64(16) << qint64(0) << 0.0;
    QTest::newRow("144 Hz") << qint64(7) << qint64(0) << 0.0;
    // The long frame counts for 0.1 s of swimming, so 0.5 - 0.1 = 0.4 s are lost.
    QTest::newRow("60 Hz, a frame stalled 0.5 s") << qint64(16) << qint64(500) << 0.4;
}

void UnderwaterScreenTest::animalsSwimAlikeAtAnyFrameRate()
{
    QFETCH(qint64, frameMs);
    QFETCH(qint64, stallMs);
    QFETCH(qreal, lostSeconds);
    open(fixtureWords);
    finishBackgroundWork();
    start();
    m_time->advance(1000, frameMs);
    if (stallMs > 0)
        m_time->advance(stallMs, stallMs);
    // Every row ends 3 s after the start; with the stall that is 1000 + 500 + 1500 ms.
    m_time->advance(2000 - stallMs, frameMs);
    // The first animal swims from the start of play, whenever the frames come; a stalled
    // frame moves it 0.1 s worth at most.
    const SeaAnimal &first = game().animals().first();
    QCOMPARE(first.id, 1);
    // Animals enter beyond the right edge and swim left. Without a stall the first has swum for 3
    // s, with it for 3.0 - 0.4 = 2.6 s.
    const qreal expected = game().sceneWidth() + seaAnimalEntryOffset - first.speed * (3.0 - lostSeconds);
    // The position is summed over many frames, so a tiny rounding difference is allowed.
    QVERIFY2(std::abs(first.x - expected) < 1e-6, qPrintable(QString::number(first.x - expected)));
    QCOMPARE(screen()->playView()->scene()->unitPosition(1), QPointF(first.x, first.y));
}

void UnderwaterScreenTest::aHardGameHoldsOnlyTheAnimalsInPlay()
{
    open(fixtureWords, QSize(1400, 900), {0.91, 0.27, 0.64, 0.05, 0.48, 0.73, 0.19});
    finishBackgroundWork();
    screen()->menu()->difficultyButtons()->button(2)->click();
    start();
    GameScene *scene = screen()->playView()->scene();
    // Picks the frame lengths in the loop: 17 + 17 + 16 = 50 ms for three frames, which makes 60 a
    // second. Every 30th frame is then half a second apart.
    int frame = 0;
    int largest = 0;
    while (game().playing()) {
        // 60 Hz; two keys a second, for the leftmost animal, or a miss: too slow to catch
        // them all.
        m_time->advance(frame % 3 == 2 ? 16 : 17, 17);
        if (++frame % 30 == 0 && !typeNextToken())
            m_shown->press(u"`"_s);
        // An animal that has come is either still in play, caught or missed. With 12 come, 6
        // caught and 2 missed, 4 must be left, in the game and in the scene alike; one more would
        // mean that an animal was not removed.
        const int inPlay = game().spawnedCount() - game().caught() - game().missed();
        QCOMPARE(game().animals().size(), inPlay);
        QCOMPARE(scene->unitCount(), inPlay);
        largest = std::max(largest, inPlay);
    }
    QCOMPARE(game().phase(), Phase::Finished);
    QVERIFY(game().caught() > 5);
    // Five misses use up the five hearts, which is what ends this round; wrong keys cost none.
    QCOMPARE(game().missed(), 5);
    QVERIFY(largest > 3);
}

void UnderwaterScreenTest::tabKeepsTheRoundAndTheBackButtonStillLeaves()
{
    open(fixtureWords);
    finishBackgroundWork();
    start();
    auto *back = screen()->findChild<BackButton *>();
    QVERIFY(back);
    QSignalSpy navigation(screen(), &Screen::navigationRequested);
    m_time->advance(1000);
    // Tab leaves the focus where it was, so the Enter after it cannot press the back button.
    m_shown->press(u"Tab"_s);
    QVERIFY(QApplication::focusWidget() != back);
    // Turns null if the screen is destroyed, so the check after Enter also notices the screen
    // having been left.
    const QPointer<Screen> shown = screen();
    m_shown->press(u"Enter"_s);
    QVERIFY(shown);
    QVERIFY(navigation.isEmpty());
    QCOMPARE(game().phase(), Phase::Playing);
    // Neither Tab nor Enter may count as a wrong key.
    QCOMPARE(game().mistakes(), 0);
    QVERIFY(navigation.isEmpty());

    // A real click shows that the button still works with the mouse although the keyboard cannot
    // reach it.
    QTest::mouseClick(back, Qt::LeftButton, {}, back->rect().center());
    QCOMPARE(navigation.size(), 1);
    QCOMPARE(navigation.first().first().toString(), u"/game"_s);
}

void UnderwaterScreenTest::theRoundStandsStillWhileTheWindowIsAway_data()
{
    QTest::addColumn<bool>("minimise");
    QTest::newRow("minimised") << true;
    QTest::newRow("hidden") << false;
}

void UnderwaterScreenTest::theRoundStandsStillWhileTheWindowIsAway()
{
    QFETCH(bool, minimise);
    open(fixtureWords);
    finishBackgroundWork();
    screen()->menu()->difficultyButtons()->button(2)->click();
    start();
    m_time->advance(2500);
    QVERIFY(game().animals().size() >= 2);
    // What the round looked like just before the window goes, to compare with while it is away.
    const int timeLeft = game().timeLeft();
    const qsizetype animals = game().animals().size();
    const int spawned = game().spawnedCount();
    const double x = game().animals().first().x;
    const double speed = game().animals().first().speed;

    QWidget *window = m_shown->window();
    sendWindowAway(window, minimise);
    // Half of the whole round's time. Were the clock still running, the time left would drop and
    // animals would swim out and cost hearts.
    m_time->advance(30000);
    QCOMPARE(game().timeLeft(), timeLeft);
    QCOMPARE(game().lives(), 5);
    QCOMPARE(game().animals().size(), animals);
    QCOMPARE(game().spawnedCount(), spawned);
    // Compared exactly, because not a single frame may have moved the animal.
    QCOMPARE(game().animals().first().x, x);

    bringWindowBack(window, minimise);
    // The round goes on from where it stood: a frame's swim, not 30 s of it.
    m_time->advance(100);
    QCOMPARE(game().phase(), Phase::Playing);
    QVERIFY(game().animals().first().x < x);
    // 100 ms have been played, and 20 ms are allowed on top for the frame around the return.
    QVERIFY(game().animals().first().x >= x - speed * 0.12);
    // One second may tick over during those 100 ms.
    QVERIFY(game().timeLeft() >= timeLeft - 1);
    QCOMPARE(game().lives(), 5);
}

void UnderwaterScreenTest::animalsStayInsideASceneShrunkMidRound()
{
    // A large window gives the tallest scene, 360, so animals may swim lower than the smaller
    // scene reaches.
    open(fixtureWords, {1600, 1000});
    finishBackgroundWork();
    screen()->menu()->difficultyButtons()->button(2)->click();
    start();
    m_time->advance(3000);
    QVERIFY(game().animals().size() >= 3);
    // The scene shrinks to 245, so animals already in play have to be moved up.
    m_shown->resize({1000, 700});
    m_time->advance(16);
    GameScene *scene = screen()->playView()->scene();
    const QRectF inner = scene->innerRect();
    for (const SeaAnimal &animal : game().animals()) {
        QVERIFY(animal.y >= seaAnimalMinTop);
        // With 245 - 4 = 241 pixels inside, an animal's top may lie at 241 + 1 - 126 = 116 at
        // most.
        QVERIFY2(animal.y + 126 <= inner.height() + 1,
                 qPrintable(QStringLiteral("animal %1 at %2 in %3").arg(animal.id).arg(animal.y).arg(inner.height())));
    }
}

void UnderwaterScreenTest::aLostGameEndsInACentredCardAndATimeBarOfTheTimeLeft()
{
    open(fixtureWords);
    finishBackgroundWork();
    start();
    // Each Escape skips the animal in front, at a heart each, once there is one to skip.
    for (int step = 0; step < 40 && game().phase() == Phase::Playing; ++step) {
        // Forty steps make 38 s at most, so the 60 s cannot run out and a finished game means lost
        // hearts. Even then 22 of 60 s, over 36 percent, would be left, which is why more than 30
        // can be asked for below.
        m_time->advance(950);
        m_shown->press(u"Escape"_s);
    }
    QCOMPARE(game().phase(), Phase::Finished);
    QVERIFY(game().timePercent() > 30);
    TimeBar *bar = screen()->statusStrip()->timeBar();
    // percent() is already 0 at the end of the round, while the fraction drawn is still above 0
    // half a second later; the two are separate values.
    QCOMPARE(bar->percent(), 0);
    m_time->advance(500);
    QVERIFY(bar->shownFraction() > 0);
    QCOMPARE(bar->fillColor(), QColor(0x06b6d4));

    // The card sits in the middle of the body's height, as the other games' cards do.
    ResultsCard *card = screen()->results();
    QVERIFY(card->isVisible());
    // The body is two levels above the card, with one widget between them.
    QWidget *body = card->parentWidget()->parentWidget();
    // Brings the card into the body's coordinates, so that both centres are measured from the same
    // origin.
    const QRect placed(card->mapTo(body, QPoint(0, 0)), card->size());
    const QRect inside = body->contentsRect().marginsRemoved(body->layout()->contentsMargins());
    // Centres are whole pixels, so an odd difference in height can shift one of them by 1.
    QVERIFY2(std::abs(placed.center().y() - inside.center().y()) <= 1,
             qPrintable(QStringLiteral("card centre %1, body centre %2").arg(placed.center().y()).arg(inside.center().y())));
}

// Creates the QApplication that widgets need and runs the slots. The moc file is included below
// because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(UnderwaterScreenTest)
#include "tst_underwater_screen.moc"
