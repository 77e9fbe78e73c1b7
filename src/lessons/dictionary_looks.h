#pragma once

#include "ui/theme/shared_styles.h"

#include <QRectF>

class QPainter;

// The dict- looks: the running texts, character boxes and word cards of the lesson and
// dictionary practice and of the dictionary game, as plain data for a theme.
namespace velandoria {

PanelLook dictWordCard(Theme theme, WordCardState state);
TextLook dictTargetLabel(Theme theme);
TextLook dictTargetWord(Theme theme);

// dict-char-correct, -wrong, -current and -pending: one character of a running text.
CharLook dictChar(Theme theme, CharState state);

// The word card's header line ("Target Word" and the percentage).
QColor dictWordCardHeader(Theme theme);

TextLook dictErrorMessage(Theme theme);
RowBoxLook dictEmpty(Theme theme);

TargetAltLook dictTargetAlt(Theme theme);
TextLook dictTargetWordAlt(Theme theme);

// dict-char-box with one of its states; the same in both themes.
CharBoxLook dictCharBox(Theme theme, CharState state);
// The look at time t (0..1) of the state's animation: a cycle of pulseBox while current,
// the run of shakeBox while wrong; other states do not move.
CharBoxLook dictCharBoxFrame(Theme theme, CharState state, qreal t);

CharBoxBadgeLook dictCharBoxBadge();
// The badge's circle for a box: its top edge 8 px above and its right edge 8 px to the
// right of the box's edge inside the border.
QRectF dictCharBoxBadgeRect(const QRectF &box, qreal borderWidth = 2);

// Draws a character box with its text centred, its badge, and the look's scale, shake
// and opacity, all about the box's centre.
void paintCharBox(QPainter &painter, const QRectF &box, const CharBoxLook &look, const QString &text,
                  const QFont &font);

PanelLook dictInputDisplay(Theme theme);
TextLook dictInputText(Theme theme);
TextLook dictInputPlaceholder(Theme theme);

StatsRowLook dictStatsRow(Theme theme);

RowBoxLook dictStatBadge(Theme theme, StatBadgeVariant variant);
RowBoxLook dictNavButton(Theme theme, NavButtonVariant variant, bool hovered, bool disabled);

PanelLook dictGameCard(Theme theme, GameCardState state);
RowBoxLook dictGameMeaning(Theme theme);
TextLook dictGameTarget(Theme theme);
TextLook dictGameTyped(Theme theme);
// The placeholder shown in the dict-game-typed line while nothing is typed.
TextLook dictGameTypedPlaceholder(Theme theme);

ProgressLook dictGameWordProgress(Theme theme);

} // namespace velandoria
