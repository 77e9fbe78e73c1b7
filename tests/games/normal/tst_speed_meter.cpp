/*
 * Tests SpeedMeter by replaying short typing histories. Each data row gives a target text, a list
 * of steps, a clock reading and the figures expected then; figures() feeds the steps to a fresh
 * meter in order and reads the result. The text goes in twice: through observe, which drives the
 * clock, and again when the figures are asked for. Speed and accuracy therefore follow the latest
 * text, while errors and elapsed time depend on what happened before. The expected speeds count
 * five clusters as one word.
 */
#include "games/normal/speed_meter.h"

#include <QTest>

using namespace velandoria;
using namespace Qt::StringLiterals;

namespace {

// One thing that happens to the meter: the typed text seen at a clock reading, an
// error, or a reset.
struct Step
{
    // Decides which other fields matter: typed and ms are read for Typed alone, so an Error or
    // Reset step carries no clock reading of its own.
    enum Kind { Typed, Error, Reset } kind;
    QString typed;
    qint64 ms = 0;
};

Step typed(const QString &text, qint64 ms)
{
    return {Step::Typed, text, ms};
}
const Step error{Step::Error, {}, 0};
const Step reset{Step::Reset, {}, 0};

} // namespace

// Has to stand at global scope and after Step is complete, because the macro specialises a Qt
// template for the list.
Q_DECLARE_METATYPE(QList<Step>)

class SpeedMeterTest : public QObject
{
    Q_OBJECT
private slots:
    void figures_data();
    void figures();
};

