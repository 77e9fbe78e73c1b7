#pragma once

#include "games/shared/shared_game_looks.h"

// The normal game's own looks.
namespace velandoria {

// normal-game-chip with stat-label and normal-game-chip-value.
HudStatLook normalGameChip(Theme theme);

// The status line's text before a round, while one runs and once it has finished, and
// the pulsing dot beside it while it runs.
struct NormalGameStatusLook {
    QColor idle;
    QColor running;
    QColor finished;
    QColor dot;
};
NormalGameStatusLook normalGameStatus(Theme theme);

// The text and icon of the card that stands where the text will be before a round.
QColor normalGamePlaceholderInk(Theme theme);

// The action button once a round has finished: an emerald gradient with white text.
ButtonLooks normalGamePlayAgain(Theme theme);

} // namespace velandoria
