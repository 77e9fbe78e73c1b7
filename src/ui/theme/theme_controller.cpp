/*
 * Decides whether the application is light or dark, remembers the user's choice and recolours the
 * registered widgets. At construction the stored theme is resolved together with the desktop's
 * preference; later the theme changes through toggle() or through an answer from the desktop
 * source given to followDesktop(). Once the user has chosen, desktop answers still update the
 * known preference but leave the theme alone. Each change sets the palettes of the registered
 * roots first and then emits themeChanged(). currentTheme() reaches the controller through one
 * global pointer.
 */
#include "ui/theme/theme_controller.h"

#include "ui/theme/desktop_color_scheme.h"
#include "ui/theme/style_colors.h"
#include "ui/theme/theme_setting.h"

#include <QDir>
#include <QGuiApplication>
#include <QPalette>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>

namespace velandoria {

namespace {

// The controller constructed last; it is not owned here, and its destructor resets the pointer.
ThemeController *g_instance = nullptr;

} // namespace

QPalette themePalette(Theme theme)
{
    const auto c = [theme](ColorRole role) { return roleColor(role, theme); };
    QPalette p;
    p.setColor(QPalette::Window, c(ColorRole::CardBgSoft));
    p.setColor(QPalette::WindowText, c(ColorRole::TextPrimary));
    p.setColor(QPalette::Base, c(ColorRole::CardBg));
    p.setColor(QPalette::AlternateBase, c(ColorRole::CardBgSoft));
    p.setColor(QPalette::Text, c(ColorRole::TextPrimary));
    p.setColor(QPalette::Button, c(ColorRole::CardBg));
    p.setColor(QPalette::ButtonText, c(ColorRole::TextPrimary));
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::ToolTipBase, c(ColorRole::CardBg));
    p.setColor(QPalette::ToolTipText, c(ColorRole::TextPrimary));
    p.setColor(QPalette::PlaceholderText, c(ColorRole::TextMuted));
    p.setColor(QPalette::Highlight, QColor(0x4c6ef5));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Light, c(ColorRole::CardBg));
    p.setColor(QPalette::Midlight, c(ColorRole::BorderSoft));
    p.setColor(QPalette::Mid, c(ColorRole::BorderMedium));
    p.setColor(QPalette::Dark, c(ColorRole::BorderMedium));
    p.setColor(QPalette::Shadow, QColor(0, 0, 0, 80));
    // setColor() without a group sets all groups, so the disabled colours have to come after the
    // general ones or they would be overwritten.
    p.setColor(QPalette::Disabled, QPalette::Text, c(ColorRole::TextMuted));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, c(ColorRole::TextMuted));
    p.setColor(QPalette::Disabled, QPalette::WindowText, c(ColorRole::TextMuted));
    return p;
}

namespace {

// Looks for a dark preference in GTK's settings: the environment variable decides alone if set,
// then the GTK 4 file, then the GTK 3 one. No value means that none of them said anything.
std::optional<bool> gtkPrefersDark()
{
    const QByteArray gtkTheme = qgetenv("GTK_THEME");
    if (!gtkTheme.isEmpty())
        return gtkTheme.toLower().endsWith(":dark") || gtkTheme.toLower().contains("-dark");
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    for (const char *folder : {"gtk-4.0", "gtk-3.0"}) {
        const QString path = QDir(config).filePath(QLatin1String(folder) + QLatin1String("/settings.ini"));
        if (!QFile::exists(path))
            continue;
        QSettings ini(path, QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("Settings"));
        const QString prefer = ini.value(QStringLiteral("gtk-application-prefer-dark-theme")).toString().toLower();
        if (prefer == u"1" || prefer == u"true")
            return true;
        // The theme name is checked even when the preference is off, so a name ending in "-dark"
        // counts as dark despite a 0.
        const QString name = ini.value(QStringLiteral("gtk-theme-name")).toString().toLower();
        if (name.endsWith(u"-dark") || name.endsWith(u":dark"))
            return true;
        // An explicit no or any other theme name settles it as light; a file with neither key lets
        // the next folder decide.
        if (prefer == u"0" || prefer == u"false" || !name.isEmpty())
            return false;
    }
    return std::nullopt;
}

} // namespace

