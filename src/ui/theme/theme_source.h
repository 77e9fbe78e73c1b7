#pragma once

#include "ui/theme/theme.h"

#include <QObject>

class QWidget;

namespace velandoria {

// The theme that a screen and everything in it draws in, with a signal when it changes.
// The frame keeps one that follows the theme controller and hands it to every screen in
// its context; a test makes its own. A widget finds it through its parents (themeOf()),
// so a widget inside a screen never asks anything global which theme is current.
class ThemeSource : public QObject
{
    Q_OBJECT
public:
    explicit ThemeSource(Theme theme = Theme::Light, bool desktopPrefersDark = false, QObject *parent = nullptr);

    Theme theme() const { return m_theme; }
    // Emits changed() when the theme differs.
    void setTheme(Theme theme);

    // Whether the desktop prefers a dark appearance (the not-found page follows it
    // instead of the theme).
    bool desktopPrefersDark() const { return m_desktopDark; }
    // The desktop's later answer; what reads it picks it up at its next paint.
    void setDesktopPrefersDark(bool dark) { m_desktopDark = dark; }

    // Makes this the source of `root` and of every widget below it, and repaints `root`
    // (children included) whenever the theme changes.
    void installOn(QWidget *root);

    // The source a widget draws from: the nearest one installed on the widget or on one
    // of its parents; null when there is none.
    static ThemeSource *of(const QWidget *widget);

signals:
    void changed(velandoria::Theme theme);

private:
    Theme m_theme;
    bool m_desktopDark;
};

// The theme a widget draws in: its source's theme, light when it has none.
Theme themeOf(const QWidget *widget);

} // namespace velandoria
