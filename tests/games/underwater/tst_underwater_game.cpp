/*
 * Tests UnderwaterGame by playing it without a window or real time: frames and key presses are
 * handed clock readings in milliseconds, while clockTick counts the round's seconds separately.
 * Random values come from a script, a constant zero or a seed, so each test knows or controls what
 * a spawn can bring. A game needs its words, then start, then a frame, because start spawns
 * nothing and the first frame brings the first animal. The last test checks the decorations'
 * places, which do not depend on a game.
 */
#include "games/underwater/underwater_decorations.h"
#include "games/underwater/underwater_game.h"
#include "support/model/scripted_random.h"

#include <QTest>

#include <cmath>
#include <memory>

using namespace velandoria;
using namespace Qt::StringLiterals;
using velandoria::testing::pick;
using velandoria::testing::ScriptedRandom;
using velandoria::testing::seeded;

using Phase = UnderwaterGame::Phase;

namespace {

// Unshifted tokens and the keys that type them.
const QString Q = u"ဆ"_s; // q
const QString W = u"တ"_s; // w
const QString E = u"န"_s; // e
const QString R = u"မ"_s; // r
const QString M = u"ၥ်"_s; // m

TypableWord word(const QStringList &tokens)
{
    return {tokens.join(QString()), tokens};
}

TypableWordList wordList(const QList<QStringList> &tokenLists)
{
    TypableWordList list;
    for (const QStringList &tokens : tokenLists)
        list.words.append(word(tokens));
    return list;
}

// The draws of one spawn with several words: the word, then top, speed, colour and variant.
QList<double> spawnDraws(int wordIndex, int wordCount, double top = 0, double speed = 0, int colour = 0,
                         int variant = 0)
{
    // With a single word in the list the game makes no draw for the word, so scripts for such
    // games leave out the first value and use four per spawn.
    return {pick(wordIndex, wordCount), top, speed, pick(colour, seaPaletteCount), pick(variant, seaVariantCount)};
}

// A game on the given words, started at 0 ms with its first frame (and first animal) at 0 ms.
struct Started
{
    // Has to be declared before the game: members are built in declaration order, and the game's
    // constructor takes its source from this object.
    ScriptedRandom random;
    UnderwaterGame game;

    Started(const QList<QStringList> &words, QList<double> draws, int difficulty = 0)
        : random{std::move(draws)}, game(random.source())
    {
        game.setWords(wordList(words));
        game.selectDifficulty(difficulty);
        game.start(0);
        game.frame(0);
    }
};

// Frames every `frameMs` from `fromMs` (exclusive) up to `toMs` (inclusive; the last one shorter).
void framesUntil(UnderwaterGame &game, qint64 fromMs, qint64 toMs, qint64 frameMs = 16)
{
    // The loop runs one step past toMs and min cuts that step back, so the last frame lands
    // exactly on toMs. From 0 to 1700 in steps of 16 the final frames are 1696 and 1700. When toMs
    // equals fromMs there is no frame at all.
    for (qint64 t = fromMs + frameMs; t < toMs + frameMs; t += frameMs)
        game.frame(std::min(t, toMs));
}

// The ids in the game's own order. Ids count up from 1 as animals spawn, so the list shows at once
// who was caught, given up or lost.
QList<int> ids(const UnderwaterGame &game)
{
    QList<int> result;
    for (const SeaAnimal &animal : game.animals())
        result.append(animal.id);
    return result;
}

} // namespace

class UnderwaterGameTest : public QObject
{
    Q_OBJECT
private slots:
    void difficultiesGrowHarderInOrder_data();
    void difficultiesGrowHarderInOrder();
    void startNeedsWords_data();
    void startNeedsWords();
    void aSpawnedAnimalTakesItsFieldsFromTheRandomSource_data();
    void aSpawnedAnimalTakesItsFieldsFromTheRandomSource();
    void aNewWordDiffersFromTheTargetWord();
    void spawnsFollowTheDifficultysInterval_data();
    void spawnsFollowTheDifficultysInterval();
    void motionIsTheSameAtAnyFrameRate_data();
    void motionIsTheSameAtAnyFrameRate();
    void aStalledFrameMovesAtMostATenthOfASecond();
    void animalsSwimmingOutCostHearts();
    void theLastHeartEndsTheGame();
    void keys_data();
    void keys();
    void theLeftmostAnimalExpectingTheTokenAdvances();
    void anAnimalOtherThanTheTargetCanAdvance();
    void completionScoresWithTheCombo_data();
    void completionScoresWithTheCombo();
    void escapeGivesUpTheLeftmostAnimal();
    void escapeWithoutAnimalsChangesNothing();
    void theClockEndsTheGame();
    void aNewTargetWordRestartsTheFrameClock();
    void sceneSizeHasAFloor_data();
    void sceneSizeHasAFloor();
    void settingsKeepsTheDifficulty();
    void decorationsSitAtTheirEdges_data();
    void decorationsSitAtTheirEdges();
};

