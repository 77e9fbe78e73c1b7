/*
 * Reads the desktop's colour preference over D-Bus without waiting, and checks beforehand whether
 * there is a session bus to ask. request() sends the call and returns; a watcher later turns the
 * reply into one answered() signal. keepDBusFromStartingASessionBus() changes the environment, so
 * it has to run before anything connects to the bus.
 */
#include "ui/theme/desktop_color_scheme.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

#include <sys/stat.h>
#include <unistd.h>

namespace velandoria {

namespace {

// Read returns the value as a variant; portals before version 2 of the interface wrap
// it in a second one.
DesktopColorScheme schemeFromReply(QVariant value)
{
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    bool isNumber = false;
    const uint number = value.toUInt(&isNumber);
    // A reply that is not a number still counts as an answer, without a preference; NoAnswer is
    // kept for failed calls.
    return isNumber ? desktopColorSchemeFromPortal(number) : DesktopColorScheme::NoPreference;
}

} // namespace

bool sessionBusIsRunning(const QByteArray &busAddress, const QByteArray &runtimeDir)
{
    // A set address is taken at its word; no connection is tried.
    if (!busAddress.isEmpty())
        return true;
    if (runtimeDir.isEmpty())
        return false;
    const QByteArray socket = runtimeDir + "/bus";
    struct stat status {};
    // lstat does not follow a symbolic link, so a link at this path does not count as a socket.
    return ::lstat(socket.constData(), &status) == 0 && S_ISSOCK(status.st_mode) && status.st_uid == ::getuid();
}

bool keepDBusFromStartingASessionBus()
{
    if (sessionBusIsRunning(qgetenv("DBUS_SESSION_BUS_ADDRESS"), qgetenv("XDG_RUNTIME_DIR")))
        return true;
    // A second call would find this value set and return true, so only the first result tells
    // whether a bus is running.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    return false;
}

PortalColorSchemeSource::PortalColorSchemeSource(const QDBusConnection &bus, int timeoutMs, QObject *parent)
    : DesktopColorSchemeSource(parent), m_bus(bus), m_timeoutMs(timeoutMs)
{
}

void PortalColorSchemeSource::request()
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("Read"));
    call << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme");
    // Without a session bus the call fails at once; the watcher still reports it from
    // the event loop.
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, m_timeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *finished) {
        // Each request has its own watcher. It is deleted later because it is still emitting its
        // signal here; the source, as its parent, deletes it if no reply has come by then.
        finished->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *finished;
        emit answered(reply.isError() ? DesktopColorScheme::NoAnswer
                                      : schemeFromReply(reply.argumentAt(0)));
    });
}

} // namespace velandoria
