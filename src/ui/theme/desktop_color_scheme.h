#pragma once

#include "ui/theme/theme_setting.h"

#include <QDBusConnection>
#include <QObject>

namespace velandoria {

// Asks the desktop whether it prefers a dark or a light appearance. The answer comes
// later, once, through answered(); asking never blocks.
class DesktopColorSchemeSource : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void request() = 0;

signals:
    void answered(velandoria::DesktopColorScheme scheme);
};

// The XDG desktop portal's appearance setting, read over D-Bus. GNOME and KDE keep the
// preference there; no portal, an error or no reply within the timeout answer NoAnswer.
class PortalColorSchemeSource : public DesktopColorSchemeSource
{
    Q_OBJECT
public:
    static constexpr int kDefaultTimeoutMs = 1000;

    explicit PortalColorSchemeSource(const QDBusConnection &bus, int timeoutMs = kDefaultTimeoutMs,
                                     QObject *parent = nullptr);
    void request() override;

private:
    QDBusConnection m_bus;
    int m_timeoutMs;
};

// Whether the user's session bus is running, found the way libdbus finds it: the address
// in DBUS_SESSION_BUS_ADDRESS (`busAddress`), or else a socket `runtimeDir`/bus
// (XDG_RUNTIME_DIR) that the user owns. Empty values count as unset.
bool sessionBusIsRunning(const QByteArray &busAddress, const QByteArray &runtimeDir);

// With no session bus running, the first question to the session bus, ours or Qt's own
// (the accessibility bridge, the platform theme's menu check), would have libdbus start a
// private bus through dbus-launch; that bus and the services it starts outlive the
// program and leave files in the user's home. Setting DBUS_SESSION_BUS_ADDRESS to an
// address no transport accepts turns each such question into an immediate error instead
// (dbus-launch(1), "Automatic launching"). Returns whether a bus is running. Call it
// first thing in main, before any thread or the application object exists.
bool keepDBusFromStartingASessionBus();

} // namespace velandoria
