#pragma once

#include "games/shared/shared_game_looks.h"
#include "ui/game/status_strip.h"

// The bird game's own looks: sky blue, the same in both themes.
namespace velandoria {

extern const DifficultyButtonsLook birdDifficultyButtons;
// The status chip; `wide` from a window width of 1536.
HudStatLook birdStatusChip(bool wide);
// The Typed chip before the first key of a round.
HudStatColors birdTypedChipIdle();
KeyGridLook birdKeyGrid(WidthStep step);
extern const ResultsCardLook birdResultCard;
extern const StartButtonLook birdStartButton;
StatusStripLook birdStatusStrip(WidthStep step);
// The bar under the status chips; `wide` from a window width of 1536.
TimeBarLook birdTimeBar(bool wide);

} // namespace velandoria
