/*
 * Checks the timing of FrameDriver, Playback and Transition on a clock moved by hand.
 * ManualTime::advance() lets a span pass in frames of a given length, 16 ms unless told otherwise,
 * and the tests then look at the callbacks received or the value reached. ManualTime::isRunning()
 * tells whether the animation timer is on, which must not be the case once nothing moves. The
 * clock is created before the objects under test, so they run on it from the start.
 */
#include "support/manual_time.h"
#include "ui/motion/frame_driver.h"
#include "ui/motion/playback.h"
#include "ui/motion/transition.h"

#include <QTest>
#include <QWidget>

#include <memory>

using namespace velandoria;
using velandoria::testing::ManualTime;

class FrameDriverTest : public QObject
{
    Q_OBJECT
private slots:
    void framesComeOnlyWhileRunning();
    void leavingTheOwnerStopsTheFrames();
    void playbackAlwaysEndsAtOne_data();
    void playbackAlwaysEndsAtOne();
    void repeatingPlaybackRunsUntilStopped();
    void transitionLandsOnItsTarget_data();
    void transitionLandsOnItsTarget();
};

void FrameDriverTest::framesComeOnlyWhileRunning()
{
    ManualTime time;
    QObject owner;
    // Keeps each frame as delivered, so the count, elapsed time and step can be checked
    // afterwards.
    QList<FrameTime> frames;
    FrameDriver driver(&owner, [&](const FrameTime &frame) { frames.append(frame); });
    // A driver that was constructed but not started must neither deliver frames nor switch the
    // timer on.
    time.advance(100);
    QVERIFY(frames.isEmpty());
    QVERIFY(!time.isRunning());

    driver.start();
    QVERIFY(frames.isEmpty()); // never from within start()
    // 48 ms in steps of 16 make three frames, at 16, 32 and 48.
    time.advance(48);
    QCOMPARE(frames.size(), 3);
    QCOMPARE(frames.last().elapsedMs, 48);
    QCOMPARE(frames.last().deltaMs, 16);
    QVERIFY(time.isRunning());
    QCOMPARE(driver.elapsedMs(), 48);

    driver.stop();
    time.advance(100);
    QCOMPARE(frames.size(), 3);
    QVERIFY(!time.isRunning()); // nothing moves: Qt's animation timer is off

    // A restart counts from 0 again.
    driver.start();
    // One frame of 20 ms. Had the earlier run been carried on, the elapsed time would be 68 or
    // more instead of 20.
    time.advance(20, 20);
    QCOMPARE(frames.size(), 4);
    QCOMPARE(frames.last().elapsedMs, 20);
    QCOMPARE(frames.last().deltaMs, 20);
}

void FrameDriverTest::leavingTheOwnerStopsTheFrames()
{
    ManualTime time;
    int frames = 0;
    auto owner = std::make_unique<QObject>();
    // Owned by its parent object, as the frames are to end with it; nothing here deletes the
    // driver directly.
    auto *driver = new FrameDriver(owner.get(), [&](const FrameTime &) { ++frames; });
    driver->start();
    time.advance(32);
    QCOMPARE(frames, 2);
    // Deletes the driver while it is running. It must take itself off the timer, or the next
    // advance would call into a deleted object.
    owner.reset();
    time.advance(32);
    QCOMPARE(frames, 2);
    QVERIFY(!time.isRunning());
}

void FrameDriverTest::playbackAlwaysEndsAtOne_data()
{
    QTest::addColumn<int>("durationMs");
    QTest::addColumn<int>("frameMs");
    // 320 is 20 frames of 16 ms, so one frame falls exactly on the end.
    QTest::newRow("frames land on the end") << 320 << 16;
    // Frames come at 288 and 304 ms, never at 300, so the value has to be held at 1 and not run on
    // to 304 / 300.
    QTest::newRow("no frame at the end") << 300 << 16;
    QTest::newRow("slow frames") << 200 << 70;
    // The first frame is already past the end, so the playback goes to 1 in a single step.
    QTest::newRow("one long frame") << 400 << 1000;
}

void FrameDriverTest::playbackAlwaysEndsAtOne()
{
    QFETCH(int, durationMs);
    QFETCH(int, frameMs);
    ManualTime time;
    QObject owner;
    QList<qreal> applied;
    Playback playback(&owner, durationMs, [&](qreal t) { applied.append(t); });
    playback.start();
    // One frame more than the duration, so that a frame at or past the end comes at any frame
    // length.
    time.advance(durationMs + frameMs, frameMs);
    QVERIFY(!playback.isRunning());
    QCOMPARE(applied.last(), 1.0);
    // Progress may repeat a value but not go back, not even at the last step to 1.
    QVERIFY(std::is_sorted(applied.cbegin(), applied.cend()));
    QVERIFY(!time.isRunning());
}

void FrameDriverTest::repeatingPlaybackRunsUntilStopped()
{
    ManualTime time;
    QObject owner;
    qreal last = -1;
    Playback pulse(&owner, 1000, [&](qreal t) { last = t; }, Playback::kForever);
    pulse.start();
    time.advance(2500);
    QVERIFY(pulse.isRunning());
    // After 2500 ms the third round is half done. The last whole frame is at 2496 ms, giving
    // 0.496; the leeway of 0.02 is 20 ms, a little more than one frame.
    QVERIFY(std::abs(last - 0.5) < 0.02);
    pulse.stop();
    time.advance(100);
    QVERIFY(!time.isRunning());
}

void FrameDriverTest::transitionLandsOnItsTarget_data()
{
    QTest::addColumn<int>("frameMs");
    QTest::newRow("display frames") << 16;
    QTest::newRow("frames that miss the end") << 45;
}

void FrameDriverTest::transitionLandsOnItsTarget()
{
    QFETCH(int, frameMs);
    ManualTime time;
    QWidget widget;
    Transition hover(&widget, 150);
    hover.setTarget(true);
    // 60 of 150 ms, so with either frame length the value has left 0 and not reached 1.
    time.advance(60, frameMs);
    QVERIFY(hover.value() > 0 && hover.value() < 1);
    // 260 ms in all, well past the end, even when no 45 ms frame falls on 150.
    time.advance(200, frameMs);
    QCOMPARE(hover.value(), 1.0);
    // Turning back half-way returns along the same path to exactly 0.
    hover.setTarget(false);
    // 70 ms is less than the whole way back, so the target changes while the value is still
    // moving; the same holds for the 30 ms after it.
    time.advance(70, frameMs);
    hover.setTarget(true);
    time.advance(30, frameMs);
    hover.setTarget(false);
    // Twice the full duration, enough to get to 0 from wherever the last turn happened.
    time.advance(300, frameMs);
    QCOMPARE(hover.value(), 0.0);
    QVERIFY(!time.isRunning());
}

QTEST_MAIN(FrameDriverTest)
#include "tst_frame_driver.moc"
