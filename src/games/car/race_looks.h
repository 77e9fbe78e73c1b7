#pragma once

#include "games/shared/shared_game_looks.h"
#include "ui/paint/vector_icon.h"

// The racing car game's own looks.
namespace velandoria {

// race-diff-btn with race-diff-num: four columns of emoji tile and label.
extern const DifficultyButtonsLook raceDiffBtn;
// race-diff-btn-active with race-diff-btn-emerald, -blue, -amber and -rose.
extern const ButtonSkin raceDiffBtnEmerald;
extern const ButtonSkin raceDiffBtnBlue;
extern const ButtonSkin raceDiffBtnAmber;
extern const ButtonSkin raceDiffBtnRose;

// The race menu's three cards (race-menu-card): each with its disc; the preview's and the
// how-to card's headers 8 px above their content, the how-to card 12 px high padding.
extern const GameCardLook raceMenuCardDifficulty;
extern const GameCardLook raceMenuCardPreview;
extern const GameCardLook raceMenuCardHowto;

// race-howto-grid with race-howto-num: three columns 8 px apart, 12 px sentences (#475569,
// dark #cbd5e1) with a line height of 1.3.
extern const HowToLook raceHowTo;

extern const BadgeColors raceResultBadgeLose; // race-result-badge-lose
extern const ResultsCardLook raceResultCard;  // race-result-card with stat-cards

extern const StartButtonLook raceStartBtnKid; // race-start-btn with race-start-btn-kid
// The tip above the start button: 12 px bold, blue, lighter in the dark theme.
extern const TextStyle raceStartTip;

// race-streak-badge, pinned 10 px beyond the race prompt card's top-right corner.
extern const StreakBadgeLook raceStreakBadge;

// The bar under the head-up row.
TimeBarLook raceTimeBar(Theme theme);

namespace icons {

// A small side view of a car, 24 x 24.
inline constexpr VectorIcon cardCar{
    u"<path d=\"M6 11l1.6-4.2A2 2 0 019.5 5.5h5a2 2 0 011.9 1.3L18 11\" stroke=\"currentColor\" "
    u"stroke-width=\"2\" stroke-linejoin=\"round\" fill=\"none\"/>"
    u"<rect x=\"3\" y=\"11\" width=\"18\" height=\"6\" rx=\"2\" stroke=\"currentColor\" stroke-width=\"2\" "
    u"fill=\"none\"/>"
    u"<circle cx=\"7.5\" cy=\"18.5\" r=\"2\" fill=\"currentColor\"/><circle cx=\"16.5\" cy=\"18.5\" r=\"2\" "
    u"fill=\"currentColor\"/>",
    {24, 24}};

} // namespace icons

} // namespace velandoria
