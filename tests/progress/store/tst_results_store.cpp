/*
 * Drives ResultsStore through its public calls on files in a temporary folder and then looks at
 * the outcome from outside. A typical test records results made by result(), closes the store by
 * leaving a scope, and checks the file with a new store, with a RawDatabase connection or byte by
 * byte. Notices reach a signal spy and are read through noticesOf, which flushes the store first.
 * The faults follow one pattern: prepare the place, open a store there, then compare its mode, its
 * notices and the results it still gives back.
 */
#include "progress/store/results_csv.h"
#include "progress/store/results_store.h"
#include "progress/store/store_database.h"

#include <QtTest>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <sched.h>
#include <sys/mount.h>

using namespace velandoria;

// The results store over real files: what it keeps and gives back, its migrations, and the
// faults of a learner's disk, each made for real: a damaged file, a folder that cannot be
// written, a full disk, a newer program's file and a writer killed in the middle.
namespace {

// Set in main() before any thread starts: the test runs in a mount namespace of its own, so
// that it can mount a full or a read-only file system that nobody else sees.
bool g_privateMounts = false;

QDateTime at(int minute)
{
    // Fixed to UTC, so the times written to the CSV file do not depend on the machine's time zone.
    // Minutes past 59 carry over: at(300) is 13:00.
    return QDateTime(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC).addSecs(60 * minute);
}

ResultRecord result(int minute, Activity activity = Activity::Lesson, const QString &level = QStringLiteral("1/1"))
{
    ResultRecord r;
    r.finishedAt = at(minute);
    r.activity = activity;
    r.level = level;
    // Duration, clusters and speed grow with the minute, so results differ from each other and
    // sums can be foretold: minute 3 gives 30,003 ms and 43 clusters.
    r.durationMs = 30'000 + minute;
    r.clusters = 40 + minute;
    r.wrongKeys = 2;
    r.speedWpm = 20.0 + minute;
    r.accuracyPercent = 95.0;
    // q is asked five times and missed twice, Q is asked once and missed once. A miss does not
    // count as another press asked for, and the summary test builds on these numbers.
    KeyTallies tallies;
    for (int i = 0; i < 5; ++i)
        tallies.asked(QStringLiteral("q"));
    tallies.asked(QStringLiteral("Q"));
    tallies.missed(QStringLiteral("q"), QStringLiteral("w"));
    tallies.missed(QStringLiteral("q"), QStringLiteral("w"));
    tallies.missed(QStringLiteral("Q"), QStringLiteral("q"));
    r.keys = tallies.tallies();
    return r;
}

// Replaces the whole content of the file and makes its folder if needed. True only if the file
// opened and took every byte.
bool putFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// An unreadable or absent file gives the same empty array as an empty one, so an absent journal
// file counts as containing nothing.
QByteArray fileContent(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A connection of the test's own to a database file, closed when it goes.
class RawDatabase
{
public:
    // Each connection gets a new name from the counter, since Qt would replace an older connection
    // of the same name that is still in use.
    explicit RawDatabase(const QString &path, bool readOnly = false) : m_name(QStringLiteral("raw-%1").arg(++s_count))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        if (readOnly)
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        // A failure to open is not reported here; it shows later as false from exec() or an
        // invalid value from value(), which matches no expected text such as "ok".
        db.open();
    }
    ~RawDatabase()
    {
        // The handle is a temporary that is gone before the next statement, because removeDatabase
        // must not run while a handle or query still uses the connection. Passing false keeps Qt
        // from opening a closed connection just to close it.
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    // The first column of the first row, or an invalid value.
    QVariant value(const QString &sql) const
    {
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        return query.exec(sql) && query.next() ? query.value(0) : QVariant();
    }
    bool exec(const QString &sql) const
    {
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        return query.exec(sql);
    }

private:
    inline static int s_count = 0;
    QString m_name;
};

// The notices a store has raised by now.
QStringList noticesOf(ResultsStore &store, QSignalSpy &spy)
{
    // flush() lets the store get through what was recorded, and processEvents() then delivers
    // signals still waiting in the event queue. Without both, a notice could come too late to be
    // counted.
    store.flush();
    QCoreApplication::processEvents();
    QStringList identifiers;
    // Argument 1 is the identifier and argument 0 the text for the learner. The spy keeps
    // everything since it was made, so a comparison with a list of one proves that the notice was
    // raised once.
    for (const QList<QVariant> &arguments : spy)
        identifiers.append(arguments.at(1).toString());
    return identifiers;
}

QStringList levelsOf(const QList<ResultRecord> &results)
{
    QStringList levels;
    for (const ResultRecord &r : results)
        levels.append(r.level);
    return levels;
}

// Mounts a file system on a folder for as long as it lives, when the test may mount: a small
// tmpfs, or the folder itself again, read-only.
class Mount
{
public:
    enum Kind { SmallTmpfs, ReadOnlyBind };
    Mount(const QString &folder, Kind kind) : m_folder(QFile::encodeName(folder))
    {
        // The folder is made even when mounting is not possible. The caller has to ask mounted()
        // and skip the test if it says no.
        QDir().mkpath(folder);
        if (!g_privateMounts)
            return;
        if (kind == SmallTmpfs) {
            // Half a megabyte, so that a few hundred results meet a file system that is really
            // full.
            m_mounted = ::mount("tmpfs", m_folder.constData(), "tmpfs", 0, "size=512k") == 0;
            return;
        }
        // Linux ignores the read-only flag while making a bind mount, so the folder is first bound
        // to itself and then remounted read-only.
        m_mounted = ::mount(m_folder.constData(), m_folder.constData(), nullptr, MS_BIND, nullptr) == 0;
        if (m_mounted
            && ::mount(nullptr, m_folder.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
            ::umount(m_folder.constData());
            // The bind that is still writable has been taken away again, so mounted() cannot stand
            // for a folder that accepts writes.
            m_mounted = false;
        }
    }
    // A file system with open files cannot be unmounted this way, so a store on it has to go
    // first. The tests declare the temporary folder, then the mount, then the store, and
    // destruction in reverse order does the rest.
    ~Mount()
    {
        if (m_mounted)
            ::umount(m_folder.constData());
    }
    // A copy would unmount the same folder a second time.
    Mount(const Mount &) = delete;
    Mount &operator=(const Mount &) = delete;
    bool mounted() const { return m_mounted; }

private:
    QByteArray m_folder;
    bool m_mounted = false;
};

} // namespace

class ResultsStoreTest : public QObject
{
    Q_OBJECT

private slots:
    void resultsComeBackAsRecordedAfterARestart();
    void summaryTotalsPointsBestsAndRecentKeys();
    void summaryKeysCoverTheRecentPressesOnly();
    void migrationsBringEveryOlderFileToTheCurrentVersion_data();
    void migrationsBringEveryOlderFileToTheCurrentVersion();
    void damagedFileIsKeptAsideAndANewOneStarted_data();
    void damagedFileIsKeptAsideAndANewOneStarted();
    void unwritablePlaceKeepsTheSessionInMemoryAndSaysSoOnce_data();
    void unwritablePlaceKeepsTheSessionInMemoryAndSaysSoOnce();
    void fullDiskKeepsWhatWasSavedAndTheRestInMemory_data();
    void fullDiskKeepsWhatWasSavedAndTheRestInMemory();
    void newerFileIsReadButNeverWritten();
    void killedWriterLosesAtMostTheResultInFlight();
    void csvQuotesWhatWouldBreakARow();
    void exportCsvWritesTheFileOrSaysWhyNot();
    void resetEmptiesTheFileAndTheSession();
};

void ResultsStoreTest::resultsComeBackAsRecordedAfterARestart()
{
    QTemporaryDir dir;
    // The folder data does not exist yet, so the store has to make it.
    const QString path = dir.filePath(QStringLiteral("data/progress.sqlite"));
    ResultRecord game = result(2, Activity::FruitNinja, QStringLiteral("hard"));
    // Missing speed and accuracy must come back as missing and not as 0.
    game.speedWpm.reset();
    game.accuracyPercent.reset();
    game.score = 1234;
    game.keys.prepend({QStringLiteral(";"), 1, 1, {{QStringLiteral("Enter"), 1}}}); // sorted by key, as tallied
    ResultRecord noKeys = result(3, Activity::DictionaryPractice, QString());
    noKeys.keys.clear();
    {
        // Lives in a scope of its own, so the file is closed before it is opened again, as after a
        // restart.
        ResultsStore store(path);
        QSignalSpy recorded(&store, &ResultsStore::recorded);
        store.record(result(1));
        store.record(game);
        store.record(noKeys);
        store.flush();
        QCOMPARE(store.mode(), ResultsStore::Mode::Saving);
        // The recorded signal may arrive through the event loop, so this waits for the three
        // instead of reading the count at once.
        QTRY_COMPARE(recorded.size(), 3);
    }
    QVERIFY(QFileInfo::exists(path));
    ResultsStore reopened(path);
    const QList<ResultRecord> results = reopened.results();
    QCOMPARE(results.size(), 3);
    const QList<ResultRecord> expected{result(1), game, noKeys};
    for (int i = 0; i < 3; ++i) {
        // The store gives out the id, so it is checked on its own and the other fields are
        // compared one by one.
        QVERIFY(results[i].id > 0);
        QCOMPARE(results[i].finishedAt, expected[i].finishedAt);
        QCOMPARE(results[i].activity, expected[i].activity);
        QCOMPARE(results[i].level, expected[i].level);
        QCOMPARE(results[i].durationMs, expected[i].durationMs);
        QCOMPARE(results[i].clusters, expected[i].clusters);
        QCOMPARE(results[i].wrongKeys, expected[i].wrongKeys);
        QCOMPARE(results[i].speedWpm, expected[i].speedWpm);
        QCOMPARE(results[i].accuracyPercent, expected[i].accuracyPercent);
        QCOMPARE(results[i].score, expected[i].score);
        QCOMPARE(results[i].keys, expected[i].keys);
    }
    RawDatabase raw(path);
    // SQLite keeps this mode in the file itself, which is why a second connection can see it.
    QCOMPARE(raw.value(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
}

void ResultsStoreTest::summaryTotalsPointsBestsAndRecentKeys()
{
    QTemporaryDir dir;
    ResultsStore store(dir.filePath(QStringLiteral("progress.sqlite")));
    auto lesson = [](int minute, double speed, double accuracy) {
        ResultRecord r = result(minute, Activity::Lesson, QStringLiteral("2/1"));
        r.speedWpm = speed;
        r.accuracyPercent = accuracy;
        return r;
    };
    auto race = [](int minute, std::optional<qint64> score, double speed) {
        ResultRecord r = result(minute, Activity::Race, QStringLiteral("easy"));
        r.score = score;
        r.speedWpm = speed;
        return r;
    };
    // Lessons: fastest wins, accuracy breaks the tie. Games: highest score, then speed; none is worst.
    store.record(lesson(1, 30, 90));
    store.record(lesson(2, 35, 80));
    store.record(lesson(3, 35, 85));
    store.record(race(4, std::nullopt, 90));
    store.record(race(5, 200, 20));
    store.record(race(6, 200, 25));
    store.record(race(7, 150, 60));
    store.record(result(8, Activity::Lesson, QStringLiteral("1/1")));

    const ProgressSummary summary = store.summary();
    QCOMPARE(summary.results, 8);
    // The minutes 1 to 8 add up to 36, so the sums are 240,036 ms and, below, 320 + 36 = 356
    // clusters.
    QCOMPARE(summary.practisedMs, 8 * 30'000 + 36);
    QCOMPARE(summary.clusters, 8 * 40 + 36);
    QCOMPARE(summary.points.size(), 8);
    QCOMPARE(summary.points.first().finishedAt, at(1));
    QCOMPARE(summary.points.last().finishedAt, at(8));
    QCOMPARE(summary.points[3].activity, Activity::Race);
    // Points run from old to new, so index 3 is the race of minute 4. It has no score and still
    // counts as a point.
    QCOMPARE(summary.points[3].speedWpm, 90.0);

    // One best for each pair of activity and level: lessons 1/1 and 2/1, and the race called easy.
    QCOMPARE(summary.bests.size(), 3);
    QCOMPARE(summary.bests[0].level, QStringLiteral("1/1"));
    QCOMPARE(summary.bests[1].level, QStringLiteral("2/1"));
    // Minute 1 with a speed of 30 loses to the two at 35, and between those an accuracy of 85
    // beats 80, which leaves minute 3.
    QCOMPARE(summary.bests[1].finishedAt, at(3));
    QCOMPARE(summary.bests[1].accuracyPercent, 85.0);
    QCOMPARE(summary.bests[2].activity, Activity::Race);
    // Minute 4 comes last for want of a score in spite of its speed of 90, and minute 7 has only
    // 150. Minutes 5 and 6 tie at 200, and speed 25 beats 20.
    QCOMPARE(summary.bests[2].finishedAt, at(6));
    QCOMPARE(summary.bests[2].score, 200);

    // Q and q are different keys, and capital letters sort before small ones.
    QCOMPARE(summary.keys.size(), 2);
    QCOMPARE(summary.keys[0].key, QStringLiteral("Q"));
    QCOMPARE(summary.keys[1].key, QStringLiteral("q"));
    QCOMPARE(summary.keys[1].asked, 8 * 5);
    QCOMPARE(summary.keys[1].missed, 8 * 2);
    QCOMPARE(summary.keys[1].pressedInstead, (QMap<QString, int>{{QStringLiteral("w"), 16}}));
    // 16 misses in 40 presses. A key never asked for, on the next line, has a rate of 0 instead of
    // a division by zero.
    QCOMPARE(summary.keys[1].missRate(), 0.4);
    QCOMPARE(KeyStat{}.missRate(), 0.0);
}

// The key figures cover the newest results until they hold 5,000 presses; the one that
// crosses the line counts whole, older ones not at all. Unsaved results take their place
// in time like stored ones.
void ResultsStoreTest::summaryKeysCoverTheRecentPressesOnly()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("progress.sqlite"));
    auto pressing = [](int minute, const QString &key, int asked) {
        ResultRecord r = result(minute);
        r.keys = {{key, asked, 0, {}}};
        return r;
    };
    {
        ResultsStore store(path);
        store.record(pressing(1, QStringLiteral("a"), 100));  // beyond the line
        store.record(pressing(2, QStringLiteral("b"), 2000)); // crosses it
        store.record(pressing(4, QStringLiteral("c"), 2500));
        const ProgressSummary summary = store.summary();
        // So far there are 2500 + 2000 + 100 = 4600 presses, below the 5,000, so even the oldest
        // result still counts.
        QCOMPARE(summary.keys.size(), 3);
        QCOMPARE(summary.points.size(), 3);
    }
    // A newer program's file is not written to: this session's results stay in memory.
    {
        RawDatabase raw(path);
        // A version one above the program's own makes the next store treat the file as a newer
        // program's. The connection closes with this block, before that store opens.
        QVERIFY(raw.exec(QStringLiteral("PRAGMA user_version = %1").arg(StoreDatabase::schemaVersion() + 1)));
    }
    ResultsStore store(path);
    // Minute 3 falls between the stored results of minutes 2 and 4, so the session's results have
    // to be merged by time and not just added at the end.
    store.record(pressing(3, QStringLiteral("d"), 10));
    store.record(pressing(5, QStringLiteral("e"), 1000));
    ProgressSummary summary = store.summary();
    QStringList keys;
    for (const KeyStat &stat : summary.keys)
        keys.append(stat.key);
    // Counted from the newest: e 1000, c 3500, d 3510, and b brings it to 5510. b crosses the line
    // and counts whole; a comes after it and is left out.
    QCOMPARE(keys, (QStringList{"b", "c", "d", "e"}));
    QCOMPARE(summary.results, 5);

    // Adds exactly as many newer results as the chart holds, which pushes the five earlier ones
    // out, so the first point is the one of minute 10.
    for (int minute = 10; minute < 10 + StoreDatabase::chartPoints; ++minute)
        store.record(pressing(minute, QStringLiteral("f"), 1));
    summary = store.summary();
    QCOMPARE(summary.points.size(), StoreDatabase::chartPoints);
    QCOMPARE(summary.points.first().finishedAt, at(10));
}

void ResultsStoreTest::migrationsBringEveryOlderFileToTheCurrentVersion_data()
{
    QTest::addColumn<QString>("file");
    // The number of results the file holds before the test adds its own.
    QTest::addColumn<int>("results");

    QTest::newRow("no file yet") << "none" << 0;
    QTest::newRow("an empty file") << "empty" << 0;
    QTest::newRow("a database of version 0 with a table of its own") << "version 0" << 0;
    QTest::newRow("a database at the current version") << "current" << 2;
}

void ResultsStoreTest::migrationsBringEveryOlderFileToTheCurrentVersion()
{
    QFETCH(QString, file);
    QFETCH(int, results);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("progress.sqlite"));
    // The row "none" has no branch here: the path simply stays absent. A file of zero bytes counts
    // for SQLite as a new database.
    if (file == u"empty") {
        QVERIFY(putFile(path, QByteArray()));
    } else if (file == u"version 0") {
        RawDatabase raw(path);
        // A fresh SQLite database has user_version 0. The table is there to show that migrating
        // adds to a file and does not start it over.
        QVERIFY(raw.exec(QStringLiteral("CREATE TABLE notes (text TEXT)")));
        QVERIFY(raw.exec(QStringLiteral("INSERT INTO notes VALUES ('kept')")));
    } else if (file == u"current") {
        // There is no flush() here, so both results must be on disk by the time the destructor
        // returns; the store opened next expects to find two.
        ResultsStore first(path);
        first.record(result(1));
        first.record(result(2));
    }

    ResultsStore store(path);
    QSignalSpy notices(&store, &ResultsStore::notice);
    QCOMPARE(store.mode(), ResultsStore::Mode::Saving);
    QCOMPARE(store.results().size(), results);
    // Recording once more shows that the migrated tables can be written, not only read.
    store.record(result(3));
    QCOMPARE(store.results().size(), results + 1);
    QVERIFY(noticesOf(store, notices).isEmpty());

    RawDatabase raw(path);
    QCOMPARE(raw.value(QStringLiteral("PRAGMA user_version")).toInt(), StoreDatabase::schemaVersion());
    QCOMPARE(raw.value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    if (file == u"version 0")
        QCOMPARE(raw.value(QStringLiteral("SELECT text FROM notes")).toString(), QStringLiteral("kept"));
}

void ResultsStoreTest::damagedFileIsKeptAsideAndANewOneStarted_data()
{
    QTest::addColumn<QString>("damage");

    QTest::newRow("not a database at all") << "text";
    QTest::newRow("a database with its pages overwritten") << "pages";
    QTest::newRow("a damaged database with its journal files") << "pages with journal";
}

void ResultsStoreTest::damagedFileIsKeptAsideAndANewOneStarted()
{
    QFETCH(QString, damage);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("progress.sqlite"));
    if (damage == u"text") {
        QVERIFY(putFile(path, QByteArray("these are not the results you are looking for\n").repeated(200)));
    } else {
        {
            ResultsStore store(path);
            // Enough results to fill more than eight pages of 4,096 bytes, so that there is
            // something to damage beyond the first page.
            for (int i = 0; i < 200; ++i)
                store.record(result(i));
        }
        // Read after the store has closed, when the results are in the main file. The header is
        // left alone, so the file still looks like a database and its damage lies in the pages
        // behind; every seventh byte there is changed.
        QByteArray bytes = fileContent(path);
        QVERIFY(bytes.size() > 8 * 4096);
        // Keep the header and the first page; scribble over every page after them.
        for (qsizetype i = 4096; i < bytes.size(); i += 7)
            bytes[i] = char(0xa5 ^ i);
        QVERIFY(putFile(path, bytes));
        if (damage == u"pages with journal") {
            // SQLite finds journal files by name beside the database. Left in place, they would be
            // taken for those of the new file, so they have to move aside with the damaged one.
            QVERIFY(putFile(path + QStringLiteral("-wal"), QByteArray("wal of the damaged file")));
            QVERIFY(putFile(path + QStringLiteral("-shm"), QByteArray("shm of the damaged file")));
        }
    }
    // Kept now, because once the store opens, the path belongs to the new file.
    const QByteArray damaged = fileContent(path);

    ResultsStore store(path);
    // The spy can only be made after the constructor has run, so a notice about opening the file
    // must not be lost when it is raised early.
    QSignalSpy notices(&store, &ResultsStore::notice);
    QCOMPARE(store.mode(), ResultsStore::Mode::Saving);
    QCOMPARE(noticesOf(store, notices), QStringList{QStringLiteral("progress-set-aside")});

    // The journal files set aside end in "-wal" and "-shm" and do not match this pattern, so the
    // count is of databases alone.
    const QStringList aside = QDir(dir.path()).entryList({QStringLiteral("progress-damaged-*.sqlite")});
    QCOMPARE(aside.size(), 1);
    QVERIFY2(QRegularExpression(QStringLiteral("^progress-damaged-\\d{4}-\\d\\d-\\d\\d-\\d{6}\\.sqlite$"))
                 .match(aside.first())
                 .hasMatch(),
             qPrintable(aside.first()));
    // The text shown to the learner has to name the file, or nobody could find it.
    QVERIFY(notices.first().at(0).toString().contains(aside.first()));
    QCOMPARE(fileContent(dir.filePath(aside.first())), damaged);
    if (damage == u"pages with journal") {
        QCOMPARE(fileContent(dir.filePath(aside.first() + QStringLiteral("-wal"))),
                 QByteArray("wal of the damaged file"));
        QVERIFY(QFileInfo::exists(dir.filePath(aside.first() + QStringLiteral("-shm")))); // an index SQLite rebuilds
    }

    store.record(result(1));
    // Exactly one result: nothing is carried over from the damaged file.
    QCOMPARE(levelsOf(store.results()), QStringList{QStringLiteral("1/1")});
    RawDatabase raw(path);
    QCOMPARE(raw.value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

void ResultsStoreTest::unwritablePlaceKeepsTheSessionInMemoryAndSaysSoOnce_data()
{
    QTest::addColumn<QString>("place");

    QTest::newRow("a file where the folder should be") << "folder is a file";
    QTest::newRow("a folder nobody may write in") << "proc";
    QTest::newRow("a read-only file system with the file on it") << "read-only mount";
}

void ResultsStoreTest::unwritablePlaceKeepsTheSessionInMemoryAndSaysSoOnce()
{
    QFETCH(QString, place);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("velandoria/progress.sqlite"));
    std::unique_ptr<Mount> mount;
    // How many results the place already holds and still lets the store read; only the read-only
    // file system has one.
    int stored = 0;
    if (place == u"folder is a file") {
        // A plain file in the place of the folder stops every user, while permission bits would
        // not stop root.
        QVERIFY(putFile(dir.filePath(QStringLiteral("velandoria")), "not a folder"));
    } else if (place == u"proc") {
        path = QStringLiteral("/proc/self/velandoria/progress.sqlite"); // refused to every user, root too
    } else {
        {
            ResultsStore store(path);
            store.record(result(0));
        }
        stored = 1;
        // Mounted only after the store above has written its result and closed the file.
        mount = std::make_unique<Mount>(QFileInfo(path).absolutePath(), Mount::ReadOnlyBind);
        if (!mount->mounted())
            QSKIP("this test may not mount file systems here (it needs root)");
    }

    ResultsStore store(path);
    QSignalSpy notices(&store, &ResultsStore::notice);
    store.record(result(1));
    store.record(result(2));
    QCOMPARE(store.mode(), ResultsStore::Mode::MemoryOnly);
    // Two results could not be saved, yet the learner is told once.
    QCOMPARE(noticesOf(store, notices), QStringList{QStringLiteral("progress-not-saved")});
    // On the read-only file system 1 + 2 = 3, in the other places 0 + 2: what can be read and what
    // is in memory are counted together.
    QCOMPARE(store.summary().results, stored + 2);
    QCOMPARE(store.results().size(), stored + 2);
    // Clears the session's two results; the stored one cannot be deleted and so remains.
    store.reset();
    QCOMPARE(store.summary().results, stored);
}

void ResultsStoreTest::fullDiskKeepsWhatWasSavedAndTheRestInMemory_data()
{
    QTest::addColumn<QString>("disk");

    QTest::newRow("the file may grow no more") << "page limit";
    QTest::newRow("a small file system filled up") << "small mount";
}

void ResultsStoreTest::fullDiskKeepsWhatWasSavedAndTheRestInMemory()
{
    QFETCH(QString, disk);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("small"));
    const QString path = folder + QStringLiteral("/progress.sqlite");
    ResultsStore::Options options;
    std::unique_ptr<Mount> mount;
    if (disk == u"page limit") {
        // 65,536 bytes, a limit the store sets on its own file, so this row needs no right to
        // mount.
        options.maxFileBytes = 64 * 1024;
    } else {
        mount = std::make_unique<Mount>(folder, Mount::SmallTmpfs);
        if (!mount->mounted())
            QSKIP("this test may not mount file systems here (it needs root)");
    }

    // Has to be more than either limit can hold, yet leave room for a good number to be saved
    // first.
    constexpr int recorded = 400;
    int saved = 0;
    {
        ResultsStore store(path, options);
        QSignalSpy notices(&store, &ResultsStore::notice);
        for (int i = 0; i < recorded; ++i) {
            ResultRecord r = result(i);
            // The number shows the order later, and the 40 letters help to fill the space sooner.
            r.level = QStringLiteral("%1 %2").arg(i).arg(QString(40, QLatin1Char('x')));
            store.record(r);
        }
        QCOMPARE(store.mode(), ResultsStore::Mode::MemoryOnly);
        QCOMPARE(noticesOf(store, notices), QStringList{QStringLiteral("progress-not-saved")});
        // Nothing is lost from the session: saved and unsaved results together make up all 400.
        QCOMPARE(store.summary().results, recorded);
        const QList<ResultRecord> all = store.results();
        QCOMPARE(all.size(), recorded);
        // The blank after the number matters: without it "4" would also match a result numbered
        // 40.
        for (int i = 0; i < recorded; ++i)
            QVERIFY(all[i].level.startsWith(QString::number(i) + u' '));
        // Saved results have an id and come first. The check of the count guards the index should
        // all of them be saved.
        while (saved < recorded && all[saved].id > 0)
            ++saved;
        QVERIFY2(saved > 10 && saved < recorded, qPrintable(QString::number(saved)));
        // From the first unsaved result on, none has an id, so the store does not save a later one
        // after a failure and leave a gap in time.
        for (int i = saved; i < recorded; ++i)
            QCOMPARE(all[i].id, 0);
    }
    // The store has closed, but the mount is declared outside its block and still holds the file.
    RawDatabase raw(path);
    QCOMPARE(raw.value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    QCOMPARE(raw.value(QStringLiteral("SELECT COUNT(*) FROM result")).toInt(), saved);
    // Count and highest id both equal the number saved, so the ids run from 1 without a gap.
    QCOMPARE(raw.value(QStringLiteral("SELECT MAX(id) FROM result")).toInt(), saved);
}

void ResultsStoreTest::newerFileIsReadButNeverWritten()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("progress.sqlite"));
    {
        ResultsStore older(path);
        older.record(result(1));
    }
    {
        RawDatabase raw(path);
        // In WAL mode even reading can create the -wal and -shm files, which would upset the
        // comparison of file lists below. This mode keeps everything in the one file.
        QVERIFY(raw.exec(QStringLiteral("PRAGMA journal_mode = DELETE")));
        // A column this program does not know, as a newer one might add; reading has to cope with
        // it.
        QVERIFY(raw.exec(QStringLiteral("ALTER TABLE result ADD COLUMN mood TEXT")));
        QVERIFY(raw.exec(QStringLiteral("PRAGMA user_version = %1").arg(StoreDatabase::schemaVersion() + 1)));
    }
    const QByteArray before = fileContent(path);
    const QStringList filesBefore = QDir(dir.path()).entryList(QDir::Files);

    {
        ResultsStore store(path);
        QSignalSpy notices(&store, &ResultsStore::notice);
        QCOMPARE(store.mode(), ResultsStore::Mode::ReadOnly);
        store.record(result(2));
        QCOMPARE(noticesOf(store, notices), QStringList{QStringLiteral("progress-newer")});
        const ProgressSummary summary = store.summary();
        // One result from the file and one from memory. Each has five presses of q, hence the 10
        // below.
        QCOMPARE(summary.results, 2);
        QCOMPARE(summary.keys.size(), 2);
        QCOMPARE(summary.keys[1].asked, 10);
        store.reset();
        // Only the result in memory is gone; the one in the newer file may not be touched.
        QCOMPARE(store.summary().results, 1);
    }
    // Compared after the store has closed, so a write made on closing would be caught as well.
    QCOMPARE(fileContent(path), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), filesBefore);
}