void UnderwaterGameTest::difficultiesGrowHarderInOrder_data()
{
    // The rows are made from the table itself, so a difficulty added to it is checked without a
    // change here.
    QTest::addColumn<int>("index");
    for (int i = 0; i < underwaterDifficultyCount; ++i)
        QTest::newRow(qPrintable(underwaterDifficulties[std::size_t(i)].id.toString())) << i;
}

void UnderwaterGameTest::difficultiesGrowHarderInOrder()
{
    QFETCH(int, index);
    const UnderwaterDifficulty &level = underwaterDifficulties[std::size_t(index)];
    // The button reads the id with a capital.
    const QString id = level.id.toString();
    QVERIFY(!id.isEmpty() && id == id.toLower());
    QCOMPARE(level.label.toString(), id.front().toUpper() + id.mid(1));
    QVERIFY(level.spawnMs > 0);
    QVERIFY(0 < level.speedMin && level.speedMin < level.speedMax);
    // The first level has no easier neighbour. Each later one is compared with the one before it,
    // which orders the whole table.
    if (index == 0)
        return;
    // Animals come more often and swim faster at their slowest and at their fastest.
    const UnderwaterDifficulty &easier = underwaterDifficulties[std::size_t(index - 1)];
    QVERIFY(level.id != easier.id);
    QVERIFY(level.spawnMs < easier.spawnMs);
    QVERIFY(level.speedMin > easier.speedMin);
    QVERIFY(level.speedMax > easier.speedMax);
}

void UnderwaterGameTest::startNeedsWords_data()
{
    QTest::addColumn<bool>("loading");
    QTest::addColumn<int>("words");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("canStart");
    QTest::addColumn<bool>("starts");
    QTest::newRow("while loading") << true << 0 << QString() << false << false;
    QTest::newRow("loaded") << false << 2 << QString() << true << true;
    QTest::newRow("no words") << false << 0 << QString(noTypableWords.toString()) << false << false;
    QTest::newRow("failed") << false << 0 << u"Failed to load words (500)"_s << false << false;
}

void UnderwaterGameTest::startNeedsWords()
{
    QFETCH(bool, loading);
    QFETCH(int, words);
    QFETCH(QString, error);
    UnderwaterGame game(seeded(1));
    game.setLoading();
    if (!loading) {
        // Makes the given number of copies of one word; a count of 0 gives an empty list. While
        // loading, setWords is not called at all, so the game stays in its loading state.
        TypableWordList list = wordList(QList<QStringList>(words, {Q, W}));
        list.error = error;
        game.setWords(list);
    }
    QCOMPARE(game.loading(), loading);
    QCOMPARE(game.loadError(), error);
    QTEST(game.canStart(), "canStart");
    // Calling start is allowed even when canStart is false; the game then simply does not begin.
    game.start(0);
    QTEST(game.playing(), "starts");
}

void UnderwaterGameTest::aSpawnedAnimalTakesItsFieldsFromTheRandomSource_data()
{
    QTest::addColumn<int>("difficulty");
    QTest::addColumn<QSizeF>("scene");
    QTest::addColumn<QList<double>>("draws");
    QTest::addColumn<int>("wordIndex");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("speed");
    QTest::addColumn<int>("colorIndex");
    QTest::addColumn<SeaVariant>("variant");

    // An animal enters 132 px beyond the right edge: 1100 + 132 = 1232. Draws of 0 give the lowest
    // values, top 14 and speed 56.
    QTest::newRow("lowest, default scene")
        << 0 << QSizeF() << spawnDraws(0, 3, 0, 0, 0, 0) << 0 << 1232.0 << 14.0 << 56.0 << 0 << SeaVariant::Fish;
    // Top range 14 .. 320 - 152 = 168.
    QTest::newRow("middle, default scene")
        << 1 << QSizeF() << spawnDraws(2, 3, 0.5, 0.5, 3, 1) << 2 << 1232.0 << 91.0 << 91.0 << 3 << SeaVariant::Turtle;
    // The measured size is rounded first, to 1336 × 251, so x is 1336 + 132 = 1468. The range for
    // the top is 251 - 152 - 14 = 85, and a quarter of it gives 14 + 21.25 = 35.25.
    QTest::newRow("measured scene") << 2 << QSizeF(1336.4, 250.6) << spawnDraws(1, 3, 0.25, 0.75, 4, 2) << 1
                                    << 1468.0 << 14.0 + 0.25 * (251 - 152 - 14) << 123.0 << 4 << SeaVariant::Jelly;
    // A scene measured lower than 190 counts as 190: tops 14 .. 38.
    QTest::newRow("lowest scene") << 0 << QSizeF(700, 100) << spawnDraws(0, 3, 0.5, 0.25, 1, 0) << 0 << 832.0
                                  << 26.0 << 63.0 << 1 << SeaVariant::Fish;
}

