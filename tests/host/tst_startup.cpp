#include "host/application_context.h"
#include "host/base/resource_store.h"
#include "host/window_icon.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>

using namespace velandoria;

namespace {
ApplicationContext g_context;
QStringList g_startupWarnings;

void recordWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg && !message.startsWith(u"QStandardPaths"))
        g_startupWarnings << message;
}
} // namespace

class StartupTest : public QObject
{
    Q_OBJECT
private slots:
    void contextThreadLeavesQtsMainThreadAlone();
    void windowIconIsTheOpaqueLogo();
    void qtDebugLinesReachStderr();
    void failedStartWarnsThenEndsInOneLine();

private:
    // The program with `variables` added to this test's environment and its settings in
    // `home`, started.
    static void startProgram(QProcess &program, const QTemporaryDir &home,
                             const QList<std::pair<QString, QString>> &variables);
};

void StartupTest::startProgram(QProcess &program, const QTemporaryDir &home,
                               const QList<std::pair<QString, QString>> &variables)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
    for (const auto &[name, value] : variables)
        environment.insert(name, value);
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(VELANDORIA_PROGRAM), {});
}

// The context is built on its own thread before the application object exists; if that
// thread touched Qt's object machinery it would become Qt's main thread and the window
// would never receive input.
void StartupTest::contextThreadLeavesQtsMainThreadAlone()
{
    QCOMPARE(g_startupWarnings, QStringList());
    QCOMPARE(qApp->thread(), QThread::currentThread());
    QVERIFY(g_context.resources == &ResourceStore::embedded());
}

// The icon keeps no pixels of its own: each size the window system asks for is decoded
// from the store.
void StartupTest::windowIconIsTheOpaqueLogo()
{
    const QIcon icon = windowIcon(*g_context.resources);
    QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(512, 512)});
    const QImage image = icon.pixmap(QSize(512, 512)).toImage();
    QCOMPARE(image.size(), QSize(512, 512));
    QImage png;
    QVERIFY(png.loadFromData(*ResourceStore::embedded().read("/icons/icon.png"), "PNG"));
    const QImage expected = png.convertToFormat(QImage::Format_RGBA8888);
    QCOMPARE(image.convertToFormat(QImage::Format_RGBA8888), expected);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QVERIFY(qAlpha(image.pixel(x, y)) == 255);
    QCOMPARE(QColor(image.pixel(2, 2)), QColor(0x172334));
    // A smaller size is the whole logo scaled down, as a title bar or About box shows it.
    const QImage small = icon.pixmap(QSize(64, 64)).toImage();
    QCOMPARE(small.size(), QSize(64, 64));
    QCOMPARE(QColor(small.pixel(1, 1)), QColor(0x172334));
}

// A user's bug report needs Qt's own output: the plugin loader's debug lines, asked for
// with QT_DEBUG_PLUGINS, reach stderr while the program runs.
void StartupTest::qtDebugLinesReachStderr()
{
    QTemporaryDir home;
    QProcess program;
    startProgram(program, home, {{"QT_QPA_PLATFORM", "offscreen"}, {"QT_DEBUG_PLUGINS", "1"}});
    QVERIFY(program.waitForStarted());
    QByteArray stderrText;
    QTRY_VERIFY_WITH_TIMEOUT((stderrText += program.readAllStandardError()).contains("qt.core.plugin"), 60000);
    QCOMPARE(program.state(), QProcess::Running);
    program.kill();
    program.waitForFinished();
}

// Without a window system the program stops: Qt's warning that explains why is printed,
// then the failure itself as one last line.
void StartupTest::failedStartWarnsThenEndsInOneLine()
{
    QTemporaryDir home;
    QProcess program;
    startProgram(program, home, {{"QT_QPA_PLATFORM", "no-such-platform"}});
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitStatus(), QProcess::CrashExit);
    const QList<QByteArray> lines = program.readAllStandardError().trimmed().split('\n');
    QVERIFY2(lines.size() >= 2, lines.join('\n').constData());
    QVERIFY2(lines.last().startsWith("error while running application: "), lines.last().constData());
    QVERIFY2(lines.last().contains("platform plugin"), lines.last().constData());
    QCOMPARE(lines.count(lines.last()), 1);
    const QList<QByteArray> before = lines.mid(0, lines.size() - 1);
    QVERIFY2(std::any_of(before.begin(), before.end(),
                         [](const QByteArray &line) { return line.contains("\"no-such-platform\""); }),
             lines.join('\n').constData());
    for (const QByteArray &line : before)
        QVERIFY2(!line.startsWith("error while running application"), line.constData());
}

int main(int argc, char **argv)
{
    qInstallMessageHandler(recordWarnings);
    g_context = buildApplicationContextOnStartupThread();
    QApplication app(argc, argv);
    qInstallMessageHandler(nullptr);
    StartupTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
