/*
 * Tests the game's rules with no window by feeding it scripted random numbers and explicit times,
 * so each outcome can be worked out by hand. Play opens a game, puts chosen pieces into the arena,
 * moves them in whole frame units and sends keys at a time it holds itself. A piece draws five
 * numbers in a fixed order when it spawns, then rises, falls back and ends as a slice or as a
 * miss. The tests read score, combo, lives, collected keys and slashes after each step. Countdown
 * ticks are separate calls, so moving the frame time never runs the clock down.
 */
#include "games/fruitninja/fruit_ninja.h"
#include "keyboard/karen_layout.h"
#include "support/model/scripted_random.h"

#include <QTest>

#include <memory>

using namespace velandoria;
using namespace Qt::StringLiterals;
using velandoria::testing::pick;
using velandoria::testing::ScriptedRandom;

using Phase = FruitNinja::Phase;

namespace {

// Indices into fruitDifficulties and, for the last one, into fruitSpeeds; the interval table below
// uses the same order.
constexpr int kEasy = 0;
constexpr int kMedium = 1;
constexpr int kHard = 2;
constexpr int kVeryFast = 3;

// A game with scripted randoms, started at time 0 on a difficulty and speed.
struct Play
{
    // Declared before the game, because the game is constructed from its source and draws the
    // background dots from it at once. The script starts empty, so those draws get the middle
    // value and use up nothing a test adds later.
    ScriptedRandom randoms{{}, ScriptedRandom::WhenSpent::Middle};
    FruitNinja game{randoms.source()};
    // The time of the latest spawn in tests that use spawnInPlace; frames() reads it without
    // moving it.
    qint64 now = 0;

    // Speed 1 is the normal one, which gives 1400 ms between spawns on easy.
    explicit Play(int difficulty = kEasy, int speed = 1)
    {
        game.selectDifficulty(difficulty);
        game.setSpeed(speed);
        game.start(now);
    }

    // Spawns one piece where it stands, moving nothing else: a resize restarts the frame
    // loop's time, so a frame at that very moment moves no piece. Pieces spawn at the
    // bottom (arena height + 20) with vy = -(6 + 4 vyRandom).
    const Fruit &spawnInPlace(QStringView text, double vyRandom = 0.5, int color = 0)
    {
        // The list depends on the difficulty, so the index must come from the running game: "ၡ" is
        // entry 23 on medium and absent on easy, where the lookup gives -1 and the test stops.
        const QList<QStringView> list = game.difficulty().drawList();
        const qsizetype index = list.indexOf(text);
        if (index < 0)
            qFatal("the text is not in the draw list");
        // Longer than the longest interval, 1750 ms on easy at the slowest speed, so a spawn is
        // due on every setting.
        now += 2000;
        // In the order a spawn draws them: text, colour, x, vx, vy. The two fixed 0.5 put the
        // piece at x = 50 % with vx = 0, and the default vyRandom gives vy = -(6 + 4 * 0.5) = -8.
        randoms.append({pick(int(index), list.size()), pick(color, fruitGradientCount), 0.5, 0.5, vyRandom});
        const int height = game.arenaHeight();
        // Pieces keep their distance to the bottom edge when the height changes, so going up by 1
        // and back down by 1 leaves every one where it was.
        game.setArenaHeight(height + 1, now);
        game.setArenaHeight(height, now);
        game.frame(now);
        // Refers into the game's own list: copy the piece, or just its id, before a key or a frame
        // can remove it.
        return game.fruits().last();
    }

    // Moves the pieces by `units` frame units while the clock stays short of the next
    // spawn: each frame restarts the loop's time at the last spawn, as a resize does.
    void frames(int units)
    {
        // The height goes up by 1 and back in each round, so the resizes cancel out and only the
        // frame moves the pieces.
        const int height = game.arenaHeight();
        for (int i = 0; i < units; ++i) {
            game.setArenaHeight(height + 1, now);
            game.setArenaHeight(height, now);
            // Always 16 ms after the last spawn, however many units have run, while the shortest
            // interval is 438 ms. That is why frames(400) can drop pieces without a new one
            // appearing.
            game.frame(now + 16);
        }
    }

    // Keys are stamped with the time of the last spawn, which is the start for the 300 ms and 600
    // ms checks.
    bool press(const QString &keyValue) { return game.keyPress(keyValue, now); }
};

// Texts in the order of the game's list, which is spawn order, so tests can compare against a
// literal list.
QStringList texts(const QList<Fruit> &fruits)
{
    QStringList list;
    for (const Fruit &fruit : fruits)
        list.append(fruit.text);
    return list;
}

} // namespace