void UnderwaterGameTest::aSpawnedAnimalTakesItsFieldsFromTheRandomSource()
{
    QFETCH(int, difficulty);
    QFETCH(QSizeF, scene);
    QFETCH(QList<double>, draws);
    QFETCH(int, wordIndex);

    const QList<QStringList> words = {{Q, W}, {W, E, R}, {E, M}};
    ScriptedRandom random{draws};
    UnderwaterGame game(random.source());
    game.setWords(wordList(words));
    game.selectDifficulty(difficulty);
    // A default QSizeF is invalid, which here means keeping the game's own 1100 × 320 scene.
    if (scene.isValid())
        game.setSceneSize(scene.width(), scene.height(), 0);
    game.start(0);
    QVERIFY(game.animals().isEmpty());
    game.frame(0);

    QCOMPARE(game.animals().size(), 1);
    const SeaAnimal &animal = game.animals().first();
    QCOMPARE(animal.id, 1);
    QCOMPARE(animal.word, words[wordIndex].join(QString()));
    QCOMPARE(animal.tokens, words[wordIndex]);
    QCOMPARE(animal.progress, 0);
    QTEST(animal.x, "x");
    QTEST(animal.y, "y");
    QTEST(animal.speed, "speed");
    QTEST(animal.colorIndex, "colorIndex");
    QTEST(animal.variant, "variant");
    // Every scripted value was used and none beyond them. Since the draws are taken in a fixed
    // order, a draw added or dropped would also shift the fields checked above.
    QCOMPARE(random.drawn(), draws.size());
}

void UnderwaterGameTest::aNewWordDiffersFromTheTargetWord()
{
    // The second spawn draws the target's word twice before it takes another.
    QList<double> draws = spawnDraws(1, 3);
    // Both values lead to the word the target already has and are thrown away; the draw after them
    // is the one that counts. That makes 5 + 2 + 5 = 12 draws in all.
    draws += {pick(1, 3), pick(1, 3)};
    draws += spawnDraws(2, 3);
    Started play({{Q, W}, {W, E}, {E, R}}, draws);
    // The last frame falls exactly on 1700 ms, when the easy level's second animal is due.
    framesUntil(play.game, 0, 1700);
    QCOMPARE(play.game.animals().size(), 2);
    QCOMPARE(play.game.animals()[1].tokens, (QStringList{E, R}));
    QCOMPARE(play.random.drawn(), draws.size());

    // With a single word that word comes every time, without a draw for it.
    ScriptedRandom single{{0, 0, 0, 0, 0, 0, 0, 0}};
    UnderwaterGame game(single.source());
    game.setWords(wordList({{Q, W}}));
    game.start(0);
    game.frame(0);
    game.frame(1700);
    QCOMPARE(game.animals().size(), 2);
    QCOMPARE(game.animals()[1].tokens, (QStringList{Q, W}));
    // Two spawns with four draws each: top, speed, colour and variant. A draw for the word would
    // make ten, and insisting on a different word could never succeed with just one.
    QCOMPARE(single.drawn(), 8);
}

void UnderwaterGameTest::spawnsFollowTheDifficultysInterval_data()
{
    QTest::addColumn<int>("difficulty");
    QTest::addColumn<qint64>("frameMs");
    QTest::addColumn<qint64>("untilMs");
    QTest::addColumn<int>("spawned");
    // The first animal comes with the first frame, then one per interval, on the first
    // frame at or after it.
    QTest::newRow("easy, first frame") << 0 << qint64(16) << qint64(0) << 1;
    QTest::newRow("easy, just before 1700 ms") << 0 << qint64(10) << qint64(1690) << 1;
    QTest::newRow("easy, at 1700 ms") << 0 << qint64(10) << qint64(1700) << 2;
    // Five whole intervals of 1700 ms fit into 10 s, and the animal of the first frame comes on
    // top: 1 + 5 = 6.
    QTest::newRow("easy, 10 s") << 0 << qint64(10) << qint64(10000) << 6;
    QTest::newRow("medium, 10 s") << 1 << qint64(10) << qint64(10000) << 9;
    QTest::newRow("hard, 10 s") << 2 << qint64(10) << qint64(10000) << 11;
    // Frames 16 ms apart land on 1712, 3424, ...: missed time is not caught up.
    QTest::newRow("easy at 60 Hz, 5.2 s") << 0 << qint64(16) << qint64(5200) << 4;
    // One spawn per frame at most, however long the frame.
    QTest::newRow("a 5 s frame spawns once") << 0 << qint64(5000) << qint64(5000) << 2;
}

