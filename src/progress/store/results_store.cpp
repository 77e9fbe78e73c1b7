/*
 * Gives the interface thread access to a database that lives on a worker thread. Each call becomes
 * a function posted to an object on that thread, so calls run one at a time in the order they were
 * made. Writes are posted and forgotten; questions block the caller until the worker has answered.
 * Signals travel back the same way, as events for this object's thread.
 */
#include "progress/store/results_store.h"

#include "progress/store/results_csv.h"
#include "progress/store/store_database.h"

#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>

namespace velandoria {

struct ResultsStore::Private {
    QString path;
    QThread thread;
    QObject *context = nullptr; // lives on the worker thread; every database call runs through it
    StoreDatabase database;     // touched on the worker thread only

    template<typename F>
    void onWorker(F function)
    {
        QMetaObject::invokeMethod(context, std::move(function), Qt::QueuedConnection);
    }
    // The caller sleeps until the function has run, so the function may capture locals by
    // reference. Calling this on the worker thread itself would deadlock.
    template<typename F>
    void onWorkerAndWait(F function)
    {
        QMetaObject::invokeMethod(context, std::move(function), Qt::BlockingQueuedConnection);
    }
};

ResultsStore::ResultsStore(const QString &databasePath, QObject *parent) : ResultsStore(databasePath, Options{}, parent)
{}

ResultsStore::ResultsStore(const QString &databasePath, const Options &options, QObject *parent)
    : QObject(parent), d(std::make_unique<Private>())
{
    d->path = databasePath;
    d->thread.setObjectName(QStringLiteral("results store"));
    // It has no parent, because Qt refuses to move an object with a parent to another thread.
    d->context = new QObject;
    d->context->moveToThread(&d->thread);
    d->thread.start(QThread::LowPriority);

    // Notices are raised on the worker thread and heard on this object's thread.
    d->database.setNoticeHandler([this](const QString &message, const QString &identifier) {
        QMetaObject::invokeMethod(
            this, [this, message, identifier] { emit notice(message, identifier); }, Qt::QueuedConnection);
    });
    // Posted after the handler is set, since opening can already raise a notice. The constructor
    // returns before the file is open, and later calls queue behind this one.
    d->onWorker([this, options] { d->database.open(d->path, options.maxFileBytes); });
}

ResultsStore::~ResultsStore()
{
    // Waiting here lets queued writes finish first and closes the connection on the thread that
    // opened it. The context is deleted after the thread has ended, when no event can reach it any
    // more.
    d->onWorkerAndWait([this] { d->database.close(); });
    d->thread.quit();
    d->thread.wait();
    delete d->context;
}

QString ResultsStore::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/progress.sqlite");
}

ResultsStore::Mode ResultsStore::mode() const
{
    Mode mode = Mode::Saving;
    d->onWorkerAndWait([this, &mode] { mode = d->database.mode(); });
    return mode;
}

QString ResultsStore::path() const
{
    return d->path;
}

void ResultsStore::record(const ResultRecord &result)
{
    ResultRecord stamped = result;
    // Stamped before queuing, so that a slow write does not shift the finishing time.
    if (!stamped.finishedAt.isValid())
        stamped.finishedAt = QDateTime::currentDateTimeUtc();
    d->onWorker([this, stamped = std::move(stamped)] {
        d->database.write(stamped);
        QMetaObject::invokeMethod(
            this, [this] { emit recorded(); }, Qt::QueuedConnection);
    });
}

ProgressSummary ResultsStore::summary() const
{
    ProgressSummary summary;
    d->onWorkerAndWait([this, &summary] { summary = d->database.summary(); });
    return summary;
}

QList<ResultRecord> ResultsStore::results() const
{
    QList<ResultRecord> results;
    d->onWorkerAndWait([this, &results] { results = d->database.results(); });
    return results;
}

bool ResultsStore::exportCsv(const QString &filePath, QString *error) const
{
    // QSaveFile writes to a temporary file and replaces the target in commit(), so a failed export
    // leaves an earlier file as it was. A failed write() also makes commit() fail.
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    file.write(resultsAsCsv(results()));
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

void ResultsStore::reset()
{
    d->onWorkerAndWait([this] { d->database.reset(); });
}

void ResultsStore::flush()
{
    // The empty function runs after everything queued before it.
    d->onWorkerAndWait([] {});
}

} // namespace velandoria
