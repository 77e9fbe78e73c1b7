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

SeaTextBlockLook bare(const TextStyle &text)
{
    SeaTextBlockLook look;
    look.text = text;
    return look;
}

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
    style.shadows = {{0, 2, 4, 0, rgbaColor(0, 0, 0, 0.05), true}};
    return style;
}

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

} // namespace velandoria
