/*
 * Holds the palette and answers which colour an element gets in a theme. Roles have a light and a
 * dark value each, while tokens have one fixed value that the dark theme replaces for certain
 * uses. roleColor() and tokenValue() index their tables directly with the enum value, whereas
 * tokenColor() searches the substitutions first and falls back to tokenValue(). The tables do not
 * change after they are built, so lookups can come in any order.
 */
#include "ui/theme/style_colors.h"

#include <array>

namespace velandoria {

namespace {

QColor rgba(int r, int g, int b, qreal a)
{
    return QColor::fromRgbF(float(r / 255.0), float(g / 255.0), float(b / 255.0), float(a));
}

struct RoleEntry {
    ColorRole role;
    QColor light;
    QColor dark;
};

// The entries must stand in the order of ColorRole, because roleColor() uses the enum value as the
// index and does not compare the `role` field. A new role needs an entry at the same position and
// a larger array size. The table is built on the first call, so it can also be used while other
// static objects are being initialised.
const std::array<RoleEntry, 13> &roleTable()
{
    static const std::array<RoleEntry, 13> table{{
        {ColorRole::BgOverlay, rgba(248, 250, 252, 0.58), rgba(2, 6, 23, 0.7)},
        {ColorRole::TextPrimary, QColor(0x1e293b), QColor(0xe2e8f0)},
        {ColorRole::TextHeading, QColor(0x0f172a), QColor(0xf8fafc)},
        {ColorRole::TextMuted, QColor(0x64748b), QColor(0x94a3b8)},
        {ColorRole::TextSoft, QColor(0x475569), QColor(0xcbd5e1)},
        {ColorRole::BorderSoft, QColor(0xe2e8f0), QColor(0x334155)},
        {ColorRole::BorderMedium, QColor(0xcbd5e1), QColor(0x475569)},
        {ColorRole::CardBg, QColor(0xffffff), QColor(0x0f172a)},
        {ColorRole::CardBgSoft, QColor(0xf8fafc), QColor(0x111827)},
        {ColorRole::TopBarBg, rgba(255, 255, 255, 0.85), rgba(15, 23, 42, 0.88)},
        {ColorRole::TopBarBorder, rgba(226, 232, 240, 0.7), rgba(51, 65, 85, 0.72)},
        {ColorRole::ScrollbarThumb, QColor(0xcbd5e1), QColor(0x475569)},
        {ColorRole::ScrollbarThumbHover, QColor(0x94a3b8), QColor(0x64748b)},
    }};
    return table;
}

struct TokenEntry {
    Token token;
    QRgb value;
};

// In the order of Token, for the same reason: tokenValue() indexes by the enum value. An entry out
// of place would silently give its neighbours the wrong colours.
constexpr std::array<TokenEntry, 19> kTokens{{
    {Token::Brand50, hexRgb(0xf0f4ff)},   {Token::Brand100, hexRgb(0xdbe4ff)},
    {Token::Brand200, hexRgb(0xbac8ff)},  {Token::Brand400, hexRgb(0x748ffc)},
    {Token::Brand500, hexRgb(0x5c7cfa)},  {Token::Brand600, hexRgb(0x4c6ef5)},
    {Token::Brand700, hexRgb(0x4263eb)},  {Token::AccentGreen, hexRgb(0x10b981)},
    {Token::AccentRed, hexRgb(0xef4444)}, {Token::Surface50, hexRgb(0xf8fafc)},
    {Token::Surface100, hexRgb(0xf1f5f9)}, {Token::Surface200, hexRgb(0xe2e8f0)},
    {Token::Surface300, hexRgb(0xcbd5e1)}, {Token::Surface400, hexRgb(0x94a3b8)},
    {Token::Surface500, hexRgb(0x64748b)}, {Token::Surface600, hexRgb(0x475569)},
    {Token::Surface700, hexRgb(0x334155)}, {Token::Surface800, hexRgb(0x1e293b)},
    {Token::Surface900, hexRgb(0x0f172a)},
}};

// The dark theme replaces exactly these uses of tokens.
struct DarkSubstitution {
    Token token;
    TokenUse use;
    QRgb dark;
};

// Found by comparing token and use, so the order here is free. One token can have several dark
// values: Surface50 becomes 0x0f172a as a fill but 0x111827 as a hover fill.
constexpr std::array<DarkSubstitution, 13> kDarkSubstitutions{{
    {Token::Surface900, TokenUse::Text, hexRgb(0xf8fafc)},
    {Token::Surface800, TokenUse::Text, hexRgb(0xe2e8f0)},
    {Token::Surface700, TokenUse::Text, hexRgb(0xcbd5e1)},
    {Token::Surface600, TokenUse::Text, hexRgb(0xcbd5e1)},
    {Token::Surface500, TokenUse::Text, hexRgb(0x94a3b8)},
    {Token::Surface400, TokenUse::Text, hexRgb(0x94a3b8)},
    {Token::Surface300, TokenUse::Text, hexRgb(0x64748b)},
    {Token::Surface50, TokenUse::Fill, hexRgb(0x0f172a)},
    {Token::Surface100, TokenUse::Fill, hexRgb(0x111827)},
    {Token::Surface200, TokenUse::Border, hexRgb(0x334155)},
    {Token::Surface50, TokenUse::HoverFill, hexRgb(0x111827)},
    {Token::Surface100, TokenUse::HoverFill, hexRgb(0x1e293b)},
    {Token::Surface700, TokenUse::HoverText, hexRgb(0xf1f5f9)},
}};

} // namespace

QColor roleColor(ColorRole role, Theme theme)
{
    const RoleEntry &entry = roleTable()[std::size_t(role)];
    return theme == Theme::Dark ? entry.dark : entry.light;
}

QColor tokenValue(Token token)
{
    return QColor::fromRgb(kTokens[std::size_t(token)].value);
}

// In the dark theme Surface200 as a border becomes 0x334155, while as a fill it has no
// substitution and stays 0xe2e8f0, as in the light theme.
QColor tokenColor(Token token, TokenUse use, Theme theme)
{
    if (theme == Theme::Dark)
        for (const DarkSubstitution &s : kDarkSubstitutions)
            if (s.token == token && s.use == use)
                return QColor::fromRgb(s.dark);
    return tokenValue(token);
}

// A white element with neither border nor shadow stays white in the dark theme, so callers must
// pass what the element really has.
QColor whiteFill(bool hasSurface200BorderOrCardShadow, Theme theme)
{
    return theme == Theme::Dark && hasSurface200BorderOrCardShadow ? QColor(0x0f172a) : QColor(Qt::white);
}

// Without the border the result is white at 50 % in both themes.
QColor halfWhiteFill(bool hasSurface200Border, Theme theme)
{
    return theme == Theme::Dark && hasSurface200Border ? rgba(15, 23, 42, 0.72) : rgba(255, 255, 255, 0.5);
}

} // namespace velandoria
