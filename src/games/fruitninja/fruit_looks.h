#pragma once

#include "games/shared/shared_game_looks.h"

// The fruit game's own looks.
namespace velandoria {

// Difficulty (each choice with its own selected colour) and fruit speed.
extern const DifficultyButtonsLook fruitDifficultyButtons;
extern const DifficultyButtonsLook fruitSpeedButtons;

// The menu cards: padding 24, a header without icon in 14 px semi-bold capitals (text
// surface-400), 12 px above the content.
extern const GameCardLook fruitMenuCard;

// 32 px tiles (#f0f4ff, bold 12 px #4c6ef5 numbers), three columns 16 px apart, 14 px
// sentences in surface-600.
extern const HowToLook fruitHowTo;

extern const BadgeColors fruitResultBadge;
extern const ResultsCardLook fruitResultCard;

extern const StartButtonLook fruitStartButton;

// The bar along the top of the head-up card: square track, fill rounded at its right end.
TimeBarLook fruitTimeBar(Theme theme);

} // namespace velandoria
