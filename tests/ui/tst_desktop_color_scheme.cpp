/*
 * Checks how the program takes its light or dark theme from the desktop, at three levels. A
 * scripted source tests the theme controller's rules alone: a stored or fresh user choice beats
 * the desktop's answer, and a followed answer is not stored. A fake settings portal on a private
 * D-Bus daemon then tests the real source, including double wrapping, a missing service and a
 * reply that never comes, and finally a shown window that turns dark. The last test covers the
 * search for a session bus by address or runtime folder. The daemon and portal are set up once and
 * shared, so tests that ask the portal set its reply first.
 */
#include "support/shown_frame.h"
#include "ui/theme/desktop_color_scheme.h"
#include "ui/frame/screen_frame.h"
#include "ui/frame/screen_host.h"
#include "ui/frame/theme_button.h"
#include "ui/theme/theme_controller.h"
#include "ui/theme/theme_setting.h"
#include "ui/theme/theme_source.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

using namespace velandoria;
using namespace velandoria::testing;

// Lets the enum travel in test columns and in the signal's recorded arguments; the macro has to
// stand at global scope.
Q_DECLARE_METATYPE(velandoria::DesktopColorScheme)

namespace {

// A desktop that answers when the test says so.
class ScriptedColorScheme : public DesktopColorSchemeSource
{
public:
    // Counts and returns without answering, which leaves the test free to act between the request
    // and the answer.
    void request() override { ++requests; }
    void answer(DesktopColorScheme scheme) { emit answered(scheme); }
    int requests = 0;
};

// The settings portal as the desktop offers it, with the ways it answers in the field.
class FakePortal : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    // Value replies with the setting in one variant, WrappedTwice puts that variant into another,
    // and Never leaves the call open until the caller's timeout ends it.
    enum class Reply { Value, WrappedTwice, Never };
    Reply reply = Reply::Value;
    // Sent as it is, so its type must be the one the portal uses, an unsigned integer.
    QVariant value;

public slots:
    // Called over the bus, as the slots are exported. Qt fills in the trailing message itself; it
    // is no argument of the D-Bus method. The return value becomes the reply unless the message is
    // marked as delayed.
    QDBusVariant Read(const QString &nameSpace, const QString &key, const QDBusMessage &message)
    {
        // Any other setting gets an error, so a source that asks for the wrong name or key cannot
        // pass by luck.
        if (nameSpace != u"org.freedesktop.appearance" || key != u"color-scheme") {
            sendErrorReply(message, QStringLiteral("org.freedesktop.portal.Error.NotFound"));
            return {};
        }
        switch (reply) {
        case Reply::Value:
            return QDBusVariant(value);
        case Reply::WrappedTwice:
            return QDBusVariant(QVariant::fromValue(QDBusVariant(value)));
        case Reply::Never:
            // Stops Qt from sending the empty return value below as a reply.
            message.setDelayedReply(true);
            m_unanswered.append(message);
            return {};
        }
        return {};
    }

private:
    void sendErrorReply(const QDBusMessage &message, const QString &name)
    {
        // Must be set before the slot returns, or the caller would get the slot's return value as
        // well as the error.
        message.setDelayedReply(true);
        // Looks up by name the connection that initTestCase() opened.
        QDBusConnection(QStringLiteral("fake-portal")).send(message.createErrorReply(name, QStringLiteral("no such setting")));
    }
    QList<QDBusMessage> m_unanswered;
};

} // namespace

// Placed after the unnamed namespace closes, since the macro needs global scope, and before the
// first test column of this type.
Q_DECLARE_METATYPE(FakePortal::Reply)

class DesktopColorSchemeTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void desktopAnswerIsFollowedUnlessTheUserChose_data();
    void desktopAnswerIsFollowedUnlessTheUserChose();
    void choiceMadeBeforeTheAnswerWins();

    void portalAnswerIsRead_data();
    void portalAnswerIsRead();
    void programOpensDarkWhenThePortalSaysDark();

    void sessionBusIsFoundAsLibdbusFindsIt_data();
    void sessionBusIsFoundAsLibdbusFindsIt();

private:
    DesktopColorScheme askPortal(int timeoutMs);

    // Holds the daemon's configuration and its socket. Declared before the process so that the
    // folder is removed after the process object is gone.
    QTemporaryDir m_busDir;
    QProcess m_busDaemon;
    QString m_busAddress;
    // One object for all tests; reply and value keep what the previous test or row left in them.
    FakePortal m_portal;
};

