/*
 * Drives the bird screen in a shown window, with real key presses and mouse clicks, and compares
 * what the widgets show with the game model behind them. Time is manual: the screen's frames,
 * clock and animations run only when a test advances ManualTime, and the random numbers come from
 * a list. A test opens the screen with open(), starts a round with startOn(), then alternates
 * between advancing time and pressing keys. The model is reachable for reading only, so changes to
 * a round have to pass through the screen.
 */
#include "games/bird/bird_game.h"
#include "games/bird/bird_screen.h"
#include "host/base/resource_store.h"
#include "keyboard/karen_layout.h"
#include "support/colour_match.h"
#include "support/manual_time.h"
#include "support/model/temporary_results.h"
#include "support/shown_screen.h"
#include "support/test_context.h"
#include "ui/widgets/controls.h"
#include "ui/game/difficulty_buttons.h"
#include "ui/game/game_scene.h"
#include "ui/game/hud_stat_row.h"
#include "ui/game/key_grid.h"
#include "ui/game/results_card.h"
#include "ui/game/start_button.h"
#include "ui/game/status_strip.h"
#include "ui/game/time_bar.h"
#include "ui/frame/page_widgets.h"

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>

#include <QTest>

#include <memory>

using namespace velandoria;
using velandoria::testing::ManualTime;
using velandoria::testing::ShownScreen;
using velandoria::testing::TestContext;
using velandoria::testing::TemporaryResults;
using velandoria::testing::tallyOf;

class BirdScreenTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void wholeGameOnMediumWithRealKeys();
    void aFinishedGameIsRecordedWithItsKeys();
    void onlyTypingKeysAreTakenAndOnlyWhilePlaying_data();
    void onlyTypingKeysAreTakenAndOnlyWhilePlaying();
    void stripAndSkyFollowTheWindow_data();
    void stripAndSkyFollowTheWindow();
    void balloonIsDrawnWhereItsBirdFlies();
    void sceneHoldsOnlyTheBirdsInTheSky();
    void tabKeepsTheRoundAndTheBackButtonStillLeaves();
    void theRoundStandsStillWhileTheWindowIsAway_data();
    void theRoundStandsStillWhileTheWindowIsAway();
    void birdsStayInsideASkyShrunkMidRound();
    void timeBarRunsOutInTheColourOfTheTimeLeft();

private:
    // Without a results store the round is played and nothing is kept for the test to read.
    void open(QSize size = {1400, 900}, ResultsStore *results = nullptr);
    void click(QAbstractButton *button);
    void startOn(int difficulty);
    // Presses the key of the leftmost balloon; false without birds.
    bool popLeftmost();
    BirdScreen *screen() const { return m_shown->screenAs<BirdScreen>(); }
    const BirdGame &game() const { return screen()->game(); }
    // Reads a chip of the status strip by its position, so these tests depend on the order of the
    // chips.
    QString chip(int index) const { return screen()->statusStrip()->chips()->stat(index)->value(); }

    // Each of these three uses the one before it: the context follows the time and the screen is
    // built on the context. They have to be created in this order and destroyed in reverse.
    std::unique_ptr<ManualTime> m_time;
    std::unique_ptr<TestContext> m_context;
    std::unique_ptr<ShownScreen> m_shown;
};

void BirdScreenTest::init()
{
    m_time = std::make_unique<ManualTime>();
}

void BirdScreenTest::cleanup()
{
    m_shown.reset();
    m_context.reset();
    m_time.reset();
}

void BirdScreenTest::open(QSize size, ResultsStore *results)
{
    // The old screen goes before the context it was built on is replaced.
    m_shown.reset();
    m_context = std::make_unique<TestContext>(ResourceStore::embedded(),
                                              QList<double>{0.31, 0.62, 0.17, 0.83, 0.45, 0.05, 0.92, 0.58, 0.24});
    // Time and results are set before the screen is created, so that it finds both from its first
    // moment.
    m_context->followTime(*m_time);
    m_context->setResults(results);
    m_shown = std::make_unique<ShownScreen>(QStringLiteral("/game/bird/"), m_context->context(), size);
    QVERIFY(screen());
    m_time->advance(400); // the fade-in
}

// Advances one frame after the click, so that what the click caused has taken effect. After the
// start button this is the frame that brings the first bird.
void BirdScreenTest::click(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    m_time->advance(16);
}

void BirdScreenTest::startOn(int difficulty)
{
    // The difficulty comes first, since it can no longer be changed once the round runs.
    click(screen()->difficultyButtons()->button(difficulty));
    click(screen()->startButton());
}

