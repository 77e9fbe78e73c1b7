// velandoria-storm: drives the whole program in this process with a seeded stream of
// events and checks the program's invariants after every one.
//
//   velandoria-storm --seed S --events N [--report-every K] [--minimise] [--print-events]
//
// Exit status 0 when every invariant held, 1 on a finding. A finding prints the seed, the
// event index and the broken invariant; --minimise then reruns the seed with fewer events
// to find the shortest prefix that still breaks one, and prints its events.

#include "storm.h"

#include "host/base/resource_store.h"
#include "ui/text/fonts.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStyleFactory>

#include <malloc.h>

#include <csignal>
#include <cstdio>
#include <unistd.h>

extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace {

using velandoria::storm::Storm;
using velandoria::storm::StormEvent;

volatile std::sig_atomic_t g_event = -1;
quint64 g_seed = 0;

// The line a replay looks for: the seed and the index of the event that broke something.
void reportDeath(const char *why)
{
    char line[160];
    const int length = std::snprintf(line, sizeof line, "storm: seed %llu: event %ld: the process died (%s)\n",
                                     static_cast<unsigned long long>(g_seed), static_cast<long>(g_event), why);
    if (length > 0)
        [[maybe_unused]] auto written = ::write(STDOUT_FILENO, line, std::size_t(length));
}

void onSignal(int signal)
{
    reportDeath(signal == SIGSEGV ? "segmentation fault" : signal == SIGABRT ? "abort" : "signal");
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void onSanitizerDeath()
{
    reportDeath("sanitizer report");
}

// A line of /proc/self/status in MiB: "VmRSS", "RssAnon", "RssFile".
double statusMiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

double residentMiB()
{
    return statusMiB("VmRSS");
}

// What the allocator has handed out and not had back: the program's own heap, beside the
// pages the process holds.
double heapInUseMiB()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

struct Outcome {
    bool broken = false;
    qint64 event = -1;
    QString line;
};

// Runs the storm here; prints a finding as the line --minimise reads back.
Outcome storm(quint64 seed, qint64 events, qint64 reportEvery, bool printEvents)
{
    Storm storm(seed);
    QElapsedTimer clock;
    clock.start();
    for (qint64 i = 0; i < events; ++i) {
        const StormEvent event = storm.next();
        g_event = std::sig_atomic_t(i);
        if (printEvents)
            std::printf("%8lld  %s\n", static_cast<long long>(i), qPrintable(velandoria::storm::describe(event)));
        std::fflush(stdout);
        storm.apply(event);
        if (const QString broken = storm.check(); !broken.isEmpty()) {
            const QString line = QStringLiteral("storm: seed %1: event %2 (%3): broken: %4")
                                     .arg(seed)
                                     .arg(i)
                                     .arg(velandoria::storm::describe(event), broken);
            std::printf("%s\n", qPrintable(line));
            return {true, i, line};
        }
        if (reportEvery > 0 && (i + 1) % reportEvery == 0)
            std::printf("storm: %lld events, %.1f s, rss %.1f MiB (anonymous %.1f), heap in use %.1f MiB\n",
                        static_cast<long long>(i + 1), clock.elapsed() / 1000.0, residentMiB(), statusMiB("RssAnon"),
                        heapInUseMiB());
        std::fflush(stdout);
    }
    std::printf("storm: seed %llu: %lld events, findings: 0, %.1f s, rss %.1f MiB\n",
                static_cast<unsigned long long>(seed), static_cast<long long>(events), clock.elapsed() / 1000.0,
                residentMiB());
    return {};
}

// Runs the storm in a fresh process, so that a crash is a finding too.
Outcome stormInChild(quint64 seed, qint64 events, bool printEvents, QString *output = nullptr)
{
    QStringList arguments{QStringLiteral("--seed"), QString::number(seed), QStringLiteral("--events"),
                          QString::number(events)};
    if (printEvents)
        arguments << QStringLiteral("--print-events");
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    child.waitForFinished(-1);
    const QString text = QString::fromUtf8(child.readAllStandardOutput());
    if (output)
        *output = text;
    static const QRegularExpression finding(QStringLiteral("^storm: seed \\d+: event (\\d+)\\b.*$"),
                                            QRegularExpression::MultilineOption);
    Outcome outcome;
    if (const QRegularExpressionMatch match = finding.match(text); match.hasMatch()) {
        outcome = {true, match.captured(1).toLongLong(), match.captured(0)};
    } else if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        outcome = {true, events - 1, QStringLiteral("storm: seed %1: the process ended with status %2")
                                         .arg(seed)
                                         .arg(child.exitCode())};
    }
    return outcome;
}

int minimise(quint64 seed, qint64 events)
{
    const Outcome first = stormInChild(seed, events, false);
    if (!first.broken) {
        std::printf("storm: seed %llu: %lld events, findings: 0\n", static_cast<unsigned long long>(seed),
                    static_cast<long long>(events));
        return 0;
    }
    std::printf("%s\n", qPrintable(first.line));
    // The shortest prefix that still breaks something: a finding at event i needs i + 1
    // events, and a shorter prefix may break something else earlier.
    qint64 low = 1;
    qint64 high = std::min(events, first.event + 1);
    while (low < high) {
        const qint64 middle = low + (high - low) / 2;
        if (stormInChild(seed, middle, false).broken)
            high = middle;
        else
            low = middle + 1;
    }
    QString listing;
    const Outcome shortest = stormInChild(seed, high, true, &listing);
    std::printf("storm: shortest prefix: %lld events; replay with: velandoria-storm --seed %llu --events %lld\n",
                static_cast<long long>(high), static_cast<unsigned long long>(seed), static_cast<long long>(high));
    std::printf("%s", qPrintable(listing));
    if (!shortest.broken)
        std::printf("storm: the prefix did not break again: the run does not replay exactly\n");
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's own process settings: its allocator threshold (so the memory figures
    // are the program's) and its style.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Drives the program with a seeded stream of events."));
    parser.addHelpOption();
    const QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("Seed of the event stream."),
                                        QStringLiteral("S"), QStringLiteral("1"));
    const QCommandLineOption eventsOption(QStringLiteral("events"), QStringLiteral("Number of events."),
                                          QStringLiteral("N"), QStringLiteral("10000"));
    const QCommandLineOption reportOption(QStringLiteral("report-every"),
                                          QStringLiteral("Print events, time and resident memory every K events."),
                                          QStringLiteral("K"), QStringLiteral("0"));
    const QCommandLineOption minimiseOption(QStringLiteral("minimise"),
                                            QStringLiteral("On a finding, find and print the shortest event prefix that breaks an invariant."));
    const QCommandLineOption printOption(QStringLiteral("print-events"), QStringLiteral("Print every event."));
    parser.addOptions({seedOption, eventsOption, reportOption, minimiseOption, printOption});
    parser.process(app);

    bool ok = false;
    g_seed = parser.value(seedOption).toULongLong(&ok);
    const qint64 events = parser.value(eventsOption).toLongLong();
    if (!ok || events < 0) {
        std::fprintf(stderr, "velandoria-storm: --seed and --events take whole numbers\n");
        return 2;
    }
    if (parser.isSet(minimiseOption))
        return minimise(g_seed, events);

    std::signal(SIGSEGV, onSignal);
    std::signal(SIGABRT, onSignal);
    std::signal(SIGFPE, onSignal);
    std::signal(SIGBUS, onSignal);
    if (__sanitizer_set_death_callback)
        __sanitizer_set_death_callback(onSanitizerDeath);

    velandoria::loadKarenFont(velandoria::ResourceStore::embedded());
    Storm::installMessageHandler();
    const Outcome outcome =
        storm(g_seed, events, parser.value(reportOption).toLongLong(), parser.isSet(printOption));
    return outcome.broken ? 1 : 0;
}
