#pragma once

#include "games/dictionary/inline_text.h"
#include "games/shared/shared_game_looks.h"
#include "ui/game/game_card.h"
#include "ui/theme/game_looks.h"
#include "ui/theme/style_colors.h"

#include <QMarginsF>

// The dictionary game screen's own looks, as data.
namespace velandoria::dictionary_looks {

// A palette token as the screen uses it, with its dark-theme substitution.
ThemedColor token(Token token, TokenUse use);

// "Type dictionary words against the clock" at the right of the top bar.
InlineRun subtitle(const QString &text);
// "Loading dictionary..." centred in an area at least this high.
inline constexpr qreal kLoadingHeight = 300;
InlineRun loading(const QString &text);

// The menu's column and the difficulty card's lines under its buttons.
inline constexpr qreal kMenuGap = 20;
inline constexpr qreal kDescriptionAbove = 12;
inline constexpr qreal kPoolAbove = 4;
InlineRun description(const QString &text);
// "Word pool: 1,621 words", and ", 275 with meanings" when given; the counts in bold.
QList<InlineRun> poolLine(const QString &count, const QString &withMeanings = QString());

// The meaning card: a race-card without a header; a title over a hint at the left, the
// switch at the right.
GameCardLook headlessRaceCard();
InlineRun switchTitle(const QString &text);
InlineRun switchHint(const QString &text);
inline constexpr qreal kSwitchHintAbove = 2;

struct SwitchLook {
    QSizeF size{48, 28};
    qreal padding = 2; // between the track's sides and the knob
    qreal knob = 24;
    QColor on;
    QColor off;
    QColor knobFill;
    QList<Shadow> knobShadow;
    int transitionMs = 150;
};
SwitchLook meaningSwitch();

// The playing column, the head-up display (race-hud) and its row.
inline constexpr qreal kPlayingGap = 16;
GameCardLook raceHud();
inline constexpr qreal kHudGap = 10; // between the row and the time bar
inline constexpr qreal kHudRowGap = 16;

// "Press [Esc] to skip this word" under the card.
QList<InlineRun> skipLine();

// The results' statistic colours.
const QColor kResultScore(0x4c6ef5);
const QColor kResultWords(0x10b981);

} // namespace velandoria::dictionary_looks

namespace velandoria {

// The difficulty buttons look like the fruit game's, with the same selected colours.
extern const DifficultyButtonsLook dictionaryDifficultyButtons;
// race-howto-num tiles, three columns 12 px apart, 14 px sentences in surface-600.
extern const HowToLook dictionaryHowTo;
extern const ResultsCardLook dictionaryResultCard;
// race-streak-badge as the game pins it, 8 px beyond its word card's corner.
extern const StreakBadgeLook dictionaryStreakBadge;
// The bar under the head-up row, the racing car game's, whose colour moves with its width.
TimeBarLook dictionaryGameTimeBar(Theme theme);

} // namespace velandoria