bool BirdScreenTest::popLeftmost()
{
    // The key is read from the model but pressed in the window, so a pop passes through the
    // screen's key handling. The false for an empty sky lets a caller loop until no balloon is
    // left.
    const QString key = game().targetKey();
    if (key.isEmpty())
        return false;
    m_shown->press(key);
    return true;
}

void BirdScreenTest::wholeGameOnMediumWithRealKeys()
{
    open();
    QCOMPARE(screen()->currentView()->objectName(), QStringLiteral("bird-menu"));
    QCOMPARE(chip(0), QStringLiteral("60s"));
    QCOMPARE(chip(3), QStringLiteral("\u27645/5"));
    startOn(1);
    QCOMPARE(game().difficulty(), 1);
    QCOMPARE(screen()->currentView()->objectName(), QStringLiteral("bird-play"));

    // The first bird comes with the first frame; its key lights.
    QCOMPARE(game().birds().size(), 1);
    QCOMPARE(screen()->sky()->unitCount(), 1);
    const QString first = game().targetKey();
    KeyGrid *grid = screen()->keyGrid();
    QCOMPARE(grid->lightOf(grid->indexOf(first)), KeyLight::Next);
    QCOMPARE(chip(4), game().nextTargetChar());

    // Its key pops it: 10 points, the key green for 280 ms.
    m_shown->press(first);
    QCOMPARE(game().score(), 10);
    QCOMPARE(screen()->sky()->unitCount(), 0);
    QCOMPARE(grid->lightOf(grid->indexOf(first)), KeyLight::Hit);
    // The chip shows the Karen text of the key just pressed. It goes back to a dash when the light
    // on the key goes out.
    QCOMPARE(chip(5), mapKeyValue(first));
    m_time->advance(290);
    QCOMPARE(grid->lightOf(grid->indexOf(first)), KeyLight::Normal);
    QCOMPARE(chip(5), QStringLiteral("-"));

    // A key that no balloon carries is a mistake and lights red.
    m_shown->press(QStringLiteral("1"));
    QCOMPARE(game().mistakes(), 1);
    QCOMPARE(grid->lightOf(grid->indexOf(QStringLiteral("1"))), KeyLight::Miss);

    // Left alone, the leftmost bird escapes: one heart.
    while (game().lives() == 5)
        m_time->advance(100);
    QCOMPARE(game().lives(), 4);
    QCOMPARE(game().missedBirds(), 1);
    QCOMPARE(chip(3), QStringLiteral("\u27644/5"));
    QCOMPARE(chip(6), QStringLiteral("1"));

    // Then every balloon is popped as it comes, to the end of the minute.
    while (popLeftmost()) {
    }
    while (game().phase() == BirdGame::Phase::Playing) {
        // A step of 250 ms is shorter than the 1050 ms between birds, so at most one new balloon
        // comes per step and one pop empties the sky again.
        m_time->advance(250);
        popLeftmost();
    }
    // Still four hearts: no further bird escaped, so it was the clock that ended the round.
    QCOMPARE(game().lives(), 4);
    QVERIFY(game().score() > 10);
    QVERIFY(!screen()->isClockRunning());
    QVERIFY(!screen()->sky()->isLooping());
    ResultsCard *results = screen()->results();
    QCOMPARE(screen()->currentView(), results);
    QCOMPARE(results->heading(), QStringLiteral("Time Up!"));
    QCOMPARE(results->stats().at(0).value, QString::number(game().score()));
    QCOMPARE(results->stats().at(1).value, QStringLiteral("%1x").arg(game().bestCombo()));
    // This figure and the next are both 1, one wrong key and one escaped bird.
    QCOMPARE(results->stats().at(2).value, QStringLiteral("1"));
    QCOMPARE(results->stats().at(3).value, QStringLiteral("1"));
    QCOMPARE(screen()->statusStrip()->timeBar()->percent(), 0);

    // Play Again: at once, on Medium, from the start.
    click(results->primaryButton());
    QCOMPARE(screen()->currentView()->objectName(), QStringLiteral("bird-play"));
    QCOMPARE(game().difficulty(), 1);
    QCOMPARE(game().timeLeft(), 60);
    QCOMPARE(game().score(), 0);
    // Balloons of the finished round must not stay in the scene, so the count is compared with the
    // new game's birds.
    QCOMPARE(screen()->sky()->unitCount(), int(game().birds().size()));
}

