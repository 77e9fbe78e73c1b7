/*
 * Keeps results in an SQLite file, or in a list in memory when the file cannot take them, and
 * answers from both together. open() comes first: it checks the file, brings its tables up to date
 * and picks the mode that write() obeys. A failed write keeps that result in memory and sends the
 * later ones there too. summary() and results() read the file if a connection is open, then merge
 * in the unsaved list. Opening, use and closing belong on one thread, as Qt ties an SQL connection
 * to the thread that made it.
 */
#include "progress/store/store_database.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QVariant>

#include <algorithm>
#include <array>
#include <atomic>
#include <initializer_list>

namespace velandoria {

namespace {

// Each step takes the file from the version before it to its own; a file is brought up to the
// newest one step at a time, each step in one transaction with the version it reaches.
struct Migration {
    int version;
    std::initializer_list<const char *> statements;
};

// Versions must ascend: migrate() walks the steps in this order and schemaVersion() takes the last
// one as the newest. A change to the tables needs a new step at the end, because a file already at
// version 1 skips the first step and would never see an edit to it.
const std::array<Migration, 1> migrations{{
    {1,
     {
         "CREATE TABLE result ("
         " id INTEGER PRIMARY KEY,"
         " finished_at INTEGER NOT NULL," // milliseconds since the epoch, UTC
         " activity TEXT NOT NULL,"
         " level TEXT NOT NULL,"
         " duration_ms INTEGER NOT NULL,"
         " clusters INTEGER NOT NULL,"
         " wrong_keys INTEGER NOT NULL,"
         " speed_wpm REAL,"
         " accuracy_percent REAL,"
         " score INTEGER,"
         " keys_asked INTEGER NOT NULL)", // the sum of the key tallies' asked, for the recent-presses cut-off
         "CREATE INDEX result_by_time ON result (finished_at)",
         // Covers the bests, so that they are read from the index alone.
         "CREATE INDEX result_by_kind ON result (activity, level, speed_wpm, accuracy_percent, score, finished_at)",
         // The pressed-instead keys are packed into one text ("key\x1f" "count", joined with
         // "\x1e"): key values hold neither control character.
         "CREATE TABLE key_tally ("
         " result_id INTEGER NOT NULL,"
         " key TEXT NOT NULL,"
         " asked INTEGER NOT NULL,"
         " missed INTEGER NOT NULL,"
         " instead TEXT NOT NULL,"
         " PRIMARY KEY (result_id, key)) WITHOUT ROWID",
     }},
}};

// SQLite's primary result codes that tell what went wrong.
enum SqliteCode { Corrupt = 11, Full = 13, NotADatabase = 26 };

// SQLite's extended codes carry the primary code in their low byte, so 267 (256 + 11) is reduced
// to 11, Corrupt. An error without a numeric code gives -1, which matches none of the codes above.
int sqliteCode(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? (code & 0xff) : -1;
}

// Qt binds a null QString as NULL; the text columns hold "" instead.
QString textValue(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

// With "a" pressed twice and "s" once, the text is a, 0x1f, 2, 0x1e, s, 0x1f, 1. An empty map
// gives an empty text rather than NULL, which the column would refuse.
QString packInstead(const QMap<QString, int> &instead)
{
    QString packed;
    for (auto it = instead.cbegin(); it != instead.cend(); ++it) {
        if (!packed.isEmpty())
            packed += QChar(0x1e);
        packed += it.key() + QChar(0x1f) + QString::number(it.value());
    }
    return textValue(packed);
}

QMap<QString, int> unpackInstead(const QString &packed)
{
    QMap<QString, int> instead;
    for (const QStringView entry : QStringView(packed).split(QChar(0x1e), Qt::SkipEmptyParts)) {
        // The count follows the last 0x1f. An entry without that separator, or with nothing before
        // it, is passed over.
        const qsizetype at = entry.lastIndexOf(QChar(0x1f));
        if (at > 0)
            instead[entry.left(at).toString()] += entry.mid(at + 1).toInt();
    }
    return instead;
}

// An empty value becomes a typed null, which is bound as NULL, so that "no figure" can be told
// from 0 when it is read back.
QVariant optionalValue(const std::optional<double> &value)
{
    return value ? QVariant(*value) : QVariant(QMetaType::fromType<double>());
}

QVariant optionalValue(const std::optional<qint64> &value)
{
    return value ? QVariant(*value) : QVariant(QMetaType::fromType<qint64>());
}

std::optional<double> optionalDouble(const QVariant &value)
{
    return value.isNull() ? std::nullopt : std::optional<double>(value.toDouble());
}

std::optional<qint64> optionalInteger(const QVariant &value)
{
    return value.isNull() ? std::nullopt : std::optional<qint64>(value.toLongLong());
}

// write() stores this sum beside the result, so that summary() can find its cut-off without
// reading the tallies.
int keysAsked(const ResultRecord &result)
{
    int asked = 0;
    for (const KeyTally &tally : result.keys)
        asked += tally.asked;
    return asked;
}

// Whether a is better than b (same activity and level): best speed, then accuracy, for the
// typing activities; best score, then speed, for the games; a missing figure is the worst;
// between equals the earlier one stays.
bool isBetter(const BestResult &a, const BestResult &b)
{
    // Compares the optionals themselves first, so two missing figures count as equal. The values
    // are read only once both are known to exist. Two games with score 100 are therefore decided
    // by speed, and 38 WPM beats a game with no speed.
    const auto compare = [](const auto &x, const auto &y) -> int {
        if (x == y)
            return 0;
        if (!y)
            return 1;
        if (!x)
            return -1;
        return *x > *y ? 1 : -1;
    };
    int order = isTypingActivity(a.activity) ? compare(a.speedWpm, b.speedWpm) : compare(a.score, b.score);
    if (order == 0)
        order = isTypingActivity(a.activity) ? compare(a.accuracyPercent, b.accuracyPercent)
                                             : compare(a.speedWpm, b.speedWpm);
    // At equal figures and equal times this is false, so the result already held stays.
    if (order == 0)
        return a.finishedAt < b.finishedAt;
    return order > 0;
}

// The first tally for a key creates its entry with zero counts; later ones add to it. Two results
// with "q" asked 5 and 7 times end as one entry with 12.
void addTally(QMap<QString, KeyStat> &stats, const QString &key, int asked, int missed,
              const QMap<QString, int> &instead)
{
    KeyStat &stat = stats[key];
    stat.key = key;
    stat.asked += asked;
    stat.missed += missed;
    for (auto it = instead.cbegin(); it != instead.cend(); ++it)
        stat.pressedInstead[it.key()] += it.value();
}

QDateTime fromStoredTime(const QVariant &value)
{
    return QDateTime::fromMSecsSinceEpoch(value.toLongLong(), Qt::UTC);
}

} // namespace

int StoreDatabase::schemaVersion()
{
    return migrations.back().version;
}

void StoreDatabase::setNoticeHandler(NoticeHandler handler)
{
    m_notice = std::move(handler);
}

QSqlDatabase StoreDatabase::connection() const
{
    // The false keeps Qt from opening a closed connection as a side effect of looking it up.
    return QSqlDatabase::database(m_connectionName, false);
}

bool StoreDatabase::connected() const
{
    // The name outlives close(), so it alone does not prove a connection. A name that has been
    // removed yields an invalid handle, which reports itself as not open.
    return !m_connectionName.isEmpty() && connection().isOpen();
}

void StoreDatabase::open(const QString &path, qint64 maxFileBytes)
{
    // Qt's connection names are shared by the whole process, so each store needs its own. The
    // counter is atomic because stores open on separate threads.
    static std::atomic<int> connections{0};
    m_path = path;
    m_connectionName = QStringLiteral("velandoria-results-%1").arg(++connections);

    Fault fault = openFile(maxFileBytes);
    // A damaged file is moved away and a fresh one tried once. If that one is reported damaged
    // too, the fault is lowered to CannotWrite, so a second file is not set aside and there is no
    // endless retry.
    if (fault == Fault::Damaged) {
        fault = setAside() ? openFile(maxFileBytes) : Fault::CannotWrite;
        if (fault == Fault::Damaged)
            fault = Fault::CannotWrite;
    }
    switch (fault) {
    case Fault::None:
        m_mode = ResultsStore::Mode::Saving;
        break;
    case Fault::Newer:
        // The mode is what keeps new results out of the file: write() puts them in the unsaved
        // list, and summary() still shows them beside the stored ones.
        openForReading();
        m_mode = ResultsStore::Mode::ReadOnly;
        say(QStringLiteral("Your progress was saved by a newer version of Velandoria. It is shown here, but this "
                           "session's results will not be added to it."),
            QStringLiteral("progress-newer"));
        break;
    case Fault::Damaged:
    case Fault::CannotWrite:
        // Results saved earlier can still be shown if the file can at least be read. Otherwise no
        // connection remains and the answers come from memory alone.
        openForReading();
        keepInMemoryFromNowOn();
        break;
    }
}

StoreDatabase::Fault StoreDatabase::openFile(qint64 maxFileBytes)
{
    // A second attempt uses the same connection name, so the earlier connection has to be gone
    // before it is added again.
    close();
    // SQLite creates a missing file but not the folders above it.
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath()))
        return Fault::CannotWrite;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    db.setDatabaseName(m_path);
    // A lock held by another connection is waited for up to two seconds before a statement fails
    // as busy.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
    if (!db.open())
        return Fault::CannotWrite;

