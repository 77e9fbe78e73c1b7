/*
 * Checks the rules of the car race without a window, a timer or an event loop. Time moves when a
 * test calls countdownStep, clockTick or computerStep, and chance comes from a scripted list of
 * numbers. The usual path is playing(), which takes a race from the menu through the countdown to
 * its first prompt, followed by key presses and questions about progress, score, streak, errors
 * and phase. Prompts and computer steps draw from the same list, so a test that expects a certain
 * prompt has to count the draws before it.
 */
#include "games/car/race.h"
#include "keyboard/karen_layout.h"
#include "support/model/keys_typing.h"
#include "support/model/scripted_random.h"

#include <QSet>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace velandoria;
using velandoria::testing::keysTyping;
using velandoria::testing::pick;
using velandoria::testing::ScriptedRandom;

namespace {

// A race of a difficulty, counted down to its start.
std::unique_ptr<Race> playing(ScriptedRandom &randoms, int difficulty)
{
    // The race goes on drawing from this script while it runs, and drawn() counts those draws
    // afterwards. The script therefore comes in by reference and must outlive the race; the tests
    // see to that by declaring it first.
    auto race = std::make_unique<Race>(randoms.source());
    race->selectDifficulty(difficulty);
    race->start();
    // The last of these steps draws the first prompt, so one number of the script is used up when
    // playing() returns.
    for (int i = 0; i < raceCountdownStart; ++i)
        race->countdownStep();
    return race;
}

// Keeps the order of the table, so pool(d)[i] is entry i of that difficulty. A draw becomes an
// entry by scaling to the pool's size and rounding down: 0.5 of 12 is entry 6, and 0.9 of 16 is
// 14.4, so entry 14.
QStringList pool(int difficulty)
{
    QStringList words;
    for (QStringView word : raceDifficulties[std::size_t(difficulty)].words)
        words.append(word.toString());
    return words;
}

} // namespace

class RaceTest : public QObject
{
    Q_OBJECT
private slots:
    void everyDifficultyHasItsOwnNameAndAPlayableRace();
    void eachDifficultyIsHarderThanTheOneBefore_data();
    void eachDifficultyIsHarderThanTheOneBefore();
    void menuFactsNameTheComputerSpeedAndThePenalty_data();
    void menuFactsNameTheComputerSpeedAndThePenalty();
    void promptPoolsGrowFromLettersToSequences();
    void countdownStartsTheRaceAfterThreeSteps();
    void beginnerCleanRunOfTenKeysReachesTheLine();
    void streakBonusGrowsEveryThirdKey_data();
    void streakBonusGrowsEveryThirdKey();
    void wrongKeyCostsThePenaltyAndBreaksTheStreak_data();
    void wrongKeyCostsThePenaltyAndBreaksTheStreak();
    void namedKeysCountAsWrongAndModifiersPass_data();
    void namedKeysCountAsWrongAndModifiersPass();
    void escapeSkipsWithoutCost();
    void keysDoNothingOutsideTheRace();
    void computerStepsBetweenSpeedAndSpeedPlusVariance_data();
    void computerStepsBetweenSpeedAndSpeedPlusVariance();
    void computerReachingTheLineWins();
    void clockEndsTheRace();
    void resultTextsInTheirOrder_data();
    void resultTextsInTheirOrder();
    void newPromptDiffersFromTheLast();
    void sequencePromptCountsOnceWhenComplete();
    void brokenSequenceIsOneWrongKey();
    void everyPromptCanBeTyped_data();
    void everyPromptCanBeTyped();
    void raceAgainKeepsTheDifficulty();
};