// A game is recorded when its results show: the popped birds as clusters, the mistake against
// the key of the leftmost bird, the score, the time from the start.
void BirdScreenTest::aFinishedGameIsRecordedWithItsKeys()
{
    TemporaryResults results;
    open({1400, 900}, results.store());
    startOn(0);
    // Taken after the frame that follows the click, so the round began up to 16 ms earlier than
    // this.
    const qint64 started = m_time->now();
    QVERIFY(popLeftmost());
    // The next bird has to be in the sky before the wrong key is pressed, or there would be no key
    // to count the mistake against.
    while (game().birds().isEmpty())
        m_time->advance(100, 16);
    // Found from the character instead of asking the game for its key, so the recorded key is
    // checked by a second route.
    const QString due = *keyValueTyping(game().nextTargetChar());
    m_shown->press(QStringLiteral("1"));
    QVERIFY(popLeftmost());
    // From here the birds are left to escape until the round ends. The total of asked keys below
    // shows that escapes are not recorded as asked.
    while (game().phase() == BirdGame::Phase::Playing)
        m_time->advance(1000, 16);
    const qint64 finished = m_time->now();
    click(screen()->results()->primaryButton()); // the next game starts; the first stays recorded once

    const QList<ResultRecord> recorded = results.results();
    QCOMPARE(recorded.size(), 1);
    const ResultRecord &r = recorded.first();
    QCOMPARE(r.activity, Activity::BirdGame);
    QCOMPARE(r.level, game().difficultyRecord().id.toString());
    // The end is noticed up to one step of 1000 ms late, hence the lower limit. The upper one
    // allows for the frame before the start time was read.
    QVERIFY2(r.durationMs > finished - started - 1000 && r.durationMs <= finished - started + 16,
             qPrintable(QString::number(r.durationMs)));
    QCOMPARE(r.clusters, 2);
    QCOMPARE(r.wrongKeys, 1);
    // 10 + 10: the mistake between the two pops reset the combo. Without it the second would have
    // brought 12.
    QCOMPARE(r.score, 20);
    QCOMPARE(tallyOf(r, due).missed, 1);
    QCOMPARE(tallyOf(r, due).pressedInstead, (QMap<QString, int>{{QStringLiteral("1"), 1}}));
    int asked = 0;
    for (const KeyTally &tally : r.keys)
        asked += tally.asked;
    // Two hits and one mistake. The key that was mistaken is asked a second time when it is then
    // pressed correctly.
    QCOMPARE(asked, 3);
}

void BirdScreenTest::onlyTypingKeysAreTakenAndOnlyWhilePlaying_data()
{
    QTest::addColumn<QString>("keyValue");
    QTest::addColumn<bool>("taken");
    QTest::newRow("letter") << QStringLiteral("q") << true;
    QTest::newRow("capital") << QStringLiteral("W") << true;
    QTest::newRow("space") << QStringLiteral(" ") << true;
    QTest::newRow("Escape") << QStringLiteral("Escape") << false;
    QTest::newRow("Enter") << QStringLiteral("Enter") << false;
    QTest::newRow("Backspace") << QStringLiteral("Backspace") << false;
}

void BirdScreenTest::onlyTypingKeysAreTakenAndOnlyWhilePlaying()
{
    QFETCH(QString, keyValue);
    QFETCH(bool, taken);
    open();
    // In the menu no key is taken, not even a letter, so keys keep their usual use there.
    QVERIFY(!screen()->wouldConsumeKey(keyValue));
    startOn(0);
    QCOMPARE(screen()->wouldConsumeKey(keyValue), taken);
    // Mistakes and pops are added up, because whether the key happens to fit the bird in the sky
    // does not matter here, only that it counted.
    const int keysBefore = game().mistakes() + game().poppedCount();
    m_shown->press(keyValue);
    QCOMPARE(game().mistakes() + game().poppedCount(), keysBefore + (taken ? 1 : 0));
}

void BirdScreenTest::stripAndSkyFollowTheWindow_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("strip");
    QTest::addColumn<int>("skyHeight");
    QTest::addColumn<qreal>("keyHeight");
    QTest::newRow("1000 x 700") << QSize(1000, 700) << false << 231 << 40.0;
    // One pixel of width decides about the strip, so 1279 and 1280 are tested side by side at the
    // same height.
    QTest::newRow("1279 x 900") << QSize(1279, 900) << false << 250 << 40.0;
    QTest::newRow("1280 x 900") << QSize(1280, 900) << true << 320 << 44.0;
    QTest::newRow("1600 x 1000") << QSize(1600, 1000) << true << 360 << 48.0;
}

