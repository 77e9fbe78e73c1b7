/*
 * Checks the object census by making QObjects of known number and comparing what the census
 * reports before, during and after their life. One census, made before the first test function,
 * serves them all, so the tests work with differences from a count or with serials read on the
 * spot, not with absolute totals. Counts cover live objects, running timers and running
 * animations; serials mark the stretch of time in which an object was made. The last test checks
 * that objects belonging to another thread stay out.
 */
#include "object_census.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QVariantAnimation>

#include <functional>
#include <memory>

using namespace velandoria;

namespace {

// What a screen holds: members without a parent, children, timers, animations.
struct Holder {
    // Declared before the timer, whose initialiser takes its address; its destructor also deletes
    // the timer.
    QObject owner;
    QVariantAnimation member; // no parent: a walk over children never finds it
    QTimer *timer = new QTimer(&owner);
};

} // namespace

class ObjectCensusTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { m_census.reset(); }

    void countsWhatIsAliveWithItsTimersAndAnimations_data();
    void countsWhatIsAliveWithItsTimersAndAnimations();
    void namesAndCountsWhatWasMadeSinceASerial();
    void leavesOutObjectsOfOtherThreads();

private:
    // Lives from initTestCase() to cleanupTestCase(), so objects made in between by any test
    // function are seen by the same census.
    std::unique_ptr<ObjectCensus> m_census;
};

void ObjectCensusTest::initTestCase()
{
    m_census = std::make_unique<ObjectCensus>();
    // Qt makes its animation timers, once per thread, at the first animation's start.
    QVariantAnimation first;
    // A start and stop here puts those helper objects into every later baseline; otherwise the
    // first row that runs an animation would count them as its own.
    first.setDuration(10);
    first.start();
    first.stop();
    QCoreApplication::processEvents();
}

void ObjectCensusTest::countsWhatIsAliveWithItsTimersAndAnimations_data()
{
    QTest::addColumn<bool>("timerRuns");
    QTest::addColumn<bool>("animationRuns");
    QTest::addColumn<int>("timers");
    QTest::addColumn<int>("animations");
    QTest::newRow("idle") << false << false << 0 << 0;
    QTest::newRow("timer running") << true << false << 1 << 0;
    QTest::newRow("member animation running") << false << true << 0 << 1;
    QTest::newRow("both running") << true << true << 1 << 1;
}

void ObjectCensusTest::countsWhatIsAliveWithItsTimersAndAnimations()
{
    QFETCH(bool, timerRuns);
    QFETCH(bool, animationRuns);
    QFETCH(int, timers);
    QFETCH(int, animations);

    // The test framework has objects of its own, so the rows expect differences from this count.
    const ObjectCensus::Count before = m_census->count();
    {
        Holder holder;
        // Long enough, like the 5000 ms of the timer, that neither ends before the count is taken.
        holder.member.setDuration(1000);
        holder.member.setStartValue(0.0);
        holder.member.setEndValue(1.0);
        if (timerRuns)
            holder.timer->start(5000);
        if (animationRuns)
            holder.member.start();
        const ObjectCensus::Count during = m_census->count();
        // Three in every row: owner, member and timer. An idle timer or animation is still an
        // object; running changes the other two counts.
        QCOMPARE(during.objects - before.objects, 3);
        QCOMPARE(during.timers - before.timers, timers);
        QCOMPARE(during.animations - before.animations, animations);
    }
    // Lets work queued by the stopped timer and animation finish before the final count.
    QCoreApplication::processEvents();
    const ObjectCensus::Count after = m_census->count();
    QCOMPARE(after.objects, before.objects);
    QCOMPARE(after.timers, before.timers);
    QCOMPARE(after.animations, before.animations);
}

void ObjectCensusTest::namesAndCountsWhatWasMadeSinceASerial()
{
    auto *earlier = new QObject;
    // The two serials enclose kept, owner and child; earlier lies before them and later behind
    // them.
    const quint64 first = m_census->nextSerial();
    auto *kept = new QTimer;
    kept->setObjectName(QStringLiteral("kept"));
    kept->start(5000);
    auto *owner = new QObject;
    auto *child = new QObject(owner);
    const quint64 last = m_census->nextSerial();
    auto *later = new QObject;
    delete owner; // takes its child with it

    // Three objects were made in the stretch, but owner and child are dead by now, which leaves
    // kept.
    const QList<ObjectCensus::Survivor> left = m_census->madeBetween(first, last);
    QCOMPARE(left.size(), 1);
    QCOMPARE(left.first().className, u"QTimer"_qs);
    QCOMPARE(left.first().objectName, u"kept"_qs);
    QCOMPARE(left.first().timers, 1);
    Q_UNUSED(child);
    // Counted from a serial on, the ones a filter turns away left out.
    QCOMPARE(m_census->count(first).objects, 2); // kept and later
    QCOMPARE(m_census->count(first).timers, 1);
    // The filter returns true for what is to be left out: of kept and later, the QTimer goes, and
    // its running timer with it.
    const ObjectCensus::Count notTimers =
        m_census->count(first, [](const ObjectCensus::Survivor &object) { return object.className == u"QTimer"; });
    QCOMPARE(notTimers.objects, 1);
    QCOMPARE(notTimers.timers, 0);

    delete kept;
    // The same serials now give nothing, since a deleted object leaves the census.
    QVERIFY(m_census->madeBetween(first, last).isEmpty());
    delete earlier;
    delete later;
}

void ObjectCensusTest::leavesOutObjectsOfOtherThreads()
{
    const int before = m_census->count().objects;
    QThread thread;
    QObject *inThread = nullptr;
    // Without a context object the lambda runs in the thread that emits started(), so the new
    // QObject belongs to that thread.
    QObject::connect(&thread, &QThread::started, [&inThread] { inThread = new QObject; });
    thread.start();
    QTRY_VERIFY(inThread);
    // The thread object itself lives here; what the thread made does not.
    QCOMPARE(m_census->count().objects, before + 1);
    // The range from 0 to the next serial spans everything, so the list must agree with the count.
    QCOMPARE(m_census->madeBetween(0, m_census->nextSerial()).count(), before + 1);
    thread.quit();
    // The object may be deleted from here once its thread has ended.
    thread.wait();
    delete inThread;
}

QTEST_GUILESS_MAIN(ObjectCensusTest)
#include "tst_object_census.moc"
