/*
 * Names a theme, flips it and picks the one to start with, where an exact stored "light" or "dark"
 * beats the desktop's preference and "DARK" does not.
 */
#include "ui/theme_setting.h"

#include "ui/theme.h"

namespace velandoria {

QString themeName(Theme theme)
{
    return theme == Theme::Dark ? QStringLiteral("dark") : QStringLiteral("light");
}

Theme resolveTheme(const std::optional<QString> &stored, bool desktopPrefersDark)
{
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

} // namespace velandoria