void UnderwaterGameTest::spawnsFollowTheDifficultysInterval()
{
    QFETCH(int, difficulty);
    QFETCH(qint64, frameMs);
    QFETCH(qint64, untilMs);
    UnderwaterGame game(seeded(7));
    // The two words differ, so a spawn can find one that is not the target's. No key is pressed,
    // which leaves swimming out as the one way an animal could disappear.
    game.setWords(wordList({{Q, W, E, R, Q, W, E, R, Q}, {W, Q}}));
    game.selectDifficulty(difficulty);
    game.start(0);
    game.frame(0);
    // With untilMs at 0 this adds no frame, so that row counts the first animal alone.
    framesUntil(game, 0, untilMs, frameMs);
    QTEST(game.spawnedCount(), "spawned");
    QCOMPARE(ids(game).size(), game.spawnedCount()); // none has swum out yet
}

void UnderwaterGameTest::motionIsTheSameAtAnyFrameRate_data()
{
    QTest::addColumn<qint64>("frameMs");
    QTest::newRow("30 Hz") << qint64(33);
    QTest::newRow("60 Hz") << qint64(16);
    QTest::newRow("144 Hz") << qint64(7);
    // 100 ms is exactly the longest step a frame may move, so nothing is cut off here; a slower
    // rate would fall behind the expected distance.
    QTest::newRow("uneven 10 Hz") << qint64(100);
}

void UnderwaterGameTest::motionIsTheSameAtAnyFrameRate()
{
    QFETCH(qint64, frameMs);
    // The first animal swims at 70 px/s; after 3 s it is 210 px further left, whatever
    // the frame rate.
    QList<double> draws = {0, 0.5, 0, 0, 0, 0, 0, 0};
    // There is one word, so each spawn takes four values. The 0.5 is the first animal's speed
    // draw, halfway from 56 to 84, which is 70; the second animal draws 0 and swims at 56.
    Started play({{Q, W}}, draws);
    framesUntil(play.game, 0, 3000, frameMs);
    QCOMPARE(play.game.animals().size(), 2);
    const SeaAnimal &first = play.game.animals().first();
    QCOMPARE(first.speed, 70.0);
    // Many small steps add up small rounding errors, so the place is compared with a tolerance
    // instead of exactly.
    QVERIFY2(std::abs(first.x - (1232.0 - 210.0)) < 1e-6, qPrintable(QString::number(first.x)));
    // The second animal came with the first frame at or after 1700 ms, and that frame
    // moved it too, from the frame before.
    const qint64 secondSpawn = (1700 + frameMs - 1) / frameMs * frameMs;
    // At 16 ms the second animal comes with frame 1712 and swims from 1696: 3000 - 1696 = 1304 ms,
    // or 73.024 px at 56 px/s. Its distance thus depends slightly on the frame rate, unlike the
    // first one's.
    const qint64 swimming = 3000 - (secondSpawn - frameMs);
    QVERIFY(std::abs(play.game.animals()[1].x - (1232.0 - 56.0 * swimming / 1000.0)) < 1e-6);
}

void UnderwaterGameTest::aStalledFrameMovesAtMostATenthOfASecond()
{
    // A speed draw of 1 gives the fastest animal of the easy level, 84 px/s.
    Started play({{Q, W}}, {0, 1, 0, 0, 0, 0, 0, 0});
    QCOMPARE(play.game.animals().first().speed, 84.0);
    play.game.frame(16);
    QCOMPARE(play.game.animals().first().x, 1232.0 - 84.0 * 0.016);
    play.game.frame(1016); // a second without frames
    // The gap of 1000 ms counts as 100, so the distance covers 16 + 100 = 116 ms of swimming. The
    // rest of the gap is dropped and not made up later.
    QCOMPARE(play.game.animals().first().x, 1232.0 - 84.0 * 0.116);
    // A clock reading from before the previous frame moves nothing.
    play.game.frame(1000);
    QCOMPARE(play.game.animals().first().x, 1232.0 - 84.0 * 0.116);
}

void UnderwaterGameTest::animalsSwimmingOutCostHearts()
{
    // Scene 640 wide: every animal enters at 772, swims at 56 px/s from the frame before
    // it came and is gone below -130, 16107 ms later: the second one after 17797 ms.
    UnderwaterGame game([] { return 0.0; });
    game.setWords(wordList({{Q, W}}));
    // The narrowest scene the game accepts, which keeps the swim short. Its width gives the entry
    // point 640 + 132 = 772.
    game.setSceneSize(640, 200, 0);
    game.start(0);
    game.frame(0);
    // Catching animal 1 at once also means that the first one to swim out is animal 2.
    QVERIFY(game.keyPress(u"q"_s, 0)); // a combo run to be broken
    QVERIFY(game.keyPress(u"w"_s, 0));
    QCOMPARE(game.combo(), 1);
    const int score = game.score();

    // Animal 2 has swum since 1690 ms, so at 17790 it has covered 56 × 16.1 = 901.6 px and stands
    // at -129.6, still inside the limit of -130.
    framesUntil(game, 0, 17790, 10);
    QCOMPARE(game.missed(), 0);
    QCOMPARE(ids(game).first(), 2);
    // Ten more milliseconds bring it to -130.16. It is removed, and with it go one heart and the
    // running combo.
    game.frame(17800);
    QCOMPARE(ids(game).first(), 3);
    QCOMPARE(game.missed(), 1);
    QCOMPARE(game.lives(), 4);
    QCOMPARE(game.combo(), 0);
    QCOMPARE(game.bestCombo(), 1);
    QCOMPARE(game.score(), score);
    // Mistakes count wrong keys, so an animal that escapes does not add one.
    QCOMPARE(game.mistakes(), 0);
    QVERIFY(game.playing());
}