void RaceTest::everyDifficultyHasItsOwnNameAndAPlayableRace()
{
    QSet<QString> keys, labels, emoji, colors;
    for (const RaceDifficulty &d : raceDifficulties) {
        const QString key = d.key.toString();
        // The buttons select a difficulty by its key: a lower-case word.
        QVERIFY2(!key.isEmpty() && key == key.toLower() && !key.contains(u' '), qPrintable(key));
        keys.insert(key);
        labels.insert(d.label.toString());
        emoji.insert(d.emoji.toString());
        colors.insert(d.color.toString());
        QVERIFY(!d.description.isEmpty());
        QVERIFY(d.timeLimit > 0);
        QVERIFY(d.playerGain > 0);
        QVERIFY(d.aiSpeed > 0);
        // Variance and penalty may be zero, unlike the figures above. Without a variance the
        // computer would simply advance by the same step each time.
        QVERIFY(d.aiVariance >= 0);
        QVERIFY(d.wrongPenalty >= 0);
    }
    // A set drops duplicates, so its size matches the number of difficulties just when no two of
    // them share a value.
    for (const QSet<QString> &names : {keys, labels, emoji, colors})
        QCOMPARE(names.size(), raceDifficultyCount);
    // A single empty string would still count as a distinct value in a set, so emptiness needs a
    // check of its own. The keys had theirs inside the loop.
    QVERIFY(!labels.contains(QString()) && !emoji.contains(QString()) && !colors.contains(QString()));
    // The lowest difficulty costs nothing for a wrong key.
    QCOMPARE(raceDifficulties[0].wrongPenalty, 0.0);
}

void RaceTest::eachDifficultyIsHarderThanTheOneBefore_data()
{
    QTest::addColumn<int>("difficulty");
    // Starts at 1 because each row is compared with the difficulty below it, and index 0 has none.
    for (int d = 1; d < raceDifficultyCount; ++d)
        QTest::newRow(qPrintable(raceDifficulties[std::size_t(d)].key.toString())) << d;
}

void RaceTest::eachDifficultyIsHarderThanTheOneBefore()
{
    QFETCH(int, difficulty);
    const RaceDifficulty &harder = raceDifficulties[std::size_t(difficulty)];
    const RaceDifficulty &easier = raceDifficulties[std::size_t(difficulty - 1)];
    // The comparisons are strict, so equal figures on two neighbours fail. The time limits, for
    // example, run 75, 70, 62 and 55 seconds.
    QVERIFY(harder.timeLimit < easier.timeLimit);
    QVERIFY(harder.playerGain < easier.playerGain);
    QVERIFY(harder.wrongPenalty > easier.wrongPenalty);
    // The computer car is faster at its slowest and at its fastest.
    QVERIFY(harder.aiSpeed > easier.aiSpeed);
    // Speed plus variance is the upper end of one computer step. With the figures of the step test
    // further down it runs 0.50, 0.67, 0.86 and 1.06.
    QVERIFY(harder.aiSpeed + harder.aiVariance > easier.aiSpeed + easier.aiVariance);
}

void RaceTest::menuFactsNameTheComputerSpeedAndThePenalty_data()
{
    QTest::addColumn<double>("aiSpeed");
    QTest::addColumn<QString>("aiText");
    QTest::addColumn<double>("wrongPenalty");
    QTest::addColumn<QString>("penaltyText");
    // The rows lie on both sides of the two limits: 0.4999 is still slow while 0.5 is medium, and
    // 0.6499 is still medium while 0.65 is fast. The penalties show that 2.0 loses its decimals
    // and that zero reads None instead of a percentage.
    QTest::newRow("slow, no penalty") << 0.32 << "Slow" << 0.0 << "None";
    QTest::newRow("just below medium") << 0.4999 << "Slow" << 1.5 << "-1.5%";
    QTest::newRow("medium from 0.5") << 0.5 << "Medium" << 2.0 << "-2%";
    QTest::newRow("just below fast") << 0.6499 << "Medium" << 2.5 << "-2.5%";
    QTest::newRow("fast from 0.65") << 0.65 << "Fast" << 3.5 << "-3.5%";
    QTest::newRow("faster") << 1.0 << "Fast" << 10.0 << "-10%";
}

void RaceTest::menuFactsNameTheComputerSpeedAndThePenalty()
{
    QFETCH(double, aiSpeed);
    QFETCH(double, wrongPenalty);
    // Works on a copy, so the shared table stays unchanged for the other tests and the texts can
    // be asked for figures that no difficulty has.
    RaceDifficulty d = raceDifficulties[0];
    d.aiSpeed = aiSpeed;
    d.wrongPenalty = wrongPenalty;
    QTEST(raceAiSpeedText(d), "aiText");
    QTEST(racePenaltyText(d), "penaltyText");
}

