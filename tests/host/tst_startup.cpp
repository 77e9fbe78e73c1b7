#include "host/application_context.h"
#include "host/base/resource_store.h"
#include "host/window_icon.h"

#include <QApplication>
#include <QDirIterator>
#include <QIcon>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

using namespace velandoria;
using namespace Qt::StringLiterals;

namespace {
ApplicationContext g_context;
QStringList g_startupWarnings;

// What a run of the program may leave in a fresh home folder: the files it keeps on
// purpose. Anything else there is a fault.
const QStringList kFilesAProgramRunMayLeave = {
    QStringLiteral(".config/org.velandoria.typingtutor.offline/settings.ini"),
    QStringLiteral(".local/share/Velandoria Typing Tutor/progress.sqlite"),
};

// The paths below `home`, folders included.
QStringList pathsIn(const QString &home)
{
    QStringList paths;
    QDirIterator it(home, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << QDir(home).relativeFilePath(it.next());
    paths.sort();
    return paths;
}

// The processes whose parent is this one, apart from `known`.
QList<qint64> childProcesses(const QList<qint64> &known)
{
    QList<qint64> children;
    const QString self = QString::number(::getpid());
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // pid (name) state ppid ...: the name may hold spaces and parentheses.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        const qint64 pid = entry.toLongLong();
        if (fields.size() > 1 && fields[1] == self.toLatin1() && !known.contains(pid))
            children << pid;
    }
    return children;
}

// An environment with nothing of the machine's desktop session: no session bus, no
// runtime folder, and `home` as the home folder, with every XDG folder under it.
QProcessEnvironment sessionlessEnvironment(const QString &home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &name : environment.keys())
        if (name.startsWith(u"XDG_") || name.startsWith(u"DBUS_") || name.startsWith(u"WAYLAND_")
            || name == u"DISPLAY" || name == u"AT_SPI_BUS_ADDRESS")
            environment.remove(name);
    environment.insert(QStringLiteral("HOME"), home);
    return environment;
}

// A process a test starts, ended (asked first, then killed) when the test leaves, however
// it leaves.
class ChildProcess : public QProcess
{
public:
    ChildProcess(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment)
    {
        setProcessEnvironment(environment);
        start(program, arguments);
    }
    ~ChildProcess() override
    {
        if (state() == QProcess::NotRunning)
            return;
        terminate();
        if (!waitForFinished(10000)) {
            kill();
            waitForFinished();
        }
    }
};

// A helper program that the test needs, run to its end.
QByteArray runTool(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment)
{
    QProcess tool;
    tool.setProcessEnvironment(environment);
    tool.start(program, arguments);
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0) {
        tool.kill();
        tool.waitForFinished();
        return {};
    }
    return tool.readAllStandardOutput().trimmed();
}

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
    void startWithoutSessionBusLeavesNothingBehind();
    void waylandWindowCarriesTheAppIdAndTitle();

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

