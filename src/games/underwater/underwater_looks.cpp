/*
 * Supplies the underwater game's colours, sizes and text styles, partly as constants built once at
 * start-up and partly as functions that work out their answer on each call. Small helpers assemble
 * the menu's text blocks, bare or boxed, with room added above where wanted. Shared builders give
 * the base of the buttons, key grid, result card and status strip, and the cyan palette is fed
 * into them here. The scene's height bounds and the larger figures switch at the same window
 * width.
 */
#include "games/underwater/underwater_looks.h"

#include "ui/game/width_step.h"

#include <QSize>

#include <algorithm>
#include <cmath>

namespace velandoria {

namespace {

GameCardLook makeMenuPanel()
{
    GameCardLook look;
    look.box.gradient = Gradient{135, {hexColor(0xecfeff), hexColor(0xf0f9ff), hexColor(0xdbeafe)}};
    look.box.border = hexColor(0x67e8f9);
    look.box.borderWidth = 2;
    look.box.radius = 24;
    look.box.shadows = shadowExtraLarge();
    look.padding = QMarginsF(24, 24, 24, 24);
    look.header.title = textStyle(24, 800, hexColor(0x164e63));
    look.header.iconSize = 0;
    look.header.spaceBelow = 4;
    return look;
}

// Sets only the text, so the box, padding and space above keep the struct's defaults.
SeaTextBlockLook bare(const TextStyle &text)
{
    SeaTextBlockLook look;
    look.text = text;
    return look;
}

// Takes the look by value, so it changes a copy and can wrap either bare() or boxed():
// underwaterLoadError is a boxed block with 12 of empty room above it.
SeaTextBlockLook below(SeaTextBlockLook look, qreal space)
{
    look.spaceAbove = space;
    return look;
}

SeaTextBlockLook boxed(qreal radius, unsigned border, const QColor &fill, QMarginsF padding, const TextStyle &text)
{
    SeaTextBlockLook look;
    look.box.radius = radius;
    look.box.border = hexColor(border);
    look.box.borderWidth = 1;
    look.box.fill = fill;
    look.padding = padding;
    look.text = text;
    return look;
}

} // namespace

const GameCardLook underwaterMenuPanel = makeMenuPanel();
const SeaTextBlockLook underwaterMenuSubtitle = bare(textStyle(14, 400, hexColor(0x155e75)));
const SeaTextBlockLook underwaterInstructions =
    boxed(16, 0xa5f3fc, rgbaColor(255, 255, 255, 0.8), QMarginsF(12, 12, 12, 12), textStyle(14, 400, hexColor(0x164e63)));
const SeaTextBlockLook underwaterDifficultyCaption = bare(capsStyle(12, 700, hexColor(0x155e75), 0.05));
const SeaTextBlockLook underwaterWordSource = boxed(16, 0xa5f3fc, rgbaColor(0xcf, 0xfa, 0xfe, 0.7),
                                                    QMarginsF(12, 8, 12, 8), textStyle(12, 600, hexColor(0x164e63)));
const SeaTextBlockLook underwaterLoadingText = below(bare(textStyle(12, 700, hexColor(0x0e7490))), 12);
const SeaTextBlockLook underwaterLoadError =
    below(boxed(12, 0xfecdd3, hexColor(0xfff1f2), QMarginsF(12, 8, 12, 8), textStyle(12, 600, hexColor(0xbe123c))), 12);

BoxStyle underwaterSceneFrame()
{
    BoxStyle style;
    style.gradient = Gradient{180, {hexColor(0x77ddff), hexColor(0x2eb9ec), hexColor(0x168cc9)}};
    style.border = hexColor(0x67e8f9);
    style.borderWidth = 2;
    style.radius = 24;
    // The closing true turns the shadow inwards, so it shades the scene's edge from inside the
    // frame.
    style.shadows = {{0, 2, 4, 0, rgbaColor(0, 0, 0, 0.05), true}};
    return style;
}

// Takes a share of the window's height and holds it between two bounds; the window's width picks
// both the share and the bounds. At 1400 by 900 the share is 0.39 * 900 = 351, within 230 to 360,
// so the scene is 351 high. At 1000 by 900 it is 0.35 * 900 = 315, cut to the upper bound of 300.
int underwaterSceneHeight(QSize window)
{
    const bool wide = window.width() >= widthStep1280;
    const qreal share = (wide ? 0.39 : 0.35) * window.height();
    const qreal low = wide ? 230 : 190;
    const qreal high = wide ? 360 : 300;
    return std::max(190, int(std::lround(std::clamp(share, low, high))));
}

bool underwaterLargeFigures(int windowWidth)
{
    return windowWidth >= widthStep1280;
}

const DifficultyButtonsLook underwaterDifficultyButtons =
    skyDifficultyButtons(0x05a3be, 0xa5f3fc, 0xa5f3fc, 0x155e75, 0xecfeff);

HudStatLook underwaterStatusChip()
{
    HudStatLook look;
    look.box = hudChipBox(QColor(0xecfeff), Qt::transparent, 6);
    look.padding = QMarginsF(6, 4, 6, 4);
    look.gap = 4;
    look.label = hudBoldText(10, QColor(0x0e7490), 0, true);
    look.value = hudBoldText(10, QColor(0x155e75));
    return look;
}

KeyGridLook underwaterKeyGrid(WidthStep step)
{
    // Static, so the colours are set up on the first call and shared by later ones; only the step
    // differs between calls.
    static const SkyKeyColours colours{0x67e8f9, 0x43c0ee, 0x026a74, 0xa5f3fc, 0.9, 0x0891b2, 0x67e8f9,
                                       0x083344, rgbaColor(8, 145, 178, 0.24), 0.85, 0.95, 0x64748b};
    return skyKeyGrid(step, colours, QStringLiteral("Velandoria Keyboard \u2022 Esc = Skip"), 0);
}

const ResultsCardLook underwaterResultCard = skyResultCard(576, 0x67e8f9, 0x155e75, 0x0e7490, 0xcffafe,
                                                           0xecfeff, 0x0891b2, 0x05a3be, 0xa5f3fc, 0x0e7490);

const StartButtonLook underwaterStartButton = risingStartButton(
    hexColor(0x06b6d4), {hexColor(0x22d3ee), hexColor(0x38bdf8), hexColor(0x60a5fa)}, hexColor(0x083344));

// The step has no name because the strip looks the same at every width.
StatusStripLook underwaterStatusStrip(WidthStep)
{
    return skyStatusStrip(0.92, 0xa5f3fc, 12, QMarginsF(8, 6, 8, 6), 980, 4, underwaterStatusChip(),
                          underwaterTimeBar());
}

TimeBarLook underwaterTimeBar()
{
    TimeBarLook look = roundedTimeBar(4, QColor(0xcffafe), QColor(0x06b6d4), QColor(0xfbbf24), QColor(0xf43f5e));
    look.colourMoves = true;
    return look;
}

} // namespace velandoria