    QSqlQuery query(db);
    // Only the two codes that speak of the file's content lead to setting it aside. A lock, a full
    // disk or missing rights leave the file where it is.
    const auto faultOf = [&query] {
        const int code = sqliteCode(query.lastError());
        return code == Corrupt || code == NotADatabase ? Fault::Damaged : Fault::CannotWrite;
    };
    // SQLite reads the file at the first statement rather than in open(), so a file that is no
    // database shows itself here. A new file answers 0.
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return faultOf();
    const int version = query.value(0).toInt();
    if (version > schemaVersion())
        return Fault::Newer; // read as it is: no journal change, no migration, no write
    // The check reports problems as rows, not as an error, so a statement that succeeds proves
    // nothing until its first row reads "ok".
    if (!query.exec(QStringLiteral("PRAGMA quick_check")) || !query.next())
        return faultOf();
    if (query.value(0).toString() != QLatin1String("ok"))
        return Fault::Damaged;
    // SQLite answers with the mode now in force, which may still be the old one if WAL could not
    // be set. That is why the row is compared and not just the success of the statement.
    if (!query.exec(QStringLiteral("PRAGMA journal_mode = WAL")) || !query.next())
        return faultOf();
    if (query.value(0).toString() != QLatin1String("wal"))
        return Fault::CannotWrite;
    // In WAL mode NORMAL keeps every committed result through a crash of the program; only a
    // power cut can take back the last ones.
    if (!query.exec(QStringLiteral("PRAGMA synchronous = NORMAL")))
        return faultOf();
    if (maxFileBytes > 0) {
        if (!query.exec(QStringLiteral("PRAGMA page_size")) || !query.next())
            return faultOf();
        // With a limit of 100,000 bytes and pages of 4,096, this allows 24 pages, or 98,304 bytes.
        // The inner max() prevents a division by zero, the outer one a limit of no pages. SQLite
        // keeps this limit for the connection and not in the file, so it is set at each opening,
        // and before migrate() so that new tables count too.
        const qint64 pages = std::max<qint64>(1, maxFileBytes / std::max(1, query.value(0).toInt()));
        if (!query.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages)))
            return faultOf();
    }
    return version < schemaVersion() ? migrate() : Fault::None;
}

