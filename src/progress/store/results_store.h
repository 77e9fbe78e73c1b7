#pragma once

#include "progress/store/progress_summary.h"
#include "progress/store/result_record.h"

#include <QObject>
#include <QString>

#include <memory>

namespace velandoria {

// The learner's results in one SQLite file. The file is opened, written and read on the
// store's own thread with its own connection: record() only queues, and the calls that answer
// (summary(), results(), mode()) wait for the writes queued before them. A fault never stops
// typing: the results that could not be saved stay in memory for this session, and the
// learner hears of it once.
class ResultsStore : public QObject
{
    Q_OBJECT
public:
    enum class Mode { Saving, MemoryOnly, ReadOnly };
    struct Options {
        // The file never grows past this (rounded down to whole pages); 0 leaves it to the disk.
        qint64 maxFileBytes = 0;
    };
    // Opens (or creates) the database at path; never throws, never blocks typing. A corrupt file is moved aside.
    explicit ResultsStore(const QString &databasePath, QObject *parent = nullptr);
    ResultsStore(const QString &databasePath, const Options &options, QObject *parent = nullptr);
    ~ResultsStore() override;
    static QString defaultPath(); // QStandardPaths::AppDataLocation + "/progress.sqlite"
    Mode mode() const;
    QString path() const;

    // Records one result: returns at once; the write happens off the interface thread.
    void record(const ResultRecord &result);
    // Everything the Progress screen shows, from the stored results and this session's unsaved ones.
    ProgressSummary summary() const;
    // Every result, oldest first (for export and tests).
    QList<ResultRecord> results() const;
    // Writes every result as CSV (header row; one row per result; per-key figures in one column as key:asked:missed;... ).
    bool exportCsv(const QString &filePath, QString *error = nullptr) const;
    // Deletes every result (after the screen has asked).
    void reset();
    // Waits until every recorded result is written (tests, shutdown).
    void flush();

signals:
    void recorded(); // a result was added (the Progress screen refreshes)
    // A fault the learner must hear about once: the text is shown as a notification.
    void notice(const QString &message, const QString &identifier);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace velandoria