void UnderwaterGameTest::theLastHeartEndsTheGame()
{
    // Every animal swims at 56 px/s on a 640 px scene and leaves 16107 ms after it came.
    UnderwaterGame game([] { return 0.0; });
    game.setWords(wordList({{Q, W}}));
    game.setSceneSize(640, 200, 0);
    game.start(0);
    // Starting from -100 puts the first frame at 0. The fifth animal comes at 6800, swims from
    // 6700 and passes the limit at 22807, so the frame at 22900 takes the last heart, shortly
    // before the end at 23000.
    framesUntil(game, -100, 1700 * 4 + 16200, 100);
    QCOMPARE(game.missed(), 5);
    QCOMPARE(game.lives(), 0);
    QCOMPARE(game.phase(), Phase::Finished);
    QCOMPARE(game.resultTitle(), u"Game Over!");
    // clockTick was not called, so time is left over, yet the bar reads empty because the game has
    // finished.
    QCOMPARE(game.timeBarFillPercent(), 0);
    // Nothing moves or spawns once the game is over.
    const QList<SeaAnimal> animals = game.animals();
    game.frame(40000);
    QCOMPARE(game.animals().size(), animals.size());
    QCOMPARE(game.animals().first().x, animals.first().x);
    // A finished game refuses keys, and even Escape is not consumed.
    QVERIFY(!game.takesKey(u"q"_s));
    QVERIFY(!game.keyPress(u"Escape"_s, 40000));
}

void UnderwaterGameTest::keys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("consumed");
    QTest::addColumn<std::optional<SeaFeedback>>("feedback");
    QTest::addColumn<int>("progress");
    QTest::addColumn<int>("mistakes");
    QTest::addColumn<int>("combo");

    // The animal's word is ဆ တ; the game already has a combo of 1 and the feedback of
    // that catch (q w).
    const std::optional<SeaFeedback> before = SeaFeedback{u"w"_s, W, true};
    // Feedback holds the key, the text it types and whether that was right. A right token moves
    // progress on and leaves the combo as it is, since the combo grows with whole words.
    QTest::newRow("q types the next token") << u"q"_s << true << std::optional(SeaFeedback{u"q"_s, Q, true}) << 1
                                            << 0 << 1;
    QTest::newRow("Shift+Q types the small letter's text")
        << u"Q"_s << true << std::optional(SeaFeedback{u"q"_s, Q, true}) << 1 << 0 << 1;
    // The second token of the word is no use before the first: progress stays at 0, one mistake is
    // counted and the combo is lost.
    QTest::newRow("w is not the next token") << u"w"_s << true << std::optional(SeaFeedback{u"w"_s, W, false}) << 0
                                             << 1 << 0;
    QTest::newRow("& types a shifted text") << u"&"_s << true << std::optional(SeaFeedback{u"&"_s, u"ရ"_s, false})
                                            << 0 << 1 << 0;
    // A key with no token of its own is still a wrong key, and the feedback shows the key itself
    // as its text.
    QTest::newRow("space") << u" "_s << true << std::optional(SeaFeedback{u" "_s, u" "_s, false}) << 0 << 1 << 0;
    QTest::newRow("grave accent") << u"`"_s << true << std::optional(SeaFeedback{u"`"_s, u"`"_s, false}) << 0 << 1
                                  << 0;
    // These keys are left to others: they are not consumed and change neither the feedback nor the
    // mistakes nor the combo.
    for (const char *named : {"Backspace", "Enter", "ArrowLeft", "Shift", "Control", "Alt", "Meta"})
        QTest::newRow(named) << QString::fromLatin1(named) << false << before << 0 << 0 << 1;
    QTest::newRow("Tab is held and counts as no key") << u"Tab"_s << true << before << 0 << 0 << 1;
}

