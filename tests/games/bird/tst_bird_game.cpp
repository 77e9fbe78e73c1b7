/*
 * Checks the rules of the bird game without a window or a real clock. The character tables are
 * tested on their own; the tests that play a round go through open(), which builds a game on
 * scripted random numbers, so a test can work out a bird's character, height, speed and colour in
 * advance. Time moves only when a test passes a millisecond value to frame(), which spawns and
 * moves birds, or calls clockTick(), which takes one second off the round. The two are
 * independent, so a test can fly birds for minutes without the clock running out.
 */
#include "games/bird/bird_game.h"
#include "keyboard/karen_layout.h"
#include "support/model/scripted_random.h"

#include <QSet>
#include <QTest>

#include <memory>

using namespace velandoria;
using velandoria::testing::pick;
using velandoria::testing::ScriptedRandom;

class BirdGameTest : public QObject
{
    Q_OBJECT
private slots:
    void poolsHoldTheKeysTexts_data();
    void poolsHoldTheKeysTexts();
    void charactersLeadBackToTheirKeys_data();
    void charactersLeadBackToTheirKeys();

    void firstBirdComesOnTheFirstFrameThenEverySpawnInterval_data();
    void firstBirdComesOnTheFirstFrameThenEverySpawnInterval();
    void newBirdNeverCarriesTheLeftmostCharacter();
    void birdsMoveByFrameTimeCappedAtATenthOfASecond();
    void escapesCostHeartsAndEndTheGame();
    void clockEndsTheGameWithHeartsLeft();

    void keys_data();
    void keys();
    void leftmostOfEqualBirdsIsPopped();
    void scoreGrowsWithTheComboUpTo30();
    void feedbackClearsAndMenuKeepsTheDifficulty();

private:
    // A game on `difficulty` with a field of 1000 x 300, started at 0.
    void open(int difficulty, QList<double> randoms = {0.0});
    BirdGame &game() { return *m_game; }

    // Shared with the game's random source, so that a test can still ask how many numbers were
    // drawn.
    std::shared_ptr<ScriptedRandom> m_randoms; // round and round
    std::unique_ptr<BirdGame> m_game;
};

// The default script gives 0.0 for each draw, which suits a test that spawns at most one bird: a
// second one must differ from the leftmost bird's character, and a constant script has no other to
// offer.
void BirdGameTest::open(int difficulty, QList<double> randoms)
{
    m_randoms = std::make_shared<ScriptedRandom>(ScriptedRandom::repeating(std::move(randoms)));
    // The lambda holds its own shared pointer, so the script lives as long as the game even when
    // m_randoms is replaced by a later open().
    m_game = std::make_unique<BirdGame>([r = m_randoms] { return r->next(); });
    // The difficulty has to be chosen before start(), because a running game ignores the choice.
    m_game->selectDifficulty(difficulty);
    m_game->setFieldSize(1000, 300);
    m_game->start(0);
}

void BirdGameTest::poolsHoldTheKeysTexts_data()
{
    QTest::addColumn<int>("difficulty");
    for (int d = 0; d < birdDifficultyCount; ++d)
        QTest::newRow(qPrintable(birdDifficulties[std::size_t(d)].id.toString())) << d;
}

void BirdGameTest::poolsHoldTheKeysTexts()
{
    QFETCH(int, difficulty);
    const QStringList pool = birdCharacterPool(difficulty);
    // With a single character, a new bird could not differ from the leftmost one.
    QVERIFY(pool.size() >= 2);
    // A set drops duplicates, so equal sizes mean that no character is listed twice.
    QCOMPARE(QSet<QString>(pool.cbegin(), pool.cend()).size(), pool.size());
    // A harder pool keeps the easier one, in its order, and adds to it.
    if (difficulty > 0) {
        const QStringList easier = birdCharacterPool(difficulty - 1);
        QVERIFY(pool.size() > easier.size());
        // Compares the first part of the pool with the whole easier pool, so the order is checked
        // as well as the content.
        QCOMPARE(pool.first(easier.size()), easier);
    }
    // Every character is the Karen text of one of the difficulty's keys, and every such
    // text is in the pool.
    const QStringView keys = birdDifficulties[std::size_t(difficulty)].keys;
    for (const QString &character : pool) {
        const QString key = birdKeyForCharacter(character);
        QVERIFY2(key.size() == 1 && keys.contains(key), qPrintable(character));
        // Goes the way back from key to text, so the two lookups have to be inverse to each other
        // for the pool.
        QCOMPARE(mapKeyValue(key), character);
    }
    for (QChar key : keys) {
        const QString text = mapKeyValue(QString(key));
        // A key that maps to itself has no Karen text and need not appear in the pool.
        QVERIFY2(text == QString(key) || pool.contains(text), qPrintable(QString(key)));
    }
}