bool desktopPrefersDark()
{
    if (const std::optional<bool> gtk = gtkPrefersDark())
        return *gtk;
    // Without a GTK answer the window colour decides: lightness runs from 0 to 255, so below 128
    // is the darker half.
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

// Takes just the file name from the settings; reading and writing go through ThemeFile.
ThemeController::ThemeController(const QSettings &settings, bool desktopPrefersDark, QObject *parent)
    : ThemeController(ThemeFile(settings.fileName()), desktopPrefersDark, parent)
{
}

ThemeController::ThemeController(ThemeFile file, bool desktopPrefersDark, QObject *parent)
    : QObject(parent), m_file(std::move(file)), m_desktopDark(desktopPrefersDark)
{
    const ThemeFile::Contents stored = m_file.read();
    m_theme = resolveTheme(stored.value, desktopPrefersDark);
    // A stored value counts as the user's choice only if it is exactly the name of the resolved
    // theme; other text leaves the theme free to follow the desktop.
    m_userChoice = stored.value && *stored.value == themeName(m_theme);
    if (m_userChoice)
        // A file that also held other keys, or failed to parse around the key, is
        // written again with the one key.
        m_stored = stored.clean || m_file.write(themeName(m_theme));
    else if (stored.value || !stored.clean)
        // Not a theme, or not a file we could read: nothing of it is kept.
        m_file.clear();
    g_instance = this;
    apply();
}

ThemeController::~ThemeController()
{
    // A newer controller may have taken the pointer over, and it must not be unregistered by the
    // older one.
    if (g_instance == this)
        g_instance = nullptr;
}

ThemeController *ThemeController::instance()
{
    return g_instance;
}

// Makes the theme the user's own from here on. If writing fails, m_stored becomes false but the
// theme still changes for this run.
void ThemeController::toggle()
{
    m_userChoice = true;
    m_theme = otherTheme(m_theme);
    m_stored = m_file.write(themeName(m_theme));
    apply();
    emit themeChanged(m_theme);
}

void ThemeController::followDesktop(DesktopColorSchemeSource &source)
{
    // Connected before the request, so an answer given during request() is not missed.
    connect(&source, &DesktopColorSchemeSource::answered, this, &ThemeController::applyDesktopAnswer);
    source.request();
}

void ThemeController::applyDesktopAnswer(DesktopColorScheme answer)
{
    const std::optional<Theme> desktop = themeForDesktopAnswer(answer);
    if (!desktop)
        return;
    // Reported before the user's choice is considered: with light chosen and the desktop turning
    // dark, desktopPreferenceChanged(true) is emitted and the theme stays light.
    if (m_desktopDark != (*desktop == Theme::Dark)) {
        m_desktopDark = *desktop == Theme::Dark;
        emit desktopPreferenceChanged(m_desktopDark);
    }
    if (m_userChoice || *desktop == m_theme)
        return;
    // Not written to the file, since a stored theme would count as the user's choice at the next
    // start and end the following.
    m_theme = *desktop;
    apply();
    emit themeChanged(m_theme);
}

// Colours the widget at once and keeps it in the list, so later theme changes reach it too.
void ThemeController::applyPaletteTo(QWidget *root)
{
    m_paletteRoots.append(root);
    root->setPalette(themePalette(m_theme));
}

void ThemeController::apply()
{
    // Entries that have become null go first, because setPalette() is called on each one that
    // remains.
    m_paletteRoots.removeAll(nullptr);
    const QPalette palette = themePalette(m_theme);
    for (QWidget *root : std::as_const(m_paletteRoots))
        root->setPalette(palette);
}

// Light while no controller exists, so it can be asked before one is constructed.
Theme currentTheme()
{
    return g_instance ? g_instance->theme() : Theme::Light;
}

} // namespace velandoria