// Slots ending in _data fill the rows for the slot of the same name, which then runs once per row.
// No slot relies on another having run: each builds its own game or looks only at the fixed
// tables.
class FruitNinjaTest : public QObject
{
    Q_OBJECT
private slots:
    void spawnIntervalTable_data();
    void spawnIntervalTable();
    void drawListsFollowThePools_data();
    void drawListsFollowThePools();
    void poolTextsAreTypedAsTheGameExpects();
    void backgroundDotsAreDrawnOnceAtOpening();
    void aSpawnDrawsTextColourPositionAndSpeed();
    void theFirstFrameSpawnsThenOnePerInterval();
    void aStalledFrameMovesAtMostThreeUnits();
    void gravityTurnsAPieceBackDown();
    void piecesKeepTheirHeightInAShrunkArena();
    void theLowestPieceIsSlicedFirst_data();
    void theLowestPieceIsSlicedFirst();
    void aSliceScoresAndLeavesASlash();
    void aKeyThatSlicesNothingOnlyShowsItsText_data();
    void aKeyThatSlicesNothingOnlyShowsItsText();
    void modifierKeysAndEscapeAreNotTaken_data();
    void modifierKeysAndEscapeAreNotTaken();
    void missesCostLivesAndEndTheGame();
    void comboCountsSlicesSinceTheLastMiss();
    void theClockEndsTheGameWithTimeUp();
    void slicedIsScoreOverPoints_data();
    void slicedIsScoreOverPoints();
    void compositePiecesAreSlicedByKeySequences_data();
    void compositePiecesAreSlicedByKeySequences();
    void collectedKeysOutlineWhatTheyCouldBecome();
    void aKeyLeadingNowhereIsJudgedOnItsOwn();
    void collectedKeysLapseWhenTheirPieceFallsOut();
    void aSingleKeyPieceWinsOverCollecting();
    void startResetsTheGameAndSettingsStay();
};

void FruitNinjaTest::spawnIntervalTable_data()
{
    QTest::addColumn<int>("difficulty");
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("interval");
    // Rows are difficulties, columns speeds. Each row is its second entry divided by 0.8, 1, 1.3
    // and 1.6 and rounded to whole milliseconds: 700 / 1.6 = 437.5 gives 438.
    const int expected[3][4] = {{1750, 1400, 1077, 875}, {1250, 1000, 769, 625}, {875, 700, 538, 438}};
    for (int d = 0; d < fruitDifficultyCount; ++d)
        for (int s = 0; s < fruitSpeedCount; ++s)
            QTest::addRow("%s %s", qPrintable(fruitDifficulties[d].id.toString()),
                          qPrintable(fruitSpeeds[s].id.toString()))
                << d << s << expected[d][s];
}

void FruitNinjaTest::spawnIntervalTable()
{
    QFETCH(int, difficulty);
    QFETCH(int, speed);
    QFETCH(int, interval);
    QCOMPARE(fruitSpawnIntervalMs(fruitDifficulties[difficulty], fruitSpeeds[speed]), interval);
}

void FruitNinjaTest::drawListsFollowThePools_data()
{
    QTest::addColumn<int>("difficulty");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    // The lists grow by whole pools: 22 texts on easy, 16 more on medium and 7 more on hard. The
    // first entry stays the same and the last one shows which pool was added at the end.
    QTest::addRow("easy") << kEasy << 22 << u"က"_s << u"အ"_s;
    QTest::addRow("medium") << kMedium << 38 << u"က"_s << u"၀"_s;
    QTest::addRow("hard") << kHard << 45 << u"က"_s << u"လီၤ"_s;
}

void FruitNinjaTest::drawListsFollowThePools()
{
    QFETCH(int, difficulty);
    QFETCH(int, size);
    QFETCH(QString, first);
    QFETCH(QString, last);
    const QList<QStringView> list = fruitDifficulties[difficulty].drawList();
    QCOMPARE(list.size(), size);
    QCOMPARE(list.first().toString(), first);
    QCOMPARE(list.last().toString(), last);
    // Position 23 is the second entry after the 22 easy ones, so this also proves that a harder
    // list appends to the easier one and does not reorder it.
    QCOMPARE(list.indexOf(u"ၡ"), difficulty == kEasy ? -1 : 23);
}

