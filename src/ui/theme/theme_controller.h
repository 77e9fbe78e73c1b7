#pragma once

#include "ui/theme/theme.h"
#include "ui/theme/theme_file.h"

#include <QList>
#include <QObject>
#include <QPalette>
#include <QPointer>

class QSettings;
class QWidget;

namespace velandoria {

class DesktopColorSchemeSource;
enum class DesktopColorScheme;

// Owns the theme for the whole run: resolves it at start, gives its palette to the
// standard controls of the screens, flips it on request and stores every change at once.
// Only the user's own choice is stored: a theme guessed from the desktop is taken again
// at the next start, so a desktop that answers late or wrongly once is not kept for good.
// The theme holds for the run whether or not its file can be read or written.
class ThemeController : public QObject
{
    Q_OBJECT
public:
    // The theme's file is the settings' file.
    ThemeController(const QSettings &settings, bool desktopPrefersDark, QObject *parent = nullptr);
    ThemeController(ThemeFile file, bool desktopPrefersDark, QObject *parent = nullptr);
    ~ThemeController() override;

    Theme theme() const { return m_theme; }
    void toggle();

    // Asks the desktop for its appearance and follows the answer when it arrives, unless
    // the user has chosen a theme by then (stored from an earlier run or toggled since).
    void followDesktop(DesktopColorSchemeSource &source);
    void applyDesktopAnswer(DesktopColorScheme answer);

    // Whether the user's choice in use is on disk, as the last read or write found: never
    // for a theme taken from the desktop, which is not stored.
    bool isStored() const { return m_stored; }

    // Gives root, and so every widget inside it, the theme's palette now and at every
    // change. Only the screens follow the theme: the menu bar, the menus and the About
    // box keep the desktop's palette, which stays the application's.
    void applyPaletteTo(QWidget *root);

    // The desktop's preference: as guessed at start, then as the desktop answered.
    bool desktopIsDark() const { return m_desktopDark; }

    // The controller of the running window, if any.
    static ThemeController *instance();

signals:
    void themeChanged(velandoria::Theme theme);
    void desktopPreferenceChanged(bool dark);

private:
    void apply();

    ThemeFile m_file;
    Theme m_theme;
    bool m_desktopDark;
    bool m_userChoice = false;
    bool m_stored = false;
    QList<QPointer<QWidget>> m_paletteRoots;
};

// The palette of the standard controls (selectors, scroll bars) in a theme. Popups are
// windows of their own and take it explicitly.
QPalette themePalette(Theme theme);

// The theme every widget draws in: the running controller's, light without one.
Theme currentTheme();

// Whether the desktop prefers a dark appearance: the GTK settings where they say so,
// otherwise the lightness of the platform's window colour.
bool desktopPrefersDark();

} // namespace velandoria
