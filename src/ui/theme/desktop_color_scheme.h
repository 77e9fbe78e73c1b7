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

} // namespace velandoria