void RaceTest::promptPoolsGrowFromLettersToSequences()
{
    for (int d = 0; d < raceDifficultyCount; ++d) {
        const QStringList prompts = pool(d);
        const QString name = raceDifficulties[std::size_t(d)].key.toString();
        // Two prompts at least, none twice, so the next prompt can differ from the last.
        QVERIFY2(prompts.size() >= 2, qPrintable(name));
        QCOMPARE(QSet<QString>(prompts.cbegin(), prompts.cend()).size(), prompts.size());
        if (d > 0)
            QVERIFY2(prompts != pool(d - 1), qPrintable(name));
        // Length and number of keys are counted apart because neither follows from the other:
        // "ၢၢ်" has several code points and is still the text of one key.
        const auto sequences = std::count_if(prompts.cbegin(), prompts.cend(),
                                             [](const QString &prompt) { return !isSingleKeyPrompt(prompt); });
        const auto longPrompts = std::count_if(prompts.cbegin(), prompts.cend(),
                                               [](const QString &prompt) { return prompt.size() > 1; });
        const auto singleKeyLongPrompts =
            std::count_if(prompts.cbegin(), prompts.cend(),
                          [](const QString &prompt) { return prompt.size() > 1 && isSingleKeyPrompt(prompt); });
        if (d == 0) {
            // Single characters, each the text of one key.
            QCOMPARE(longPrompts, 0);
            QCOMPARE(sequences, 0);
            continue;
        }
        // Combos from the second difficulty on: prompts typed as a sequence of keys.
        QVERIFY2(sequences > 0, qPrintable(name));
        // Difficulty 1 lies between the two special cases. It must contain sequences, but nothing
        // is required of the length of its other prompts.
        if (d >= 2) {
            // Graphemes of several code points only, some of them the text of one key.
            QCOMPARE(longPrompts, prompts.size());
            QVERIFY2(singleKeyLongPrompts > 0, qPrintable(name));
        }
    }
}

void RaceTest::countdownStartsTheRaceAfterThreeSteps()
{
    auto randoms = ScriptedRandom::repeating({0.5});
    Race race(randoms.source());
    QCOMPARE(race.phase(), Race::Phase::Menu);
    race.selectDifficulty(2);
    race.start();
    QCOMPARE(race.phase(), Race::Phase::Countdown);
    QCOMPARE(race.countdown(), 3);
    race.countdownStep();
    QCOMPARE(race.countdown(), 2);
    race.countdownStep();
    QCOMPARE(race.countdown(), 1);
    // Clock and prompt stay unset until the last step. A prompt set earlier would be known before
    // the race accepts keys for it.
    QCOMPARE(race.timeLeft(), 0);
    QVERIFY(race.prompt().isEmpty());
    race.countdownStep();
    QCOMPARE(race.phase(), Race::Phase::Playing);
    QCOMPARE(race.timeLeft(), 62);
    QCOMPARE(race.timePercent(), 100);
    QCOMPARE(race.prompt(), pool(2)[6]); // 0.5 of twelve entries
}

void RaceTest::beginnerCleanRunOfTenKeysReachesTheLine()
{
    // On sixteen entries these numbers select 0, 1, 3 and 4, then 0 again. Neighbours always
    // differ, so no prompt has to be drawn twice and each correct key uses exactly one number.
    auto randoms = ScriptedRandom::repeating({0.0, 0.1, 0.2, 0.3});
    auto race = playing(randoms, 0);
    // Each key gains 10 plus a bonus that grows by 1 after every third key of the streak. Three
    // keys give 30, the next three 11 each up to 63, the next three 12 each up to 99. The tenth
    // would give 13, but 112 is cut to 100. The score adds 10 plus twice the bonus and has no such
    // limit, so it ends at 124.
    const QList<double> progress = {10, 20, 30, 41, 52, 63, 75, 87, 99, 100};
    const QList<int> scores = {10, 20, 30, 42, 54, 66, 80, 94, 108, 124};
    for (int i = 0; i < 10; ++i) {
        QCOMPARE(race->phase(), Race::Phase::Playing);
        // The result can be dereferenced unchecked because the beginner pool holds single-key
        // prompts, which the pool test above makes sure of.
        QCOMPARE(race->keyPress(*keyValueTyping(race->prompt())), Race::KeyResult::Correct);
        QCOMPARE(race->playerProgress(), progress[i]);
        QCOMPARE(race->score(), scores[i]);
        QCOMPARE(race->streak(), i + 1);
        QCOMPARE(race->flash(), Race::Flash::Correct);
    }
    QCOMPARE(race->phase(), Race::Phase::Finished);
    QCOMPARE(race->bestStreak(), 10);
    QCOMPARE(race->errors(), 0);
    QVERIFY(race->learnerWins());
    QCOMPARE(race->resultHeading(), u"Victory!"_qs);
    QCOMPARE(race->resultText(), u"You crossed the finish line!"_qs);
    QCOMPARE(race->correctFigure(), 12); // 124 / 10, rounded: more than the ten keys
}