StoreDatabase::Fault StoreDatabase::migrate()
{
    QSqlDatabase db = connection();
    QSqlQuery query(db);
    query.exec(QStringLiteral("PRAGMA user_version"));
    const int from = query.next() ? query.value(0).toInt() : 0;
    for (const Migration &migration : migrations) {
        if (migration.version <= from)
            continue;
        // The statements and the new version number are committed together. If one fails, the
        // rollback also restores the old number, and the next opening starts again from the same
        // step.
        bool ok = db.transaction();
        for (const char *statement : migration.statements) {
            if (ok)
                ok = query.exec(QString::fromLatin1(statement));
        }
        if (ok)
            ok = query.exec(QStringLiteral("PRAGMA user_version = %1").arg(migration.version));
        if (ok)
            ok = db.commit();
        if (!ok) {
            // A failed statement leaves its error in the query, while a failed begin or commit
            // leaves it in the connection. Both are read before the rollback, which can replace
            // the connection's error.
            const int code = sqliteCode(query.lastError().isValid() ? query.lastError() : db.lastError());
            db.rollback();
            return code == Corrupt || code == NotADatabase ? Fault::Damaged : Fault::CannotWrite;
        }
    }
    return Fault::None;
}

void StoreDatabase::openForReading()
{
    close();
    // Without a file there is nothing to show, and the object stays unconnected.
    if (!QFileInfo::exists(m_path))
        return;
    const auto readable = [this](const QString &name, const QString &options) {
        // The inner block ends the life of the handle and the query before close() removes the
        // connection; Qt requires that none is still in use at that point.
        bool read = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
            db.setDatabaseName(name);
            db.setConnectOptions(options);
            // Opening alone does not touch the content, so a real query on the result table
            // decides whether the file is usable.
            read = db.open() && QSqlQuery(db).exec(QStringLiteral("SELECT COUNT(*) FROM result"));
        }
        if (!read)
            close();
        return read;
    };
    // A file in WAL mode needs its shared-memory file beside it even to be read; where the folder
    // cannot take one, the file is read as it lies on the disk, which nothing can change then.
    if (!readable(m_path, QStringLiteral("QSQLITE_OPEN_READONLY")))
        readable(QUrl::fromLocalFile(m_path).toString() + QStringLiteral("?immutable=1"),
                 QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
}