void SpeedMeterTest::figures_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<qint64>("nowMs");
    QTest::addColumn<int>("grossWPM");
    QTest::addColumn<int>("accuracy");
    QTest::addColumn<int>("errors");
    QTest::addColumn<qint64>("elapsedMs");

    // Ten clusters: "က", " ", "ခ", ... with blanks counting like any character.
    const QString tenClusters = u"က ခ ဂ ဃ င "_s;
    const QString target = tenClusters + u"စ"_s;

    QTest::newRow("nothing typed") << target << QList<Step>{} << qint64(5000) << 0 << 100 << 0 << qint64(0);
    QTest::newRow("an empty text does not start the clock")
        << target << QList<Step>{typed({}, 1000)} << qint64(5000) << 0 << 100 << 0 << qint64(0);
    // Too little to be a speed: one key in no time would read 12000 words per minute.
    QTest::newRow("one cluster and no time: no speed yet")
        << target << QList<Step>{typed(u"က"_s, 1000)} << qint64(1000) << 0 << 100 << 0 << qint64(0);
    QTest::newRow("one cluster after a long time: no speed yet")
        << target << QList<Step>{typed(u"က"_s, 1000)} << qint64(61000) << 0 << 100 << 0 << qint64(60000);
    QTest::newRow("two clusters within the first second: no speed yet")
        << target << QList<Step>{typed(u"က"_s, 1000), typed(u"က "_s, 1500)} << qint64(1999) << 0 << 100 << 0
        << qint64(999);
    // 2 clusters are 0.4 words, and 0.4 words in 1/60 minute give 24. One millisecond earlier, in
    // the row above, the speed is still 0: it takes both a second cluster and a full second.
    QTest::newRow("two clusters at one second: the speed shows")
        << target << QList<Step>{typed(u"က"_s, 1000), typed(u"က "_s, 1500)} << qint64(2000) << 24 << 100 << 0
        << qint64(1000);
    QTest::newRow("10 clusters after 12 seconds")
        << target << QList<Step>{typed(u"က"_s, 1000), typed(tenClusters, 9000)} << qint64(13000) << 10 << 100 << 0
        << qint64(12000);
    QTest::newRow("clusters, not code points: ကှၢ် is two")
        << target << QList<Step>{typed(u"ကှၢ်"_s, 0)} << qint64(12000) << 2 << 100 << 0 << qint64(12000);
    QTest::newRow("wrong characters count like right ones")
        << target << QList<Step>{typed(u"ဆ ဆ"_s, 0)} << qint64(6000) << 6 << 100 << 0 << qint64(6000);
    QTest::newRow("a half word per minute rounds up")
        << target << QList<Step>{typed(u"က "_s, 0)} << qint64(9600) << 3 << 100 << 0 << qint64(9600);
    // Accuracy is clusters less errors, over clusters: (3 - 1) / 3 is 66.7 percent, so 67. The
    // speed, 0.6 words in one minute, rounds to 1.
    QTest::newRow("1 error with 3 clusters") << target << QList<Step>{typed(u"က ခ"_s, 0), error} << qint64(60000) << 1
                                             << 67 << 1 << qint64(60000);
    // (8 - 1) / 8 is 87.5 percent and becomes 88; 1.6 words in one minute become 2.
    QTest::newRow("a half percent of accuracy rounds up")
        << target << QList<Step>{typed(u"က ခ ဂ ဃ "_s, 0), error} << qint64(60000) << 2 << 88 << 1 << qint64(60000);
    QTest::newRow("1 error before anything is typed")
        << target << QList<Step>{error} << qint64(1000) << 0 << 0 << 1 << qint64(0);
    QTest::newRow("3 errors with 2 clusters: never below 0")
        << target << QList<Step>{typed(u"က "_s, 0), error, error, error} << qint64(1000) << 24 << 0 << 3 << qint64(1000);
    // Both figures use the text left after deleting, 2 clusters, but the error is kept: (2 - 1) /
    // 2 gives 50, and 0.4 words in 0.2 minutes give 2.
    QTest::newRow("deleting lowers speed and accuracy, errors stay")
        << target << QList<Step>{typed(u"က ခ ဂ"_s, 0), error, typed(u"က "_s, 2000)} << qint64(12000) << 2 << 50 << 1
        << qint64(12000);
    QTest::newRow("deleting back to one cluster hides the speed again")
        << target << QList<Step>{typed(u"က ခ ဂ"_s, 0), error, typed(u"က"_s, 2000)} << qint64(12000) << 0 << 0 << 1
        << qint64(12000);
    QTest::newRow("emptying the text does not restart the clock")
        << target << QList<Step>{typed(u"က"_s, 1000), typed({}, 2000), typed(u"က "_s, 5000)} << qint64(13000) << 2
        << 100 << 0 << qint64(12000);
    // The time freezes at 12000 - 1000 = 11000 once the whole target is seen. The shorter text
    // that follows is still measured by its own 2 clusters over that frozen time: 2.18, so 2.
    QTest::newRow("the target typed stops the clock for good")
        << target << QList<Step>{typed(u"က"_s, 1000), typed(target, 12000), typed(u"က "_s, 20000)} << qint64(90000)
        << 2 << 100 << 0 << qint64(11000);
    QTest::newRow("the target pasted at once has no speed, however long it stays")
        << target << QList<Step>{typed(target, 3000)} << qint64(9000) << 0 << 100 << 0 << qint64(0);
    QTest::newRow("reset forgets the errors and the clock")
        << target << QList<Step>{typed(u"က ခ"_s, 0), error, typed(target, 5000), reset, typed(u"က "_s, 7000)}
        << qint64(19000) << 2 << 100 << 0 << qint64(12000);
    QTest::newRow("after reset with nothing typed the next character starts the clock")
        << target << QList<Step>{typed(u"က"_s, 0), typed({}, 1000), reset, typed({}, 2000), typed(u"က "_s, 6000)}
        << qint64(18000) << 2 << 100 << 0 << qint64(12000);
}

void SpeedMeterTest::figures()
{
    QFETCH(QString, target);
    QFETCH(QList<Step>, steps);
    QFETCH(qint64, nowMs);

    SpeedMeter meter;
    // Lives outside the loop because the last typed text is judged again at the end. A Reset step
    // does not blank it, so a row that resets has to type something afterwards.
    QString text;
    for (const Step &step : steps) {
        switch (step.kind) {
        case Step::Typed:
            text = step.typed;
            meter.observe(target, text, step.ms);
            break;
        case Step::Error:
            meter.recordError();
            break;
        case Step::Reset:
            meter.reset();
            break;
        }
    }

    const SpeedFigures figures = meter.figures(text, nowMs);
    QTEST(figures.grossWPM, "grossWPM");
    QTEST(figures.accuracy, "accuracy");
    QTEST(figures.errors, "errors");
    QTEST(figures.elapsedMs, "elapsedMs");
    // The single getters must agree with the bundled figures for the same text and clock reading.
    QCOMPARE(meter.grossWPM(text, nowMs), figures.grossWPM);
    QCOMPARE(meter.accuracy(text), figures.accuracy);
    QCOMPARE(meter.elapsedMs(nowMs), figures.elapsedMs);
}

QTEST_GUILESS_MAIN(SpeedMeterTest)
#include "tst_speed_meter.moc"
