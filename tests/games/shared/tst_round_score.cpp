/*
 * Tests RoundScore, which holds the score, time, hearts and streaks of a round. Each test builds
 * one, sets up its fields, calls the operations under test and reads the fields back. No real
 * clock runs: one clockTick call stands for one second. clockTick and loseLives both return true
 * when nothing is left, which tells the caller that the round has ended.
 */
#include "games/shared/round_score.h"

#include <QTest>

using namespace velandoria;

class RoundScoreTest : public QObject
{
    Q_OBJECT

private slots:
    void clockTickEndsTheRoundFromOneSecond_data();
    void clockTickEndsTheRoundFromOneSecond();
    void livesStopAtNone_data();
    void livesStopAtNone();
    void streakKeepsItsBest();
    void resetStartsAFreshRound();
    void timePercentRoundsHalvesUp_data();
    void timePercentRoundsHalvesUp();
    void urgentFromTenSeconds_data();
    void urgentFromTenSeconds();
};

void RoundScoreTest::clockTickEndsTheRoundFromOneSecond_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<bool>("over");

    // A tick subtracts one and then reports whether the round is over: 2 gives 1 and false, 1
    // gives 0 and true. From 0 or -3 the result is 0 and true, so a late tick cannot push the time
    // further down.
    QTest::newRow("a full round") << roundSeconds << roundSeconds - 1 << false;
    QTest::newRow("2 s") << 2 << 1 << false;
    QTest::newRow("the last second") << 1 << 0 << true;
    QTest::newRow("already over") << 0 << 0 << true;
    QTest::newRow("below zero is clamped") << -3 << 0 << true;
}

void RoundScoreTest::clockTickEndsTheRoundFromOneSecond()
{
    QFETCH(int, before);
    RoundScore round;
    round.timeLeft = before;
    // Any value would do; it is read again below to show that a tick leaves the points alone.
    round.score = 40;
    QTEST(round.clockTick(), "over");
    QTEST(round.timeLeft, "after");
    QCOMPARE(round.score, 40);
}

void RoundScoreTest::livesStopAtNone_data()
{
    QTest::addColumn<int>("lives");
    QTest::addColumn<int>("lost");
    QTest::addColumn<int>("left");
    QTest::addColumn<bool>("none");

    QTest::newRow("one of five") << roundLives << 1 << roundLives - 1 << false;
    QTest::newRow("the last heart") << 1 << 1 << 0 << true;
    // 2 - 5 would be -3, but the count is held at 0 and the call still reports that none are left.
    QTest::newRow("more than are left") << 2 << 5 << 0 << true;
}

void RoundScoreTest::livesStopAtNone()
{
    QFETCH(int, lives);
    QFETCH(int, lost);
    RoundScore round;
    round.lives = lives;
    QTEST(round.loseLives(lost), "none");
    QTEST(round.lives, "left");
}

void RoundScoreTest::streakKeepsItsBest()
{
    RoundScore round;
    round.extendStreak();
    round.extendStreak();
    round.extendStreak();
    // Breaking clears the current streak alone. After three extensions, a break and one more, the
    // streak is 1 and the best stays 3; the best moves again when the streak reaches 4.
    round.breakStreak();
    round.extendStreak();
    QCOMPARE(round.streak, 1);
    QCOMPARE(round.bestStreak, 3);
    round.extendStreak();
    round.extendStreak();
    round.extendStreak();
    QCOMPARE(round.streak, 4);
    QCOMPARE(round.bestStreak, 4);
}

void RoundScoreTest::resetStartsAFreshRound()
{
    // None of these five values is 0 or 75, so a score, time or streak that reset forgot would
    // show below.
    RoundScore round{120, 3, 1, 4, 9};
    round.reset(75);
    QCOMPARE(round.score, 0);
    QCOMPARE(round.timeLeft, 75);
    QCOMPARE(round.lives, roundLives);
    QCOMPARE(round.streak, 0);
    QCOMPARE(round.bestStreak, 0);

    // The second argument replaces the default of roundLives hearts.
    round.reset(roundSeconds, 2);
    QCOMPARE(round.timeLeft, roundSeconds);
    QCOMPARE(round.lives, 2);
}

void RoundScoreTest::timePercentRoundsHalvesUp_data()
{
    QTest::addColumn<int>("timeLeft");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("percent");

    QTest::newRow("full") << 60 << 60 << 100;
    QTest::newRow("half") << 30 << 60 << 50;
    // 100 / 60 is 1.67 and gives 2, while 5900 / 60 is 98.33 and gives 98. The row with 1 of 8,
    // exactly 12.5, pins the direction of a half: 13.
    QTest::newRow("1 of 60 rounds up") << 1 << 60 << 2;
    QTest::newRow("59 of 60 rounds down") << 59 << 60 << 98;
    QTest::newRow("a half rounds up") << 1 << 8 << 13;
    QTest::newRow("1 of 75 rounds down") << 1 << 75 << 1;
    QTest::newRow("over") << 0 << 55 << 0;
}

void RoundScoreTest::timePercentRoundsHalvesUp()
{
    QFETCH(int, timeLeft);
    QFETCH(int, seconds);
    RoundScore round;
    round.timeLeft = timeLeft;
    QTEST(round.timePercent(seconds), "percent");
}

void RoundScoreTest::urgentFromTenSeconds_data()
{
    QTest::addColumn<int>("timeLeft");
    QTest::addColumn<bool>("urgent");

    QTest::newRow("11 s") << 11 << false;
    QTest::newRow("10 s") << 10 << true;
    QTest::newRow("over") << 0 << true;
}

void RoundScoreTest::urgentFromTenSeconds()
{
    QFETCH(int, timeLeft);
    RoundScore round;
    round.timeLeft = timeLeft;
    QTEST(round.timeUrgent(), "urgent");
}

QTEST_GUILESS_MAIN(RoundScoreTest)
#include "tst_round_score.moc"
