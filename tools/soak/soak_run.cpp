#include "soak_run.h"

#include "game_player.h"
#include "object_census.h"
#include "support/keys.h"
#include "widget_bench.h"

#include "host/screen_table.h"
#include "ui/frame/screen_frame.h"
#include "ui/frame/screen_host.h"

#include <QAnimationDriver>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <malloc.h>

#include <algorithm>
#include <limits>
#include <random>

namespace velandoria {

namespace {

constexpr qint64 kMinuteMs = 60'000;
constexpr qint64 kResidentEveryMs = 1000;
// 60 Hz in whole milliseconds: 17, 17, 16, ... makes 50 ms every three frames.
constexpr qint64 kFrameMs[3] = {17, 17, 16};
constexpr qint64 kMenuPauseMs = 1500;    // looking at the menu before starting
constexpr qint64 kResultsPauseMs = 2500; // reading the results before going on

// AddressSanitizer keeps freed blocks in a quarantine and gives no heap figures, so under
// it memory says nothing about the program: only objects and timers are judged there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryJudged = false;
#else
constexpr bool kMemoryJudged = true;
#endif

// Resident memory once the C library has handed back the free pages it keeps: freed
// memory that malloc holds on to for later (its high-water mark) is not the program's.
qint64 residentKb()
{
    malloc_trim(0);
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

qint64 heapInUseKb()
{
    const struct mallinfo2 info = mallinfo2();
    return qint64((info.uordblks + info.hblkhd) / 1024);
}

// What the rounds after it at the same difficulty are judged against: the first round that
// ended after the first minute.
const RoundSample *firstJudgedRound(const QList<RoundSample> &rounds, int difficulty)
{
    for (const RoundSample &r : rounds)
        if (r.atMs >= kMinuteMs && r.difficulty == difficulty)
            return &r;
    return nullptr;
}

const char *phaseName(GamePlayer::Phase phase)
{
    switch (phase) {
    case GamePlayer::Phase::Menu:
        return "menu";
    case GamePlayer::Phase::Starting:
        return "starting";
    case GamePlayer::Phase::Playing:
        return "playing";
    case GamePlayer::Phase::Finished:
        break;
    }
    return "results";
}

// Qt's own process-wide objects, made once on first use and kept for the whole run (the
// gesture manager with its gestures, the key mapper, the pixmap cache with its flush timer,
// the style hints, the keyboard device): they belong to no screen.
bool qtShared(const ObjectCensus::Survivor &object)
{
    static const QStringList shared = {QStringLiteral("QGestureManager"), QStringLiteral("QKeyMapper"),
                                       QStringLiteral("QPMCache"), QStringLiteral("QStyleHints"),
                                       QStringLiteral("QInputDevice")};
    return shared.contains(object.className) || shared.contains(object.parentClassName);
}

// Deletes what waits for deletion (a screen that was left), as the event loop does.
void deliverDeletions()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// The learner: mostly the key the game waits for, now and then a wrong one, a Backspace
// or an Escape, at an uneven pace.
class KeyStream
{
public:
    explicit KeyStream(quint64 seed) : m_random(seed) {}

    qint64 pauseMs() { return std::uniform_int_distribution<qint64>(90, 320)(m_random); }
    QString next(const QString &expected)
    {
        static const QString wrong = QStringLiteral("qwertyuiopasdfghjklzxcvbnmQWERTYUIOP1234567890[];',./");
        const int roll = std::uniform_int_distribution<int>(0, 99)(m_random);
        if (roll < 80 && !expected.isEmpty())
            return expected;
        if (roll < 90)
            return wrong.at(std::uniform_int_distribution<int>(0, int(wrong.size()) - 1)(m_random));
        if (roll < 97)
            return QStringLiteral("Backspace");
        return QStringLiteral("Escape");
    }

private:
    std::mt19937_64 m_random;
};

} // namespace

SoakReport soakGame(const GameEntry &game, const SoakOptions &options, ProgramWindow &window,
                    const ObjectCensus &census, QTextStream &out)
{
    SoakReport report;
    QElapsedTimer wall;
    wall.start();

    FastForward time;
    ScreenHost *host = window.frame.screenHost();
    host->navigate(QStringLiteral("/"));
    deliverDeletions();
    time.run(2000, 16);
    deliverDeletions();
    // Qt makes a few objects of its own once, at the first key press and the first look at
    // the style hints; made here they are not taken for the game's.
    QGuiApplication::styleHints();
    testing::pressKey(&window.frame, QStringLiteral("Shift"));
    deliverDeletions();
    const ObjectCensus::Count before = census.count();

    // The screen gets the soak's clock and a seeded random source, as the frame would give
    // it the program's own.
    auto random = std::make_shared<std::mt19937_64>(options.seed);
    ScreenContext context = host->context();
    context.clock = time.clock();
    context.random = [random] { return std::uniform_real_distribution<double>(0.0, 1.0)(*random); };
    const quint64 firstSerial = census.nextSerial();
    std::unique_ptr<GamePlayer> player = game.make();
    Screen *screen = screenFactoryFor(QString::fromLatin1(game.address))(context, nullptr);
    player->attach(screen);
    window.show(screen, QString::fromLatin1(game.address));

    out << "\n" << game.name << ": " << options.minutes << " simulated minutes, whole window rendered every "
        << options.renderEvery << " frames\n";
    out << "minute  phase     rounds  rss_kb  rss_peak_kb heap_kb  objects  timers  animations\n";
    out.flush();
    KeyStream keys(options.seed ^ 0x5eedULL);
    QImage canvas(window.frame.size(), QImage::Format_ARGB32_Premultiplied);
    const qint64 endMs = time.now() + options.minutes * kMinuteMs;
    const qint64 startMs = time.now();
    qint64 nextMinuteMs = startMs + kMinuteMs;
    qint64 nextResidentMs = startMs + kResidentEveryMs;
    qint64 rssLowKb = std::numeric_limits<qint64>::max();
    qint64 rssHighKb = 0;
    qint64 phaseSinceMs = startMs;
    qint64 nextKeyMs = startMs;
    GamePlayer::Phase shown = player->phase();
    int difficulty = 0;
    int rounds = 0;
    bool sampledThisResult = false;

    for (qint64 frame = 0; time.now() < endMs; ++frame) {
        const qint64 step = kFrameMs[frame % 3];
        time.run(step, step);
        // What a running event loop does after each event: deletes what waits for it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const qint64 now = time.now();
        if (frame % options.renderEvery == 0) {
            QPainter painter(&canvas);
            window.frame.render(&painter);
        }

        const GamePlayer::Phase phase = player->phase();
        if (phase != shown) {
            shown = phase;
            phaseSinceMs = now;
            sampledThisResult = false;
            if (phase == GamePlayer::Phase::Finished)
                ++rounds;
        }
        switch (phase) {
        case GamePlayer::Phase::Menu:
            if (now - phaseSinceMs >= kMenuPauseMs)
                player->start(difficulty);
            break;
        case GamePlayer::Phase::Starting:
            break;
        case GamePlayer::Phase::Playing:
            if (now >= nextKeyMs) {
                testing::pressKey(&window.frame, keys.next(player->expectedKey()));
                ++report.keys;
                nextKeyMs = now + keys.pauseMs();
            }
            break;
        case GamePlayer::Phase::Finished:
            if (!sampledThisResult && now - phaseSinceMs >= kResultsPauseMs / 2) {
                sampledThisResult = true;
                const ObjectCensus::Count count = census.count(firstSerial, qtShared);
                RoundSample sample{rounds, difficulty, now - startMs, heapInUseKb(), count.objects, count.timers, {}};
                // The objects by class are kept only where the judgement below names them (the
                // first round judged at a difficulty, and rounds with more than it): kept for
                // every round, they were this tool's own growing heap over a long run.
                const RoundSample *baseline = firstJudgedRound(report.rounds, difficulty);
                if (!baseline || count.objects > baseline->objects || count.timers > baseline->timers)
                    sample.classes = census.classes();
                report.rounds.append(std::move(sample));
            }
            if (now - phaseSinceMs >= kResultsPauseMs) {
                // Every fourth round back to the menu, for the next difficulty.
                if (rounds % 4 == 0) {
                    difficulty = (difficulty + 1) % player->difficulties();
                    player->backToMenu();
                } else {
                    player->playAgain();
                }
            }
            break;
        }

        if (now >= nextResidentMs) {
            const qint64 rss = residentKb();
            rssLowKb = std::min(rssLowKb, rss);
            rssHighKb = std::max(rssHighKb, rss);
            nextResidentMs += kResidentEveryMs;
        }
        if (now >= nextMinuteMs) {
            const ObjectCensus::Count count = census.count(firstSerial, qtShared);
            const MinuteSample m{int((nextMinuteMs - startMs) / kMinuteMs),
                                 QString::fromLatin1(phaseName(phase)),
                                 rounds,
                                 rssLowKb,
                                 rssHighKb,
                                 heapInUseKb(),
                                 count.objects,
                                 count.timers,
                                 census.count().animations};
            report.minutes.append(m);
            out << qSetFieldWidth(6) << m.minute << qSetFieldWidth(0) << "  " << qSetFieldWidth(8) << Qt::left
                << m.phase << qSetFieldWidth(0) << Qt::right << qSetFieldWidth(8) << m.rounds << m.rssKb
                << qSetFieldWidth(13) << m.rssPeakKb << qSetFieldWidth(8) << m.heapKb << m.objects << m.timers
                << m.animations << qSetFieldWidth(0) << "\n";
            out.flush();
            nextMinuteMs += kMinuteMs;
            rssLowKb = std::numeric_limits<qint64>::max();
            rssHighKb = 0;
        }
    }
    report.simulatedMs = time.now() - startMs;

    out << game.name << ": " << report.simulatedMs / 1000 << " s simulated, " << rounds << " rounds, " << report.keys
        << " keys\n";
    // Flat after the first minute: from minute 2 on, each minute's resident floor within the
    // tolerance of minute 2's (minute 1's floor is read before the game has warmed up), and
    // on the results of every round after the first minute, no more objects or timers than
    // on the results of the first such round at the same difficulty.
    if (!kMemoryJudged)
        out << "memory not judged: built with AddressSanitizer\n";
    if (kMemoryJudged && report.minutes.size() >= 3) {
        const qint64 base = report.minutes.at(1).rssKb;
        qint64 highest = base;
        qint64 highestPeak = base;
        for (const MinuteSample &m : report.minutes.mid(1)) {
            highest = std::max(highest, m.rssKb);
            highestPeak = std::max(highestPeak, m.rssPeakKb);
        }
        out << "rss floor from minute 2 on: up to " << highest - base << " kB above minute 2's (tolerance "
            << options.memoryToleranceKb << " kB); highest reading " << highestPeak - base << " kB above it\n";
        if (highest - base > options.memoryToleranceKb)
            report.failures << QStringLiteral("%1: the resident memory floor rose by %2 kB after minute 2")
                                   .arg(QLatin1String(game.name))
                                   .arg(highest - base);
    }
    if (options.minutes >= 2 && rounds == 0)
        report.failures << QStringLiteral("%1: no round ended in %2 minutes").arg(QLatin1String(game.name)).arg(options.minutes);
    for (const RoundSample &r : report.rounds) {
        const RoundSample *first = firstJudgedRound(report.rounds, r.difficulty);
        if (r.atMs < kMinuteMs || first == &r)
            continue;
        const RoundSample &b = *first;
        if (kMemoryJudged && r.heapKb - b.heapKb > options.memoryToleranceKb)
            report.failures << QStringLiteral("%1: on the results of round %2 (difficulty %3) %4 kB of heap in use;"
                                              " round %5 had %6 kB")
                                   .arg(QLatin1String(game.name))
                                   .arg(r.round)
                                   .arg(r.difficulty)
                                   .arg(r.heapKb)
                                   .arg(b.round)
                                   .arg(b.heapKb);
        if (r.objects > b.objects || r.timers > b.timers) {
            for (auto c = r.classes.cbegin(); c != r.classes.cend(); ++c)
                if (c.value() > b.classes.value(c.key()))
                    out << "  round " << r.round << " has more " << c.key() << ": " << c.value() << " (round "
                        << b.round << ": " << b.classes.value(c.key()) << ")\n";
            report.failures << QStringLiteral("%1: on the results of round %2 (difficulty %3) %4 objects, %5 timers;"
                                              " round %6 had %7, %8")
                                   .arg(QLatin1String(game.name))
                                   .arg(r.round)
                                   .arg(r.difficulty)
                                   .arg(r.objects)
                                   .arg(r.timers)
                                   .arg(b.round)
                                   .arg(b.objects)
                                   .arg(b.timers);
        }
    }
    for (int level = 0; level < player->difficulties(); ++level)
        if (const RoundSample *b = firstJudgedRound(report.rounds, level))
            out << "results of difficulty " << level << ": from round " << b->round << " on, " << b->objects
                << " objects, " << b->timers << " timers, " << b->heapKb << " kB heap\n";

    // Leaving for the home screen stops and deletes everything the game made.
    const quint64 leavingSerial = census.nextSerial();
    host->navigate(QStringLiteral("/"));
    deliverDeletions();
    time.run(2000, 16);
    deliverDeletions();
    const ObjectCensus::Count after = census.count();
    QList<ObjectCensus::Survivor> left = census.madeBetween(firstSerial, leavingSerial);
    left.removeIf(qtShared);
    int timersLeft = 0;
    for (const ObjectCensus::Survivor &s : left)
        timersLeft += s.timers;
    // Timers of Qt's own caches (fonts, pixmaps) may have started meanwhile: shown, not judged.
    out << "after leaving: " << after.objects << " objects (" << before.objects << " before the game), "
        << after.timers << " timers (" << before.timers << " before), " << timersLeft
        << " of them on what the game made, " << after.animations
        << " running animations, animation timer " << (time.isRunning() ? "running" : "stopped") << ", "
        << left.size() << " objects made by the game still alive\n";
    for (const ObjectCensus::Survivor &s : left)
        out << "  left behind: " << s.className << " in " << s.parentClassName
            << (s.objectName.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(s.objectName))
            << (s.timers ? QStringLiteral(" with %1 timers").arg(s.timers) : QString())
            << (s.runningAnimation ? QStringLiteral(", running") : QString()) << "\n";
    for (const ObjectCensus::Survivor &s : census.timerHolders())
        out << "  timer on: " << s.className << (s.parentClassName.isEmpty() ? QString() : QStringLiteral(" in %1").arg(s.parentClassName))
            << " (" << s.timers << ")\n";
    if (!left.isEmpty() || after.animations > 0 || time.isRunning())
        report.failures << QStringLiteral("%1: after leaving, %2 objects left behind with %3 timers, %4 "
                                          "running animations")
                               .arg(QLatin1String(game.name))
                               .arg(left.size())
                               .arg(timersLeft)
                               .arg(after.animations);
    report.wallMs = wall.elapsed();
    out << "wall time " << report.wallMs << " ms\n";
    out.flush();
    return report;
}

} // namespace velandoria
