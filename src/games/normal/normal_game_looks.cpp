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

} // namespace velandoria
