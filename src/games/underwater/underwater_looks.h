#pragma once

#include "games/shared/shared_game_looks.h"
#include "ui/paint/box_painter.h"
#include "ui/game/game_card.h"
#include "ui/game/status_strip.h"
#include "ui/theme/game_looks.h"

#include <QMarginsF>

namespace velandoria {

// The underwater game's own looks: cyan, the same in both themes.

// A box of text lines (each wrapped between words), or bare lines without a box.
struct SeaTextBlockLook
{
    BoxLook box;
    QMarginsF padding;
    TextStyle text;
    qreal spaceAbove = 0; // empty room above the box
};

// The menu's panel: its heading is the card's header.
extern const GameCardLook underwaterMenuPanel;
extern const SeaTextBlockLook underwaterMenuSubtitle;
extern const SeaTextBlockLook underwaterInstructions;
extern const SeaTextBlockLook underwaterDifficultyCaption;
extern const SeaTextBlockLook underwaterWordSource;
extern const SeaTextBlockLook underwaterLoadingText;
extern const SeaTextBlockLook underwaterLoadError;

// Space in the menu's panel: between its parts and above the difficulty buttons.
inline constexpr int underwaterMenuGap = 16;
inline constexpr int underwaterCaptionGap = 8;
// Between the views' parts: the menu's, and the play view's scene and keyboard.
inline constexpr int underwaterMenuColumnGap = 16;
inline constexpr int underwaterPlayColumnGap = 8;

// The scene's frame: border, gradient and inner shadow.
BoxStyle underwaterSceneFrame();
// The scene's height for the screen's (the window's inner) size.
int underwaterSceneHeight(QSize window);
// Whether the figures take their larger look: from a 1280 px wide window.
bool underwaterLargeFigures(int windowWidth);

extern const DifficultyButtonsLook underwaterDifficultyButtons;
HudStatLook underwaterStatusChip();
KeyGridLook underwaterKeyGrid(WidthStep step);
extern const ResultsCardLook underwaterResultCard;
extern const StartButtonLook underwaterStartButton;
StatusStripLook underwaterStatusStrip(WidthStep step);
// The bar under the status chips.
TimeBarLook underwaterTimeBar();

} // namespace velandoria