void FruitNinjaTest::poolTextsAreTypedAsTheGameExpects()
{
    // Every basic and rare text is one key's text; of the composite pool only two are.
    for (QStringView text : fruitBasicPool)
        QVERIFY2(keyValueTyping(text), qPrintable(text.toString()));
    for (QStringView text : fruitRarePool)
        QVERIFY2(keyValueTyping(text), qPrintable(text.toString()));
    QStringList singleKey;
    for (QStringView text : fruitCompositePool)
        if (keyValueTyping(text))
            singleKey.append(text.toString());
    // These two are sliced by one press; the other composites need their keys collected one after
    // another. The comparison also fixes their order in the pool.
    QCOMPARE(singleKey, QStringList({u"ဒီး"_s, u"လီၤ"_s}));
}

void FruitNinjaTest::backgroundDotsAreDrawnOnceAtOpening()
{
    ScriptedRandom randoms{{}, ScriptedRandom::WhenSpent::Middle};
    for (int i = 0; i < 2 * fruitBackgroundDotCount; ++i)
        randoms.append({i / 100.0});
    // Construction alone draws two numbers per dot, left before top, each scaled to percent. Dot 0
    // takes 0.00 and 0.01, dot 29 takes 0.58 and 0.59, hence its top at 59.
    FruitNinja game(randoms.source());
    QCOMPARE(randoms.drawn(), 60);
    QCOMPARE(game.backgroundDots().size(), std::size_t(30));
    QCOMPARE(game.backgroundDots()[0].left, 0.0);
    QCOMPARE(game.backgroundDots()[0].top, 1.0);
    QCOMPARE(game.backgroundDots()[29].top, 59.0);
    // Neither a start, a frame nor a second start may place the dots anew.
    game.start(0);
    game.frame(0);
    game.start(100);
    QCOMPARE(game.backgroundDots()[29].top, 59.0);
}

void FruitNinjaTest::aSpawnDrawsTextColourPositionAndSpeed()
{
    Play play(kMedium);
    // Replaces the script after the dots have been drawn, so the first of these five numbers is
    // the piece's text. Entry 23 of the 38 medium texts is "ၡ".
    play.randoms.reset({pick(23, 38), pick(6, 8), 0.25, 1.0, 0.5});
    play.game.frame(0);
    QCOMPARE(play.game.fruits().size(), 1);
    const Fruit &fruit = play.game.fruits().first();
    QCOMPARE(fruit.id, 1);
    QCOMPARE(fruit.text, u"ၡ"_s);
    QCOMPARE(fruit.color, 6);
    // x = 10 + 80 * 0.25, in percent of the arena's width.
    QCOMPARE(fruit.x, 30.0);
    QCOMPARE(fruit.y, 520.0); // the arena's 500 px until measured, plus 20
    // The top end of the sideways range: a draw of 1.0 gives 0.75, while 0.5 gives no sideways
    // motion.
    QCOMPARE(fruit.vx, 0.75);
    QCOMPARE(fruit.vy, -8.0);
}

void FruitNinjaTest::theFirstFrameSpawnsThenOnePerInterval()
{
    Play play(kHard, kVeryFast);
    play.now = 5; // the first frame spawns whatever the clock reads
    QList<qint64> spawnTimes;
    for (; play.now <= 1400; play.now += 16) {
        // With no slices, a piece is either in the arena or counted as missed, so this sum grows
        // exactly when one spawns, even if another falls out in the same frame.
        const qsizetype before = play.game.fruits().size() + play.game.missed();
        play.game.frame(play.now);
        if (play.game.fruits().size() + play.game.missed() > before)
            spawnTimes.append(play.now);
    }
    // More than 438 ms after the last spawn, on the frame grid of 16 ms.
    QCOMPARE(spawnTimes, QList<qint64>({5, 453, 901, 1349}));
    QCOMPARE(play.game.fruits().last().id, 4);
}

void FruitNinjaTest::aStalledFrameMovesAtMostThreeUnits()
{
    Play play;
    play.randoms.reset({0, 0, 0.5, 1.0, 0});
    play.game.frame(0); // spawns at x 50 %, vx 0.75, vy -6
    // 400 ms is far more than three frame units, but still under the 1400 ms interval, so the only
    // effect is the capped move.
    play.game.frame(400);
    const Fruit &fruit = play.game.fruits().first();
    // k = 3: vy -6 + 0.36, y 520 + (-5.64 * 3), x 50 + 0.75 * 3
    QCOMPARE(fruit.vy, -5.64);
    // Gravity is added before the move: the new vy of -5.64 is used for all three units, giving y
    // = 503.08. Moving first with -6 would give 502.
    QVERIFY(qFuzzyCompare(fruit.y, 520 - 5.64 * 3));
    QCOMPARE(fruit.x, 52.25);
}

