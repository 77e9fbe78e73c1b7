/*
 * Drives the real screen in a window on a hand-moved clock, with mouse clicks and key presses, and
 * checks both the game behind it and what is painted. open() builds the context with a repeating
 * set of spawn numbers, shows the screen and lets a little time pass; the tests then choose
 * settings, start and advance the clock. The game's state is read through the screen, and colours
 * are looked up in the window's pixels at places the arena reports. Recorded results, the pause
 * while minimised, the drawing caches and the key hints on look-alike characters are covered as
 * well.
 */
#include "games/fruitninja/fruit_arena.h"
#include "games/fruitninja/fruit_hud.h"
#include "games/fruitninja/fruit_lives_card.h"
#include "games/fruitninja/fruit_menu.h"
#include "games/fruitninja/fruit_ninja_screen.h"
#include "games/fruitninja/fruit_sprites.h"
#include "games/fruitninja/fruit_text_line.h"
#include "host/base/resource_store.h"
#include "keyboard/karen_layout.h"
#include "support/colour_match.h"
#include "support/manual_time.h"
#include "support/model/temporary_results.h"
#include "support/model/scripted_random.h"
#include "support/shown_screen.h"
#include "support/test_context.h"
#include "support/window_pixels.h"
#include "ui/widgets/controls.h"
#include "ui/game/difficulty_buttons.h"
#include "ui/text/fonts.h"
#include "ui/game/results_card.h"
#include "ui/game/start_button.h"
#include "ui/game/time_bar.h"

#include <QPainter>
#include <QSet>
#include <QTest>

#include <memory>

using namespace velandoria;
using namespace Qt::StringLiterals;
using velandoria::testing::ManualTime;
using velandoria::testing::pick;
using velandoria::testing::ShownScreen;
using velandoria::testing::TestContext;
using velandoria::testing::holdsColour;
using velandoria::testing::shownPixels;

namespace {

// Indices into fruitDifficulties and fruitSpeeds, used both for lookups and for the buttons of the
// menu.
constexpr int kEasy = 0;
constexpr int kHard = 2;
constexpr int kVeryFast = 3;
const QColor kSlashYellow(0xfd, 0xe0, 0x47);
const QColor kBannerAmber(0xf5, 0x9e, 0x0b);

// The five random numbers of one spawn: its text (entry `index` of the draw list), its
// colour, x = 10 + 80 * 0.5 %, vx = 0 and vy = -8.
QList<double> spawnOf(int index, int listSize)
{
    // Exactly five numbers, so that the repeating set stays in step with the spawns: with any
    // other count the second piece would get its text from a number meant for another property.
    return {pick(index, listSize), 0.1, 0.5, 0.5, 0.5};
}

int indexIn(int difficulty, QStringView text)
{
    // The position depends on the difficulty, so the same difficulty must also be chosen in the
    // menu before starting, or the number picks a different text.
    return int(fruitDifficulties[std::size_t(difficulty)].drawList().indexOf(text));
}

} // namespace

// init() and cleanup() run around each test and each data row, so every one starts with its own
// clock and leaves no screen behind.
class FruitNinjaScreenTest : public QObject
{
    Q_OBJECT
private slots:
    void theRoundStandsStillWhileTheWindowIsMinimised();
    void initTestCase();
    void init();
    void cleanup();

    void theMenuChoosesTheSettings();
    void typingAPiecesKeySlicesIt();
    void aCompositePieceIsSlicedByTwoKeys();
    void combosShowTheBouncingBanner();
    void missesCostHeartsUntilGameOver();
    void aFinishedGameIsRecordedWithItsKeys();
    void keysAreTakenOnlyWhilePlaying_data();
    void keysAreTakenOnlyWhilePlaying();
    void aSlashLeavesNoTraceWhenItGoes();
    void aFrameRepaintsOnlyWhereThePieceMoves();
    void slashesFadeAndParticlesFly_data();
    void slashesFadeAndParticlesFly();
    void playAgainAndSettings();
    void aPieceIsDrawnOnceAndLeavesTheSceneWithItsPiece();
    void slashTextsInUseStayWhileTheCacheKeepsItsLimit();
    void piecesThatLookAlikeAreFoundInTheFont();
    void aLookAlikePieceShowsItsKey_data();
    void aLookAlikePieceShowsItsKey();

private:
    // Opens the screen; every spawn draws `spawn` (five numbers), the background dots
    // before them take twelve rounds of it.
    void open(const QList<double> &spawn, QSize size = {1400, 900}, ResultsStore *results = nullptr);
    void choose(int difficulty, int speed);
    void clickStart();
    FruitNinjaScreen *screen() const { return m_shown->screenAs<FruitNinjaScreen>(); }
    const FruitNinja &game() const { return screen()->game(); }
    // The tests use position 0 for the time left, 1 for the score, 2 for the combo and 4 for the
    // typed text, which reads "-" when there is none.
    QString statValue(int index) const { return screen()->hud()->stat(index)->value(); }
    // The window's pixels as the last repaints left them, and where a point of the arena
    // lies on them.
    QImage pixels() const;
    QRect onWindow(const QRectF &arenaRect) const;