void RaceTest::streakBonusGrowsEveryThirdKey_data()
{
    QTest::addColumn<int>("keyNumber"); // in the streak, from 1
    QTest::addColumn<int>("bonus");
    for (int key : {1, 2, 3})
        QTest::addRow("key %d", key) << key << 0;
    for (int key : {4, 5, 6})
        QTest::addRow("key %d", key) << key << 1;
    for (int key : {7, 8, 9})
        QTest::addRow("key %d", key) << key << 2;
    // Key 11 is the last that can be measured. On hard the car stands at 21 after three keys, 45
    // after six, 72 after nine, 82 after ten and 92 after eleven. A twelfth key would add 10 and
    // be cut at 100, so its full gain would not show.
    for (int key : {10, 11})
        QTest::addRow("key %d", key) << key << 3;
}

void RaceTest::streakBonusGrowsEveryThirdKey()
{
    QFETCH(int, keyNumber);
    QFETCH(int, bonus);
    // Hard: a gain of 7 keeps the car short of the line for 11 keys.
    auto randoms = ScriptedRandom::repeating({0.0, 0.5});
    auto race = playing(randoms, 3);
    // Prompts on hard can take several keys, so one correct answer means typing the whole
    // sequence. The list of keys is made once, before the loop, and is not disturbed when the last
    // key replaces the prompt.
    auto typeCorrectly = [&] {
        for (const QString &key : keysTyping(race->prompt()))
            race->keyPress(key);
    };
    for (int i = 1; i < keyNumber; ++i)
        typeCorrectly();
    const double before = race->playerProgress();
    const int scoreBefore = race->score();
    typeCorrectly();
    QCOMPARE(race->playerProgress(), before + 7 + bonus);
    // The same bonus counts once for progress and twice for the score: at key 7 the bonus is 2, so
    // the car gains 9 and the score 14.
    QCOMPARE(race->score(), scoreBefore + 10 + 2 * bonus);
}

void RaceTest::wrongKeyCostsThePenaltyAndBreaksTheStreak_data()
{
    QTest::addColumn<int>("difficulty");
    QTest::addColumn<double>("penalty");
    QTest::newRow("beginner") << 0 << 0.0;
    QTest::newRow("easy") << 1 << 1.5;
    QTest::newRow("medium") << 2 << 2.5;
    QTest::newRow("hard") << 3 << 3.5;
}