void FruitNinjaTest::gravityTurnsAPieceBackDown()
{
    Play play;
    // Only the first piece is scripted. Later ones draw middle values and so carry another text
    // than entry 0, which lets their keys slice them without touching the piece under test.
    play.randoms.reset({0, 0, 0.5, 0.5, 1.0}); // vy -10
    play.game.frame(0);
    // Starts above any real y, because y grows downwards and the smallest value seen is the peak.
    double highest = 1e9;
    int frames = 0;
    while (!play.game.fruits().isEmpty() && frames < 1000) {
        highest = std::min(highest, play.game.fruits().first().y);
        play.now += 16;
        play.game.frame(play.now);
        ++frames;
        // Nothing else spawns: slices keep the arena to the first piece.
        while (play.game.fruits().size() > 1)
            QVERIFY(play.press(keyValueTyping(play.game.fruits().last().text).value()));
    }
    // Rises about 10² / (2 · 0.12) px, then falls out below 560 px.
    QVERIFY2(highest > 520 - 425 && highest < 520 - 400, qPrintable(QString::number(highest)));
    // The slices along the way cost nothing; only the fall of the first piece counts.
    QCOMPARE(play.game.missed(), 1);
    QCOMPARE(play.game.lives(), 4);
}

void FruitNinjaTest::piecesKeepTheirHeightInAShrunkArena()
{
    Play play;
    play.game.setArenaHeight(800, play.now);
    // Two pieces at different heights: the first has 45 units of flight behind it at the
    // comparison, the second only 5, so it is still near the bottom at about y = 782.
    play.spawnInPlace(u"က");
    play.frames(40);
    play.spawnInPlace(u"ခ");
    play.frames(5);
    const QList<Fruit> before = play.game.fruits();
    QCOMPARE(before.size(), 2);
    // Makes sure the case is a real one: a piece left at this y would be past the miss line of a
    // 400 px arena, at 460.
    QVERIFY(before[1].y > 600);

    // At 400 px the low piece would lie below the arena's miss line: both keep their
    // height above the bottom edge.
    play.game.setArenaHeight(400, play.now);
    const QList<Fruit> after = play.game.fruits();
    for (qsizetype i = 0; i < after.size(); ++i) {
        // The whole height change of 800 - 400 is taken off y; x is a percentage of the width and
        // stays.
        QCOMPARE(after[i].y, before[i].y - 400);
        QCOMPARE(after[i].x, before[i].x);
    }
    // One frame has to run, because misses are found while the pieces move, not during the resize.
    play.frames(1);
    QCOMPARE(play.game.fruits().size(), 2);
    QCOMPARE(play.game.missed(), 0);
    QCOMPARE(play.game.lives(), 5);
}

void FruitNinjaTest::theLowestPieceIsSlicedFirst_data()
{
    QTest::addColumn<bool>("sameHeight");
    QTest::addColumn<int>("expectedId");
    // Piece 1 has risen a frame when piece 2 appears at the bottom: 2 is lower.
    QTest::addRow("lower one") << false << 2;
    // Both appear at the bottom without moving: the first spawned.
    QTest::addRow("same height") << true << 1;
}

void FruitNinjaTest::theLowestPieceIsSlicedFirst()
{
    QFETCH(bool, sameHeight);
    QFETCH(int, expectedId);
    Play play;
    play.spawnInPlace(u"က");
    // After one unit the first piece stands at 520 - 7.88, while the two spawned next stand at
    // 520.
    if (!sameHeight)
        play.frames(1);
    play.spawnInPlace(u"ခ");
    play.spawnInPlace(u"က");
    QVERIFY(play.press(u"u"_s));
    QCOMPARE(play.game.slashes().size(), 1);
    QList<int> left;
    for (const Fruit &fruit : play.game.fruits())
        left.append(fruit.id);
    // expectedId counts the "က" pieces, not the fruit ids: the "ခ" between them takes id 2, so the
    // second "က" is id 3 and that is the one removed for expectedId 2.
    QList<int> expected{1, 2, 3};
    expected.removeOne(expectedId == 2 ? 3 : 1);
    QCOMPARE(left, expected);
}