void BirdGameTest::charactersLeadBackToTheirKeys_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("key");
    QTest::newRow("letter") << u"ဆ"_qs << u"q"_qs;
    // The character is a string of two code points, so the lookup has to compare whole strings and
    // not single QChars.
    QTest::newRow("two code points") << u"ၣ်"_qs << u"."_qs;
    QTest::newRow("only on hard") << u"ၥ်"_qs << u"m"_qs;
    QTest::newRow("a lone mark") << u"ိ"_qs << u"d"_qs;
    QTest::newRow("bracket key") << u"ဟ"_qs << u"["_qs;
    // An empty key is the answer for a character that no pool holds.
    QTest::newRow("a shifted text is in no pool") << u"ရ"_qs << QString();
}

void BirdGameTest::charactersLeadBackToTheirKeys()
{
    QFETCH(QString, character);
    QFETCH(QString, key);
    QCOMPARE(birdKeyForCharacter(character), key);
}

void BirdGameTest::firstBirdComesOnTheFirstFrameThenEverySpawnInterval_data()
{
    QTest::addColumn<int>("difficulty");
    QTest::addColumn<int>("spawnMs");
    QTest::addColumn<double>("speedMin");
    QTest::addColumn<double>("speedMax");
    QTest::newRow("easy") << 0 << 1500 << 70.0 << 95.0;
    QTest::newRow("medium") << 1 << 1050 << 95.0 << 128.0;
    QTest::newRow("hard") << 2 << 780 << 125.0 << 170.0;
}

// Spawning is timed from the first bird, not from the start: on easy the first comes at 16 ms, so
// there is still one bird at 1515 ms and a second at 1516 ms.
void BirdGameTest::firstBirdComesOnTheFirstFrameThenEverySpawnInterval()
{
    QFETCH(int, difficulty);
    QFETCH(int, spawnMs);
    QFETCH(double, speedMin);
    QFETCH(double, speedMax);
    // Character, then y, speed and colour of each bird.
    open(difficulty, {pick(3, int(birdCharacterPool(difficulty).size())), 0.5, 0.25, pick(4, 6)});
    game().frame(16);
    QCOMPARE(game().birds().size(), 1);
    const Bird first = game().birds().first();
    QCOMPARE(first.id, 1);
    QCOMPARE(first.character, birdCharacterPool(difficulty)[3]);
    // The height runs from 8 px below the top to where a unit of 176 px still fits: here 8 + 0.5 *
    // 116 = 66.
    QCOMPARE(first.y, 8 + 0.5 * (300 - 176 - 8));
    // A draw of 0.25 lies a quarter of the way up the speed range, which on easy gives 70 + 0.25 *
    // 25 = 76.25 px/s.
    QCOMPARE(first.speed, speedMin + 0.25 * (speedMax - speedMin));
    QCOMPARE(first.color, 4);
    // Spawned at the field's width + 90, then moved by the first frame's 16 ms.
    QCOMPARE(first.x, 1000 + 90 - first.speed * 0.016);

    // One long frame covers the whole interval. The cap on movement per frame does not hold back
    // the spawn interval.
    game().frame(16 + spawnMs - 1);
    QCOMPARE(game().birds().size(), 1);
    game().frame(16 + spawnMs);
    QCOMPARE(game().birds().size(), 2);
    QCOMPARE(game().birds().last().id, 2);
}

void BirdGameTest::newBirdNeverCarriesTheLeftmostCharacter()
{
    const int count = int(birdCharacterPool(0).size());
    // The second bird draws the first bird's character first, then another.
    open(0, {pick(0, count), 0, 0, 0, pick(0, count), pick(5, count), 0, 0, 0, pick(5, count), 0, 0, 0});
    game().frame(0);
    game().frame(1500);
    QCOMPARE(game().birds().size(), 2);
    QCOMPARE(game().birds()[1].character, birdCharacterPool(0)[5]);
    // Four draws for the first bird and five for the second. A ninth draw proves that the leftmost
    // character really came up and was drawn again.
    QCOMPARE(m_randoms->drawn(), 9);
    // A bird that is not the leftmost may share its character with a new one.
    game().frame(3000);
    // The speed draws are all 0, so the birds keep their order and the first one, with character
    // 0, is still the leftmost.
    QCOMPARE(game().birds()[2].character, birdCharacterPool(0)[5]);
}

void BirdGameTest::birdsMoveByFrameTimeCappedAtATenthOfASecond()
{
    open(1, {0.0});
    game().frame(0); // spawns at 1090 with speed 95
    QCOMPARE(game().birds().first().x, 1090.0);
    game().frame(40);
    QCOMPARE(game().birds().first().x, 1090 - 95 * 0.04);
    // A stalled frame of 700 ms moves 0.1 s worth.
    game().frame(740);
    // 3.8 px for the 40 ms frame and 9.5 px for the capped one make 13.3 px, so the bird stands at
    // 1076.7.
    QCOMPARE(game().birds().first().x, 1090 - 95 * 0.14);
}