void BirdScreenTest::stripAndSkyFollowTheWindow()
{
    QFETCH(QSize, size);
    QFETCH(bool, strip);
    QFETCH(int, skyHeight);
    QFETCH(qreal, keyHeight);
    open(size);
    startOn(1);
    QCOMPARE(screen()->statusStrip()->isVisible(), strip);
    QCOMPARE(screen()->sky()->height(), skyHeight);
    QCOMPARE(screen()->keyGrid()->look().keyHeight, keyHeight);
    // The field measures itself: its inner width, at least 640.
    QCOMPARE(game().fieldWidth(), std::max(640.0, std::round(screen()->sky()->innerSize().width())));
    // The first bird starts 90 px beyond the right edge and has flown for a frame. It can lie
    // inside that limit only if the field had been measured before it came.
    QCOMPARE(game().birds().first().x < game().fieldWidth() + 90, true);
}

void BirdScreenTest::balloonIsDrawnWhereItsBirdFlies()
{
    open();
    startOn(0);
    // The balloon is 74 px wide around the bird's x, so 90 + 37 = 127 px bring it fully inside. At
    // 70 px/s or more, 3 s cover at least 210 px.
    m_time->advance(3000); // into the field from beyond its right edge
    const Bird bird = game().birds().first();
    GameScene *sky = screen()->sky();
    const QImage image = sky->grab().toImage();
    // The balloon's outline at its left edge, on the balloon's centre line.
    const QRectF unit = sky->unitRect(quint64(bird.id));
    QVERIFY(unit.isValid());
    // The model's coordinates start at the inner corner of the sky, inside its frame. The bird's x
    // is the middle of the unit and its y the top.
    const QPointF top = sky->innerRect().topLeft() + QPointF(bird.x, bird.y);
    const QColor outline(balloonPalette[std::size_t(bird.color)].outline);
    // A strip 4 px wide around the outline, starting one pixel outside it, leaves room for
    // rounding and smoothed edges.
    const QRect leftEdge(int(top.x() - 74 / 2.0) - 1, int(top.y() + 40), 4, 10);
    QVERIFY(testing::holdsColour(image, leftEdge, outline, 12));
    // The bird's white body under it, its outline dark.
    const QRect body(int(top.x() - 20), int(top.y() + 170 - 35), 40, 20);
    QVERIFY(testing::holdsColour(image, body, QColor(0xf8fafc), 4));
}

void BirdScreenTest::sceneHoldsOnlyTheBirdsInTheSky()
{
    open();
    startOn(2);
    int checks = 0;
    // A minute on hard at 60 Hz, popping every fourth second's leftmost balloon.
    for (int second = 0; game().phase() == BirdGame::Phase::Playing && second < 61; ++second) {
        m_time->advance(1000, 16);
        if (second % 4 == 0)
            popLeftmost();
        // Works out the number from the counters, so the list of birds and the scene are both
        // checked against a third source.
        const int inSky = game().spawnedCount() - game().poppedCount() - game().escapedCount();
        QCOMPARE(int(game().birds().size()), inSky);
        QCOMPARE(screen()->sky()->unitCount(), inSky);
        ++checks;
    }
    // Guards against a round that ends after a few seconds, in which the loop would have compared
    // almost nothing.
    QVERIFY(checks > 10);
    QCOMPARE(game().phase(), BirdGame::Phase::Finished);
    QCOMPARE(screen()->sky()->unitCount(), int(game().birds().size()));
}

void BirdScreenTest::tabKeepsTheRoundAndTheBackButtonStillLeaves()
{
    open();
    startOn(0);
    auto *back = screen()->findChild<BackButton *>();
    QVERIFY(back);
    // Set up before any key is pressed, so that a navigation caused by Tab or Enter would be
    // caught.
    QSignalSpy navigation(screen(), &Screen::navigationRequested);
    m_time->advance(1000);
    const int keys = game().mistakes() + game().poppedCount();
    // Tab leaves the focus where it was, so the Enter after it cannot press the back button.
    m_shown->press(QStringLiteral("Tab"));
    QVERIFY(QApplication::focusWidget() != back);
    // Becomes null if the screen is destroyed. It is checked before the screen is used again,
    // since leaving the page could have deleted it.
    const QPointer<Screen> shown = screen();
    m_shown->press(QStringLiteral("Enter"));
    QVERIFY(shown);
    QVERIFY(navigation.isEmpty());
    QCOMPARE(game().phase(), BirdGame::Phase::Playing);
    QCOMPARE(game().mistakes() + game().poppedCount(), keys);
    QVERIFY(navigation.isEmpty());

    // The same button does leave when it is clicked, so the quiet spy above was not due to a dead
    // button.
    click(back);
    QCOMPARE(navigation.size(), 1);
    QCOMPARE(navigation.first().first().toString(), QStringLiteral("/game/"));
}

