#include "held_results.h"
#include "storm.h"

#include "support/manual_time.h"
#include "ui/frame/screen.h"
#include "ui/frame/screen_frame.h"
#include "ui/frame/screen_host.h"

#include <QFutureWatcher>
#include <QTest>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

using namespace velandoria;
using namespace velandoria::storm;

namespace {

enum class Fault { None, ObjectLeftInFrame, WidgetOutsideWindow, UnknownAddress, QtWarning };

} // namespace

Q_DECLARE_METATYPE(Fault)

class TestStorm : public QObject
{
    Q_OBJECT
private slots:
    // A finding is only worth its seed if the seed makes the same events and the same
    // program states again: the minimiser reruns it with fewer events.
    void a_seed_replays_its_events_and_screens()
    {
        auto run = [](quint64 seed) {
            Storm storm(seed);
            QStringList trace;
            for (int i = 0; i < 250; ++i) {
                const StormEvent event = storm.next();
                storm.apply(event);
                trace << describe(event) + QStringLiteral(" -> ") + storm.frame()->screenHost()->currentAddress();
                const QString broken = storm.check();
                if (!broken.isEmpty())
                    trace << QStringLiteral("broken: ") + broken;
            }
            return trace;
        };
        const QStringList first = run(42);
        QCOMPARE(run(42), first);
        QVERIFY(run(43) != first);
    }

    // Work on another thread finishes when it finishes; its result reaches the screen
    // only when the storm lets time pass, so that it lands at the same event of every run.
    void a_result_from_another_thread_lands_when_time_passes()
    {
        HeldResults held;
        QFutureWatcher<int> watcher;
        int landed = 0;
        connect(&watcher, &QFutureWatcherBase::finished, this, [&] { landed = watcher.result(); });
        watcher.setFuture(QtConcurrent::run([] { return 7; }));
        // A result whose receiver is gone before time passes is dropped.
        auto *gone = new QFutureWatcher<int>;
        gone->setFuture(QtConcurrent::run([] { return 8; }));
        QThreadPool::globalInstance()->waitForDone();
        testing::ManualTime::deliverEvents();
        QCOMPARE(landed, 0);
        delete gone;

        held.letLand();
        testing::ManualTime::deliverEvents();
        QCOMPARE(landed, 7);
    }

    void check_names_the_broken_invariant_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nothing broken") << Fault::None << QString();
        QTest::newRow("an object a screen left in the frame")
            << Fault::ObjectLeftInFrame << QStringLiteral("left screen: the frame holds 1 new object(s)");
        QTest::newRow("a control outside the window") << Fault::WidgetOutsideWindow << QStringLiteral("geometry: ");
        QTest::newRow("a screen under an unknown address") << Fault::UnknownAddress << QStringLiteral("address: ");
        QTest::newRow("a Qt warning") << Fault::QtWarning << QStringLiteral("Qt warning: a fault");
    }

    // Each invariant, broken on purpose in a healthy program, is reported by name.
    void check_names_the_broken_invariant()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, expected);
        Storm storm(7);
        QCOMPARE(storm.check(), QString());
        ScreenHost *host = storm.frame()->screenHost();
        switch (fault) {
        case Fault::None:
            storm.apply(StormEvent(StormEvent::Kind::Frames));
            break;
        case Fault::ObjectLeftInFrame: {
            new QObject(storm.frame());
            StormEvent away(StormEvent::Kind::Navigate);
            away.text = QStringLiteral("/game/");
            storm.apply(away);
            break;
        }
        case Fault::WidgetOutsideWindow: {
            auto *stray = new QWidget(host->currentScreen());
            stray->setGeometry(-40, -40, 20, 20);
            stray->show();
            break;
        }
        case Fault::UnknownAddress:
            host->showScreen(new Screen(host->context()), QStringLiteral("/nowhere/"));
            break;
        case Fault::QtWarning: {
            const QtMessageHandler before = Storm::installMessageHandler();
            qWarning("a fault");
            qInstallMessageHandler(before);
            break;
        }
        }
        const QString broken = storm.check();
        if (expected.isEmpty())
            QCOMPARE(broken, QString());
        else
            QVERIFY2(broken.startsWith(expected), qPrintable(broken));
    }
};

QTEST_MAIN(TestStorm)
#include "tst_storm.moc"