void BirdGameTest::escapesCostHeartsAndEndTheGame()
{
    // At 70 px/s from 1090 a bird needs (1090 + 112) / 70 = 17.2 s to escape.
    open(0, {0.0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9});
    qint64 now = 0;
    // Steps of 100 ms are the longest that still move a bird by the full time passed. Longer ones
    // would be capped, and the birds would fall behind the escape time worked out below. The
    // position in time is kept between calls, so each run goes on where the last one stopped.
    auto run = [&](qint64 untilMs) {
        for (; now <= untilMs; now += 100)
            game().frame(now);
    };
    // A field smaller than the minimum is raised to it, which also shortens the flight to 640 + 90
    // + 112 = 842 px.
    game().setFieldSize(100, 100); // at least 640 x 180
    QCOMPARE(game().fieldWidth(), 640.0);
    QCOMPARE(game().fieldHeight(), 180.0);
    game().keyPress(u"q"_qs);
    QVERIFY(game().combo() == 0);
    run(100);
    const int firstId = game().birds().first().id;
    const double speed = game().birds().first().speed;
    // The first bird's escape: a heart and the combo gone, one more missed.
    const qint64 escapeMs = qint64(std::ceil((640 + 90 + 112) / speed * 1000 / 100)) * 100;
    run(escapeMs + 100);
    QVERIFY(std::none_of(game().birds().cbegin(), game().birds().cend(),
                         [firstId](const Bird &b) { return b.id == firstId; }));
    QCOMPARE(game().lives(), 5 - game().missedBirds());
    QVERIFY(game().missedBirds() >= 1);
    run(200000);
    QCOMPARE(game().lives(), 0);
    QCOMPARE(game().phase(), BirdGame::Phase::Finished);
    QCOMPARE(game().resultHeading(), u"Game Over!"_qs);
    QCOMPARE(game().missedBirds(), game().escapedCount());
    QVERIFY(game().missedBirds() >= 5);
    // Finished: frames and keys change nothing.
    const int missed = game().missedBirds();
    game().frame(now + 100000);
    QCOMPARE(game().missedBirds(), missed);
    QVERIFY(!game().takesKey(u"q"_qs));
}

void BirdGameTest::clockEndsTheGameWithHeartsLeft()
{
    open(0);
    // No frame is played, so no bird can escape and the hearts stay full while the clock runs
    // down.
    for (int tick = 1; tick <= 59; ++tick)
        game().clockTick();
    QCOMPARE(game().timeLeft(), 1);
    QCOMPARE(game().timePercent(), 2); // 1.67 rounds up
    QCOMPARE(game().phase(), BirdGame::Phase::Playing);
    game().clockTick();
    QCOMPARE(game().timeLeft(), 0);
    QCOMPARE(game().phase(), BirdGame::Phase::Finished);
    QCOMPARE(game().resultHeading(), u"Time Up!"_qs);
}

void BirdGameTest::keys_data()
{
    QTest::addColumn<QString>("keyValue");
    QTest::addColumn<bool>("consumed");
    QTest::addColumn<QString>("token");
    QTest::addColumn<bool>("matched");
    // One bird carrying "ဆ" (q) is in the sky.
    QTest::newRow("its key pops it") << u"q"_qs << true << u"q"_qs << true;
    QTest::newRow("Shift+Q is lowered") << u"Q"_qs << true << u"q"_qs << true;
    QTest::newRow("another key is a mistake") << u"w"_qs << true << u"w"_qs << false;
    QTest::newRow("the space bar is a mistake") << u" "_qs << true << u" "_qs << false;
    QTest::newRow("a shifted symbol is a mistake") << u"!"_qs << true << u"!"_qs << false;
    QTest::newRow("Backspace passes") << u"Backspace"_qs << false << QString() << false;
    QTest::newRow("Enter passes") << u"Enter"_qs << false << QString() << false;
    QTest::newRow("Escape passes") << u"Escape"_qs << false << QString() << false;
    QTest::newRow("Shift passes") << u"Shift"_qs << false << QString() << false;
    // Consumed with an empty token: the key is kept from the rest of the window, yet gives neither
    // a hit nor a mistake.
    QTest::newRow("Tab is held and counts as no key") << u"Tab"_qs << true << QString() << false;
}

