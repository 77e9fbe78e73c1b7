/*
 * Tests how a theme choice is read from a settings file and how a controller behaves when that
 * file is missing, malformed or impossible to write. The first test puts bytes on disk and checks
 * what ThemeFile reads from them. The second builds a ThemeController over a prepared path,
 * toggles it, then builds another over the same path to stand for the next start. Both are
 * table-driven, and each row works in its own temporary folder.
 */
#include "ui/theme/theme_controller.h"
#include "ui/theme/theme_file.h"
#include "ui/theme/theme_setting.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace velandoria;

namespace {

// Yields an empty array both for a file that cannot be opened and for one with no bytes, so a
// comparison with empty content accepts either state.
QByteArray fileContent(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool putFile(const QString &path, const QByteArray &content)
{
    // QFile::open does not create parent folders. The result is not checked here because a folder
    // that could not be made shows up as a failed open below.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // The QFile is destroyed on return, which flushes and closes it, so the caller can open the
    // path straight away.
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// A disk that takes nothing more: every write fails.
bool fullDisk(const QString &, const QByteArray &)
{
    return false;
}

} // namespace

class ThemeFileTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs each test slot with the slot of the same name plus _data and runs the test
    // once per row, so the two must be renamed together.
    void readsOnlyAParsedFileWithTheSetting_data();
    void readsOnlyAParsedFileWithTheSetting();
    void faultsOnDiskNeitherStopTheThemeNorPassForStored_data();
    void faultsOnDiskNeitherStopTheThemeNorPassForStored();
};

void ThemeFileTest::readsOnlyAParsedFileWithTheSetting_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("value"); // null: none
    QTest::addColumn<bool>("clean");
    QTest::newRow("the one key") << ThemeFile::contentFor("dark") << "dark" << true;
    QTest::newRow("empty file") << QByteArray() << QString() << true;
    // The value and the clean flag are independent: here light is still read although the extra
    // key makes the file not clean.
    QTest::newRow("other keys too") << QByteArray("[General]\nvelandoria-theme=light\nzoom=2\n") << "light" << false;
    QTest::newRow("other group") << QByteArray("[Window]\ngeometry=1\n") << QString() << false;
    QTest::newRow("unclosed group") << QByteArray("[General\nvelandoria-theme=dark\n") << QString() << false;
}

void ThemeFileTest::readsOnlyAParsedFileWithTheSetting()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, value);
    QFETCH(bool, clean);
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.ini");
    QVERIFY(putFile(path, content));
    const ThemeFile::Contents read = ThemeFile(path).read();
    // A null QString in the row stands for an empty optional, since the table column holds plain
    // strings.
    QCOMPARE(read.value, value.isNull() ? std::nullopt : std::optional<QString>(value));
    QCOMPARE(read.clean, clean);
}

void ThemeFileTest::faultsOnDiskNeitherStopTheThemeNorPassForStored_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QByteArray>("content"); // in the file before the start, where there is one
    QTest::addColumn<bool>("desktopDark");
    QTest::addColumn<QString>("theme");
    QTest::addColumn<bool>("storedAtStart");
    QTest::addColumn<QByteArray>("contentAtStart");
    QTest::addColumn<bool>("writable");
    // Null rather than merely empty: as content it means that no file is created before the start.
    const QByteArray none;
    QTest::newRow("no file yet") << "" << none << true << "dark" << false << none << true;
    QTest::newRow("a stored choice") << "" << ThemeFile::contentFor("light") << true << "light" << true
                                     << ThemeFile::contentFor("light") << true;
    QTest::newRow("unparsable file") << "" << QByteArray("[General\nvelandoria-theme=dark\n\xff\xfe") << false
                                     << "light" << false << none << true;
    // Theme names are case-sensitive: Dark is not accepted, so the desktop's light applies and the
    // old content is gone after the start.
    QTest::newRow("wrong value") << "" << QByteArray("[General]\nvelandoria-theme=Dark\n") << false << "light"
                                 << false << none << true;
    QTest::newRow("other keys") << "" << QByteArray("[General]\nvelandoria-theme=dark\nzoom=2\n[Window]\nx=1\n")
                                << false << "dark" << true << ThemeFile::contentFor("dark") << true;
    QTest::newRow("a file where the folder should be") << "folder is a file" << none << true << "dark" << false
                                                       << none << false;
    QTest::newRow("a folder where the file should be") << "file is a folder" << none << false << "light" << false
                                                       << none << false;
    QTest::newRow("unwritable folder") << "unwritable folder" << none << true << "dark" << false << none << false;
    QTest::newRow("full disk") << "full disk" << ThemeFile::contentFor("dark") << false << "dark" << true
                               << ThemeFile::contentFor("dark") << false;
}

// Whatever the disk does, the program starts in a theme, toggles it for the run and
// says it is stored only when the file holds it. A file it can write holds the user's
// choice and nothing else; a theme taken from the desktop is not written.
void ThemeFileTest::faultsOnDiskNeitherStopTheThemeNorPassForStored()
{
    QFETCH(QString, fault);
    QFETCH(QByteArray, content);
    QFETCH(bool, desktopDark);
    QFETCH(QString, theme);
    QFETCH(bool, storedAtStart);
    QFETCH(QByteArray, contentAtStart);
    QFETCH(bool, writable);
    QTemporaryDir dir;
    QString path = dir.filePath("velandoria/settings.ini");
    ThemeFile::Writer writer = ThemeFile::saveWholeFile;
    // The fault must be in place before the controller is built, as construction already reads the
    // file and may rewrite it. A full disk replaces only the writer, so putFile below can still
    // lay down the older content.
    if (fault == u"folder is a file")
        QVERIFY(putFile(dir.filePath("velandoria"), "not a folder"));
    else if (fault == u"file is a folder")
        QVERIFY(QDir().mkpath(path));
    else if (fault == u"unwritable folder")
        path = QStringLiteral("/proc/self/velandoria/settings.ini"); // refused to every user, root too
    else if (fault == u"full disk")
        writer = fullDisk;
    if (!content.isNull())
        QVERIFY(putFile(path, content));

    ThemeController controller(ThemeFile(path, writer), desktopDark);
    QCOMPARE(themeName(controller.theme()), theme);
    QCOMPARE(controller.isStored(), storedAtStart);
    QCOMPARE(fileContent(path), contentAtStart);

    controller.toggle();
    const QString other = theme == u"dark" ? QStringLiteral("light") : QStringLiteral("dark");
    QCOMPARE(themeName(controller.theme()), other);
    // One column drives both checks: a successful write must be reported as stored and leave
    // exactly the new theme in the file, while a failed one must leave the content found after the
    // start.
    QCOMPARE(controller.isStored(), writable);
    QCOMPARE(fileContent(path), writable ? ThemeFile::contentFor(other) : contentAtStart);

    // The next start finds what was stored; else the file as it was (the full disk kept
    // the older one whole), or the desktop, asked again.
    ThemeController next(ThemeFile(path, writer), !desktopDark);
    const QString desktopNow = desktopDark ? QStringLiteral("light") : QStringLiteral("dark");
    QCOMPARE(themeName(next.theme()), writable ? other : fault == u"full disk" ? theme : desktopNow);
}

// The moc output is included at the end because the Q_OBJECT class is defined in this source file,
// not in a header.
QTEST_MAIN(ThemeFileTest)
#include "tst_theme_file.moc"