void UnderwaterGameTest::keys()
{
    QFETCH(QString, key);
    QFETCH(bool, consumed);
    // Parentheses give ten zeros; braces would make a list of the two numbers 10 and 0. The two
    // spawns use eight of them.
    Started play({{Q, W}}, QList<double>(10, 0.0));
    QVERIFY(play.game.keyPress(u"q"_s, 0));
    QVERIFY(play.game.keyPress(u"w"_s, 0));
    // Brings a new animal with progress 0, so the key under test meets a fresh word while combo
    // and feedback still come from the catch before.
    play.game.frame(1700);
    QCOMPARE(play.game.combo(), 1);
    const int score = play.game.score();

    // takesKey is asked first and has to predict what keyPress then returns, because the caller
    // may decide by it whether to pass the key on.
    QCOMPARE(play.game.takesKey(key), consumed);
    QCOMPARE(play.game.keyPress(key, 1700), consumed);
    QTEST(play.game.feedback(), "feedback");
    QTEST(play.game.animals().first().progress, "progress");
    QTEST(play.game.mistakes(), "mistakes");
    QTEST(play.game.combo(), "combo");
    // A right token is worth 3 points and a wrong one costs none, so the gain can be read from the
    // progress of 0 or 1.
    QCOMPARE(play.game.score(), score + 3 * play.game.animals().first().progress);
    // Wrong keys cost the combo but no heart.
    QCOMPARE(play.game.lives(), 5);
    QCOMPARE(play.game.missed(), 0);
}

void UnderwaterGameTest::theLeftmostAnimalExpectingTheTokenAdvances()
{
    // Two animals share their first token; the older one is further left.
    QList<double> draws = spawnDraws(0, 2) + spawnDraws(1, 2);
    Started play({{Q, W}, {Q, E, R}}, draws);
    framesUntil(play.game, 0, 1700);
    QCOMPARE(ids(play.game), (QList<int>{1, 2}));
    QCOMPARE(play.game.nextKey(), u'q');

    QVERIFY(play.game.keyPress(u"q"_s, 1700));
    QCOMPARE(play.game.animals()[0].progress, 1);
    QCOMPARE(play.game.animals()[1].progress, 0);
    QCOMPARE(play.game.nextToken(), W);
    QCOMPARE(play.game.nextKey(), u'w');
    // The first animal now expects its second token, so the same key goes to the next animal that
    // can use it. Being leftmost counts among the animals expecting the token, not among all of
    // them.
    QVERIFY(play.game.keyPress(u"q"_s, 1700));
    QCOMPARE(play.game.animals()[1].progress, 1);
    // Two right tokens at 3 points each, with no word completed yet.
    QCOMPARE(play.game.score(), 6);
    QCOMPARE(play.game.mistakes(), 0);
}

void UnderwaterGameTest::anAnimalOtherThanTheTargetCanAdvance()
{
    QList<double> draws = spawnDraws(0, 2) + spawnDraws(1, 2);
    Started play({{Q, W}, {E, M}}, draws);
    framesUntil(play.game, 0, 1700);
    QCOMPARE(play.game.targetWord(), Q + W);

    // The target expects another token, but a match on any animal is enough: no mistake is made,
    // and the target stays the same.
    QVERIFY(play.game.keyPress(u"e"_s, 1700));
    QCOMPARE(play.game.animals()[1].progress, 1);
    QCOMPARE(play.game.animals()[0].progress, 0);
    QCOMPARE(play.game.targetWord(), Q + W);
    // Its two-code-point token is one key: m.
    QVERIFY(play.game.keyPress(u"m"_s, 1700));
    QCOMPARE(ids(play.game), (QList<int>{1}));
    QCOMPARE(play.game.feedback(), (SeaFeedback{u"m"_s, M, true}));
    // 3 for the first token, then 16 + 6 for completing the two-token word and 2 for the new combo
    // of 1, which makes 27.
    QCOMPARE(play.game.score(), 3 + 16 + 6 + 2);
    QCOMPARE(play.game.combo(), 1);
    QCOMPARE(play.game.caught(), 1);
}

void UnderwaterGameTest::completionScoresWithTheCombo_data()
{
    QTest::addColumn<int>("words");
    QTest::addColumn<QList<int>>("scores"); // after each word
    QTest::addColumn<int>("bestCombo");
    // 2-token words: 3 for the first token, then 16 + 6 + min(30, 2 × combo).
    QList<int> scores;
    int score = 0;
    for (int combo = 1; combo <= 17; ++combo) {
        // The bonus uses the combo after the word is counted, so the first word gives 25 + 2 = 27.
        // From combo 15 on each word gives 25 + 30 = 55, and 17 words add up to 725.
        score += 3 + 16 + 6 + std::min(30, 2 * combo);
        scores.append(score);
    }
    QTest::newRow("one word from combo 0 scores 27") << 1 << QList<int>{27} << 1;
    QTest::newRow("the bonus stops growing at combo 15") << 17 << scores << 17;
}

