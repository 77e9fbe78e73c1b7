#pragma once

#include <QString>

#include <optional>

namespace velandoria {

enum class Theme;

// The setting that holds the theme, and its two valid values.
inline constexpr QStringView kThemeSettingKey = u"velandoria-theme";
QString themeName(Theme theme);

// The theme at start-up: a stored "light" or "dark" (exactly) wins; anything else, or
// nothing, gives way to the desktop's preference.
Theme resolveTheme(const std::optional<QString> &stored, bool desktopPrefersDark);

Theme otherTheme(Theme theme);

} // namespace velandoria
