/*
 * Samples the animation functions at chosen points of their run, with t going from 0 to 1, and
 * compares the results with the values expected at the key frames. A table names the animation,
 * the point and the value, and one test function maps the name to the call. A second test looks
 * between key frames, where the easing curve decides the value.
 */
#include "ui/motion/animation_curves.h"

#include <QTest>

using namespace velandoria;

class AnimationCurvesTest : public QObject
{
    Q_OBJECT
private slots:
    void namedAnimationsHitTheirKeyFrames_data();
    void namedAnimationsHitTheirKeyFrames();
    void stretchesFollowTheirCurve();
};

void AnimationCurvesTest::namedAnimationsHitTheirKeyFrames_data()
{
    // A name with a dot picks one member of a frame that holds several values, such as opacity and
    // offset.
    QTest::addColumn<QString>("animation");
    QTest::addColumn<qreal>("t");
    QTest::addColumn<qreal>("value");
    QTest::newRow("fadeIn starts transparent") << "fadeIn.opacity" << 0.0 << 0.0;
    QTest::newRow("fadeIn starts 8 px lower") << "fadeIn.offset" << 0.0 << 8.0;
    QTest::newRow("fadeIn ends in place") << "fadeIn.offset" << 1.0 << 0.0;
    QTest::newRow("pulseSoft at half") << "pulseSoft" << 0.5 << 0.7;
    QTest::newRow("pulseSoft back") << "pulseSoft" << 1.0 << 1.0;
    QTest::newRow("pulse at half") << "pulse" << 0.5 << 0.5;
    // Negative offsets point up, so the bounce begins and ends raised and touches its resting
    // place at half time.
    QTest::newRow("bounce starts a quarter up") << "bounce" << 0.0 << -0.25;
    QTest::newRow("bounce lands at half") << "bounce" << 0.5 << 0.0;
    QTest::newRow("bounce rises again") << "bounce" << 1.0 << -0.25;
    // The swings are -6, 6, -4 and 0: the last one is smaller before the shake comes to rest.
    QTest::newRow("raceShake left") << "raceShake" << 0.25 << -6.0;
    QTest::newRow("raceShake right") << "raceShake" << 0.5 << 6.0;
    QTest::newRow("raceShake left again") << "raceShake" << 0.75 << -4.0;
    QTest::newRow("raceShake rests") << "raceShake" << 1.0 << 0.0;
    QTest::newRow("shakeBox left") << "shakeBox.x" << 0.25 << -8.0;
    QTest::newRow("shakeBox anticlockwise") << "shakeBox.rotation" << 0.25 << -2.0;
    QTest::newRow("shakeBox right") << "shakeBox.x" << 0.75 << 8.0;
    QTest::newRow("shakeBox clockwise") << "shakeBox.rotation" << 0.75 << 2.0;
    QTest::newRow("pulseBox grows") << "pulseBox.scale" << 0.5 << 1.08;
    QTest::newRow("pulseBox shadow") << "pulseBox.alpha" << 0.5 << 0.5;
    QTest::newRow("pulseBox rests") << "pulseBox.scale" << 1.0 << 1.0;
}

void AnimationCurvesTest::namedAnimationsHitTheirKeyFrames()
{
    QFETCH(QString, animation);
    QFETCH(qreal, t);
    QFETCH(qreal, value);
    // Every name in the table needs a branch below; a name without one leaves this at 0.
    qreal actual = 0;
    if (animation == u"fadeIn.opacity")
        actual = fadeInFrame(t).opacity;
    else if (animation == u"fadeIn.offset")
        actual = fadeInFrame(t).offsetY;
    else if (animation == u"pulseSoft")
        actual = pulseSoftOpacity(t);
    else if (animation == u"pulse")
        actual = pulseOpacity(t);
    else if (animation == u"bounce")
        actual = bounceOffset(t);
    else if (animation == u"raceShake")
        actual = shakeOffset(t);
    else if (animation == u"shakeBox.x")
        actual = shakeBoxFrame(t).offsetX;
    else if (animation == u"shakeBox.rotation")
        actual = shakeBoxFrame(t).rotation;
    else if (animation == u"pulseBox.scale")
        actual = pulseBoxFrame(t).scale;
    else if (animation == u"pulseBox.alpha")
        actual = pulseBoxFrame(t).shadowAlpha;
    // An absolute tolerance, because several rows expect exactly 0, where a relative comparison
    // has no room for rounding.
    QVERIFY2(qAbs(actual - value) < 1e-6, qPrintable(QString::number(actual)));
}

void AnimationCurvesTest::stretchesFollowTheirCurve()
{
    // ease-out between 0 and -6 px over the first quarter: past the middle by half time.
    const qreal half = shakeOffset(0.125);
    // 0.125 is half of the stretch from 0 to 0.25, where a straight line would give -3; a value
    // below that shows the fast start, and one above -6 shows that the end is not yet reached.
    QVERIFY(half < -3.0);
    QVERIFY(half > -6.0);
    // Key frames are pairs of position and value: halfway from 10 to 20 on a straight line is 15.
    QCOMPARE(keyframeValue({{0, 10}, {1, 20}}, 0.5, kLinear), 15.0);
    // The expected value is rounded to four decimals, hence the wider tolerance.
    QVERIFY(qAbs(kEase.at(0.5) - 0.8024) < 1e-3);
}

QTEST_GUILESS_MAIN(AnimationCurvesTest)
#include "tst_animation_curves.moc"
