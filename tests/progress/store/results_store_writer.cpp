// Records results into the store at the path given, one after another as fast as the store
// takes them, numbering their levels on from the count given, and prints each number once
// its result is written. tst_results_store kills it in the middle.
#include "progress/store/results_store.h"

#include <QCoreApplication>
#include <QDateTime>

#include <cstdio>

using namespace velandoria;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3)
        return 2;
    ResultsStore store(arguments[1]);
    const QDateTime start = QDateTime::currentDateTimeUtc();
    for (int n = arguments[2].toInt() + 1;; ++n) {
        ResultRecord result;
        result.finishedAt = start.addMSecs(n);
        result.activity = Activity::NormalGame;
        result.level = QString::number(n);
        result.durationMs = 60'000;
        result.clusters = n;
        result.speedWpm = 30;
        result.accuracyPercent = 90;
        for (int k = 0; k < 40; ++k)
            result.keys.append({QString(QChar(u'!' + k)), 10 + k, k % 3, {{QStringLiteral("x"), k % 3}}});
        store.record(result);
        store.flush();
        std::printf("%d\n", n);
        std::fflush(stdout);
    }
}