// Over ssh, under su or in a bare X session there is no session bus. The program must not
// have D-Bus start one (with the services that bus starts in turn): once it has quit,
// nothing it started runs on, and the home folder holds only what it keeps on purpose.
void StartupTest::startWithoutSessionBusLeavesNothingBehind()
{
    // Whatever the program leaves running is handed to this process when the program ends.
    QCOMPARE(::prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0), 0);
    ChildProcess xserver(QStringLiteral("Xvfb"),
                         {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                          QStringLiteral("0"), QStringLiteral("1400x1000x24"), QStringLiteral("-nolisten"),
                          QStringLiteral("tcp")},
                         QProcessEnvironment::systemEnvironment());
    QVERIFY2(xserver.waitForStarted(), "Xvfb is needed (tools/scripts/setup.sh installs it)");
    QTRY_VERIFY_WITH_TIMEOUT(xserver.canReadLine(), 30000);
    const QString display = QStringLiteral(":") + QString::fromLatin1(xserver.readLine().trimmed());

    QTemporaryDir home;
    QProcessEnvironment environment = sessionlessEnvironment(home.path());
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    ChildProcess program(QStringLiteral(VELANDORIA_PROGRAM), {}, environment);
    QVERIFY(program.waitForStarted());
    // The window appears and takes the real key press that quits it, Ctrl+Q.
    const QByteArray window = runTool(QStringLiteral("xdotool"),
                                      {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                                       QStringLiteral("--classname"), QStringLiteral("velandoria")},
                                      environment);
    QVERIFY2(!window.isEmpty(), "no window (xdotool is needed: tools/scripts/setup.sh installs it)");
    // Qt's accessibility bridge looks for the bus as the window shows; the program's own
    // question to the desktop would follow the first frame. Both are past after a moment.
    QTest::qWait(2000);
    runTool(QStringLiteral("xdotool"),
            {QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::fromLatin1(window.split('\n').first()),
             QStringLiteral("key"), QStringLiteral("ctrl+q")},
            environment);
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);

    const QList<qint64> left = childProcesses({xserver.processId()});
    QStringList leftNames;
    for (const qint64 pid : left) {
        QFile command(QStringLiteral("/proc/%1/cmdline").arg(pid));
        leftNames << (command.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(command.readAll().replace('\0', ' '))
                                                         : QString::number(pid));
        ::kill(pid_t(pid), SIGKILL);
    }
    QVERIFY2(leftNames.isEmpty(), qPrintable(u"still running: "_s + leftNames.join(u", ")));
    QStringList unexpected;
    for (const QString &path : pathsIn(home.path()))
        if (!std::any_of(kFilesAProgramRunMayLeave.begin(), kFilesAProgramRunMayLeave.end(),
                         [&](const QString &kept) { return kept == path || kept.startsWith(path + u'/'); }))
            unexpected << path;
    QVERIFY2(unexpected.isEmpty(), qPrintable(u"left in the home folder: "_s + unexpected.join(u", ")));
}

// As a Wayland client under a compositor of its own (Weston without a screen): the
// window names the program's application id and title in the protocol, and the program
// runs on with nothing printed but the protocol trace.
void StartupTest::waylandWindowCarriesTheAppIdAndTitle()
{
    QTemporaryDir runtimeDir; // created with mode 0700, as Wayland wants it
    QTemporaryDir home;
    const QString socket = QStringLiteral("velandoria-test-%1").arg(::getpid());
    QProcessEnvironment environment = sessionlessEnvironment(home.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.path());
    ChildProcess compositor(QStringLiteral("weston"),
                            {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--socket=") + socket,
                             QStringLiteral("--idle-time=0"), QStringLiteral("--log=/dev/null")},
                            environment);
    QVERIFY2(compositor.waitForStarted(), "weston is needed (tools/scripts/setup.sh installs it)");
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(runtimeDir.filePath(socket)), 30000);

    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), socket);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    environment.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("1"));
    ChildProcess program(QStringLiteral(VELANDORIA_PROGRAM), {}, environment);
    QVERIFY(program.waitForStarted());
    QByteArray trace;
    const auto sent = [&](const QByteArray &request) {
        trace += program.readAllStandardError();
        return trace.contains(request);
    };
    QTRY_VERIFY2_WITH_TIMEOUT(sent(".set_app_id(\"org.velandoria.typingtutor.offline\")"), trace.right(2000).constData(),
                              60000);
    QVERIFY(sent(".set_title(\"Velandoria Typing Tutor\")"));
    // The home screen fades in, the menus and the icon follow: the program stays up.
    QTest::qWait(3000);
    QCOMPARE(program.state(), QProcess::Running);
    trace += program.readAllStandardError();
    // The trace's lines start with a time stamp in brackets; anything else is a message.
    QStringList messages;
    for (const QByteArray &line : trace.split('\n'))
        if (!line.isEmpty() && !line.startsWith('['))
            messages << QString::fromLocal8Bit(line);
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join(u'\n')));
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