void DesktopColorSchemeTest::initTestCase()
{
    // A private session bus, so the test neither needs nor meets the machine's desktop.
    const QString config = m_busDir.filePath(QStringLiteral("session.conf"));
    QFile file(config);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // With unix:dir the daemon picks a socket name of its own in the folder, so the address is
    // known only once it runs. The policy lets any client own a name and send to any other, which
    // the portal's name and the calls to it need.
    file.write(QStringLiteral("<busconfig><type>session</type><listen>unix:dir=%1</listen>"
                              "<auth>EXTERNAL</auth><policy context=\"default\">"
                              "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                              "<allow own=\"*\"/></policy></busconfig>")
                   .arg(m_busDir.path())
                   .toUtf8());
    // Writes out the buffered text before the daemon reads the file.
    file.close();
    // With --nofork the daemon stays the process that QProcess started, so kill() in
    // cleanupTestCase() reaches it.
    m_busDaemon.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--config-file=") + config, QStringLiteral("--print-address"),
                       QStringLiteral("--nofork")});
    QVERIFY2(m_busDaemon.waitForStarted(), "dbus-daemon is needed (tools/scripts/setup.sh installs it)");
    // Output may arrive in pieces; the address is read once its whole line is there.
    while (!m_busDaemon.canReadLine())
        QVERIFY(m_busDaemon.waitForReadyRead());
    m_busAddress = QString::fromUtf8(m_busDaemon.readLine()).trimmed();

    QDBusConnection portalBus = QDBusConnection::connectToBus(m_busAddress, QStringLiteral("fake-portal"));
    QVERIFY(portalBus.isConnected());
    // The object goes up before the service name, so whoever finds the name also finds the object.
    QVERIFY(portalBus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &m_portal,
                                     QDBusConnection::ExportAllSlots));
    QVERIFY(portalBus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
}

void DesktopColorSchemeTest::cleanupTestCase()
{
    // Both connections are closed while the daemon still runs; waiting afterwards keeps the
    // QProcess from being destroyed with a live process.
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-portal"));
    QDBusConnection::disconnectFromBus(QStringLiteral("program"));
    m_busDaemon.kill();
    m_busDaemon.waitForFinished();
}

void DesktopColorSchemeTest::desktopAnswerIsFollowedUnlessTheUserChose_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("guessedDark");
    QTest::addColumn<DesktopColorScheme>("answer");
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QVariant>("storedAfter");
    // An invalid QVariant stands for a setting that is not stored.
    const QVariant nothing;
    QTest::newRow("first start, desktop dark") << nothing << false << DesktopColorScheme::Dark << "dark" << nothing;
    QTest::newRow("first start, desktop light over a dark guess")
        << nothing << true << DesktopColorScheme::Light << "light" << nothing;
    QTest::newRow("no preference keeps the guess") << nothing << true << DesktopColorScheme::NoPreference << "dark"
                                                   << nothing;
    QTest::newRow("no portal keeps the guess") << nothing << false << DesktopColorScheme::NoAnswer << "light"
                                               << nothing;
    QTest::newRow("stored light stays under a dark desktop")
        << QVariant("light") << false << DesktopColorScheme::Dark << "light" << QVariant("light");
    QTest::newRow("stored dark stays under a light desktop")
        << QVariant("dark") << true << DesktopColorScheme::Light << "dark" << QVariant("dark");
    // Differs from a valid value by its capital letter alone. The start therefore falls back to
    // the light guess, the desktop's answer turns it dark, and the stored value is gone
    // afterwards.
    QTest::newRow("a stored Dark is no choice and is dropped")
        << QVariant("Dark") << false << DesktopColorScheme::Dark << "dark" << nothing;
}

