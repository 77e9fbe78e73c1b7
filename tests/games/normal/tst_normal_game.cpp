/*
 * Drives the round logic of NormalGame directly, with no widgets and no running timer: the clock
 * moves when a test calls clockTick, so sixty seconds pass at once. Text choice is fixed by
 * handing the game either a scripted list of numbers or a seeded source, which makes each drawn
 * text predictable. Most tests start a round, tick or complete texts, then read back the time,
 * score, text index and panel generation. The generation number stands in for the typing panel: a
 * changed value means that a new panel is due. Table tests pair a _data slot with the slot that
 * fetches its rows.
 */
#include "games/normal/normal_game.h"
#include "games/shared/shared_game_looks.h"
#include "support/model/scripted_random.h"
#include "ui/game/time_bar.h"

#include <QTest>

#include <memory>

using namespace velandoria;
using namespace Qt::StringLiterals;
using velandoria::testing::ScriptedRandom;
using velandoria::testing::seeded;

using Phase = NormalGame::Phase;

namespace {

using velandoria::testing::pick;

// A value in [0, 1) that picks the game text with this index.
double pick(int index)
{
    return pick(index, normalGameTextCount);
}

// Each call counts as one second of the round, so tick(game, 59) on a fresh round leaves 1 second.
void tick(NormalGame &game, int times)
{
    for (int i = 0; i < times; ++i)
        game.clockTick();
}

} // namespace

class NormalGameTest : public QObject
{
    Q_OBJECT
private slots:
    void gameTextsHaveTheirLengths_data();
    void gameTextsHaveTheirLengths();
    void theRoundClock_data();
    void theRoundClock();
    void completionScoresAndBringsAnotherText();
    void aTextCompletedInTheLastSecondCounts();
    void theActionButtonRestartsARunningRound();
    void restartKeepsThePanelOnlyForTheSameTextAndNoCompletions_data();
    void restartKeepsThePanelOnlyForTheSameTextAndNoCompletions();
    void aNewRoundAfterTheLastBuildsANewPanel();
    void textChoiceDrawsAgainUntilTheTextDiffers();
    void aSeededSourceReplaysTheRound();
    void compactWindow_data();
    void compactWindow();
};

void NormalGameTest::gameTextsHaveTheirLengths_data()
{
    QTest::addColumn<int>("text");
    QTest::addColumn<int>("length");
    // Lengths are in UTF-16 code units, as QStringView::size counts them, not in visible letters.
    // The loop reads one entry per game text, so a new text needs its length added here in the
    // same order.
    const int lengths[] = {49, 59, 69, 78, 64};
    for (int i = 0; i < normalGameTextCount; ++i)
        QTest::addRow("text %d", i + 1) << i << lengths[i];
}

void NormalGameTest::gameTextsHaveTheirLengths()
{
    QFETCH(int, text);
    QFETCH(int, length);
    const QStringView gameText = normalGameTexts[std::size_t(text)];
    QCOMPARE(gameText.size(), length);
    // A doubled or outer space would be hard for a learner to see, yet would still have to be
    // typed.
    QVERIFY(!gameText.contains(u"  "));
    QVERIFY(!gameText.startsWith(u' ') && !gameText.endsWith(u' '));
}

void NormalGameTest::theRoundClock_data()
{
    QTest::addColumn<bool>("started");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("timeLeft");
    QTest::addColumn<Phase>("phase");
    QTest::addColumn<int>("timePercent");
    QTest::addColumn<int>("fill");
    QTest::addColumn<quint32>("colour");
    QTest::addColumn<bool>("urgent");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("action");

    const QString idleStatus = u"Press Start Game to begin a 60-second challenge."_s;
    const QString runningStatus = u"Type the highlighted text as fast as possible."_s;
    const QString finishedStatus = u"Round finished! Check your results above."_s;
    const quint32 blue = 0x5c7cfa, amber = 0xfbbf24, red = 0xef4444;

    // Before a round the percentage is already 100 while the bar's fill is 0; starting the round
    // brings the fill up to the percentage.
    QTest::newRow("idle") << false << 0 << 60 << Phase::Menu << 100 << 0 << blue << false << idleStatus
                          << u"Start Game"_s;
    QTest::newRow("the clock does not run while idle")
        << false << 5 << 60 << Phase::Menu << 100 << 0 << blue << false << idleStatus << u"Start Game"_s;
    QTest::newRow("started") << true << 0 << 60 << Phase::Playing << 100 << 100 << blue << false << runningStatus
                             << u"Running..."_s;
    // Percentages are rounded to the nearest whole number: 59 of 60 seconds is 98.3, shown as 98,
    // while 19 seconds is 31.7, shown as 32.
    QTest::newRow("59 s") << true << 1 << 59 << Phase::Playing << 98 << 98 << blue << false << runningStatus
                          << u"Running..."_s;
    QTest::newRow("19 s is still blue") << true << 41 << 19 << Phase::Playing << 32 << 32 << blue << false
                                        << runningStatus << u"Running..."_s;
    // This row and the one before it pin the colour change: 32 percent is still blue, 30 percent
    // is amber. The rows for 7 and 6 seconds do the same for red, with 12 and 10 percent.
    QTest::newRow("18 s is amber") << true << 42 << 18 << Phase::Playing << 30 << 30 << amber << false << runningStatus
                                   << u"Running..."_s;
    QTest::newRow("11 s") << true << 49 << 11 << Phase::Playing << 18 << 18 << amber << false << runningStatus
                          << u"Running..."_s;
    // Urgency follows its own limit, not the colour: at 10 seconds it is on while the bar is still
    // amber.
    QTest::newRow("10 s is urgent") << true << 50 << 10 << Phase::Playing << 17 << 17 << amber << true
                                    << runningStatus << u"Running..."_s;
    QTest::newRow("7 s is still amber") << true << 53 << 7 << Phase::Playing << 12 << 12 << amber << true
                                        << runningStatus << u"Running..."_s;
    QTest::newRow("6 s is red") << true << 54 << 6 << Phase::Playing << 10 << 10 << red << true << runningStatus
                                << u"Running..."_s;
    QTest::newRow("1 s") << true << 59 << 1 << Phase::Playing << 2 << 2 << red << true << runningStatus
                         << u"Running..."_s;
    // The end of the round also ends the urgency, although the time left is below the limit and
    // the bar's colour stays red.
    QTest::newRow("the tick from 1 to 0 ends the round")
        << true << 60 << 0 << Phase::Finished << 0 << 0 << red << false << finishedStatus << u"Play Again"_s;
    QTest::newRow("ticks after the end change nothing")
        << true << 65 << 0 << Phase::Finished << 0 << 0 << red << false << finishedStatus << u"Play Again"_s;
}