    // Declared in the order they depend on each other: the context follows the clock and the
    // screen is built from the context. Members are destroyed in reverse, so the screen goes
    // first.
    std::unique_ptr<ManualTime> m_time;
    std::unique_ptr<TestContext> m_context;
    std::unique_ptr<ShownScreen> m_shown;
};

void FruitNinjaScreenTest::initTestCase()
{
    // Loaded once before all tests, since box sizes and the look-alike comparison depend on the
    // font the pieces are drawn with.
    QVERIFY(loadKarenFont(ResourceStore::embedded()));
}

void FruitNinjaScreenTest::init()
{
    m_time = std::make_unique<ManualTime>();
}

void FruitNinjaScreenTest::cleanup()
{
    // Taken down from the screen to the clock, because each is built on the next one.
    m_shown.reset();
    m_context.reset();
    m_time.reset();
}

void FruitNinjaScreenTest::open(const QList<double> &spawn, QSize size, ResultsStore *results)
{
    // An earlier screen must go before the context it was built from is replaced in the next line.
    m_shown.reset();
    m_context = std::make_unique<TestContext>(ResourceStore::embedded(), spawn);
    m_context->followTime(*m_time);
    m_context->setResults(results);
    m_shown = std::make_unique<ShownScreen>(u"/game/fruit-ninja/"_s, m_context->context(), size);
    QVERIFY(screen());
    // The 30 dots take two numbers each, and 60 is twelve full rounds of five. The first piece
    // therefore begins again at the first number of the set, its text.
    QCOMPARE(m_context->randomDraws(), 60);
    m_time->advance(100);
}

void FruitNinjaScreenTest::choose(int difficulty, int speed)
{
    // Real clicks on the buttons, not calls to the game, so the link from the menu to the settings
    // is tested too.
    FruitMenu *menu = screen()->menu();
    QAbstractButton *level = menu->difficultyButtons()->button(difficulty);
    QTest::mouseClick(level, Qt::LeftButton, {}, level->rect().center());
    QAbstractButton *pace = menu->speedButtons()->button(speed);
    QTest::mouseClick(pace, Qt::LeftButton, {}, pace->rect().center());
}

void FruitNinjaScreenTest::clickStart()
{
    StartButton *start = screen()->menu()->startButton();
    QTest::mouseClick(start, Qt::LeftButton, {}, start->rect().center());
}

QImage FruitNinjaScreenTest::pixels() const
{
    // Outstanding repaints have to be carried out first, or the picture would still be the one
    // before the last step.
    ManualTime::deliverEvents();
    return shownPixels(m_shown->window());
}

QRect FruitNinjaScreenTest::onWindow(const QRectF &arenaRect) const
{
    // Arena coordinates are moved to the window's origin, then scaled to device pixels. With the
    // arena at (20, 100) and a ratio of 2, the point (5, 5) lands on (50, 210). The result is
    // widened to whole pixels, so thin strips are not lost.
    const QPoint origin = screen()->arena()->mapTo(m_shown->window(), QPoint(0, 0));
    const qreal ratio = m_shown->window()->devicePixelRatioF();
    const QRectF rect = arenaRect.translated(origin);
    return QRectF(rect.topLeft() * ratio, rect.size() * ratio).toAlignedRect();
}