void UnderwaterGameTest::completionScoresWithTheCombo()
{
    QFETCH(int, words);
    QFETCH(QList<int>, scores);
    UnderwaterGame game([] { return 0.0; });
    game.setWords(wordList({{Q, W}}));
    game.start(0);
    for (int i = 0; i < words; ++i) {
        // One frame per interval brings exactly one animal, and it is caught before the next
        // frame, so no animal swims out and breaks the combo.
        game.frame(qint64(i) * 1700);
        QCOMPARE(game.animals().size(), 1);
        QVERIFY(game.keyPress(u"q"_s, qint64(i) * 1700));
        QVERIFY(game.keyPress(u"w"_s, qint64(i) * 1700));
        QVERIFY(game.animals().isEmpty());
        QCOMPARE(game.score(), scores[i]);
        QCOMPARE(game.combo(), i + 1);
    }
    QTEST(game.bestCombo(), "bestCombo");
    // A miss resets the combo but not the best combo.
    game.keyPress(u"e"_s, 0);
    // The scene is empty after the last catch, so the key pressed above matches no animal and
    // counts as a miss.
    QCOMPARE(game.combo(), 0);
    QTEST(game.bestCombo(), "bestCombo");
}

void UnderwaterGameTest::escapeGivesUpTheLeftmostAnimal()
{
    // The third spawn may reuse the first word: that animal was caught long before, and the target
    // by then has the other word.
    QList<double> draws = spawnDraws(0, 2) + spawnDraws(1, 2) + spawnDraws(0, 2);
    Started play({{Q, W}, {E, R}}, draws);
    QVERIFY(play.game.keyPress(u"q"_s, 0));
    QVERIFY(play.game.keyPress(u"w"_s, 0));
    // Steps of 10 ms hit 1700 and 3400 exactly, so animals 2 and 3 are both there at the end, the
    // third just arrived.
    framesUntil(play.game, 0, 3400, 10);
    QCOMPARE(ids(play.game), (QList<int>{2, 3}));
    QCOMPARE(play.game.combo(), 1);

    QVERIFY(play.game.takesKey(u"Escape"_s));
    QVERIFY(play.game.keyPress(u"Escape"_s, 3400));
    // Giving up takes the older animal, further left, and costs the same as letting it swim out: a
    // heart, a miss and the combo.
    QCOMPARE(ids(play.game), (QList<int>{3}));
    QCOMPARE(play.game.lives(), 4);
    QCOMPARE(play.game.missed(), 1);
    QCOMPARE(play.game.combo(), 0);
    QCOMPARE(play.game.mistakes(), 0);
    // Escape types no token, so its feedback carries fixed texts and counts as not right, although
    // no mistake is added.
    QCOMPARE(play.game.feedback(), (SeaFeedback{u"esc"_s, u"skip"_s, false}));
    play.game.clearFeedback();
    QCOMPARE(play.game.feedback(), std::nullopt);
}

void UnderwaterGameTest::escapeWithoutAnimalsChangesNothing()
{
    UnderwaterGame game([] { return 0.0; });
    game.setWords(wordList({{Q, W}}));
    // No frame follows, so the game is running but still has no animal.
    game.start(0);
    // The key is consumed all the same, but no heart is taken for an animal that is not there.
    QVERIFY(game.keyPress(u"Escape"_s, 0));
    QCOMPARE(game.lives(), 5);
    QCOMPARE(game.missed(), 0);
    QCOMPARE(game.feedback(), std::nullopt);
}

void UnderwaterGameTest::theClockEndsTheGame()
{
    UnderwaterGame game([] { return 0.0; });
    game.setWords(wordList({{Q, W}}));
    QVERIFY(!game.takesKey(u"q"_s)); // not before the game
    game.start(0);
    QCOMPARE(game.timePercent(), 100);
    // The seconds are counted by calls alone: no frame runs in this test, and no clock reading is
    // passed.
    for (int i = 0; i < 41; ++i)
        game.clockTick();
    QCOMPARE(game.timeLeft(), 19);
    // 19 of 60 is 31.67 percent, rounded to 32. One second, 1.67 percent, still shows as 2.
    QCOMPARE(game.timePercent(), 32);
    for (int i = 0; i < 18; ++i)
        game.clockTick();
    QCOMPARE(game.timeLeft(), 1);
    QCOMPARE(game.timePercent(), 2);
    QVERIFY(game.playing());
    game.clockTick();
    QCOMPARE(game.timeLeft(), 0);
    QCOMPARE(game.phase(), Phase::Finished);
    QCOMPARE(game.resultTitle(), u"Time Up!");
    // A tick that arrives after the end changes nothing.
    game.clockTick();
    QCOMPARE(game.timeLeft(), 0);

    // Play Again starts afresh; Settings only from a finished game.
    game.start(100000);
    QCOMPARE(game.timeLeft(), 60);
    // The count is back at zero and stays there until the first frame of the new game.
    QCOMPARE(game.spawnedCount(), 0);
    // Ignored in a running game, as the next check shows; the menu opens from a finished one.
    game.showMenu();
    QVERIFY(game.playing());
}

