/*
 * Defines the colours, sizes and spacing of the fruit game's menu, result card and time bar. Most
 * looks start from a shared or race game look and override only what differs, so a change to those
 * bases also shows here. The constants are built once at program start, whereas the time bar's
 * look is made anew for the theme passed in.
 */
#include "games/fruitninja/fruit_looks.h"

#include "ui/theme/game_looks.h"
#include "ui/theme/shared_styles.h"

namespace velandoria {

namespace {

GameCardLook makeFruitMenuCard()
{
    GameCardLook look = makeRaceCard();
    look.padding = QMarginsF(24, 24, 24, 24);
    look.header.title = capsStyle(14, 600, ThemedColor(hexColor(0x8596ae), hexColor(0x94a3b8)), 0.05);
    look.header.iconSize = 0;
    look.header.spaceBelow = 12;
    return look;
}

HowToLook makeFruitHowTo()
{
    HowToLook look = raceHowToWith(16, textStyle(14, 400, surface600Text()));
    look.tileSize = 32;
    // A fresh BoxLook drops whatever box the race tiles had; only the fill and radius set below
    // apply.
    look.tile = BoxLook();
    look.tile.fill = hexColor(0xf0f4ff);
    look.tile.radius = 8;
    look.number = textStyle(12, 700, hexColor(0x4c6ef5));
    look.number.karen = false;
    look.tileGap = 12;
    return look;
}

ResultsCardLook makeFruitResultCard()
{
    ResultsCardLook look = makeRaceResultCard();
    look.card.radius = 16;
    look.card.shadows = shadowCard();
    look.padding = QMarginsF(32, 32, 32, 32);
    look.maxWidth = 448;
    look.fadeInMs = 0;
    look.badgeRadius = 16;
    look.headingGap = 4;
    look.text = textStyle(16, 400, ThemedColor(hexColor(0x8596ae), hexColor(0x94a3b8)));
    look.textGap = 24;
    look.contentGap = 24;
    look.columns = 2;
    look.gridGapBelow = 24;
    look.tile = statCardTile(24, 24);
    return look;
}

StartButtonLook makeFruitStartButton()
{
    StartButtonLook look;
    look.skins = buttonSkins(buttonPrimary(Theme::Light));
    // The loop goes through pointers so that it changes the skins themselves. All three states
    // need the same radius, or the corners would jump on hover and press.
    for (ButtonSkin *skin : {&look.skins.normal, &look.skins.hover, &look.skins.pressed})
        skin->box.radius = 16;
    look.text = textStyle(18, 700);
    look.minHeight = 56;
    look.padding = QMarginsF(18, 16, 18, 16);
    look.gap = 8;
    return look;
}

} // namespace

// The leading 3 and 4 match the number of entries in the difficulty and speed tables, so keep them
// in step when a choice is added.
const DifficultyButtonsLook fruitDifficultyButtons =
    surfaceDifficultyButtons(3, 12, QMarginsF(16, 12, 16, 12), filledAccent(0x0fa976, 0xa7f3d0));
const DifficultyButtonsLook fruitSpeedButtons =
    surfaceDifficultyButtons(4, 8, QMarginsF(12, 10, 12, 10), filledAccent(0x5c7cfa, 0xbac8ff));

const GameCardLook fruitMenuCard = makeFruitMenuCard();

const HowToLook fruitHowTo = makeFruitHowTo();

const BadgeColors fruitResultBadge{hexColor(0xf0f4ff), hexColor(0x4c6ef5)};
const ResultsCardLook fruitResultCard = makeFruitResultCard();

const StartButtonLook fruitStartButton = makeFruitStartButton();

TimeBarLook fruitTimeBar(Theme theme)
{
    TimeBarLook look = normalGameTimeBar(theme);
    look.colourMoves = true;
    look.trackRadius = 0;
    // The fill's left end stays square to sit flush with the square track.
    look.fillRadius = Radii(0, 3, 3, 0);
    return look;
}

} // namespace velandoria
