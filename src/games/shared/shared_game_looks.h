#pragma once

#include "ui/game/difficulty_buttons.h"
#include "ui/game/game_card.h"
#include "ui/game/how_to_card.h"
#include "ui/game/hud_stat.h"
#include "ui/game/key_grid.h"
#include "ui/game/results_card.h"
#include "ui/game/start_button.h"
#include "ui/game/status_strip.h"
#include "ui/game/streak_badge.h"
#include "ui/game/time_bar.h"
#include "ui/game/width_step.h"

// Looks that several games share, and the builders the games make their own looks from.
// A game's look built at start-up calls a builder here rather than copying a look here:
// the order in which files build their constants is not defined.
namespace velandoria {

// Difficulty buttons.
// A selected button filled in one colour, with a medium shadow in a tint.
ButtonSkin filledAccent(unsigned fill, unsigned tint, qreal borderWidth = 1);
// Buttons on surface fills that follow the theme (the fruit and dictionary games).
DifficultyButtonsLook surfaceDifficultyButtons(int columns, qreal gap, const QMarginsF &padding,
                                               const ButtonSkin &selected);
// Buttons in the same colours in both themes (the bird and underwater games).
DifficultyButtonsLook skyDifficultyButtons(unsigned selected, unsigned tint, unsigned border, unsigned text,
                                           unsigned hover);
// The easy, medium and hard choices' own selected looks (the fruit and dictionary games).
extern const ButtonSkin fruitDifficultyEasy;
extern const ButtonSkin fruitDifficultyMedium;
extern const ButtonSkin fruitDifficultyHard;

// race-card with race-card-header, as a plain card (the racing car and dictionary games).
GameCardLook makeRaceCard();
extern const GameCardLook raceCard;

// race-howto-num tiles (28 px, a yellow gradient) in three columns `columnGap` apart.
HowToLook raceHowToWith(qreal columnGap, const TextStyle &text);
// surface-600 text: #475569, dark #cbd5e1.
ThemedColor surface600Text();

// A bold statistic text; the letter spacing in em.
TextLook hudBoldText(qreal size, const QColor &color, qreal letterSpacingEm = 0, bool upperCase = false,
                     qreal lineHeight = 1.5);
// A chip's box, bordered only where the border is not transparent.
BoxStyle hudChipBox(const QColor &fill, const QColor &border, qreal radius);
// race-hud-stat with race-hud-label and race-hud-value (racing car and dictionary games).
HudStatLook raceHudStat(Theme theme);
// Head-up values in their own colours (racing car, dictionary and normal games): the score,
// the time while it runs out, and a streak that is hot; the same in both themes.
QColor hudScoreValue();
QColor hudTimeRunningOut();
QColor hudStreakHot();

// The drawn keyboard of the bird and underwater games in their own colours.
struct SkyKeyColours {
    unsigned panelBorder;
    unsigned panelFill;
    unsigned caption;
    unsigned keyBorder;
    qreal keyFillAlpha;
    unsigned nextBorder;
    unsigned nextFill;
    unsigned nextText;
    QColor nextRing;
    qreal blankAlpha;
    qreal spaceAlpha;
    unsigned spaceText;
};
KeyGridLook skyKeyGrid(WidthStep step, const SkyKeyColours &c, const QString &caption, qreal spaceRowExtra);
// The bird and underwater status chips in their own colours: the combo, the hearts, and
// the last typed character, green when it hit and red when it missed.
HudStatColors skyComboChip();
HudStatColors skyHeartsChip();
HudStatColors skyTypedChip(bool hit);

// Results.
// stat-card: its light fill stays in the dark theme, so its texts keep their light colours.
StatTileLook statCardTile(qreal valueSize, qreal valueLineHeight);
// race-result-card with stat-cards.
ResultsCardLook makeRaceResultCard();
// The bird and underwater results: their own colours, the same in both themes.
ResultsCardLook skyResultCard(qreal maxWidth, unsigned border, unsigned heading, unsigned text, unsigned tileBorder,
                              unsigned tileFill, unsigned tileLabel, unsigned primary, unsigned secondaryBorder,
                              unsigned secondaryText);
extern const BadgeColors raceResultBadgeWin; // race-result-badge-win

// race-start-btn (the dictionary game's start button, and the base of the race's).
StartButtonLook makeRaceStartBtn();
extern const StartButtonLook raceStartBtn;
// The bird and underwater buttons: a bordered left-to-right gradient that rises 2 px.
StartButtonLook risingStartButton(const QColor &border, QList<QColor> colors, const QColor &text);

// race-streak-badge, pinned `beyond` px beyond its card's top-right corner.
StreakBadgeLook raceStreakBadgeAt(qreal beyond);

// The small shadow of a moving game's status strip.
QList<Shadow> shadowSmall();
// The bird and underwater status strips: a see-through white box with a 1 px border and the
// small shadow, holding the chips over the time bar, 4 px below them.
StatusStripLook skyStatusStrip(qreal fillAlpha, unsigned border, qreal radius, const QMarginsF &padding,
                               qreal maxWidth, qreal chipGap, const HudStatLook &chip, const TimeBarLook &bar);

// A time bar rounded at both ends, its fill coloured by the time left.
TimeBarLook roundedTimeBar(qreal height, const QColor &track, const QColor &plenty, const QColor &some,
                           const QColor &little);
// The normal game's bar, which the racing car, dictionary and fruit games' bars build on.
TimeBarLook normalGameTimeBar(Theme theme);

} // namespace velandoria