void RaceTest::wrongKeyCostsThePenaltyAndBreaksTheStreak()
{
    QFETCH(int, difficulty);
    QFETCH(double, penalty);
    // Two numbers are needed, because the first prompt gets completed and the one after it must be
    // a different entry.
    auto randoms = ScriptedRandom::repeating({0.0, 0.75});
    auto race = playing(randoms, difficulty);
    // Gives the car some progress and the learner a streak of 1, so that the wrong key below has
    // something to take away.
    for (const QString &key : keysTyping(race->prompt()))
        race->keyPress(key);
    const double before = race->playerProgress();
    QCOMPARE(race->streak(), 1);
    const QString prompt = race->prompt();
    QCOMPARE(race->keyPress(u"/"_qs), Race::KeyResult::Wrong);
    // The first prompt earned more than one penalty costs, so the floor at 0 does not interfere
    // yet: on hard the car goes from 7 to 3.5.
    QCOMPARE(race->playerProgress(), before - penalty);
    QCOMPARE(race->errors(), 1);
    QCOMPARE(race->streak(), 0);
    QCOMPARE(race->bestStreak(), 1);
    QCOMPARE(race->flash(), Race::Flash::Wrong);
    QCOMPARE(race->prompt(), prompt);
    // Progress never falls below 0.
    for (int i = 0; i < 10; ++i)
        race->keyPress(u"/"_qs);
    // Eleven wrong keys in total, the one above and these ten. On hard that is 7 - 38.5, which
    // stops at 0, while the beginner keeps the full 10 because the penalty is 0.
    QCOMPARE(race->playerProgress(), std::max(0.0, before - 11 * penalty));
    QCOMPARE(race->errors(), 11);
    race->clearFlash();
    QCOMPARE(race->flash(), Race::Flash::None);
}

void RaceTest::namedKeysCountAsWrongAndModifiersPass_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("taken");
    // These keys are taken by the race although they type no part of the prompt, so each costs an
    // error. The keys of the second list must stay available to the rest of the program.
    for (const char *key : {"Backspace", "Enter", " ", "CapsLock", "ArrowLeft", "ArrowDown", "`"})
        QTest::newRow(key) << QString::fromLatin1(key) << true;
    for (const char *key : {"Tab", "Shift", "Control", "Alt", "Meta"})
        QTest::newRow(key) << QString::fromLatin1(key) << false;
}

void RaceTest::namedKeysCountAsWrongAndModifiersPass()
{
    QFETCH(QString, key);
    QFETCH(bool, taken);
    // One repeated number is enough here, since no key completes or skips a prompt and so no
    // second, different entry is needed.
    auto randoms = ScriptedRandom::repeating({0.0});
    auto race = playing(randoms, 1);
    // takesKey answers in advance what keyPress will do, and the two must agree. Asking has no
    // effect of its own: the error count below comes from the press alone.
    QCOMPARE(race->takesKey(key), taken);
    QCOMPARE(race->keyPress(key), taken ? Race::KeyResult::Wrong : Race::KeyResult::Ignored);
    QCOMPARE(race->errors(), taken ? 1 : 0);
}

void RaceTest::escapeSkipsWithoutCost()
{
    // On twelve entries the numbers select 3, 3 and 6. The race starts on 3; after it is typed,
    // the repeated 3 is rejected and 6 follows. Typing 6 leads back to 3, and Escape again passes
    // over a 3 to reach 6.
    auto randoms = ScriptedRandom::repeating({0.25, 0.25, 0.5});
    auto race = playing(randoms, 2);
    for (const QString &key : keysTyping(race->prompt()))
        race->keyPress(key);
    // The wrong key resets the streak and sets the error count to 1. The correct key after it
    // starts a new streak, so both counters hold a value that the skip could damage.
    race->keyPress(u"/"_qs);
    race->keyPress(*keyValueTyping(race->prompt()));
    QCOMPARE(race->streak(), 1);
    const QString before = race->prompt();
    const double progress = race->playerProgress();
    QCOMPARE(race->keyPress(u"Escape"_qs), Race::KeyResult::Skipped);
    QVERIFY(race->prompt() != before);
    QCOMPARE(race->flash(), Race::Flash::None);
    QCOMPARE(race->streak(), 1);
    QCOMPARE(race->errors(), 1);
    QCOMPARE(race->playerProgress(), progress);
}

void RaceTest::keysDoNothingOutsideTheRace()
{
    auto randoms = ScriptedRandom::repeating({0.0});
    Race race(randoms.source());
    for (const QString &key : {u"Escape"_qs, u"u"_qs, u"Enter"_qs}) {
        QVERIFY(!race.takesKey(key));
        QCOMPARE(race.keyPress(key), Race::KeyResult::Ignored);
    }
    // The same keys are tried in the countdown and, further down, after the finish, so each phase
    // other than the race itself is covered.
    race.start();
    QCOMPARE(race.keyPress(u"Escape"_qs), Race::KeyResult::Ignored);
    QCOMPARE(race.keyPress(u"u"_qs), Race::KeyResult::Ignored);
    for (int i = 0; i < 3; ++i)
        race.countdownStep();
    // No difficulty was selected, so the race runs with the first one, whose 75 seconds are used
    // up by 75 ticks.
    for (int i = 0; i < 75; ++i)
        race.clockTick();
    QCOMPARE(race.phase(), Race::Phase::Finished);
    QCOMPARE(race.keyPress(u"Escape"_qs), Race::KeyResult::Ignored);
    QCOMPARE(race.errors(), 0);
}

