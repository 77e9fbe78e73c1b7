#pragma once

#include "progress/store/progress_summary.h"
#include "progress/store/result_record.h"
#include "progress/store/results_store.h"

#include <QList>
#include <QString>

#include <functional>

class QSqlDatabase;
class QSqlError;

namespace velandoria {

// The results file seen from the one thread that uses it: opening with its fault handling,
// migrations, writing one result per transaction, and the queries behind the summary. The
// results that could not be written stay in memory and are part of every answer.
class StoreDatabase
{
public:
    using NoticeHandler = std::function<void(const QString &message, const QString &identifier)>;

    static int schemaVersion(); // the newest this program knows
    static constexpr int recentKeyPresses = 5000;
    static constexpr int chartPoints = 1000;

    void setNoticeHandler(NoticeHandler handler);
    void open(const QString &path, qint64 maxFileBytes = 0);
    void close();
    ResultsStore::Mode mode() const { return m_mode; }

    void write(const ResultRecord &result);
    ProgressSummary summary() const;
    QList<ResultRecord> results() const;
    void reset();

private:
    enum class Fault { None, Damaged, CannotWrite, Newer };
    Fault openFile(qint64 maxFileBytes);
    Fault migrate();
    // Keeps a damaged file and its journal under a dated name, and takes it out of the way.
    bool setAside();
    // A file that cannot be written is still shown, when it can be read.
    void openForReading();
    void keepInMemoryFromNowOn();
    void say(const QString &message, const QString &identifier) const;
    QSqlDatabase connection() const;
    bool connected() const;

    QString m_path;
    QString m_connectionName;
    ResultsStore::Mode m_mode = ResultsStore::Mode::MemoryOnly;
    QList<ResultRecord> m_unsaved;
    bool m_toldCannotSave = false;
    NoticeHandler m_notice;
};

} // namespace velandoria