void NormalGameTest::theRoundClock()
{
    QFETCH(bool, started);
    QFETCH(int, ticks);
    QFETCH(Phase, phase);
    QFETCH(int, timePercent);

    // The seed is arbitrary, because nothing checked here depends on which text is drawn.
    NormalGame game(seeded(1));
    if (started)
        game.start();
    tick(game, ticks);
    QTEST(game.timeLeft(), "timeLeft");
    QCOMPARE(game.phase(), phase);
    QCOMPARE(game.playing(), phase == Phase::Playing);
    QCOMPARE(game.timePercent(), timePercent);
    QTEST(game.timeBarFillPercent(), "fill");
    // QRgb carries an opaque alpha in its top byte; the mask drops it so that the value compares
    // with a plain number such as 0x5c7cfa.
    QTEST(quint32(normalGameTimeBar(Theme::Light).fillColor(timePercent).rgb() & 0xffffff), "colour");
    QTEST(game.timeUrgent(), "urgent");
    QTEST(game.statusText().toString(), "status");
    QTEST(game.actionText().toString(), "action");
    QCOMPARE(game.placeholderText().toString(), phase == Phase::Finished
                                                    ? u"Great session! Start a new game to practice more."_s
                                                    : u"Ready to test your speed? Hit Start Game!"_s);
}

void NormalGameTest::completionScoresAndBringsAnotherText()
{
    // The start takes the first number and the completion the second, so the texts are index 2,
    // then index 4.
    ScriptedRandom random{{pick(2), pick(4)}};
    NormalGame game(random.source());
    game.start();
    QCOMPARE(game.currentTextIndex(), 2);
    const quint64 panel = game.panelGeneration();

    game.textCompleted();
    QCOMPARE(game.score(), 10);
    QCOMPARE(game.completed(), 1);
    QCOMPARE(game.currentTextIndex(), 4);
    QCOMPARE(game.currentText(), normalGameTexts[4]);
    QVERIFY(game.panelGeneration() != panel);
    // A completed text earns points but no extra time.
    QCOMPARE(game.timeLeft(), 60);
}

void NormalGameTest::aTextCompletedInTheLastSecondCounts()
{
    ScriptedRandom random{{pick(0), pick(1)}};
    NormalGame game(random.source());
    game.start();
    tick(game, 59);
    QCOMPARE(game.timeLeft(), 1);

    game.textCompleted();
    QCOMPARE(game.score(), 10);
    QCOMPARE(game.completed(), 1);
    QCOMPARE(game.currentTextIndex(), 1);
    QVERIFY(game.playing());

    game.clockTick();
    QCOMPARE(game.phase(), Phase::Finished);
    const quint64 panel = game.panelGeneration();
    // A completion reported after the end changes nothing and draws no number.
    game.textCompleted();
    QCOMPARE(game.score(), 10);
    QCOMPARE(game.completed(), 1);
    QCOMPARE(game.panelGeneration(), panel);
}