void FruitNinjaScreenTest::theMenuChoosesTheSettings()
{
    open(spawnOf(0, 22));
    FruitMenu *menu = screen()->menu();
    QVERIFY(menu->isVisible());
    QCOMPARE(menu->difficultyButtons()->selectedId(), u"easy"_s);
    QCOMPARE(menu->speedButtons()->selectedId(), u"normal"_s);
    QCOMPARE(menu->difficultyDescription()->text(), u"Single characters only, slower spawn rate. 5 lives."_s);
    choose(kHard, kVeryFast);
    QCOMPARE(game().difficultyIndex(), kHard);
    QCOMPARE(game().speedIndex(), kVeryFast);
    QCOMPARE(menu->difficultyDescription()->text(), u"Composite characters, fast spawning. Expert mode!"_s);
    QCOMPARE(menu->speedDescription()->text(), u"High intensity mode with rapid spawns."_s);
    // The same rounded 700 / 1.6 as in the interval table, now reached through the buttons.
    QCOMPARE(game().spawnIntervalMs(), 438);
    // Neither the frame loop nor the countdown may run while the menu is open.
    QVERIFY(!screen()->framesRunning());
    QVERIFY(!screen()->clockRunning());
}

void FruitNinjaScreenTest::typingAPiecesKeySlicesIt()
{
    open(spawnOf(indexIn(kEasy, u"မ"), 22));
    clickStart();
    QVERIFY(screen()->arena()->isVisible());
    QVERIFY(!screen()->menu()->isVisible());
    // One frame is enough for the first piece, which does not wait for an interval.
    m_time->advance(16);
    QCOMPARE(game().fruits().size(), 1);
    // The arena passes its real inner height on to the game, replacing the 500 px assumed before
    // the first layout.
    QCOMPARE(game().arenaHeight(), qRound(screen()->arena()->innerHeight()));
    // Pieces appear 20 px below the bottom edge, so it takes some frames until one is inside the
    // arena, as checked below.
    m_time->advance(400);
    // A copy, because the slice removes the piece while its centre is still needed to find the
    // burst.
    const Fruit fruit = game().fruits().first();
    QCOMPARE(fruit.text, u"မ"_s);
    QVERIFY(fruit.y < game().arenaHeight());

    m_shown->press(u"r"_s);
    QVERIFY(game().fruits().isEmpty());
    QCOMPARE(statValue(1), u"10"_s);
    QCOMPARE(statValue(2), u"1x"_s);
    QCOMPARE(statValue(4), u"မ"_s);
    // The burst shows where the piece was: its yellow text and particles.
    m_time->advance(48);
    const QPointF centre = screen()->arena()->fruitCentre(fruit);
    QVERIFY(holdsColour(pixels(), onWindow(QRectF(centre - QPointF(20, 20), QSizeF(40, 40))), kSlashYellow, 40));
    // 348 ms after the press in total, past the 300 ms for which a typed text is shown.
    m_time->advance(300);
    QCOMPARE(statValue(4), u"-"_s);
}

void FruitNinjaScreenTest::aCompositePieceIsSlicedByTwoKeys()
{
    open(spawnOf(indexIn(kHard, u"ကြ"), 45));
    choose(kHard, 1);
    clickStart();
    // Under the 700 ms interval of hard at normal speed, so there is one piece only.
    m_time->advance(400);
    QCOMPARE(game().fruits().size(), 1);
    const Fruit fruit = game().fruits().first();
    QCOMPARE(fruit.text, u"ကြ"_s);

    m_shown->press(u"u"_s);
    QCOMPARE(statValue(4), u"က"_s);
    QCOMPARE(game().fruits().size(), 1);
    // The piece the collected key could become is outlined in yellow, beyond 300 ms.
    m_time->advance(320);
    QCOMPARE(statValue(4), u"က"_s);
    // Asked for again, as the piece has moved on since it was copied. The sampled strip is 3 px
    // wide, on the left edge at half height, where the outline runs.
    const QRectF box = screen()->arena()->fruitBox(game().fruits().first());
    QVERIFY(holdsColour(pixels(), onWindow(QRectF(box.left(), box.center().y() - 4, 3, 8)), kSlashYellow, 30));

    // A second "ကြ" has come up below it meanwhile: that lower one is sliced.
    const qsizetype before = game().fruits().size();
    m_shown->press(u"j"_s);
    QCOMPARE(game().fruits().size(), before - 1);
    QCOMPARE(statValue(1), u"20"_s);
    QCOMPARE(statValue(4), u"ကြ"_s);
    QCOMPARE(game().slashes().last().text, u"ကြ"_s);
}