void BirdGameTest::keys()
{
    QFETCH(QString, keyValue);
    QFETCH(bool, consumed);
    QFETCH(QString, token);
    QFETCH(bool, matched);
    open(0, {pick(0, 16)});
    game().frame(0);
    game().keyPress(u"x"_qs); // a miss, so a hit shows as a new combo of 1
    QCOMPARE(game().mistakes(), 1);

    // Asked before the press, and the counts below show that asking alone changes nothing.
    QCOMPARE(game().takesKey(keyValue), consumed);
    QCOMPARE(game().keyPress(keyValue), consumed);
    if (token.isEmpty()) {
        // The feedback still shows the earlier "x", so a key that does not count leaves it alone.
        QCOMPARE(game().feedback()->keyToken, u"x"_qs);
        QCOMPARE(game().mistakes(), 1);
        QCOMPARE(game().birds().size(), 1);
        return;
    }
    QCOMPARE(game().feedback()->keyToken, token);
    QCOMPARE(game().feedback()->matched, matched);
    QCOMPARE(game().feedback()->mappedChar, matched ? u"ဆ"_qs : game().feedback()->mappedChar);
    QCOMPARE(game().birds().size(), matched ? 0 : 1);
    QCOMPARE(game().score(), matched ? 10 : 0);
    QCOMPARE(game().combo(), matched ? 1 : 0);
    QCOMPARE(game().mistakes(), matched ? 1 : 2);
}

void BirdGameTest::leftmostOfEqualBirdsIsPopped()
{
    // Bird 3 starts 1500 ms after bird 2, which is 105 px behind at 70 px/s. Its speed is 70 +
    // 0.99 * 25 = 94.75 px/s, so it gains 24.75 px/s and passes after a little over 4 s, before
    // the loop ends at 8000 ms.
    const int count = int(birdCharacterPool(0).size());
    // Bird 1 carries "တ" and leads; birds 2 and 3 carry "ဆ", and the faster bird 3 passes bird 2.
    open(0, {pick(1, count), 0, 0, 0, pick(0, count), 0, 0, 0, pick(0, count), 0, 0.99, 0});
    for (qint64 t = 0; t <= 8000; t += 100)
        game().frame(t);
    // The list stays in spawn order even after one bird has passed another, so indexes 1 and 2 are
    // birds 2 and 3. The target has to be found by position, not by place in the list.
    QCOMPARE(game().birds()[1].character, u"ဆ"_qs);
    QCOMPARE(game().birds()[2].character, u"ဆ"_qs);
    QVERIFY(game().birds()[2].x < game().birds()[1].x);
    const int birds = int(game().birds().size());
    QVERIFY(game().keyPress(u"q"_qs));
    QCOMPARE(game().poppedCount(), 1);
    QCOMPARE(game().birds().size(), birds - 1);
    QCOMPARE(game().birds()[1].id, 2);
    QVERIFY(std::none_of(game().birds().cbegin(), game().birds().cend(), [](const Bird &b) { return b.id == 3; }));
}

void BirdGameTest::scoreGrowsWithTheComboUpTo30()
{
    // Each bird is popped before the next one comes, so the sky holds one at a time and the eight
    // draws serve two birds in turn.
    open(0, {pick(0, 16), 0, 0, 0, pick(1, 16), 0, 0, 0});
    QList<int> gains;
    qint64 now = 0;
    for (int hit = 0; hit < 13; ++hit) {
        game().frame(now);
        now += 1500;
        const QString key = birdKeyForCharacter(game().nextTargetChar());
        const int before = game().score();
        QVERIFY(game().keyPress(key));
        gains.append(game().score() - before);
    }
    // A hit is worth 10 points plus 2 for each hit before it in the combo, so the eleventh reaches
    // 10 + 2 * 10 = 30 and later ones stay there.
    QCOMPARE(gains, (QList<int>{10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 30, 30}));
    QCOMPARE(game().bestCombo(), 13);
    game().keyPress(u"1"_qs); // no bird on easy carries "၁"
    QCOMPARE(game().combo(), 0);
    QCOMPARE(game().bestCombo(), 13);
}

void BirdGameTest::feedbackClearsAndMenuKeepsTheDifficulty()
{
    open(2);
    // No bird has come yet, but a key pressed into an empty sky still leaves feedback.
    game().keyPress(u"m"_qs);
    QVERIFY(game().feedback());
    game().clearFeedback();
    QVERIFY(!game().feedback());
    game().selectDifficulty(0); // not while playing
    QCOMPARE(game().difficulty(), 2);
    for (int tick = 0; tick < 60; ++tick)
        game().clockTick();
    game().showMenu();
    QCOMPARE(game().phase(), BirdGame::Phase::Menu);
    QCOMPARE(game().difficulty(), 2);
    // Starting at 5000 shows that frame times count from the value given to start(), not from
    // zero.
    game().start(5000);
    QCOMPARE(game().score(), 0);
    QCOMPARE(game().lives(), 5);
    QCOMPARE(game().timeLeft(), 60);
    game().frame(5016);
    QCOMPARE(game().birds().first().id, 1);
}

QTEST_MAIN(BirdGameTest)
#include "tst_bird_game.moc"
