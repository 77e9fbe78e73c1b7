/*
 * Builds the colours and box styles of the normal game's widgets from the theme passed in. Nothing
 * is stored between calls, so a widget gets the right colours after a theme change by asking
 * again.
 */
#include "games/normal/normal_game_looks.h"

#include "ui/theme/style_colors.h"

namespace velandoria {

HudStatLook normalGameChip(Theme theme)
{
    HudStatLook look;
    look.box = hudChipBox(theme == Theme::Dark ? QColor(0x111827) : QColor(0xf8fafc),
                          tokenColor(Token::Surface200, TokenUse::Border, theme), 10);
    look.padding = QMarginsF(10, 6, 10, 6);
    look.gap = 6;
    look.label = statLabel(theme);
    look.value = hudBoldText(16, theme == Theme::Dark ? QColor(0xf8fafc) : QColor(0x0f172a), 0, false, 1);
    return look;
}

NormalGameStatusLook normalGameStatus(Theme theme)
{
    // The line lies on the page's picture: each colour reads at 3:1 there.
    if (theme == Theme::Dark)
        return {QColor(0x94a3b8), QColor(0x7c95f8), QColor(0x10b981), QColor(0x5c7cfa)};
    return {QColor(0x7b8da7), QColor(0x4c6ef5), QColor(0x0e9f6f), QColor(0x5c7cfa)};
}

QColor normalGamePlaceholderInk(Theme theme)
{
    return theme == Theme::Dark ? QColor(0x94a3b8) : QColor(0x7f91aa);
}

// Looks the same in both themes. The parameter stays because the action button is given this
// function itself, not its result.
ButtonLooks normalGamePlayAgain(Theme)
{
    // A medium shadow tinted #a7f3d0, a large one on hover.
    const QColor tint(0xa7f3d0);
    ButtonLooks looks;
    looks.normal.box.gradient = Gradient{90, {QColor(0x0fa976), QColor(0x059669)}};
    looks.normal.box.borderWidth = 1;
    looks.normal.box.shadows = {Shadow{0, 4, 6, -1, tint}, Shadow{0, 2, 4, -2, tint}};
    looks.normal.text = Qt::white;
    // Copied once the normal look is complete, so hover differs from it only in its shadows;
    // pressed then repeats hover.
    looks.hover = looks.normal;
    looks.hover.box.shadows = {Shadow{0, 10, 15, -3, tint}, Shadow{0, 4, 6, -4, tint}};
    looks.pressed = looks.hover;
    return looks;
}

} // namespace velandoria