void FruitNinjaScreenTest::combosShowTheBouncingBanner()
{
    open(spawnOf(indexIn(kEasy, u"က"), 22));
    clickStart();
    // One piece on the first frame, then one every 1400 ms; each is sliced as it comes.
    m_time->advance(16);
    for (int i = 0; i < 3; ++i) {
        // 1410 ms is just over the 1400 ms interval, so exactly one new piece has come and the
        // previous one is already sliced.
        if (i > 0)
            m_time->advance(1410);
        QCOMPARE(game().fruits().size(), 1);
        // Checked before each press: with one or two slices the banner must not show yet.
        QVERIFY(!screen()->arena()->bannerShown());
        m_shown->press(u"u"_s);
    }
    QCOMPARE(statValue(2), u"3x"_s);
    QVERIFY(screen()->arena()->bannerShown());
    // It rests at mid-cycle and is lifted by a quarter of its height at the start.
    QList<qreal> tops;
    // 63 steps of 16 ms follow the banner for 1008 ms, frame by frame, so that both its highest
    // and its lowest place are among the samples.
    for (int step = 0; step < 63; ++step) {
        m_time->advance(16);
        tops.append(screen()->arena()->bannerRect().top());
    }
    const qreal height = screen()->arena()->bannerRect().height();
    const qreal lowest = *std::max_element(tops.begin(), tops.end());
    const qreal highest = *std::min_element(tops.begin(), tops.end());
    // The 2 px allow for the extremes falling between two frames.
    QVERIFY(lowest - highest > height / 4 - 2);
    QCOMPARE(screen()->arena()->bannerRect().center().x(), screen()->arena()->width() / 2.0);
    const QRectF banner = screen()->arena()->bannerRect();
    // Looks at a small patch near the left end at half height, to find the banner's own colour
    // there.
    QVERIFY(holdsColour(pixels(), onWindow(QRectF(banner.left() + 4, banner.center().y() - 2, 6, 4)), kBannerAmber,
                        30));

    // The Combo value turns amber from 5.
    QVERIFY(!screen()->hud()->stat(2)->valueColor().isValid());
    // The sampling above already used 1008 ms of the wait, so 402 ms remain until the fourth piece
    // is there.
    m_time->advance(1410 - 63 * 16);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(game().fruits().size(), 1);
        m_shown->press(u"u"_s);
        m_time->advance(1410);
    }
    QCOMPARE(statValue(2), u"5x"_s);
    QCOMPARE(screen()->hud()->stat(2)->valueColor(), kBannerAmber);
}

void FruitNinjaScreenTest::missesCostHeartsUntilGameOver()
{
    open(spawnOf(indexIn(kHard, u"ထ"), 45));
    choose(kHard, kVeryFast);
    clickStart();
    // Two slices, then every piece falls out.
    m_time->advance(500);
    m_shown->press(u"x"_s);
    m_time->advance(440);
    m_shown->press(u"x"_s);
    QCOMPARE(statValue(1), u"40"_s);
    FruitLivesCard *lives = screen()->hud()->lives();
    int shown = 5;
    // The guard ends the loop after 16 s of game time should the game fail to finish, so the test
    // fails instead of hanging.
    for (int guard = 0; guard < 1000 && game().playing(); ++guard) {
        m_time->advance(16);
        // The hearts are compared only during play, since the last frame swaps the arena for the
        // results. They must follow the game at each step and never go back up.
        if (game().playing()) {
            QVERIFY(lives->lives() <= shown);
            shown = lives->lives();
            QCOMPARE(shown, game().lives());
        }
    }
    QCOMPARE(game().phase(), FruitNinja::Phase::Finished);
    QCOMPARE(game().lives(), 0);
    QVERIFY(!screen()->framesRunning());
    QVERIFY(!screen()->clockRunning());
    ResultsCard *results = screen()->results();
    QVERIFY(results->isVisible());
    QVERIFY(!screen()->arena()->isVisible());
    QCOMPARE(results->heading(), u"Game Over!"_s);
    const QList<ResultsCard::Stat> stats = results->stats();
    QCOMPARE(stats.size(), 4);
    QCOMPARE(stats[0].label, u"Score"_s);
    QCOMPARE(stats[0].value, u"40"_s);
    // This is the best combo: the misses that ended the game have set the running one back to 0.
    QCOMPARE(stats[1].value, u"2x"_s);
    QCOMPARE(stats[2].label, u"Sliced"_s);
    QCOMPARE(stats[2].value, u"2"_s);
    QCOMPARE(stats[3].value, QString::number(game().missed()));
    // At least the five misses that cost the five lives; pieces falling out together may add more.
    QVERIFY(game().missed() >= 5);
}