void BirdScreenTest::theRoundStandsStillWhileTheWindowIsAway_data()
{
    QTest::addColumn<bool>("minimise");
    QTest::newRow("minimised") << true;
    QTest::newRow("hidden") << false;
}

void BirdScreenTest::theRoundStandsStillWhileTheWindowIsAway()
{
    QFETCH(bool, minimise);
    open();
    startOn(2);
    // On hard a bird comes every 780 ms, so several are in the sky, and even at 170 px/s the first
    // has flown less than 600 px and cannot have escaped.
    m_time->advance(3500);
    QVERIFY(game().birds().size() >= 2);
    const int timeLeft = game().timeLeft();
    const int lives = game().lives();
    const qsizetype birds = game().birds().size();
    const double x = game().birds().first().x;
    const double speed = game().birds().first().speed;

    QWidget *window = m_shown->window();
    testing::sendWindowAway(window, minimise);
    // Thirty seconds would take half the minute and let the birds in the sky escape, so a round
    // that went on running would show in the values below.
    m_time->advance(30000);
    QCOMPARE(game().timeLeft(), timeLeft);
    QCOMPARE(game().lives(), lives);
    QCOMPARE(game().birds().size(), birds);
    QCOMPARE(game().birds().first().x, x);

    testing::bringWindowBack(window, minimise);
    // The round goes on from where it stood: a frame's flight, not 30 s of it.
    m_time->advance(100);
    QCOMPARE(game().phase(), BirdGame::Phase::Playing);
    QVERIFY(game().birds().first().x < x);
    // Allows 120 ms of flight for the 100 ms advanced, the rest being slack for the timing of
    // frames.
    QVERIFY(game().birds().first().x >= x - speed * 0.12);
    // One clock tick may fall within the 100 ms, but not more.
    QVERIFY(game().timeLeft() >= timeLeft - 1);
    QCOMPARE(game().lives(), lives);
}

void BirdScreenTest::birdsStayInsideASkyShrunkMidRound()
{
    open({1600, 1000});
    startOn(2);
    m_time->advance(6000);
    QVERIFY(game().birds().size() >= 4);
    // The sky shrinks from 360 px to 231 px, so a bird that flew low in the tall sky would now lie
    // below its bottom edge.
    m_shown->resize({1000, 700});
    // One frame lets the game and the scene take up the new size before the units are measured.
    m_time->advance(16);
    GameScene *sky = screen()->sky();
    const QRectF inner = sky->innerRect();
    QCOMPARE(sky->unitCount(), int(game().birds().size()));
    for (quint64 id : sky->unitIds()) {
        const QRectF drawn = sky->unitRect(id);
        // Only top and bottom are checked, since birds cross the left and right edges as they fly.
        // One pixel is allowed for rounding.
        QVERIFY2(drawn.bottom() <= inner.bottom() + 1 && drawn.top() >= inner.top() - 1,
                 qPrintable(QStringLiteral("bird %1 at %2..%3 in %4..%5")
                                .arg(id)
                                .arg(drawn.top())
                                .arg(drawn.bottom())
                                .arg(inner.top())
                                .arg(inner.bottom())));
    }
}

void BirdScreenTest::timeBarRunsOutInTheColourOfTheTimeLeft()
{
    // Hard birds, left alone, take the five hearts long before the minute is over.
    open();
    startOn(2);
    while (game().phase() == BirdGame::Phase::Playing)
        m_time->advance(100);
    QCOMPARE(game().lives(), 0);
    // Confirms that the hearts ended the round with plenty of time left. Otherwise the bar would
    // have been nearly empty already and its colour would prove nothing.
    QVERIFY(game().timePercent() > 30);
    TimeBar *bar = screen()->statusStrip()->timeBar();
    // The target is 0 as soon as the round ends, while the drawn fill still shrinks towards it.
    QCOMPARE(bar->percent(), 0);
    m_time->advance(500);
    QVERIFY(bar->shownFraction() > 0);
    // Halfway through, the fill keeps the colour that belongs to the time left, not the one for a
    // bar at 0 percent.
    QCOMPARE(bar->fillColor(), QColor(0x0ea5e9));
    m_time->advance(600);
    // After 1100 ms in all, the fill has run out completely.
    QCOMPARE(bar->fillRect().width(), 0.0);
}

QTEST_MAIN(BirdScreenTest)
#include "tst_bird_screen.moc"