// A writer recording as fast as it can is killed; the file it leaves opens clean and holds
// every result the writer had seen written, and at most the one it was writing.
void ResultsStoreTest::killedWriterLosesAtMostTheResultInFlight()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("progress.sqlite"));
    const QString writer = QCoreApplication::applicationDirPath() + QStringLiteral("/results_store_writer");
    // The writer is a program of its own and has to be built into the same folder as this test.
    QVERIFY(QFileInfo::exists(writer));
    int written = 0;
    for (int round = 0; round < 3; ++round) {
        QProcess process;
        process.start(writer, {path, QString::number(written)});
        QVERIFY(process.waitForStarted());
        // Let it write a number of results that changes with the round, then kill it.
        const int target = written + 20 + 17 * round;
        QByteArray out;
        int lastSeen = written;
        // The rounds wait for 20, 37 and 54 further results, so the kill falls at different sizes
        // of the file and its journal.
        while (lastSeen < target) {
            QVERIFY(process.waitForReadyRead(10'000));
            out += process.readAllStandardOutput();
            // Output may arrive cut in the middle of a number. After "19\n2" the parts are "19"
            // and "2", so the last complete line is the one before the end.
            const QList<QByteArray> lines = out.split('\n');
            if (lines.size() > 1)
                lastSeen = lines[lines.size() - 2].toInt();
        }
        // The process gets no chance to close its database or finish a write.
        process.kill();
        QVERIFY(process.waitForFinished());
        // Picks up numbers printed between the last read and the kill; without them confirmed
        // would be too low and the count below would seem too high.
        out += process.readAllStandardOutput();
        const QList<QByteArray> lines = out.trimmed().split('\n');
        const int confirmed = lines.last().toInt();

        RawDatabase raw(path);
        QCOMPARE(raw.value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        const int count = raw.value(QStringLiteral("SELECT COUNT(*) FROM result")).toInt();
        // The writer prints a number only after the flush, so every printed result must be there.
        // One more may be: killed after the write but before the print, it leaves confirmed + 1.
        QVERIFY2(count == confirmed || count == confirmed + 1,
                 qPrintable(QStringLiteral("%1 stored, %2 confirmed").arg(count).arg(confirmed)));
        QCOMPARE(raw.value(QStringLiteral("SELECT COUNT(DISTINCT level) FROM result")).toInt(), count);
        // As many different levels as rows and a highest level of the same number mean that 1 to
        // count are all there, each once.
        QCOMPARE(raw.value(QStringLiteral("SELECT MAX(CAST(level AS INTEGER)) FROM result")).toInt(), count);
        // The writer gives each result 40 keys, so a result stored with only part of its keys
        // would show here.
        QCOMPARE(raw.value(QStringLiteral("SELECT COUNT(*) FROM key_tally")).toInt(), count * 40);
        // Goes on from what is stored and not from what was confirmed, or the next round would use
        // the last number twice.
        written = count;
    }
    ResultsStore store(path);
    QCOMPARE(store.mode(), ResultsStore::Mode::Saving);
    QCOMPARE(store.results().size(), written);
}

void ResultsStoreTest::csvQuotesWhatWouldBreakARow()
{
    ResultRecord plain = result(0, Activity::Lesson, QStringLiteral("3/2"));
    plain.keys = {{QStringLiteral("q"), 3, 1, {{QStringLiteral("w"), 1}}}, {QStringLiteral(" "), 2, 0, {}}};
    // Quotes, a comma and a line feed in one level: each of them forces the field into quotes, and
    // the quotes inside are doubled.
    ResultRecord awkward = result(1, Activity::DictionaryGame, QStringLiteral("a \"b\", c\nd"));
    awkward.speedWpm.reset();
    awkward.score = 70;
    awkward.keys = {{QStringLiteral(":"), 1, 1, {{QStringLiteral(";"), 1}}}, {QStringLiteral(","), 1, 0, {}}};

    const QByteArray csv = resultsAsCsv({plain, awkward});
    // The keys field packs key:asked:missed, parted by semicolons, so a key that is itself a colon
    // or semicolon gets a backslash: the colon, asked once and missed once, becomes "\::1:1". The
    // comma key needs no backslash but puts the whole field into quotes. Missing numbers are empty
    // fields, and the empty last item gives the final row its line ending.
    const QList<QByteArray> expected{
        "finished_at,activity,level,duration_ms,clusters,wrong_keys,speed_wpm,accuracy_percent,score,keys,"
        "pressed_instead",
        "2026-03-01T08:00:00.000Z,lesson,3/2,30000,40,2,20.00,95.00,,q:3:1; :2:0,q>w:1",
        "2026-03-01T08:01:00.000Z,dictionary-game,\"a \"\"b\"\", c\nd\",30001,41,2,,95.00,70,\"\\::1:1;,:1:0\",\\:>\\;:1",
        "",
    };
    QCOMPARE(csv, expected.join("\r\n"));
}

void ResultsStoreTest::exportCsvWritesTheFileOrSaysWhyNot()
{
    QTemporaryDir dir;
    ResultsStore store(dir.filePath(QStringLiteral("progress.sqlite")));
    store.record(result(1));
    store.record(result(2, Activity::UnderwaterGame, QStringLiteral("beginner")));

    const QString target = dir.filePath(QStringLiteral("export.csv"));
    QString error;
    QVERIFY(store.exportCsv(target, &error));
    QCOMPARE(fileContent(target), resultsAsCsv(store.results()));
    // The header and two results, each closed by a line ending.
    QCOMPARE(fileContent(target).count("\r\n"), 3);

    // A plain file used as a folder makes the export fail for every user.
    QVERIFY(putFile(dir.filePath(QStringLiteral("file")), "x"));
    QVERIFY(!store.exportCsv(dir.filePath(QStringLiteral("file/export.csv")), &error));
    QVERIFY(!error.isEmpty());
}

void ResultsStoreTest::resetEmptiesTheFileAndTheSession()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("progress.sqlite"));
    // 212 characters that occur nowhere else, so they can be found in the raw bytes; 300 copies
    // also make the file large enough to see it shrink.
    const QString marker = QStringLiteral("remember-me-%1").arg(QString(200, QLatin1Char('z')));
    ResultsStore store(path);
    for (int i = 0; i < 300; ++i)
        store.record(result(i, Activity::BirdGame, marker));
    store.flush();
    // The journal is counted too, because flushed results may still be in it and not yet in the
    // main file.
    const qint64 fullSize = QFileInfo(path).size() + QFileInfo(path + QStringLiteral("-wal")).size();
    QVERIFY(fullSize > 100'000);

    store.reset();
    QVERIFY(store.summary().isEmpty());
    QVERIFY(store.summary().keys.isEmpty());
    QVERIFY(store.results().isEmpty());
    // Deleted rows can leave their text in unused pages, so the raw bytes are searched instead of
    // asking the database.
    for (const QString &file : {path, path + QStringLiteral("-wal")})
        QVERIFY2(!fileContent(file).contains(marker.toUtf8()), qPrintable(file));
    // Requires the space to be given back, not just marked as free inside the file.
    QVERIFY(QFileInfo(path).size() + QFileInfo(path + QStringLiteral("-wal")).size() < fullSize / 4);

    // The same store object must go on working after a reset.
    store.record(result(1));
    QCOMPARE(store.results().size(), 1);
}

// Written out instead of using QTest's macro, because the mount namespace has to be set up before
// QCoreApplication: threads started later inherit it, while one already running would stay in the
// old one. Making the mounts private keeps them from spreading to the rest of the system. Without
// the needed rights the first call fails, the flag stays false, and the tests that mount are
// skipped.
int main(int argc, char **argv)
{
    // A mount namespace of this process's own, private from the start, before any thread.
    g_privateMounts = ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    QCoreApplication app(argc, argv);
    ResultsStoreTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_results_store.moc"