void UnderwaterGameTest::aNewTargetWordRestartsTheFrameClock()
{
    QList<double> draws = spawnDraws(0, 2) + spawnDraws(1, 2);
    Started play({{Q, W}, {E, R}}, draws);
    // 1712 is 107 × 16, so the run ends on a regular frame, and the second animal, due at 1700, is
    // present.
    framesUntil(play.game, 0, 1712);
    QCOMPARE(play.game.previousFrameMs(), 1712);

    // Advancing the target keeps its word: the clock runs on.
    QVERIFY(play.game.keyPress(u"q"_s, 1720));
    QCOMPARE(play.game.previousFrameMs(), 1712);
    // Catching it brings another target word: the frame clock restarts at the key press.
    QVERIFY(play.game.keyPress(u"w"_s, 1725));
    QCOMPARE(play.game.previousFrameMs(), 1725);
    const double x = play.game.animals().first().x;
    // Motion counts from the key press at 1725, so this frame moves 3 ms. Without the restart it
    // would move 1728 - 1712 = 16 ms.
    play.game.frame(1728);
    QCOMPARE(play.game.animals().first().x, x - play.game.animals().first().speed * 0.003);
    // So does a change of the scene's size.
    play.game.setSceneSize(800, 300, 1730);
    QCOMPARE(play.game.previousFrameMs(), 1730);
}

void UnderwaterGameTest::sceneSizeHasAFloor_data()
{
    QTest::addColumn<QSizeF>("measured");
    QTest::addColumn<QSize>("scene");
    QTest::newRow("wide") << QSizeF(1335.6, 280.4) << QSize(1336, 280);
    // Exact halves are used because they show the rounding direction: 900.5 becomes 901 and 200.5
    // becomes 201.
    QTest::newRow("halves round up") << QSizeF(900.5, 200.5) << QSize(901, 201);
    // Each side has its own lower limit, 640 for the width and 190 for the height. At 190 the
    // range for an animal's top, 14 to 190 - 152 = 38, is still open.
    QTest::newRow("narrow and low") << QSizeF(500, 120) << QSize(640, 190);
}

void UnderwaterGameTest::sceneSizeHasAFloor()
{
    QFETCH(QSizeF, measured);
    UnderwaterGame game(seeded(1));
    // The size in use until the scene has been measured.
    QCOMPARE(QSize(game.sceneWidth(), game.sceneHeight()), QSize(1100, 320));
    game.setSceneSize(measured.width(), measured.height(), 0);
    QTEST(QSize(game.sceneWidth(), game.sceneHeight()), "scene");
}

void UnderwaterGameTest::settingsKeepsTheDifficulty()
{
    UnderwaterGame game([] { return 0.0; });
    game.setWords(wordList({{Q, W}}));
    game.selectDifficulty(2);
    game.start(0);
    game.selectDifficulty(0); // not while playing
    QCOMPARE(game.difficultyIndex(), 2);
    // Sixty ticks use up the whole round; showMenu has an effect once the game is finished.
    for (int i = 0; i < 60; ++i)
        game.clockTick();
    game.showMenu();
    QCOMPARE(game.phase(), Phase::Menu);
    QCOMPARE(game.difficulty().id, u"hard");
}

void UnderwaterGameTest::decorationsSitAtTheirEdges_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<quint32>("rgb");
    QTest::addColumn<double>("opacity");
    // In a scene of 1000 × 300.
    QTest::newRow("left blob") << 0 << QRect(24, 24, 112, 56) << quint32(0xffffff) << 0.25;
    // Placed by its distance from the right edge: 1000 - 56 - 128 = 816 is its left side. A wider
    // scene moves it along.
    QTest::newRow("right blob") << 1 << QRect(1000 - 56 - 128, 40, 128, 64) << quint32(0xffffff) << 0.20;
    QTest::newRow("wide green plant") << 2 << QRect(40, 300 - 8 - 32, 56, 32) << quint32(0x6ee7b7) << 0.40;
    QTest::newRow("tall green plant") << 3 << QRect(96, 300 - 12 - 40, 16, 40) << quint32(0x6ee7b7) << 0.60;
    // The top is written out here: 260 is 300 - 8 - 32, so the plant stands 8 px above the bottom
    // like the wide green one. In the next row 248 is 300 - 12 - 40.
    QTest::newRow("wide violet plant") << 4 << QRect(1000 - 80 - 64, 260, 64, 32) << quint32(0xddd6fe) << 0.40;
    QTest::newRow("tall violet plant") << 5 << QRect(1000 - 128 - 16, 248, 16, 40) << quint32(0xddd6fe) << 0.55;
}

void UnderwaterGameTest::decorationsSitAtTheirEdges()
{
    QFETCH(int, index);
    const SeaOval &oval = seaOvals[std::size_t(index)];
    QTEST(seaOvalRect(oval, QSize(1000, 300)), "rect");
    QTEST(oval.rgb, "rgb");
    QTEST(oval.opacity, "opacity");
}

// No application object is created. The game gets its time and random values through calls, so
// these tests need no event loop.
QTEST_APPLESS_MAIN(UnderwaterGameTest)
#include "tst_underwater_game.moc"