bool StoreDatabase::setAside()
{
    const QFileInfo file(m_path);
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    QString aside;
    // Looks for a free name so that an earlier copy is not overwritten:
    // progress-damaged-STAMP.sqlite first, then the same name with -2, -3 and so on before the
    // suffix.
    for (int n = 1;; ++n) {
        aside = file.dir().filePath(
            QStringLiteral("%1-damaged-%2%3.%4")
                .arg(file.completeBaseName(), stamp, n == 1 ? QString() : QStringLiteral("-%1").arg(n), file.suffix()));
        if (!QFileInfo::exists(aside))
            break;
    }
    // Copied while the connection still holds the files as they were found: closing it could
    // fold the journal into the damaged file, or delete the journal.
    const std::array<QString, 3> companions{QString(), QStringLiteral("-wal"), QStringLiteral("-shm")};
    QStringList copies;
    // The empty companion stands for the database file itself, so it is copied first. The other
    // two exist only while a journal is in use and are skipped when absent.
    for (const QString &companion : companions) {
        if (!QFileInfo::exists(m_path + companion))
            continue;
        // Either the full set is copied or none of it: a failed copy removes those already made,
        // and the original files are not deleted.
        if (!QFile::copy(m_path + companion, aside + companion)) {
            for (const QString &copy : copies)
                QFile::remove(copy);
            close();
            return false;
        }
        copies.append(aside + companion);
    }
    // The connection must let go of the files before they are deleted, because Windows refuses to
    // remove an open file.
    close();
    if (!QFile::remove(m_path))
        return false;
    // A journal left behind under this name would be taken for the new file's own. The first round
    // finds the database already gone, which does no harm.
    for (const QString &companion : companions)
        QFile::remove(m_path + companion);
    say(QStringLiteral("Your progress file could not be read. It was kept as “%1” and a new one was started.")
            .arg(QFileInfo(aside).fileName()),
        QStringLiteral("progress-set-aside"));
    return true;
}

void StoreDatabase::say(const QString &message, const QString &identifier) const
{
    if (m_notice)
        m_notice(message, identifier);
}

void StoreDatabase::keepInMemoryFromNowOn()
{
    m_mode = ResultsStore::Mode::MemoryOnly;
    // The mode changes on each call, but the learner is told once, whether the fault came in
    // open() or in a later write.
    if (m_toldCannotSave)
        return;
    m_toldCannotSave = true;
    say(QStringLiteral("Your progress cannot be saved just now. This session's results are kept until Velandoria "
                       "closes."),
        QStringLiteral("progress-not-saved"));
}