void NormalGameTest::theActionButtonRestartsARunningRound()
{
    // Three draws: text 0 at the start, text 3 after the completion, and text 3 again at the
    // restart.
    ScriptedRandom random{{pick(0), pick(3), pick(3)}};
    NormalGame game(random.source());
    game.start();
    tick(game, 20);
    game.textCompleted();
    QCOMPARE(game.score(), 10);

    game.start();
    QVERIFY(game.playing());
    QCOMPARE(game.timeLeft(), 60);
    QCOMPARE(game.score(), 0);
    QCOMPARE(game.completed(), 0);
    // No exclusion: the text just shown may come again.
    QCOMPARE(game.currentTextIndex(), 3);
    // Had the restart rejected the text on show, it would have needed a fourth number.
    QCOMPARE(random.drawn(), 3);
}

void NormalGameTest::restartKeepsThePanelOnlyForTheSameTextAndNoCompletions_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<bool>("completeOne");
    QTest::addColumn<int>("second");
    QTest::addColumn<bool>("samePanel");

    QTest::newRow("same text, none completed") << 2 << false << 2 << true;
    QTest::newRow("another text") << 2 << false << 3 << false;
    // The completion already brings text 3 and the restart draws 3 again, so the text stays the
    // same across the restart. Only the count of one completed text forces the new panel.
    QTest::newRow("same text after a completion") << 2 << true << 3 << false;
}

void NormalGameTest::restartKeepsThePanelOnlyForTheSameTextAndNoCompletions()
{
    QFETCH(int, first);
    QFETCH(bool, completeOne);
    QFETCH(int, second);
    ScriptedRandom random{{pick(first)}};
    // Numbers are used in the order they are appended, so the one for the completion must come
    // before the one for the restart.
    if (completeOne)
        random.append({pick(second)}); // the text after the completion
    random.append({pick(second)});     // the restart
    NormalGame game(random.source());
    game.start();
    tick(game, 5);
    if (completeOne)
        game.textCompleted();
    // Read after the optional completion, which changes the generation itself; the comparison must
    // see the restart alone.
    const quint64 panel = game.panelGeneration();

    game.start();
    QCOMPARE(game.currentTextIndex(), second);
    QTEST(game.panelGeneration() == panel, "samePanel");
}

void NormalGameTest::aNewRoundAfterTheLastBuildsANewPanel()
{
    ScriptedRandom random{{pick(1), pick(1)}};
    NormalGame game(random.source());
    const quint64 idle = game.panelGeneration();
    game.start();
    const quint64 first = game.panelGeneration();
    QVERIFY(first != idle);
    tick(game, 60);
    QVERIFY(!game.playing());

    game.start();
    QCOMPARE(game.currentTextIndex(), 1);
    QCOMPARE(game.completed(), 0);
    // Same text and no completions would keep the panel during a running round, but here the last
    // round had ended, so a new one is built.
    QVERIFY(game.panelGeneration() != first);
}

void NormalGameTest::textChoiceDrawsAgainUntilTheTextDiffers()
{
    // 0.41 and 0.5 both pick text 3 (index 2), the one just completed; 0.99 picks text 5.
    ScriptedRandom random{{0.5, 0.41, 0.5, 0.99}};
    NormalGame game(random.source());
    game.start();
    QCOMPARE(game.currentTextIndex(), 2);
    game.textCompleted();
    // One number for the start and three for the completion: 0.41 and 0.5 give index 2 again and
    // are thrown away, 0.99 gives index 4.
    QCOMPARE(random.drawn(), 4);
    QCOMPARE(game.currentTextIndex(), 4);
}

void NormalGameTest::aSeededSourceReplaysTheRound()
{
    // Each game gets its own source with the same seed; sharing one would let the first game use
    // up numbers meant for the second.
    NormalGame first(seeded(11));
    NormalGame second(seeded(11));
    QList<int> firstTexts;
    QList<int> secondTexts;
    for (NormalGame *game : {&first, &second}) {
        QList<int> &texts = game == &first ? firstTexts : secondTexts;
        game->start();
        texts.append(game->currentTextIndex());
        for (int i = 0; i < 40; ++i) {
            const int before = game->currentTextIndex();
            game->textCompleted();
            // A text may come back later, but not directly after itself.
            QVERIFY(game->currentTextIndex() != before);
            texts.append(game->currentTextIndex());
        }
        QCOMPARE(game->score(), 400);
        QCOMPARE(game->completed(), 40);
    }
    QCOMPARE(firstTexts, secondTexts);
    // The 41 texts of this seeded run must include each index at least once, so another seed has
    // to meet that too.
    for (int i = 0; i < normalGameTextCount; ++i)
        QVERIFY2(firstTexts.contains(i), qPrintable(QString::number(i)));
}

void NormalGameTest::compactWindow_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("compact");
    QTest::newRow("900") << 900 << true;
    // The limit belongs to the compact side: 1080 is compact, 1081 is not.
    QTest::newRow("1080") << 1080 << true;
    QTest::newRow("1081") << 1081 << false;
}

void NormalGameTest::compactWindow()
{
    QFETCH(int, height);
    QTEST(isCompactWindow(height), "compact");
}

// Runs under a QCoreApplication, so no display is needed, but no widget may be created here. The
// moc output is included below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(NormalGameTest)
#include "tst_normal_game.moc"