void RaceTest::computerStepsBetweenSpeedAndSpeedPlusVariance_data()
{
    QTest::addColumn<int>("difficulty");
    QTest::addColumn<double>("u");
    QTest::addColumn<double>("step");
    // A step is the speed plus the drawn number times the variance. The expected values spell this
    // out: medium with a draw of 0.25 gives 0.58 + 0.25 * 0.28, which is 0.65.
    QTest::newRow("beginner slowest") << 0 << 0.0 << 0.32;
    QTest::newRow("beginner middle") << 0 << 0.5 << 0.32 + 0.09;
    QTest::newRow("easy fastest") << 1 << 0.999 << 0.45 + 0.999 * 0.22;
    QTest::newRow("medium") << 2 << 0.25 << 0.58 + 0.07;
    QTest::newRow("hard") << 3 << 0.5 << 0.72 + 0.17;
}

void RaceTest::computerStepsBetweenSpeedAndSpeedPlusVariance()
{
    QFETCH(int, difficulty);
    QFETCH(double, u);
    QFETCH(double, step);
    // The same number first selects the prompt and then sizes both steps, so the second step must
    // double the distance.
    auto randoms = ScriptedRandom::repeating({u});
    auto race = playing(randoms, difficulty);
    race->computerStep();
    QCOMPARE(race->computerProgress(), step);
    race->computerStep();
    QVERIFY(qFuzzyCompare(race->computerProgress(), 2 * step));
}

void RaceTest::computerReachingTheLineWins()
{
    // Hard at its fastest: 1.06 per step, so the 95th step crosses the line (14.25 s).
    auto randoms = ScriptedRandom::repeating({0.999999});
    auto race = playing(randoms, 3);
    int steps = 0;
    // The limit of 1000 ends the loop even if the car never reaches the line; the test then fails
    // on the count instead of hanging. After 94 steps the car stands at about 99.64, and the 95th
    // is cut from about 100.7 to 100.
    while (race->phase() == Race::Phase::Playing && steps < 1000) {
        race->computerStep();
        ++steps;
    }
    QCOMPARE(steps, 95);
    QCOMPARE(race->computerProgress(), 100.0);
    QVERIFY(!race->learnerWins());
    QCOMPARE(race->resultHeading(), u"Defeat"_qs);
    QCOMPARE(race->resultText(), u"AI won this round!"_qs);
    // The race is over, so a late step must leave the result alone.
    race->computerStep();
    QCOMPARE(race->computerProgress(), 100.0);
}

void RaceTest::clockEndsTheRace()
{
    auto randoms = ScriptedRandom::repeating({0.0});
    auto race = playing(randoms, 3);
    // Hard allows 55 seconds, so 44 ticks leave 11, which is 20 percent. The computer stays at 0
    // throughout because the clock does not move its car.
    for (int i = 0; i < 44; ++i)
        race->clockTick();
    QCOMPARE(race->timeLeft(), 11);
    QCOMPARE(race->timePercent(), 20);
    for (int i = 0; i < 10; ++i)
        race->clockTick();
    QCOMPARE(race->timeLeft(), 1);
    QCOMPARE(race->phase(), Race::Phase::Playing);
    race->clockTick();
    QCOMPARE(race->timeLeft(), 0);
    QCOMPARE(race->phase(), Race::Phase::Finished);
    // Nobody moved: a tie, which the learner wins.
    QVERIFY(race->learnerWins());
    QCOMPARE(race->resultText(), u"Photo finish - it's a tie!"_qs);
}

