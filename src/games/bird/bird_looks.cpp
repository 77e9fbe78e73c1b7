/*
 * Fills in the bird game's colours and sizes for the shared look builders. The button and card
 * looks are constants, while those that change with the width are functions of the width step or a
 * wide flag. birdStatusStrip() turns the step into that flag and passes it to the chip and the
 * time bar, so their sizes match.
 */
#include "games/bird/bird_looks.h"

#include "ui/theme/game_looks.h"

namespace velandoria {

// Set up during static initialisation, so static objects in other source files must not read it:
// the order between files is not fixed.
const DifficultyButtonsLook birdDifficultyButtons =
    skyDifficultyButtons(0x0d9edf, 0xbae6fd, 0xbae6fd, 0x0369a1, 0xf0f9ff);

HudStatLook birdStatusChip(bool wide)
{
    HudStatLook look;
    look.box = hudChipBox(QColor(0xf0f9ff), Qt::transparent, 6);
    look.padding = wide ? QMarginsF(8, 4, 8, 4) : QMarginsF(6, 4, 6, 4);
    look.gap = 4;
    const qreal size = wide ? 11 : 10;
    look.label = hudBoldText(size, QColor(0x0284c7));
    look.value = hudBoldText(size, QColor(0x0369a1));
    return look;
}

HudStatColors birdTypedChipIdle()
{
    return {QColor(0xf0f9ff), QColor(), QColor(0x0369a1), true};
}

KeyGridLook birdKeyGrid(WidthStep step)
{
    // The colours are the same at every step, so they are built once and only the step varies
    // between calls.
    static const SkyKeyColours colours{0x7dd3fc, 0x47bce9, 0x05619e, 0xbae6fd, 0.85, 0x0ea5e9, 0x7dd3fc,
                                       0x0f172a, rgbaColor(14, 165, 233, 0.2), 0.8, 0.9, 0x7e90aa};
    return skyKeyGrid(step, colours, QStringLiteral("Velandoria Keyboard"), 2);
}

const ResultsCardLook birdResultCard = skyResultCard(512, 0x7dd3fc, 0x075985, 0x0369a1, 0xe0f2fe, 0xf0f9ff,
                                                     0x0284c7, 0x0d9edf, 0xbae6fd, 0x0369a1);

const StartButtonLook birdStartButton = risingStartButton(
    hexColor(0xfacc15), {hexColor(0xfde047), hexColor(0xfacc15), hexColor(0xfbbf24)}, hexColor(0x451a03));

StatusStripLook birdStatusStrip(WidthStep step)
{
    // Only From1536 counts as wide; From1280 shares the compact sizes with the base step.
    const bool wide = step == WidthStep::From1536;
    return skyStatusStrip(0.9, 0xbae6fd, 8, wide ? QMarginsF(10, 8, 10, 8) : QMarginsF(8, 6, 8, 6), wide ? 760 : 620,
                          wide ? 6 : 4, birdStatusChip(wide), birdTimeBar(wide));
}

TimeBarLook birdTimeBar(bool wide)
{
    return roundedTimeBar(wide ? 4 : 2, QColor(0xe0f2fe), QColor(0x0ea5e9), QColor(0xfbbf24), QColor(0xf43f5e));
}

} // namespace velandoria