void StoreDatabase::close()
{
    if (m_connectionName.isEmpty())
        return;
    {
        // The handle lives in a block of its own, so that it is gone when the connection is
        // removed. The name is kept for the next openFile() or openForReading().
        QSqlDatabase db = connection();
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

void StoreDatabase::write(const ResultRecord &result)
{
    if (m_mode != ResultsStore::Mode::Saving) {
        m_unsaved.append(result);
        return;
    }
    QSqlDatabase db = connection();
    QSqlError error;
    // The result and its key tallies go in as one transaction, so that a failure halfway leaves no
    // result with part of its keys.
    if (db.transaction()) {
        QSqlQuery query(db);
        query.prepare(QStringLiteral(
            "INSERT INTO result (finished_at, activity, level, duration_ms, clusters, wrong_keys, speed_wpm,"
            " accuracy_percent, score, keys_asked) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        query.addBindValue(result.finishedAt.toMSecsSinceEpoch());
        query.addBindValue(activityKey(result.activity));
        query.addBindValue(textValue(result.level));
        query.addBindValue(result.durationMs);
        query.addBindValue(result.clusters);
        query.addBindValue(result.wrongKeys);
        query.addBindValue(optionalValue(result.speedWpm));
        query.addBindValue(optionalValue(result.accuracyPercent));
        query.addBindValue(optionalValue(result.score));
        query.addBindValue(keysAsked(result));
        if (!query.exec())
            error = query.lastError();
        // Read before the tallies are inserted, as it ties each of them to this result.
        const QVariant id = query.lastInsertId();
        QSqlQuery keys(db);
        if (!error.isValid() && !result.keys.isEmpty()
            && !keys.prepare(QStringLiteral(
                "INSERT INTO key_tally (result_id, key, asked, missed, instead) VALUES (?, ?, ?, ?, ?)")))
            error = keys.lastError();
        for (const KeyTally &tally : result.keys) {
            if (error.isValid())
                break;
            keys.addBindValue(id);
            keys.addBindValue(tally.key);
            keys.addBindValue(tally.asked);
            keys.addBindValue(tally.missed);
            keys.addBindValue(packInstead(tally.pressedInstead));
            if (!keys.exec())
                error = keys.lastError();
        }
        if (!error.isValid() && db.commit())
            return;
        // A valid error is the first statement that failed. If there is none, the commit itself
        // failed and the reason lies in the connection, where it is fetched before the rollback.
        if (!error.isValid())
            error = db.lastError();
        db.rollback();
    } else {
        error = db.lastError();
    }
    qWarning("results store: a result could not be saved: %s", qPrintable(error.text()));
    // The record is kept whole, so summary() and results() still include it. With the mode changed
    // below, later calls take the short way at the top.
    m_unsaved.append(result);
    keepInMemoryFromNowOn();
}

ProgressSummary StoreDatabase::summary() const
{
    ProgressSummary summary;
    QList<ProgressPoint> points;
    QMap<QPair<int, QString>, BestResult> bests;
    // Keeps one candidate per activity and level. Stored and unsaved results both pass through it,
    // so neither depends on the order in which they arrive.
    const auto offerBest = [&bests](const BestResult &candidate) {
        const auto key = qMakePair(int(candidate.activity), candidate.level);
        const auto it = bests.find(key);
        if (it == bests.end())
            bests.insert(key, candidate);
        else if (isBetter(candidate, *it))
            *it = candidate;
    };
    struct Recent {
        QDateTime finishedAt;
        qint64 id; // 0 for a result kept in memory
        int asked;
        // Points into m_unsaved, so that list must not change while this summary is being built; a
        // stored result has a null pointer here.
        const ResultRecord *unsaved;
    };
    QList<Recent> recent;

    if (connected()) {
        QSqlQuery query(connection());
        query.setForwardOnly(true);
        // SUM over an empty table is NULL, which COALESCE turns into 0.
        if (query.exec(QStringLiteral(
                "SELECT COUNT(*), COALESCE(SUM(duration_ms), 0), COALESCE(SUM(clusters), 0) FROM result"))
            && query.next()) {
            summary.results = query.value(0).toInt();
            summary.practisedMs = query.value(1).toLongLong();
            summary.clusters = query.value(2).toLongLong();
        }
        query.prepare(QStringLiteral("SELECT finished_at, activity, level, speed_wpm, accuracy_percent FROM result"
                                     " ORDER BY finished_at DESC, id DESC LIMIT ?"));
        query.addBindValue(chartPoints);
        if (query.exec()) {
            while (query.next()) {
                // A row whose activity text is unknown, as a newer version may write, has no place
                // in the chart or the bests, though it counts in the totals above.
                if (const auto activity = activityFromKey(query.value(1).toString()))
                    points.append({fromStoredTime(query.value(0)), *activity, query.value(2).toString(),
                                   optionalDouble(query.value(3)), optionalDouble(query.value(4))});
            }
        }
        // The best of each activity and level in one pass over the kind index.
        if (query.exec(
                QStringLiteral("SELECT activity, level, speed_wpm, accuracy_percent, score, finished_at FROM result"
                               " ORDER BY activity, level"))) {
            while (query.next()) {
                const auto activity = activityFromKey(query.value(0).toString());
                if (!activity)
                    continue;
                offerBest({*activity, query.value(1).toString(), optionalDouble(query.value(2)),
                           optionalDouble(query.value(3)), optionalInteger(query.value(4)),
                           fromStoredTime(query.value(5))});
            }
        }
        // The newest results until they hold the recent key presses (the one that crosses the
        // line is counted whole).
        query.prepare(
            QStringLiteral("SELECT id, finished_at, keys_asked FROM result ORDER BY finished_at DESC, id DESC"));
        if (query.exec()) {
            int asked = 0;
            // The sum is tested before the next row is fetched. With a cut-off of 5,000 and
            // results of 3,000, 1,900 and 400 presses, newest first, the third is still taken
            // because 4,900 is below it, and a fourth is not.
            while (asked < recentKeyPresses && query.next()) {
                const int count = query.value(2).toInt();
                recent.append({fromStoredTime(query.value(1)), query.value(0).toLongLong(), count, nullptr});
                asked += count;
            }
        }
    }

    for (const ResultRecord &result : m_unsaved) {
        ++summary.results;
        summary.practisedMs += result.durationMs;
        summary.clusters += result.clusters;
        points.append({result.finishedAt, result.activity, result.level, result.speedWpm, result.accuracyPercent});
        offerBest(
            {result.activity, result.level, result.speedWpm, result.accuracyPercent, result.score, result.finishedAt});
        recent.append({result.finishedAt, 0, keysAsked(result), &result});
    }

    // The query delivered the newest first and the unsaved ones came after it, so the list is put
    // in order of time as a whole.
    std::stable_sort(points.begin(), points.end(),
                     [](const ProgressPoint &a, const ProgressPoint &b) { return a.finishedAt < b.finishedAt; });
    // The file alone may have filled the limit, so unsaved results can exceed it; the oldest
    // points at the front are dropped.
    if (points.size() > chartPoints)
        points.remove(0, points.size() - chartPoints);
    summary.points = points;

    summary.bests = bests.values(); // by activity, then level

    // Newest first; a stored and an unsaved result at the same moment keep the stored one first.
    std::stable_sort(recent.begin(), recent.end(), [](const Recent &a, const Recent &b) {
        if (a.finishedAt != b.finishedAt)
            return a.finishedAt > b.finishedAt;
        return a.id > b.id;
    });
    QMap<QString, KeyStat> stats;
    int asked = 0;
    const Recent *oldestStored = nullptr;
    // The cut-off is applied again over both kinds together. Presses in newer unsaved results use
    // up part of it, so some stored results gathered above may no longer count.
    for (const Recent &each : recent) {
        if (asked >= recentKeyPresses)
            break;
        asked += each.asked;
        if (each.unsaved) {
            for (const KeyTally &tally : each.unsaved->keys)
                addTally(stats, tally.key, tally.asked, tally.missed, tally.pressedInstead);
        } else {
            // The walk goes from new to old, so the last assignment leaves the oldest stored
            // result that counts.
            oldestStored = &each;
        }
    }
    if (oldestStored) {
        QSqlQuery query(connection());
        query.setForwardOnly(true);
        // The stored results that count are an unbroken run from the newest down to this one. Its
        // time and id therefore mark the whole run, and one query fetches their tallies without a
        // list of ids. The id settles which results of the same millisecond belong to it, as in
        // the sort above.
        query.prepare(
            QStringLiteral("SELECT key, asked, missed, instead FROM key_tally WHERE result_id IN"
                           " (SELECT id FROM result WHERE finished_at > ? OR (finished_at = ? AND id >= ?))"));
        const qint64 at = oldestStored->finishedAt.toMSecsSinceEpoch();
        query.addBindValue(at);
        query.addBindValue(at);
        query.addBindValue(oldestStored->id);
        if (query.exec()) {
            while (query.next())
                addTally(stats, query.value(0).toString(), query.value(1).toInt(), query.value(2).toInt(),
                         unpackInstead(query.value(3).toString()));
        }
    }
    summary.keys = stats.values();
    return summary;
}

QList<ResultRecord> StoreDatabase::results() const
{
    QList<ResultRecord> results;
    if (connected()) {
        // Tallies are read in one pass and grouped by result, which spares a query for each
        // result. take() below then moves each group out of the hash.
        QHash<qint64, QList<KeyTally>> keys;
        QSqlQuery query(connection());
        query.setForwardOnly(true);
        if (query.exec(QStringLiteral("SELECT result_id, key, asked, missed, instead FROM key_tally"))) {
            while (query.next())
                keys[query.value(0).toLongLong()].append({query.value(1).toString(), query.value(2).toInt(),
                                                          query.value(3).toInt(),
                                                          unpackInstead(query.value(4).toString())});
        }
        if (query.exec(
                QStringLiteral("SELECT id, finished_at, activity, level, duration_ms, clusters, wrong_keys, speed_wpm,"
                               " accuracy_percent, score FROM result ORDER BY finished_at, id"))) {
            while (query.next()) {
                const auto activity = activityFromKey(query.value(2).toString());
                if (!activity)
                    continue;
                ResultRecord result;
                result.id = query.value(0).toLongLong();
                result.finishedAt = fromStoredTime(query.value(1));
                result.activity = *activity;
                result.level = query.value(3).toString();
                result.durationMs = query.value(4).toLongLong();
                result.clusters = query.value(5).toInt();
                result.wrongKeys = query.value(6).toInt();
                result.speedWpm = optionalDouble(query.value(7));
                result.accuracyPercent = optionalDouble(query.value(8));
                result.score = optionalInteger(query.value(9));
                result.keys = keys.take(result.id);
                // The tally query sets no order, so this restores the order by key that
                // KeyTallies::tallies() gives.
                std::sort(result.keys.begin(), result.keys.end(),
                          [](const KeyTally &a, const KeyTally &b) { return a.key < b.key; });
                results.append(result);
            }
        }
    }
    const qsizetype stored = results.size();
    results.append(m_unsaved);
    // Merging relies on both parts being in order of time: the query sorts the stored ones, and
    // the unsaved ones stand as they were recorded. At equal times the stored result comes first.
    std::inplace_merge(results.begin(), results.begin() + stored, results.end(),
                       [](const ResultRecord &a, const ResultRecord &b) { return a.finishedAt < b.finishedAt; });
    return results;
}

void StoreDatabase::reset()
{
    // Unsaved results go even if the file then turns out to be unchangeable.
    m_unsaved.clear();
    if (!connected())
        return;
    QSqlDatabase db = connection();
    QSqlQuery query(db);
    // Each step runs only if the one before it succeeded, and a read-only store stops before it
    // begins a transaction. Both tables are emptied in one commit, so no tallies remain without
    // their result.
    const bool emptied = m_mode != ResultsStore::Mode::ReadOnly && db.transaction()
                         && query.exec(QStringLiteral("DELETE FROM key_tally"))
                         && query.exec(QStringLiteral("DELETE FROM result")) && db.commit();
    if (!emptied) {
        db.rollback();
        say(QStringLiteral("Your saved progress could not be reset, because its file cannot be changed just now."),
            QStringLiteral("progress-not-reset"));
        return;
    }
    // Give the pages back and empty the journal, so that nothing of the old results stays in the files.
    query.exec(QStringLiteral("VACUUM"));
    query.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}
} // namespace velandoria