// The game is recorded when its results show: the sliced pieces' clusters, a key that slices
// nothing against what the lowest piece needed, the score, the time from the start.
void FruitNinjaScreenTest::aFinishedGameIsRecordedWithItsKeys()
{
    velandoria::testing::TemporaryResults results;
    open(spawnOf(indexIn(kHard, u"ထ"), 45), {1400, 900}, results.store());
    choose(kHard, kVeryFast);
    clickStart();
    // The clock is read right after the click, because the recorded time counts from the start of
    // the round and not from the opening of the screen.
    const qint64 started = m_time->now();
    m_time->advance(500);
    m_shown->press(u"x"_s);
    m_time->advance(440);
    m_shown->press(u"u"_s); // "က": no piece carries it
    m_shown->press(u"x"_s);
    while (game().playing())
        m_time->advance(16);
    const qint64 finished = m_time->now();

    const QList<ResultRecord> recorded = results.results();
    QCOMPARE(recorded.size(), 1);
    const ResultRecord &r = recorded.first();
    QCOMPARE(r.activity, Activity::FruitNinja);
    QCOMPARE(r.level, game().difficulty().id.toString() + u'/' + game().speed().id.toString());
    // The game ends somewhere within the last step of 16 ms, so the time recorded may be shorter
    // than the one measured here by less than one step.
    QVERIFY2(r.durationMs > finished - started - 16 && r.durationMs <= finished - started,
             qPrintable(QString::number(r.durationMs)));
    // The wrong key is counted apart and changes neither the number of clusters nor the score of 2
    // * 20.
    QCOMPARE(r.clusters, 2);
    QCOMPARE(r.wrongKeys, 1);
    QCOMPARE(r.score, 40);
    const KeyTally x = velandoria::testing::tallyOf(r, u"x"_s);
    // Two slices and the one wrong press, when the lowest piece needed "x", make three times asked
    // and one time missed.
    QCOMPARE(x.asked, 3);
    QCOMPARE(x.missed, 1);
    QCOMPARE(x.pressedInstead, (QMap<QString, int>{{u"u"_s, 1}}));
}

void FruitNinjaScreenTest::keysAreTakenOnlyWhilePlaying_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("whilePlaying");
    QTest::addRow("a letter") << u"c"_s << true;
    QTest::addRow("w, as with Control") << u"w"_s << true;
    QTest::addRow("Backspace") << u"Backspace"_s << true;
    QTest::addRow("Escape") << u"Escape"_s << false;
    QTest::addRow("Shift") << u"Shift"_s << false;
}

void FruitNinjaScreenTest::keysAreTakenOnlyWhilePlaying()
{
    QFETCH(QString, key);
    QFETCH(bool, whilePlaying);
    open(spawnOf(0, 22));
    // In the menu no key is taken, so ordinary keyboard use of its buttons still works.
    QVERIFY(!screen()->wouldConsumeKey(key));
    clickStart();
    m_time->advance(16);
    QCOMPARE(screen()->wouldConsumeKey(key), whilePlaying);
    m_shown->press(key);
    // Even a key that hits nothing shows its text, whereas a refused one leaves the "-" in place.
    QCOMPARE(statValue(4), whilePlaying ? mapKeyValue(key) : u"-"_s);
    for (int i = 0; i < 60; ++i)
        m_time->advance(1000, 50);
    // With nothing being sliced the round may end through lost lives before its 60 s are over, so
    // the heading follows the lives that are left.
    QCOMPARE(screen()->results()->heading(), game().lives() == 0 ? u"Game Over!"_s : u"Time's Up!"_s);
    QVERIFY(!screen()->wouldConsumeKey(key));
}

void FruitNinjaScreenTest::aSlashLeavesNoTraceWhenItGoes()
{
    open(spawnOf(indexIn(kEasy, u"မ"), 22));
    clickStart();
    m_time->advance(400);
    // Worked out before the press, while the piece still exists to be asked for its place.
    const QPointF centre = screen()->arena()->fruitCentre(game().fruits().first());
    const QRect around = onWindow(QRectF(centre - QPointF(30, 30), QSizeF(60, 60)));
    m_shown->press(u"r"_s);
    m_time->advance(32);
    QVERIFY(holdsColour(pixels(), around, kSlashYellow, 40));
    // Together with the 32 ms before, this passes the slash's whole lifetime, yet stays short of
    // the next spawn, so no new piece can cover the spot.
    m_time->advance(fruitSlashMs);
    QVERIFY(game().slashes().isEmpty());
    QVERIFY(!holdsColour(pixels(), around, kSlashYellow, 60));
}