void RaceTest::resultTextsInTheirOrder_data()
{
    QTest::addColumn<double>("player");
    QTest::addColumn<double>("computer");
    QTest::addColumn<QString>("text");
    // The values of 99.9 show that crossing means reaching 100. If both cars have reached it the
    // result is a tie, so a finished learner gets the first text just when the computer is still
    // short of the line.
    QTest::newRow("learner crossed") << 100.0 << 99.9 << "You crossed the finish line!";
    QTest::newRow("computer crossed") << 99.9 << 100.0 << "AI won this round!";
    QTest::newRow("both crossed") << 100.0 << 100.0 << "Photo finish - it's a tie!";
    QTest::newRow("equal on time") << 40.0 << 40.0 << "Photo finish - it's a tie!";
    QTest::newRow("learner ahead on time") << 40.5 << 40.0 << "You won the race!";
    QTest::newRow("computer ahead on time") << 40.0 << 40.5 << "AI won this round!";
}

void RaceTest::resultTextsInTheirOrder()
{
    QFETCH(double, player);
    QFETCH(double, computer);
    // The text depends on the two progress values alone, so no race has to be played to ask for
    // it.
    QTEST(Race::resultText(player, computer), "text");
}

void RaceTest::newPromptDiffersFromTheLast()
{
    // The first two draws after the start name the same entry, the third another.
    auto randoms = ScriptedRandom::repeating({0.0, 0.01, 0.01, 0.9});
    auto race = playing(randoms, 0);
    QCOMPARE(race->prompt(), u"က"_qs);
    QCOMPARE(randoms.drawn(), 1);
    // The key completes "က". Of the three draws that follow, 0.01 and 0.01 of sixteen both give
    // entry 0 again and are rejected, and 0.9 gives a new one: one draw at the start plus three
    // makes four.
    race->keyPress(u"u"_qs);
    QCOMPARE(randoms.drawn(), 4);
    QCOMPARE(race->prompt(), u"သ"_qs); // 0.9 of sixteen entries
}

void RaceTest::sequencePromptCountsOnceWhenComplete()
{
    // Medium, entry 9: "ကှၢ်", typed as U, Shift+S and Shift+period, or with X and F at the end.
    for (const QStringList &keys : {QStringList{u"u"_qs, u"S"_qs, u">"_qs}, QStringList{u"u"_qs, u"S"_qs, u"X"_qs, u"f"_qs}}) {
        auto randoms = ScriptedRandom::repeating({pick(9, 12), 0.0});
        auto race = playing(randoms, 2);
        QCOMPARE(race->prompt(), u"ကှၢ်"_qs);
        // The loop leaves out the last key. Until that key arrives the race reports a partial
        // input and neither scores nor flashes.
        for (qsizetype i = 0; i + 1 < keys.size(); ++i) {
            QCOMPARE(race->keyPress(keys[i]), Race::KeyResult::Partial);
            QCOMPARE(race->score(), 0);
            QCOMPARE(race->flash(), Race::Flash::None);
        }
        // The prompt has four code points. The three-key way has typed two of them at this point,
        // as its last key adds the final two together, while the four-key way has typed three.
        QCOMPARE(race->typedPart(), u"ကှၢ်"_qs.left(keys.size() == 3 ? 2 : 3));
        QCOMPARE(race->keyPress(keys.last()), Race::KeyResult::Correct);
        QCOMPARE(race->playerProgress(), 8.0);
        QCOMPARE(race->score(), 10);
        QCOMPARE(race->streak(), 1);
        QCOMPARE(race->errors(), 0);
        QVERIFY(race->typedPart().isEmpty());
        QCOMPARE(race->prompt(), pool(2)[0]);
    }
}

