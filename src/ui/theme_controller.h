#pragma once

#include "ui/theme.h"

#include <QObject>

class QSettings;

namespace velandoria {

// Owns the theme for the whole run: resolves it at start, applies it to the standard
// controls, flips it on request and stores every change at once.
class ThemeController : public QObject
{
    Q_OBJECT
public:
    ThemeController(QSettings &settings, bool desktopPrefersDark, QObject *parent = nullptr);
    ~ThemeController() override;

    Theme theme() const { return m_theme; }
    void toggle();

    // The desktop's preference as read at start.
    bool desktopIsDark() const { return m_desktopDark; }

    // The controller of the running window, if any.
    static ThemeController *instance();

signals:
    void themeChanged(velandoria::Theme theme);

private:
    void apply();

    QSettings &m_settings;
    Theme m_theme;
    bool m_desktopDark;
};

// The theme every widget draws in: the running controller's, light without one.
Theme currentTheme();

// Whether the desktop prefers a dark appearance: the GTK settings where they say so,
// otherwise the lightness of the platform's window colour.
bool desktopPrefersDark();

} // namespace velandoria
