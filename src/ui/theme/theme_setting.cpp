/*
 * Converts between the forms a theme takes: the stored word, the desktop portal's number and the
 * enum the widgets draw by. The functions hold no state. A portal value passes through
 * desktopColorSchemeFromPortal() and then themeForDesktopAnswer(); 1 becomes Dark, while 0 or 7
 * ends as no theme.
 */
#include "ui/theme/theme_setting.h"

#include "ui/theme/theme.h"

namespace velandoria {

QString themeName(Theme theme)
{
    return theme == Theme::Dark ? QStringLiteral("dark") : QStringLiteral("light");
}

Theme resolveTheme(const std::optional<QString> &stored, bool desktopPrefersDark)
{
    // An empty optional equals neither word, so it falls through to the desktop's preference, as
    // "Dark" with a capital does.
    if (stored == u"light")
        return Theme::Light;
    if (stored == u"dark")
        return Theme::Dark;
    return desktopPrefersDark ? Theme::Dark : Theme::Light;
}

Theme otherTheme(Theme theme)
{
    return theme == Theme::Dark ? Theme::Light : Theme::Dark;
}

DesktopColorScheme desktopColorSchemeFromPortal(uint value)
{
    switch (value) {
    case 1:
        return DesktopColorScheme::Dark;
    case 2:
        return DesktopColorScheme::Light;
    default:
        return DesktopColorScheme::NoPreference;
    }
}

std::optional<Theme> themeForDesktopAnswer(DesktopColorScheme answer)
{
    switch (answer) {
    case DesktopColorScheme::Dark:
        return Theme::Dark;
    case DesktopColorScheme::Light:
        return Theme::Light;
    case DesktopColorScheme::NoAnswer:
    case DesktopColorScheme::NoPreference:
        break;
    }
    return std::nullopt;
}

} // namespace velandoria
