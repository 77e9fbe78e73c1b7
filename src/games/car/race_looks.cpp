/*
 * Builds the constant looks that the race's buttons, cards and badges are drawn with. Small
 * builder functions fill a style struct, or take a shared one and change a few fields, and the
 * constants at the end call them once at program start. The builders get their shared looks from
 * functions such as makeRaceCard() and not from constants of other source files, as C++ does not
 * fix the order in which different files initialise theirs.
 */
#include "games/car/race_looks.h"

#include "ui/theme/game_looks.h"

namespace velandoria {

namespace {

// The shape of a selected button, with only the colours left to the caller. Its border is
// transparent but still 2 px wide, as wide as the unselected button's, so both skins have the same
// frame.
ButtonSkin raceAccent(unsigned from, unsigned to, const QColor &glow)
{
    ButtonSkin skin;
    skin.box.gradient = Gradient{135, {hexColor(from), hexColor(to)}};
    skin.box.border = Qt::transparent;
    skin.box.borderWidth = 2;
    skin.box.radius = 12;
    skin.box.shadows = {{0, 4, 14, 0, glow}};
    skin.text = Qt::white;
    skin.raise = 2;
    return skin;
}

DifficultyButtonsLook makeRaceDiffBtn()
{
    DifficultyButtonsLook look;
    look.columns = 4;
    look.gap = 8;
    look.padding = QMarginsF(7, 10, 7, 9);
    // The dark theme's border, text and tile are dark-theme colours, so the button's
    // near-white fill turns dark with them: card-bg-soft at the same opacity.
    look.normal.box.fill = ThemedColor(rgbaColor(255, 255, 255, 0.88), rgbaColor(17, 24, 39, 0.88));
    look.normal.box.border = ThemedColor(hexColor(0xe2e8f0), hexColor(0x334155));
    look.normal.box.borderWidth = 2;
    look.normal.box.radius = 12;
    look.normal.text = ThemedColor(hexColor(0x475569), hexColor(0xcbd5e1));
    // The hover skin starts as a copy, so the normal skin must be complete by here: a field set on
    // it later would not reach the hover.
    look.hover = look.normal;
    look.hover.box.fill = ThemedColor(Qt::white, hexColor(0x1e293b));
    look.hover.box.border = hexColor(0x94a3b8);
    look.hover.box.shadows = {{0, 10, 18, 0, rgbaColor(148, 163, 184, 0.22)}};
    look.hover.raise = 2;
    look.selected = raceAccent(0x4263eb, 0x5c7cfa, rgbaColor(66, 99, 235, 0.3));
    look.label = textStyle(12, 600);
    look.tileSize = 30;
    look.tileRadius = 9;
    look.tileText = textStyle(16, 800);
    look.tileFill = ThemedColor(Qt::white, hexColor(0x0f172a));
    look.tileInk = ThemedColor(hexColor(0x475569), hexColor(0xcbd5e1));
    look.tileFillSelected = rgbaColor(255, 255, 255, 0.25);
    look.tileInkSelected = Qt::white;
    look.contentGap = 4;
    look.transitionMs = 200;
    return look;
}

// race-menu-card: the disc (a 160 px circle 72 px beyond the top and right edges at 45 %),
// a gradient from the centre colour to the edge colour at 70 %, transparent from 72 %.
GameCardLook makeRaceMenuCard(unsigned centre, unsigned edge, qreal headerBelow, qreal paddingV)
{
    GameCardLook look = makeRaceCard();
    look.header.spaceBelow = headerBelow;
    look.padding.setTop(paddingV);
    look.padding.setBottom(paddingV);
    look.disc.diameter = 160;
    look.disc.beyond = 72;
    look.disc.opacity = 0.45;
    // The edge colour with its alpha at 0, so the short step from 0.70 to 0.72 changes only the
    // opacity and not the hue.
    QColor clear = hexColor(edge);
    clear.setAlpha(0);
    look.disc.stops = {{0, hexColor(centre)}, {0.70, hexColor(edge)}, {0.72, clear}, {1, clear}};
    return look;
}

StartButtonLook makeRaceStartBtnKid()
{
    StartButtonLook look = makeRaceStartBtn();
    const QList<Shadow> rest = {{0, 8, 22, 0, rgbaColor(252, 196, 25, 0.45)},
                                {0, 1, 0, 0, rgbaColor(255, 255, 255, 0.45), true}};
    ButtonSkin normal;
    normal.box.gradient = gradientWithStops(135, {{0, hexColor(0xffe066)}, {0.45, hexColor(0xffd43b)},
                                                  {1, hexColor(0xfcc419)}});
    normal.box.border = hexColor(0xf59f00);
    normal.box.borderWidth = 2;
    normal.box.radius = 18;
    normal.box.shadows = rest;
    normal.text = hexColor(0x4f3200);
    // Each state is copied from the one before and then changed. The hover replaces the whole
    // shadow list, so the inset highlight of the resting button is gone there, and the pressed
    // skin inherits the hover's shadow and only sinks from 3 to 1 and returns to scale 1.
    ButtonSkin hover = normal;
    hover.raise = 3;
    hover.scale = 1.01;
    hover.box.shadows = {{0, 12, 28, 0, rgbaColor(252, 196, 25, 0.5)}};
    ButtonSkin pressed = hover;
    pressed.raise = 1;
    pressed.scale = 1;
    look.skins = {normal, hover, pressed};
    look.text.size = 19;
    look.minHeight = 60;
    look.pulsePeak = {{0, 12, 30, 0, rgbaColor(245, 159, 0, 0.5)}};
    look.pulseMs = 1800;
    look.pulseCurve = kEaseInOut;
    return look;
}

} // namespace

// The extern declarations in the header give these constants external linkage, which a const at
// namespace scope does not have by itself. RaceScreen hands out the addresses of these four skins,
// so they must stay named objects that live as long as the program.
const ButtonSkin raceDiffBtnEmerald = raceAccent(0x059669, 0x0fa976, rgbaColor(16, 185, 129, 0.3));
const ButtonSkin raceDiffBtnBlue = raceAccent(0x4263eb, 0x5c7cfa, rgbaColor(66, 99, 235, 0.3));
const ButtonSkin raceDiffBtnAmber = raceAccent(0xd97706, 0xce8508, rgbaColor(245, 158, 11, 0.3));
const ButtonSkin raceDiffBtnRose = raceAccent(0xe11d48, 0xf43f5e, rgbaColor(244, 63, 94, 0.3));
const DifficultyButtonsLook raceDiffBtn = makeRaceDiffBtn();

const GameCardLook raceMenuCardDifficulty = makeRaceMenuCard(0xffd43b, 0xfab005, 10, 14);
const GameCardLook raceMenuCardPreview = makeRaceMenuCard(0x38bdf8, 0x0ea5e9, 8, 14);
const GameCardLook raceMenuCardHowto = makeRaceMenuCard(0x34d399, 0x10b981, 8, 12);

const HowToLook raceHowTo = raceHowToWith(8, textStyle(12, 400, surface600Text(), 1.3));

const BadgeColors raceResultBadgeLose{hexColor(0xfff7ed), hexColor(0xd97706)};
const ResultsCardLook raceResultCard = makeRaceResultCard();

const StartButtonLook raceStartBtnKid = makeRaceStartBtnKid();

const TextStyle raceStartTip = textStyle(12, 700, ThemedColor(hexColor(0x3b5bdb), hexColor(0x8196e8)));

const StreakBadgeLook raceStreakBadge = raceStreakBadgeAt(10);

// A function and not a constant, so that the look can be made for whichever theme is passed;
// RaceScreen gives the function itself to its time bar.
TimeBarLook raceTimeBar(Theme theme)
{
    return normalGameTimeBar(theme);
}

} // namespace velandoria
