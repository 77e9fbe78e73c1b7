#pragma once

#include "games/shared/shared_game_looks.h"

// The normal game's own looks.
namespace velandoria {

// normal-game-chip with stat-label and normal-game-chip-value.
HudStatLook normalGameChip(Theme theme);

} // namespace velandoria