void FruitNinjaScreenTest::aFrameRepaintsOnlyWhereThePieceMoves()
{
    open(spawnOf(indexIn(kEasy, u"မ"), 22));
    clickStart();
    m_time->advance(400);
    QCOMPARE(game().fruits().size(), 1);
    const QRectF before = screen()->arena()->fruitBox(game().fruits().first());
    // One single frame, so the region reported last belongs to this one move of this one piece.
    m_time->advance(16);
    const QRectF after = screen()->arena()->fruitBox(game().fruits().first());
    // The piece's glow reaches 24 px beyond its box.
    const QRect moved = before.united(after).adjusted(-26, -26, 26, 26).toAlignedRect();
    const QRegion dirty = screen()->arena()->lastDirty();
    QVERIFY(!dirty.isEmpty());
    QVERIFY(dirty.boundingRect().intersects(before.toAlignedRect()));
    QVERIFY2(moved.contains(dirty.boundingRect()), "the frame repainted beyond the moving piece");
}

void FruitNinjaScreenTest::slashesFadeAndParticlesFly_data()
{
    QTest::addColumn<int>("age");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<qreal>("opacity");
    QTest::addColumn<qreal>("travel");
    QTest::addRow("born") << 0 << 0.8 << 1.0 << 0.0;
    // A travel of -1 stands for a value on the curve that is only checked to lie between 0.5 and
    // 1. At 250 of 600 ms an even speed would give 0.42, so the particles must start fast and slow
    // down.
    QTest::addRow("half way") << 250 << 1.2 << 0.8 << -1.0;
    QTest::addRow("faded") << 500 << 1.5 << 0.0 << -1.0;
    QTest::addRow("particles out") << 600 << 1.5 << 0.0 << 1.0;
    QTest::addRow("held") << 900 << 1.5 << 0.0 << 1.0;
}

void FruitNinjaScreenTest::slashesFadeAndParticlesFly()
{
    QFETCH(int, age);
    QFETCH(qreal, scale);
    QFETCH(qreal, opacity);
    QFETCH(qreal, travel);
    const FruitArena::SlashFrame frame = FruitArena::slashFrame(age);
    QCOMPARE(frame.scale, scale);
    // QCOMPARE judges doubles by relative difference, which does not work against 0. Adding 1 to
    // both sides lets the rows that expect 0 pass despite rounding.
    QCOMPARE(frame.opacity + 1, opacity + 1);
    if (travel >= 0) {
        QCOMPARE(frame.particleTravel + 1, travel + 1);
        // Particles fade and shrink as they fly: both values are 1 minus the distance travelled.
        QCOMPARE(frame.particleOpacity + 1, 1 - travel + 1);
        QCOMPARE(frame.particleScale + 1, 1 - travel + 1);
    } else {
        QVERIFY(frame.particleTravel > 0.5 && frame.particleTravel < 1);
    }
}

void FruitNinjaScreenTest::playAgainAndSettings()
{
    open(spawnOf(0, 38));
    choose(1, kVeryFast);
    clickStart();
    // One round more than the 60 s of a game, so the loop ends at the latest when time is up, or
    // earlier when the lives are gone.
    for (int i = 0; i < 61 && game().playing(); ++i)
        m_time->advance(1000, 100);
    ResultsCard *results = screen()->results();
    QVERIFY(results->isVisible());
    QTest::mouseClick(results->primaryButton(), Qt::LeftButton, {},
                      results->primaryButton()->rect().center());
    QVERIFY(game().playing());
    // The new round starts with full time and lives directly from the results, without showing the
    // menu in between.
    QCOMPARE(statValue(0), u"60s"_s);
    QCOMPARE(screen()->hud()->lives()->lives(), 5);
    QVERIFY(screen()->framesRunning());
    for (int i = 0; i < 61 && game().playing(); ++i)
        m_time->advance(1000, 100);
    QTest::mouseClick(results->secondaryButton(), Qt::LeftButton, {},
                      results->secondaryButton()->rect().center());
    // The second button leads back to the menu, which still holds the settings picked before the
    // first round.
    QVERIFY(screen()->menu()->isVisible());
    QCOMPARE(screen()->menu()->difficultyButtons()->selectedId(), u"medium"_s);
    QCOMPARE(screen()->menu()->speedButtons()->selectedId(), u"veryFast"_s);
}