void FruitNinjaTest::aSliceScoresAndLeavesASlash()
{
    Play play(kMedium);
    // Copied, since the slice removes the piece from the game's list and its position is needed
    // afterwards.
    const Fruit fruit = play.spawnInPlace(u"ၡ");
    QVERIFY(play.press(u"Q"_s));
    QVERIFY(play.game.fruits().isEmpty());
    // Medium pays 15 points a slice, against 10 on easy and 20 on hard.
    QCOMPARE(play.game.score(), 15);
    QCOMPARE(play.game.combo(), 1);
    QCOMPARE(play.game.bestCombo(), 1);
    QCOMPARE(play.game.typedShown(), u"ၡ"_s);
    QCOMPARE(play.game.slashes().size(), 1);
    const Slash slash = play.game.slashes().first();
    QCOMPARE(slash.id, 1);
    QCOMPARE(slash.text, u"ၡ"_s);
    QCOMPARE(slash.x, fruit.x);
    QCOMPARE(slash.y, fruit.y);

    // The typed text goes after 300 ms, the slash after 600 ms.
    const qint64 pressed = play.now;
    // Both lifetimes end exactly on their limit: still there 1 ms before, gone at 300 and 600 ms.
    // The game learns of the time through frame(), and at 600 ms no new piece is due yet.
    play.game.frame(pressed + 299);
    QCOMPARE(play.game.typedShown(), u"ၡ"_s);
    play.game.frame(pressed + 300);
    QCOMPARE(play.game.typedShown(), QString());
    play.game.frame(pressed + 599);
    QCOMPARE(play.game.slashes().size(), 1);
    play.game.frame(pressed + 600);
    QVERIFY(play.game.slashes().isEmpty());
}

void FruitNinjaTest::aKeyThatSlicesNothingOnlyShowsItsText_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("shown");
    QTest::addRow("a letter with no piece") << u"c"_s << u"ခ"_s;
    QTest::addRow("Backspace") << u"Backspace"_s << u"Backspace"_s;
    QTest::addRow("Enter") << u"Enter"_s << u"Enter"_s;
    QTest::addRow("Tab") << u"Tab"_s << u"Tab"_s;
    // Keys that type no letter are shown under their own name, and still count as taken by the
    // game.
    QTest::addRow("space") << u" "_s << u" "_s;
}

void FruitNinjaTest::aKeyThatSlicesNothingOnlyShowsItsText()
{
    QFETCH(QString, key);
    QFETCH(QString, shown);
    Play play;
    play.spawnInPlace(u"က");
    // A first slice brings score and combo above zero, so a reset by the later key would be
    // noticed.
    QVERIFY(play.press(u"u"_s));
    play.spawnInPlace(u"က");
    QVERIFY(play.press(key));
    QCOMPARE(play.game.typedShown(), shown);
    QCOMPARE(play.game.score(), 10);
    QCOMPARE(play.game.combo(), 1);
    QCOMPARE(play.game.lives(), 5);
    QCOMPARE(play.game.fruits().size(), 1);
}

void FruitNinjaTest::modifierKeysAndEscapeAreNotTaken_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("taken");
    for (const char *name : {"Escape", "Shift", "Control", "Alt", "Meta"})
        QTest::addRow("%s", name) << QString::fromLatin1(name) << false;
    QTest::addRow("ArrowLeft") << u"ArrowLeft"_s << true;
    QTest::addRow("w (as in Control+W)") << u"w"_s << true;
}

void FruitNinjaTest::modifierKeysAndEscapeAreNotTaken()
{
    QFETCH(QString, key);
    QFETCH(bool, taken);
    ScriptedRandom randoms{{}, ScriptedRandom::WhenSpent::Middle};
    FruitNinja game(randoms.source());
    // Before the start every key is refused, including those the running game would take.
    QVERIFY(!game.takesKey(key));
    QVERIFY(!game.keyPress(key, 0));
    game.start(0);
    QCOMPARE(game.takesKey(key), taken);
    QCOMPARE(game.keyPress(key, 0), taken);
    // A refused key must leave no text behind; a taken one shows what it types even with no piece
    // in the arena.
    QCOMPARE(game.typedShown(), taken ? mapKeyValue(key) : QString());
}

