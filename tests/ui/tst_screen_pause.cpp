/*
 * Checks that a screen's round clock, frame loop and shown clock stand still while its window is
 * minimised or hidden, and go on from where they stopped. RunningScreen starts a ClockTicker and a
 * FrameDriver as soon as it is built. The tests move ManualTime by hand; the context must follow
 * it before the screen is made from that context. Ticks and elapsed times are then compared
 * before, during and after the absence.
 */
#include "support/manual_time.h"
#include "support/shown_screen.h"
#include "support/test_context.h"
#include "ui/frame/screen.h"
#include "ui/motion/clock_ticker.h"
#include "ui/motion/frame_driver.h"

#include <QTest>

#include <memory>

using namespace velandoria;
using namespace velandoria::testing;

namespace {

// A screen that runs what a game runs: a one-second round clock and a frame loop.
class RunningScreen : public Screen
{
    Q_OBJECT
public:
    // The frame callback writes lastFrame, a member constructed after frames. The loop is started
    // in the body, when the members exist.
    explicit RunningScreen(const ScreenContext &context, QWidget *parent = nullptr)
        : Screen(context, parent), clock(1000, this),
          frames(new FrameDriver(this, [this](const FrameTime &frame) { lastFrame = frame; }))
    {
        connect(&clock, &ClockTicker::ticked, this, [this] { ++ticks; });
        clock.start();
        frames->start();
    }

    ClockTicker clock;
    FrameDriver *frames;
    int ticks = 0;
    FrameTime lastFrame;
};

enum class Away { Minimised, Hidden };

void goAway(QWidget *window, Away away)
{
    if (away == Away::Minimised)
        window->setWindowState(Qt::WindowMinimized);
    else
        window->hide();
}

void comeBack(QWidget *window, Away away)
{
    if (away == Away::Minimised)
        window->setWindowState(Qt::WindowNoState);
    else
        window->show();
}

} // namespace

// Lets Away travel through a test data column. The macro has to stand at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(Away)

class ScreenPauseTest : public QObject
{
    Q_OBJECT
private slots:
    void everythingStandsStillWhileTheWindowIsAway_data();
    void everythingStandsStillWhileTheWindowIsAway();
    void whatStoppedWhileAwayStaysStopped();
};

void ScreenPauseTest::everythingStandsStillWhileTheWindowIsAway_data()
{
    QTest::addColumn<Away>("away");
    QTest::newRow("minimised") << Away::Minimised;
    QTest::newRow("hidden") << Away::Hidden;
}

void ScreenPauseTest::everythingStandsStillWhileTheWindowIsAway()
{
    QFETCH(Away, away);
    ManualTime time;
    TestContext context;
    context.followTime(time);
    ShownScreen shown([](const ScreenContext &c, QWidget *parent) { return new RunningScreen(c, parent); },
                      context.context());
    auto *screen = static_cast<RunningScreen *>(shown.screen());
    // One tick falls at 1000 ms; the remaining 600 ms leave 400 ms to go until the second.
    time.advance(1600);
    QCOMPARE(screen->ticks, 1);
    QCOMPARE(screen->shownClockMs(), time.now());
    const qint64 elapsed = screen->frames->elapsedMs();
    QVERIFY(screen->isWindowShown());

    goAway(shown.window(), away);
    QVERIFY(!screen->isWindowShown());
    const qint64 awayAt = time.now();
    time.advance(10000);
    QCOMPARE(screen->ticks, 1);
    QCOMPARE(screen->frames->elapsedMs(), elapsed);
    QCOMPARE(screen->shownClockMs(), awayAt);

    // Back again, each goes on from where it stopped: the next tick 400 ms on, frames
    // one display frame apart, the clock without the time away.
    comeBack(shown.window(), away);
    QVERIFY(screen->isWindowShown());
    // Two display frames of 16 ms. A loop that counted the absence would report a step of about
    // 10000 ms here.
    time.advance(32);
    QVERIFY(screen->lastFrame.deltaMs <= 16);
    QVERIFY(screen->frames->elapsedMs() <= elapsed + 32);
    QCOMPARE(screen->shownClockMs(), awayAt + 32);
    // 32 + 320 = 352 ms since the return, still short of the 400 ms that were left.
    time.advance(320);
    QCOMPARE(screen->ticks, 1);
    // 352 + 64 = 416 ms, past the 400 ms, so the second tick has come.
    time.advance(64);
    QCOMPARE(screen->ticks, 2);
}

void ScreenPauseTest::whatStoppedWhileAwayStaysStopped()
{
    ManualTime time;
    TestContext context;
    context.followTime(time);
    ShownScreen shown([](const ScreenContext &c, QWidget *parent) { return new RunningScreen(c, parent); },
                      context.context());
    auto *screen = static_cast<RunningScreen *>(shown.screen());
    time.advance(500);
    goAway(shown.window(), Away::Minimised);
    time.advance(1000);
    // Stopped while already paused: coming back must not start it again.
    screen->clock.stop();
    comeBack(shown.window(), Away::Minimised);
    time.advance(2000);
    QCOMPARE(screen->ticks, 0);
    QVERIFY(!screen->clock.isActive());
    // The frame loop, paused while away, goes on from where it stood.
    QVERIFY(screen->frames->isRunning());
    // 500 ms before leaving and 2000 ms after the return make 2500, with one frame to spare; the
    // 1000 ms away must not be in it.
    QVERIFY2(screen->frames->elapsedMs() <= 2500 + 16, qPrintable(QString::number(screen->frames->elapsedMs())));
}

QTEST_MAIN(ScreenPauseTest)
#include "tst_screen_pause.moc"
