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

// What the desktop's colour-scheme setting says, or that it gave no answer (no portal,
// an error, or no reply in time).
enum class DesktopColorScheme { NoAnswer, NoPreference, Dark, Light };

// The desktop portal's value of org.freedesktop.appearance color-scheme: 1 prefers dark,
// 2 prefers light, 0 and anything unknown express no preference.
DesktopColorScheme desktopColorSchemeFromPortal(uint value);

// The theme a desktop answer stands for; none when it names no appearance, so the guess
// made at start stays.
std::optional<Theme> themeForDesktopAnswer(DesktopColorScheme answer);

} // namespace velandoria