void FruitNinjaTest::missesCostLivesAndEndTheGame()
{
    Play play;
    play.spawnInPlace(u"က");
    // One unit of flight separates the two pieces, so they cross the miss line in different
    // frames.
    play.frames(1);
    play.spawnInPlace(u"က");
    play.frames(200); // both fall out, in different frames
    QCOMPARE(play.game.missed(), 2);
    QCOMPARE(play.game.lives(), 3);
    QVERIFY(play.game.playing());

    // Three pieces that fall out in one frame cost three lives at once, and no more
    // than are left.
    for (int i = 0; i < 4; ++i)
        play.spawnInPlace(u"ခ", 0.0);
    // The loop adds its pieces without a frame unit in between and with the same vy of -6, so they
    // share one height throughout and fall out together.
    play.frames(400);
    QCOMPARE(play.game.phase(), Phase::Finished);
    // All four count as missed, 2 + 4 = 6, although only three lives were left: lives stop at 0
    // while the miss count goes on.
    QCOMPARE(play.game.missed(), 6);
    QCOMPARE(play.game.lives(), 0);
    QVERIFY(play.game.gameOver());
    QCOMPARE(play.game.resultTitle().toString(), u"Game Over!"_s);
    // Finished: no more frames, keys or clock.
    const int fruitCount = int(play.game.fruits().size());
    play.game.frame(play.now + 1000);
    QCOMPARE(play.game.fruits().size(), fruitCount);
    QVERIFY(!play.press(u"c"_s));
}

void FruitNinjaTest::comboCountsSlicesSinceTheLastMiss()
{
    Play play;
    for (int i = 0; i < 5; ++i) {
        play.spawnInPlace(u"က");
        QVERIFY(play.press(u"u"_s));
        // The banner needs a combo of 3, so it is off after the first two slices and on from the
        // third.
        QCOMPARE(play.game.comboBannerShown(), i + 1 >= 3);
    }
    QVERIFY(play.press(u"c"_s)); // a wrong key keeps the combo
    QCOMPARE(play.game.combo(), 5);
    play.spawnInPlace(u"ခ");
    // Long enough for a piece that starts with vy = -8: it is back at its starting height after
    // about 133 units and crosses the miss line soon after.
    play.frames(200);
    QCOMPARE(play.game.combo(), 0);
    // A miss clears the running combo but leaves the best one, which a later run of 1 must not
    // overwrite.
    QCOMPARE(play.game.bestCombo(), 5);
    QVERIFY(!play.game.comboBannerShown());
    play.spawnInPlace(u"က");
    QVERIFY(play.press(u"u"_s));
    QCOMPARE(play.game.combo(), 1);
    QCOMPARE(play.game.bestCombo(), 5);
}

void FruitNinjaTest::theClockEndsTheGameWithTimeUp()
{
    Play play;
    QCOMPARE(play.game.timePercent(), 100);
    for (int i = 0; i < 50; ++i)
        play.game.clockTick();
    QCOMPARE(play.game.timeLeft(), 10);
    QVERIFY(play.game.timeUrgent());
    // 10 of 60 seconds is 16.7 %, rounded to 17.
    QCOMPARE(play.game.timePercent(), 17);
    for (int i = 0; i < 9; ++i)
        play.game.clockTick();
    QCOMPARE(play.game.timeLeft(), 1);
    QVERIFY(play.game.playing());
    play.game.clockTick();
    QCOMPARE(play.game.timeLeft(), 0);
    QCOMPARE(play.game.phase(), Phase::Finished);
    QCOMPARE(play.game.resultTitle().toString(), u"Time's Up!"_s);
    // Further ticks after the end are ignored, so the time never goes negative.
    play.game.clockTick();
    QCOMPARE(play.game.timeLeft(), 0);
}

void FruitNinjaTest::slicedIsScoreOverPoints_data()
{
    QTest::addColumn<int>("difficulty");
    QTest::addColumn<int>("slices");
    QTest::addColumn<int>("score");
    // Easy, medium and hard pay 10, 15 and 20 points a slice, so the score divided by the points
    // gives the slices back: 345 / 15 = 23.
    QTest::addRow("easy") << kEasy << 7 << 70;
    QTest::addRow("medium") << kMedium << 23 << 345;
    QTest::addRow("hard") << kHard << 12 << 240;
}