void FruitNinjaScreenTest::aPieceIsDrawnOnceAndLeavesTheSceneWithItsPiece()
{
    open(spawnOf(indexIn(kEasy, u"မ"), 22));
    clickStart();
    m_time->advance(400);
    FruitArena *arena = screen()->arena();
    QCOMPARE(game().fruits().size(), 1);
    QCOMPARE(arena->unitCount(), 1);
    // Called only to have the piece painted, so that the count below includes its first drawing.
    pixels();
    const int drawn = arena->renderCount();
    QVERIFY(drawn >= 1);
    const QPointF start = arena->unitPosition(arena->unitIds().first());
    m_time->advance(160);
    pixels();
    QVERIFY(arena->unitPosition(arena->unitIds().first()) != start);
    // The piece has moved and been painted again, yet was not drawn anew: its finished picture is
    // only put in another place.
    QCOMPARE(arena->renderCount(), drawn);
    m_shown->press(u"r"_s);
    m_time->advance(16);
    QVERIFY(game().fruits().isEmpty());
    // One frame after the slice the arena has dropped the unit as well; otherwise it would go on
    // showing a piece the game no longer has.
    QCOMPARE(arena->unitCount(), 0);
}

void FruitNinjaScreenTest::slashTextsInUseStayWhileTheCacheKeepsItsLimit()
{
    // A long game meets every text of the pools; the slash on the screen meanwhile keeps
    // its picture, drawn once.
    FruitSprites sprites;
    const QString onScreen = fruitBasicPool[0].toString();
    // A pixmap's cache key changes when it is drawn again, so an equal key proves that the same
    // picture is still held.
    const qint64 slash = sprites.slashText(onScreen).pixmap.cacheKey();
    QStringList texts;
    for (const QStringView text : fruitBasicPool)
        texts << text.toString();
    for (const QStringView text : fruitRarePool)
        texts << text.toString();
    for (const QStringView text : fruitCompositePool)
        texts << text.toString();
    for (const QString &text : std::as_const(texts)) {
        sprites.slashText(text);
        // Asking for this text after every other one is what keeps it in use; the many others must
        // push each other out instead.
        QCOMPARE(sprites.slashText(onScreen).pixmap.cacheKey(), slash);
    }
    // The pools together hold more texts than the limit, so the cache ends up exactly full and has
    // not grown beyond it.
    QCOMPARE(sprites.cachedSlashTexts(), FruitSprites::slashTextLimit);
}

namespace {

// A text's ink in the pieces' font: coverage per pixel from a common origin.
QImage wordInk(const QString &text)
{
    const QFont font = FruitSprites::wordFont();
    // One byte per pixel holding just the alpha, so with an opaque black pen each value is the
    // coverage itself, from 0 to 255.
    QImage image(120, 80, QImage::Format_Alpha8);
    image.fill(0);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The same baseline point for every text, so two pictures can be compared pixel by pixel
    // without lining them up first.
    painter.drawText(QPointF(30, 50), text);
    return image;
}

// The pixels whose coverage differs by more than a quarter, over the pixels either inks.
double inkDistance(const QImage &a, const QImage &b)
{
    int differ = 0;
    int inked = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar *ra = a.constScanLine(y);
        const uchar *rb = b.constScanLine(y);
        for (int x = 0; x < a.width(); ++x) {
            // Counts pixels inked in either picture, so empty background does not make two small
            // characters seem alike.
            inked += ra[x] > 0 || rb[x] > 0;
            differ += std::abs(int(ra[x]) - int(rb[x])) > 64;
        }
    }
    // Two blank pictures count as entirely different, which also avoids dividing by zero. With 200
    // inked pixels, 8 differing ones give 0.04, below the limit of 0.05 used below, and 10 give
    // 0.05, which is no longer below it.
    return inked ? double(differ) / inked : 1;
}

} // namespace