void DesktopColorSchemeTest::desktopAnswerIsFollowedUnlessTheUserChose()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, guessedDark);
    QFETCH(DesktopColorScheme, answer);
    QFETCH(QString, theme);
    QFETCH(QVariant, storedAfter);
    TestThemeController settings(stored, guessedDark);
    ThemeController &controller = settings.controller();
    // Taken before the desktop is asked, to tell whether the answer changed anything.
    const Theme before = controller.theme();
    QSignalSpy changes(&controller, &ThemeController::themeChanged);
    ScriptedColorScheme desktop;
    controller.followDesktop(desktop);
    QCOMPARE(desktop.requests, 1);
    // Emitted in this thread, so the checks can follow without waiting.
    desktop.answer(answer);
    QCOMPARE(themeName(controller.theme()), theme);
    // An answer that matches the current theme must stay silent: a dark guess with no preference
    // gives 0 signals, a light guess with a dark desktop gives 1.
    QCOMPARE(changes.size(), controller.theme() == before ? 0 : 1);
    QCOMPARE(settings.storedValue(), storedAfter);
    // The next start asks the desktop again unless the user chose.
    settings.restart(!guessedDark);
    // The restart is given the opposite guess, so a remembered theme would show. In the no
    // preference row the theme was dark; with nothing stored, the restart with a light guess must
    // come up light.
    if (storedAfter.isValid())
        QCOMPARE(themeName(settings.controller().theme()), storedAfter.toString());
    else
        QCOMPARE(settings.controller().theme(), guessedDark ? Theme::Light : Theme::Dark);
}

void DesktopColorSchemeTest::choiceMadeBeforeTheAnswerWins()
{
    TestThemeController settings;
    ThemeController &controller = settings.controller();
    ScriptedColorScheme desktop;
    controller.followDesktop(desktop);
    // The user switches from light to dark while the request is still open; the late light answer
    // must change neither the theme nor the stored choice.
    controller.toggle();
    QCOMPARE(controller.theme(), Theme::Dark);
    desktop.answer(DesktopColorScheme::Light);
    QCOMPARE(controller.theme(), Theme::Dark);
    QCOMPARE(settings.storedValue(), QVariant("dark"));
}

// Asks the fake portal through the real source and returns its answer, or -1 if no signal came
// within 30 seconds. The portal lives in this thread, so its slot runs while the wait below turns
// the event loop.
DesktopColorScheme DesktopColorSchemeTest::askPortal(int timeoutMs)
{
    // The connection has its own name, so the request crosses the bus as one from a separate
    // client would.
    PortalColorSchemeSource portal(QDBusConnection::connectToBus(m_busAddress, QStringLiteral("program")), timeoutMs);
    QSignalSpy answers(&portal, &DesktopColorSchemeSource::answered);
    portal.request();
    // wait() sees only signals emitted after it begins, so the source has to answer from the event
    // loop and not inside request(). The limit lies above the rows' longest timeout of 10000 ms,
    // which leaves the source time to report NoAnswer itself.
    if (!answers.wait(30000))
        return DesktopColorScheme(-1);
    return answers.first().first().value<DesktopColorScheme>();
}

void DesktopColorSchemeTest::portalAnswerIsRead_data()
{
    QTest::addColumn<FakePortal::Reply>("reply");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("portalRuns");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<DesktopColorScheme>("answer");
    using R = FakePortal::Reply;
    // The portal's numbers are 1 for dark, 2 for light and 0 for no preference; an unknown one
    // such as 7 counts as no preference.
    QTest::newRow("dark") << R::Value << QVariant(1u) << true << 10000 << DesktopColorScheme::Dark;
    QTest::newRow("light") << R::Value << QVariant(2u) << true << 10000 << DesktopColorScheme::Light;
    QTest::newRow("no preference") << R::Value << QVariant(0u) << true << 10000 << DesktopColorScheme::NoPreference;
    QTest::newRow("older portal wraps the value twice")
        << R::WrappedTwice << QVariant(1u) << true << 10000 << DesktopColorScheme::Dark;
    QTest::newRow("unknown value") << R::Value << QVariant(7u) << true << 10000 << DesktopColorScheme::NoPreference;
    QTest::newRow("no portal") << R::Value << QVariant(1u) << false << 10000 << DesktopColorScheme::NoAnswer;
    // The short timeout is what ends this row, since no reply ever comes; the other rows get 10000
    // ms so that a slow machine does not turn an answer into NoAnswer.
    QTest::newRow("slow portal") << R::Never << QVariant(1u) << true << 100 << DesktopColorScheme::NoAnswer;
}