void FruitNinjaTest::slicedIsScoreOverPoints()
{
    QFETCH(int, difficulty);
    QFETCH(int, slices);
    QFETCH(int, score);
    Play play(difficulty);
    // Each round moves the game's time on by 2 s, 46 s for the medium row, but the round cannot
    // time out because no clockTick() is sent.
    for (int i = 0; i < slices; ++i) {
        play.spawnInPlace(u"မ");
        QVERIFY(play.press(u"r"_s));
    }
    QCOMPARE(play.game.score(), score);
    QCOMPARE(play.game.sliced(), slices);
    QCOMPARE(play.game.bestCombo(), slices);
}

void FruitNinjaTest::compositePiecesAreSlicedByKeySequences_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("keys");
    // Each composite starts with the text of its first key, here "က" from u, and the last key
    // completes it.
    QTest::addRow("ကျ") << u"ကျ"_s << QStringList{u"u"_s, u"s"_s};
    QTest::addRow("ကွ") << u"ကွ"_s << QStringList{u"u"_s, u"G"_s};
    QTest::addRow("ကြ") << u"ကြ"_s << QStringList{u"u"_s, u"j"_s};
    QTest::addRow("ပြ") << u"ပြ"_s << QStringList{u"y"_s, u"j"_s};
    QTest::addRow("ကၠ") << u"ကၠ"_s << QStringList{u"u"_s, u"F"_s};
    QTest::addRow("ဒီး in one key") << u"ဒီး"_s << QStringList{u":"_s};
    QTest::addRow("လီၤ in one key") << u"လီၤ"_s << QStringList{u"L"_s};
}

void FruitNinjaTest::compositePiecesAreSlicedByKeySequences()
{
    QFETCH(QString, text);
    QFETCH(QStringList, keys);
    Play play(kHard);
    // A bystander that none of the sequences matches, to show that only the composite goes.
    play.spawnInPlace(u"ခ");
    play.spawnInPlace(text);
    // All keys but the last are only collected. Pieces typed by one key skip this loop and are
    // sliced by the single press below.
    for (qsizetype i = 0; i + 1 < keys.size(); ++i) {
        QVERIFY(play.press(keys[i]));
        QCOMPARE(play.game.fruits().size(), 2);
        // While keys are being collected, the shown text is the part of the piece typed so far.
        QCOMPARE(play.game.typedShown(), text.left(play.game.pending().size()));
        play.frames(1);
    }
    QVERIFY(play.press(keys.last()));
    QCOMPARE(texts(play.game.fruits()), QStringList{u"ခ"_s});
    // Points and combo count pieces, not key presses: two keys for one piece still give 20 and 1.
    QCOMPARE(play.game.score(), 20);
    QCOMPARE(play.game.combo(), 1);
    QCOMPARE(play.game.pending(), QString());
    QCOMPARE(play.game.typedShown(), text);
    QCOMPARE(play.game.slashes().last().text, text);
}

void FruitNinjaTest::collectedKeysOutlineWhatTheyCouldBecome()
{
    Play play(kHard);
    // Only ids are kept, because each further spawn changes the list that the returned reference
    // points into.
    const int kya = play.spawnInPlace(u"ကျ").id;
    const int kra = play.spawnInPlace(u"ကြ").id;
    const int pra = play.spawnInPlace(u"ပြ").id;
    QVERIFY(play.press(u"u"_s));
    QCOMPARE(play.game.pending(), u"က"_s);
    QList<int> outlined;
    for (const Fruit &fruit : play.game.fruits())
        if (play.game.pendingCouldBecome(fruit))
            outlined.append(fruit.id);
    // "က" begins the first two pieces but not "ပြ", so just those two may be outlined.
    QCOMPARE(outlined, QList<int>({kya, kra}));
    Q_UNUSED(pra);
    // The collected text stays on the Typed card beyond 300 ms.
    play.game.frame(play.now + 1000);
    QCOMPARE(play.game.typedShown(), u"က"_s);
    QVERIFY(play.press(u"j"_s));
    // The frame 1000 ms on is past the 700 ms interval, so a further piece is in the arena. The
    // checks therefore ask for single texts and not for the whole list.
    const QStringList left = texts(play.game.fruits());
    QVERIFY(!left.contains(u"ကြ"_s));
    QVERIFY(left.contains(u"ကျ"_s));
    QVERIFY(left.contains(u"ပြ"_s));
}