void FruitNinjaScreenTest::piecesThatLookAlikeAreFoundInTheFont()
{
    // Every text of the pools against every other in the pieces' font: the ones a learner
    // cannot tell apart are the ones with a key hint.
    QList<QString> texts;
    // The last difficulty draws from all the pools, so its list holds every text that can appear
    // on a piece.
    for (const auto &pool : fruitDifficulties[std::size(fruitDifficulties) - 1].drawList())
        texts << pool.toString();
    QList<QImage> inks;
    for (const QString &text : std::as_const(texts))
        inks << wordInk(text);
    QSet<QString> alike;
    // Each pair is compared once. A change to the pools or the font that creates a new look-alike
    // makes the sets differ, and the printed pairs tell which texts need a hint.
    for (qsizetype i = 0; i < texts.size(); ++i)
        for (qsizetype j = i + 1; j < texts.size(); ++j)
            if (inkDistance(inks[i], inks[j]) < 0.05) {
                qInfo("look alike: %s %s", qPrintable(texts[i]), qPrintable(texts[j]));
                alike << texts[i] << texts[j];
            }
    QSet<QString> hinted;
    for (const QStringView text : FruitSprites::lookAlikes())
        hinted << text.toString();
    // Compared in both directions: a look-alike without a hint fails, and so does a hint on a text
    // that resembles no other.
    QCOMPARE(hinted, alike);
    // A hint must name a key: each look-alike is typed by one key press.
    for (const QString &text : std::as_const(alike))
        QVERIFY2(!FruitSprites::keyHint(text).isEmpty(), qPrintable(text));
}

void FruitNinjaScreenTest::aLookAlikePieceShowsItsKey_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hint");
    // U+101D and U+1040 are both drawn as a plain ring, so only the key in the corner tells a
    // learner which one to press.
    QTest::newRow("wa, Shift+W") << u"\u101d"_s << u"W"_s;
    QTest::newRow("digit zero") << u"\u1040"_s << u"0"_s;
    QTest::newRow("ka, unlike any other") << u"\u1000"_s << QString();
}

void FruitNinjaScreenTest::aLookAlikePieceShowsItsKey()
{
    QFETCH(QString, text);
    QFETCH(QString, hint);
    QCOMPARE(FruitSprites::keyHint(text), hint);
    // The hint is drawn in the box's top-right corner, clear of the character.
    FruitSprites sprites;
    const FruitSprites::Piece piece = sprites.fruit(text, 0, false);
    QImage image(piece.drawing.bounds.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The painter lives in its own block, so that it has finished before the image's pixels
        // are read.
        QPainter painter(&image);
        piece.drawing.paint(painter);
    }
    // Moves the box into the drawing's own coordinates, where the surrounding glow means its
    // corner is not at the image's origin.
    const QRectF box = sprites.fruitBox(text).translated(-piece.offset);
    const QRect corner = QRectF(box.right() - 16, box.top() + 3, 12, 12).toAlignedRect();
    // Works both ways: the light hint colour has to be there when a hint exists and must be
    // missing when there is none.
    QCOMPARE(testing::holdsColour(image, corner, QColor(0xf0f0f0), 40), !hint.isEmpty());
}

void FruitNinjaScreenTest::theRoundStandsStillWhileTheWindowIsMinimised()
{
    open(spawnOf(0, 22));
    clickStart();
    m_time->advance(2500);
    const int timeLeft = game().timeLeft();
    // A copy of the list, so the positions from before the pause are kept for comparison.
    const QList<Fruit> fruits = game().fruits();
    const int missed = game().missed();
    QVERIFY(!fruits.isEmpty());
    m_shown->window()->setWindowState(Qt::WindowMinimized);
    // Half a round passes: if the game ran on, the clock would fall by 30 and pieces would drop
    // out.
    m_time->advance(30000);
    QCOMPARE(game().timeLeft(), timeLeft);
    QCOMPARE(game().fruits().size(), fruits.size());
    QCOMPARE(game().fruits().first().y, fruits.first().y);
    QCOMPARE(game().missed(), missed);
    m_shown->window()->setWindowState(Qt::WindowNoState);
    m_time->advance(16);
    // The first frame after the pause may move a piece only by a normal frame's distance and must
    // not catch up on the 30 s; the clock may lose one second at most.
    QVERIFY(std::abs(game().fruits().first().y - fruits.first().y) < 20);
    QVERIFY(game().timeLeft() >= timeLeft - 1);
}

// Unlike the rules test this one needs a full application, because it shows widgets and loads
// fonts.
QTEST_MAIN(FruitNinjaScreenTest)
#include "tst_fruit_ninja_screen.moc"
