#pragma once

#include "ui/theme/theme.h"

#include <QColor>

namespace velandoria {

// Colours that follow the theme.
enum class ColorRole {
    BgOverlay,
    TextPrimary,
    TextHeading,
    TextMuted,
    TextSoft,
    BorderSoft,
    BorderMedium,
    CardBg,
    CardBgSoft,
    TopBarBg,
    TopBarBorder,
    ScrollbarThumb,
    ScrollbarThumbHover,
};

QColor roleColor(ColorRole role, Theme theme);

// Palette tokens: fixed colours, of which a few uses are substituted in the dark theme.
enum class Token {
    Brand50, Brand100, Brand200, Brand400, Brand500, Brand600, Brand700,
    AccentGreen, AccentRed,
    Surface50, Surface100, Surface200, Surface300, Surface400,
    Surface500, Surface600, Surface700, Surface800, Surface900,
};

// How an element uses a token; only some uses change in the dark theme.
enum class TokenUse { Text, Fill, Border, HoverFill, HoverText };

QColor tokenValue(Token token);
QColor tokenColor(Token token, TokenUse use, Theme theme);

// The fill of a white element: dark only when the element also has a surface-200 border
// or the card shadow. A half-transparent white with a surface-200 border has its own
// dark value.
QColor whiteFill(bool hasSurface200BorderOrCardShadow, Theme theme);
QColor halfWhiteFill(bool hasSurface200Border, Theme theme);

// "#rrggbb" or "#rrggbbaa" as a colour at compile time.
constexpr QRgb hexRgb(unsigned value) { return 0xff000000u | value; }

} // namespace velandoria