void RaceTest::brokenSequenceIsOneWrongKey()
{
    auto randoms = ScriptedRandom::repeating({pick(9, 12), 0.0});
    auto race = playing(randoms, 2);
    race->keyPress(u"u"_qs);
    race->keyPress(u"S"_qs);
    // The two keys already typed are dropped along with the wrong one, yet the whole attempt
    // counts as a single error and the prompt stays.
    QCOMPARE(race->keyPress(u"x"_qs), Race::KeyResult::Wrong);
    QVERIFY(race->typedPart().isEmpty());
    QCOMPARE(race->errors(), 1);
    QCOMPARE(race->prompt(), u"ကှၢ်"_qs);
    // Escape clears a partial input too.
    race->keyPress(u"u"_qs);
    QCOMPARE(race->typedPart(), u"က"_qs);
    race->keyPress(u"Escape"_qs);
    QVERIFY(race->typedPart().isEmpty());
    QCOMPARE(race->errors(), 1);
    // On a single-key prompt a key that starts it is simply wrong: "ၢၢ်" is Shift+E alone.
    auto hard = ScriptedRandom::repeating({pick(11, 12)});
    auto other = playing(hard, 3);
    QCOMPARE(other->prompt(), u"ၢၢ်"_qs);
    // The race must not report a partial input here although the prompt begins with the text of
    // this key, because no sequence is expected for a prompt that one key types.
    QCOMPARE(other->keyPress(u"X"_qs), Race::KeyResult::Wrong);
    QVERIFY(other->typedPart().isEmpty());
}

void RaceTest::everyPromptCanBeTyped_data()
{
    QTest::addColumn<int>("difficulty");
    QTest::addColumn<int>("entry");
    for (int d = 0; d < raceDifficultyCount; ++d)
        for (int i = 0; i < int(raceDifficulties[std::size_t(d)].words.size()); ++i)
            QTest::addRow("%s %d", qPrintable(raceDifficulties[std::size_t(d)].key.toString()), i) << d << i;
}

void RaceTest::everyPromptCanBeTyped()
{
    QFETCH(int, difficulty);
    QFETCH(int, entry);
    const int size = int(raceDifficulties[std::size_t(difficulty)].words.size());
    // The second number selects the following entry, wrapping from the last one to 0, so the
    // prompt after this one always differs and is found at the first draw.
    auto randoms = ScriptedRandom::repeating({pick(entry, size), pick((entry + 1) % size, size)});
    auto race = playing(randoms, difficulty);
    const QString prompt = pool(difficulty)[entry];
    QCOMPARE(race->prompt(), prompt);
    const QStringList keys = keysTyping(prompt);
    QVERIFY(!keys.isEmpty());
    // Ties the two helpers together: a prompt counts as single-key exactly when its list of keys
    // has one member.
    QCOMPARE(keys.size() == 1, isSingleKeyPrompt(prompt));
    // For a single-key prompt this list is empty, and the loop is passed over.
    for (const QString &key : keys.first(keys.size() - 1))
        QCOMPARE(race->keyPress(key), Race::KeyResult::Partial);
    QCOMPARE(race->keyPress(keys.last()), Race::KeyResult::Correct);
    QCOMPARE(race->score(), 10);
}

void RaceTest::raceAgainKeepsTheDifficulty()
{
    auto randoms = ScriptedRandom::repeating({0.0, 0.5});
    auto race = playing(randoms, 1);
    race->selectDifficulty(3); // not while racing
    QCOMPARE(race->difficultyIndex(), 1);
    // Leaves an error behind, so the check after the restart shows that start() clears the
    // counters.
    race->keyPress(u"/"_qs);
    for (int i = 0; i < 70; ++i)
        race->clockTick();
    QCOMPARE(race->phase(), Race::Phase::Finished);
    // Starts straight from the finished race, without going through the menu. The counters are
    // already cleared when the countdown begins, not just when the race does.
    race->start();
    QCOMPARE(race->phase(), Race::Phase::Countdown);
    QCOMPARE(race->difficultyIndex(), 1);
    QCOMPARE(race->errors(), 0);
    QCOMPARE(race->playerProgress(), 0.0);
    for (int i = 0; i < 3; ++i)
        race->countdownStep();
    for (int i = 0; i < 70; ++i)
        race->clockTick();
    // Selecting works again once the menu is back, in contrast to the attempt during the race
    // above.
    race->backToMenu();
    QCOMPARE(race->phase(), Race::Phase::Menu);
    race->selectDifficulty(3);
    QCOMPARE(race->difficultyIndex(), 3);
}

// The race model needs no application object or event loop, so the tests run without one.
QTEST_APPLESS_MAIN(RaceTest)
#include "tst_race.moc"