void FruitNinjaTest::aKeyLeadingNowhereIsJudgedOnItsOwn()
{
    Play play(kHard);
    play.spawnInPlace(u"ကျ");
    play.spawnInPlace(u"ခ");
    QVERIFY(play.press(u"u"_s));
    QCOMPARE(play.game.pending(), u"က"_s);
    // "ကခ" begins no piece: the collected key lapses and "ခ" slices on its own.
    QVERIFY(play.press(u"c"_s));
    QCOMPARE(play.game.pending(), QString());
    QCOMPARE(texts(play.game.fruits()), QStringList{u"ကျ"_s});
    QCOMPARE(play.game.score(), 20);
    // "ကက" begins nothing either, but "က" alone again begins "ကျ".
    QVERIFY(play.press(u"u"_s));
    // The second press is first tried as "ကက", then alone, so what is collected stays one letter
    // long instead of growing.
    QVERIFY(play.press(u"u"_s));
    QCOMPARE(play.game.pending(), u"က"_s);
    // A wrong key leaves the combo as it was.
    QVERIFY(play.press(u"x"_s));
    // "x" fits neither after "က" nor as the start of a piece, so nothing remains collected.
    QCOMPARE(play.game.pending(), QString());
    QCOMPARE(play.game.typedShown(), u"ထ"_s);
    QCOMPARE(play.game.combo(), 1);
}

void FruitNinjaTest::collectedKeysLapseWhenTheirPieceFallsOut()
{
    Play play(kHard);
    play.spawnInPlace(u"ပြ");
    QVERIFY(play.press(u"y"_s));
    QCOMPARE(play.game.pending(), u"ပ"_s);
    play.frames(200);
    QCOMPARE(play.game.missed(), 1);
    QCOMPARE(play.game.pending(), QString());
    // The feedback time runs from the key press at `now`: once it is over the text goes, although
    // the collected key lapsed only in a later frame.
    play.game.frame(play.now + fruitFeedbackMs);
    QCOMPARE(play.game.typedShown(), QString());
}

void FruitNinjaTest::aSingleKeyPieceWinsOverCollecting()
{
    Play play(kHard);
    play.spawnInPlace(u"ကျ");
    play.spawnInPlace(u"က");
    QVERIFY(play.press(u"u"_s));
    // "u" could slice "က" or begin "ကျ"; the slice comes first, and the key is then used up and
    // not collected as well.
    QCOMPARE(texts(play.game.fruits()), QStringList{u"ကျ"_s});
    QCOMPARE(play.game.pending(), QString());
    QVERIFY(play.press(u"s"_s)); // "ျ" alone slices nothing
    QCOMPARE(play.game.fruits().size(), 1);
    QVERIFY(play.press(u"u"_s));
    QVERIFY(play.press(u"s"_s));
    QVERIFY(play.game.fruits().isEmpty());
    // Two slices at 20 points; the lone "s" in between neither scored nor took anything away.
    QCOMPARE(play.game.score(), 40);
}

void FruitNinjaTest::startResetsTheGameAndSettingsStay()
{
    Play play(kMedium, kVeryFast);
    play.spawnInPlace(u"က");
    QVERIFY(play.press(u"u"_s));
    play.spawnInPlace(u"ခ");
    for (int i = 0; i < 60; ++i)
        play.game.clockTick();
    // The setting is locked while results show, so the choice below must have no effect until the
    // menu is open again.
    QCOMPARE(play.game.phase(), Phase::Finished);
    play.game.selectDifficulty(kHard); // not from the results
    QCOMPARE(play.game.difficultyIndex(), kMedium);
    // A new round may start straight from the results, without going through the menu.
    play.game.start(play.now);
    QCOMPARE(play.game.score(), 0);
    QCOMPARE(play.game.timeLeft(), 60);
    QCOMPARE(play.game.lives(), 5);
    QVERIFY(play.game.fruits().isEmpty());
    QVERIFY(play.game.slashes().isEmpty());
    QCOMPARE(play.game.typedShown(), QString());
    // A fresh round spawns on its first frame even though no interval has passed since the last
    // spawn, and ids begin at 1 again.
    play.game.frame(play.now);
    QCOMPARE(play.game.fruits().first().id, 1);
    play.game.showMenu();
    QCOMPARE(play.game.speedIndex(), kVeryFast);
    play.game.selectDifficulty(kHard);
    QCOMPARE(play.game.difficultyIndex(), kHard);
}

// The rules need no window, so a core application without a display is enough.
QTEST_GUILESS_MAIN(FruitNinjaTest)
#include "tst_fruit_ninja.moc"