void DesktopColorSchemeTest::portalAnswerIsRead()
{
    QFETCH(FakePortal::Reply, reply);
    QFETCH(QVariant, value);
    QFETCH(bool, portalRuns);
    QFETCH(int, timeoutMs);
    QFETCH(DesktopColorScheme, answer);
    QDBusConnection portalBus(QStringLiteral("fake-portal"));
    // Giving up the name is enough to make the portal unreachable; the object stays registered on
    // the connection.
    if (!portalRuns)
        QVERIFY(portalBus.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop")));
    m_portal.reply = reply;
    m_portal.value = value;
    const DesktopColorScheme got = askPortal(timeoutMs);
    // Restored before the comparison, because a failing QCOMPARE leaves the function and later
    // tests need the name.
    if (!portalRuns)
        QVERIFY(portalBus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
    QCOMPARE(int(got), int(answer));
}

void DesktopColorSchemeTest::programOpensDarkWhenThePortalSaysDark()
{
    // Needed because the slow portal row leaves the reply at Never.
    m_portal.reply = FakePortal::Reply::Value;
    m_portal.value = QVariant(1u);
    TestThemeController settings;
    ShownFrame shown(settings.controller());
    QVERIFY(shown.exposed());
    PortalColorSchemeSource portal(QDBusConnection::connectToBus(m_busAddress, QStringLiteral("program")));
    // Watches from before the request, as the answer comes later through the event loop.
    QSignalSpy changes(&settings.controller(), &ThemeController::themeChanged);
    settings.controller().followDesktop(portal);
    QVERIFY(changes.wait(30000));
    // The change has to reach the screen on show, not just the controller.
    QCOMPARE(themeOf(shown.host()->currentScreen()), Theme::Dark);
    QVERIFY(ThemeSource::of(shown.host()->currentScreen())->desktopPrefersDark());
    // The button names the mode it would switch to, so a dark program offers light.
    QCOMPARE(shown.frame()->themeButton()->accessibleName(), QStringLiteral("Switch to light mode"));
    // Following the desktop is no user choice, so nothing may be stored.
    QCOMPARE(settings.storedValue(), QVariant());
}

void DesktopColorSchemeTest::sessionBusIsFoundAsLibdbusFindsIt_data()
{
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<QString>("busFile"); // what $XDG_RUNTIME_DIR/bus is: socket, file, none
    QTest::addColumn<bool>("runtimeDirSet");
    QTest::addColumn<bool>("running");
    // A given address is taken at its word: its path need not exist, and the runtime folder is not
    // needed.
    QTest::newRow("address given") << QByteArray("unix:path=/nowhere") << "none" << false << true;
    QTest::newRow("the runtime folder's bus socket") << QByteArray() << "socket" << true << true;
    QTest::newRow("a plain file named bus") << QByteArray() << "file" << true << false;
    QTest::newRow("runtime folder without a bus") << QByteArray() << "none" << true << false;
    QTest::newRow("neither") << QByteArray() << "none" << false << false;
}

void DesktopColorSchemeTest::sessionBusIsFoundAsLibdbusFindsIt()
{
    QFETCH(QByteArray, address);
    QFETCH(QString, busFile);
    QFETCH(bool, runtimeDirSet);
    QFETCH(bool, running);
    QTemporaryDir runtimeDir;
    const QByteArray busPath = QFile::encodeName(runtimeDir.filePath(QStringLiteral("bus")));
    // Stays -1 in rows that open no socket, which the close below relies on.
    int socket = -1;
    if (busFile == u"socket") {
        socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un where{};
        where.sun_family = AF_UNIX;
        // The path must fit with room for its final zero byte, which the zeroed structure
        // supplies.
        QVERIFY(size_t(busPath.size()) < sizeof where.sun_path);
        std::memcpy(where.sun_path, busPath.constData(), size_t(busPath.size()));
        // Binding creates the socket file, but nothing listens on it. A connection would be
        // refused, so the row passes only if the kind of file decides.
        QCOMPARE(::bind(socket, reinterpret_cast<const sockaddr *>(&where), sizeof where), 0);
    } else if (busFile == u"file") {
        // Opening for writing creates an empty plain file, closed at the end of this block.
        QFile file(QFile::decodeName(busPath));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const bool found = sessionBusIsRunning(address, runtimeDirSet ? QFile::encodeName(runtimeDir.path()) : QByteArray());
    // Closed before the comparison, which returns early on failure; the socket file goes with the
    // temporary folder.
    if (socket >= 0)
        ::close(socket);
    QCOMPARE(found, running);
}

QTEST_MAIN(DesktopColorSchemeTest)
#include "tst_desktop_color_scheme.moc"
