/*
 * Builds the style values that game widgets are painted with, among them buttons, cards, chips,
 * the key grid and the time bar. Small helpers supply the parts several looks share, and larger
 * builders fill a look struct field by field, taking what differs between games as arguments. A
 * few looks are constants built once at program start, while the functions return a new value on
 * each call. Some colours are light and dark pairs resolved later; functions that take a Theme
 * choose at once, so their result holds for that theme alone.
 */
#include "games/shared/shared_game_looks.h"

#include "ui/text/fonts.h"
#include "ui/theme/game_looks.h"
#include "ui/theme/shared_styles.h"
#include "ui/theme/style_colors.h"

namespace velandoria {

namespace {

// Both sets of difficulty buttons take their unselected skin from here, so a change of radius or
// border width shows in both.
ButtonSkin outlined(const ThemedColor &fill, const ThemedColor &border, const ThemedColor &text)
{
    ButtonSkin skin;
    skin.box.fill = fill;
    skin.box.border = border;
    skin.box.borderWidth = 1;
    skin.box.radius = 12;
    skin.text = text;
    return skin;
}

// Turns a spacing in em into pixels: 0.05 em on a 12 px font gives 0.6 px. The font has to be
// sized in pixels, since pixelSize() is -1 for one sized in points. It is taken by value, so the
// caller's font keeps its spacing.
QFont spacedFont(QFont font, qreal letterSpacingEm, bool capitals = false)
{
    if (letterSpacingEm != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacingEm * font.pixelSize());
    if (capitals)
        font.setCapitalization(QFont::AllUppercase);
    return font;
}

// Each face carries the same two shadows, an outer ring and an inner bottom shade, so a
// transition blends each with its partner; a shadow a state lacks is transparent.
KeyFace face(unsigned border, const QColor &fill, unsigned text, const QColor &ring = Qt::transparent,
             const QColor &shade = Qt::transparent)
{
    return {hexColor(border), fill, hexColor(text), {{0, 0, 0, 2, ring}, {0, -2, 0, 0, shade, true}}};
}

ThemedColor headingInk() // text-heading, text surface-900
{
    return ThemedColor(hexColor(0x0f172a), hexColor(0xf8fafc));
}

// Shared by the plain results button, the stat tiles and the race results card, which keeps their
// outlines alike.
ThemedColor cardBorder()
{
    return ThemedColor(hexColor(0xe2e8f0), hexColor(0x334155));
}

// The plain modern-button of the results: surface-50 fill, surface-200 border, surface-600 text.
ButtonSkins surfaceButton()
{
    ButtonSkin normal;
    normal.box.fill = ThemedColor(hexColor(0xf8fafc), hexColor(0x0f172a));
    normal.box.border = cardBorder();
    normal.box.borderWidth = 1;
    normal.box.radius = 10;
    normal.text = ThemedColor(hexColor(0x475569), hexColor(0xcbd5e1));
    // Copied once normal is complete, so hover differs in its fill alone; the third skin repeats
    // hover.
    ButtonSkin hover = normal;
    hover.box.fill = ThemedColor(hexColor(0xf1f5f9), hexColor(0x1e293b));
    return {normal, hover, hover};
}

QList<Shadow> raceStartShadow()
{
    return {{0, 4, 16, 0, rgbaColor(66, 99, 235, 0.3)}};
}

// QColor ignores the alpha bits of a plain RGB number, so both colours are opaque.
QColor surface100Fill(Theme theme)
{
    return theme == Theme::Dark ? QColor(0x111827) : QColor(0xf1f5f9);
}

} // namespace

// The tint colours the shadow, not the button. The border is transparent but keeps the given
// width, and the text is white on any fill, so the fill has to be dark enough to read it.
ButtonSkin filledAccent(unsigned fill, unsigned tint, qreal borderWidth)
{
    ButtonSkin skin;
    skin.box.fill = hexColor(fill);
    skin.box.border = Qt::transparent;
    skin.box.borderWidth = borderWidth;
    skin.box.radius = 12;
    skin.box.shadows = shadowMedium(hexColor(tint));
    skin.text = Qt::white;
    return skin;
}

// Light colours come straight from the token's value, dark ones from the token together with its
// use, so one token can give different dark colours for a fill, a border or a text. The selected
// skin is taken whole from the caller.
DifficultyButtonsLook surfaceDifficultyButtons(int columns, qreal gap, const QMarginsF &padding,
                                               const ButtonSkin &selected)
{
    DifficultyButtonsLook look;
    look.columns = columns;
    look.gap = gap;
    look.padding = padding;
    look.normal = outlined(ThemedColor(tokenValue(Token::Surface50), tokenColor(Token::Surface50, TokenUse::Fill, Theme::Dark)),
                           ThemedColor(tokenValue(Token::Surface200),
                                       tokenColor(Token::Surface200, TokenUse::Border, Theme::Dark)),
                           ThemedColor(tokenValue(Token::Surface500),
                                       tokenColor(Token::Surface500, TokenUse::Text, Theme::Dark)));
    // Copying the finished normal skin first leaves border and text the same on hover; the fill is
    // then replaced.
    look.hover = look.normal;
    look.hover.box.fill = ThemedColor(tokenValue(Token::Surface100),
                                      tokenColor(Token::Surface100, TokenUse::HoverFill, Theme::Dark));
    look.selected = selected;
    look.label = textStyle(14, 600);
    look.transitionMs = 150;
    return look;
}

// Unlike surfaceDifficultyButtons, this takes single colours with no dark partner, and always lays
// out three columns. The selected skin comes from filledAccent, with its default border width.
DifficultyButtonsLook skyDifficultyButtons(unsigned selected, unsigned tint, unsigned border, unsigned text,
                                           unsigned hover)
{
    DifficultyButtonsLook look;
    look.columns = 3;
    look.gap = 8;
    look.padding = QMarginsF(12, 8, 12, 8);
    look.normal = outlined(Qt::white, hexColor(border), hexColor(text));
    look.hover = look.normal;
    look.hover.box.fill = hexColor(hover);
    look.selected = filledAccent(selected, tint);
    look.label = textStyle(14, 700);
    look.transitionMs = 150;
    return look;
}

const ButtonSkin fruitDifficultyEasy = filledAccent(0x0fa976, 0xa7f3d0);
const ButtonSkin fruitDifficultyMedium = filledAccent(0xce8508, 0xfde68a);
const ButtonSkin fruitDifficultyHard = filledAccent(0xf43f5e, 0xfecdd3);

GameCardLook makeRaceCard()
{
    GameCardLook look;
    look.box.fill = ThemedColor(Qt::white, hexColor(0x0f172a));
    look.box.border = ThemedColor(hexColor(0xe2e8f0), hexColor(0x334155));
    look.box.borderWidth = 1;
    look.box.radius = 16;
    look.box.shadows = shadowCard();
    look.padding = QMarginsF(14, 14, 14, 14);
    // A reference into look, so the values set through it are part of what is returned.
    GameCardHeaderLook &header = look.header;
    header.title = capsStyle(13, 700, ThemedColor(hexColor(0x64748b), hexColor(0x94a3b8)), 0.06);
    header.gap = 8;
    header.spaceBelow = 10;
    header.iconSize = 20;
    header.iconPadding = 3;
    header.iconFill = rgbaColor(255, 255, 255, 0.75);
    header.iconBorder = rgbaColor(15, 23, 42, 0.08);
    header.iconBorderWidth = 1;
    return look;
}

const GameCardLook raceCard = makeRaceCard();

// race-howto-num: 28 px, radius 8, gradient 135° #ffec99 to #ffd43b, a 1 px border
// rgba(95,61,196,0.18), centred 11 px weight 800 #5f3dc4.
HowToLook raceHowToWith(qreal columnGap, const TextStyle &text)
{
    HowToLook look;
    look.columns = 3;
    look.columnGap = columnGap;
    // One argument sets both gaps, so tiles that wrap to a new row keep the same distance as those
    // side by side.
    look.rowGap = columnGap;
    look.tileGap = 8;
    look.tileSize = 28;
    look.tile.gradient = Gradient{135, {hexColor(0xffec99), hexColor(0xffd43b)}};
    look.tile.border = rgbaColor(95, 61, 196, 0.18);
    look.tile.borderWidth = 1;
    look.tile.radius = 8;
    look.number = textStyle(11, 800, hexColor(0x5f3dc4));
    look.number.karen = false;
    look.text = text;
    return look;
}

// The same pair as the text of surfaceButton; change both to keep them matching.
ThemedColor surface600Text()
{
    return ThemedColor(hexColor(0x475569), hexColor(0xcbd5e1));
}

// The spacing is stored twice, in pixels in the font and in em in the look, and both come from the
// same argument so that they agree. At size 10 and 0.06 em the font gets 0.6 px.
TextLook hudBoldText(qreal size, const QColor &color, qreal letterSpacingEm, bool upperCase, qreal lineHeight)
{
    TextLook look;
    look.font = uiFont(size, 700);
    if (letterSpacingEm != 0)
        look.font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacingEm * size);
    if (upperCase)
        look.font.setCapitalization(QFont::AllUppercase);
    look.color = color;
    look.letterSpacingEm = letterSpacingEm;
    look.upperCase = upperCase;
    look.lineHeight = lineHeight;
    return look;
}

BoxStyle hudChipBox(const QColor &fill, const QColor &border, qreal radius)
{
    BoxStyle box;
    box.fill = fill;
    box.border = border;
    // A border without opacity takes no width. Pass Qt::transparent for none: a
    // default-constructed QColor is invalid but still reports an alpha of 255, which would give a
    // width of 1.
    box.borderWidth = border.alpha() ? 1 : 0;
    box.radius = radius;
    return box;
}

// The colours are settled for the given theme here, so the look has to be asked for again when the
// theme changes.
HudStatLook raceHudStat(Theme theme)
{
    HudStatLook look;
    look.gap = 6;
    look.label = hudBoldText(10, theme == Theme::Dark ? QColor(0x94a3b8) : QColor(0x64748b), 0.06, true);
    look.value = hudBoldText(18, theme == Theme::Dark ? QColor(0xf8fafc) : QColor(0x0f172a), 0, false, 1);
    return look;
}

QColor hudScoreValue()
{
    return hexColor(0x4c6ef5);
}

QColor hudTimeRunningOut()
{
    return hexColor(0xef4444);
}

QColor hudStreakHot()
{
    return hexColor(0xce8508);
}

// The first colour stays an unset QColor, as in skyHeartsChip; skyTypedChip sets the first and
// leaves the second unset instead.
HudStatColors skyComboChip()
{
    return {QColor(), hexColor(0xd87606), hexColor(0xb45309)};
}

HudStatColors skyHeartsChip()
{
    return {QColor(), hexColor(0xf43f5e), hexColor(0xe11d48)};
}

HudStatColors skyTypedChip(bool hit)
{
    return hit ? HudStatColors{hexColor(0xecfdf5), QColor(), hexColor(0x047857), true}
               : HudStatColors{hexColor(0xfff1f2), QColor(), hexColor(0xbe123c), true};
}

// Most sizes have two values, one for the Base step and one for all wider steps, chosen by `wide`.
// Key height and character size go through byStep with three values each, so a change to the steps
// has to be checked in both places.
KeyGridLook skyKeyGrid(WidthStep step, const SkyKeyColours &c, const QString &caption, qreal spaceRowExtra)
{
    const bool wide = step != WidthStep::Base;
    KeyGridLook look;
    look.panel.fill = hexColor(c.panelFill);
    look.panel.border = hexColor(c.panelBorder);
    look.panel.borderWidth = 2;
    look.panel.radius = wide ? 24 : 16;
    // The last value makes it an inner shadow: moved down by 2, it leaves a light line along the
    // panel's top edge.
    look.panel.shadows = {{0, 2, 0, 0, rgbaColor(255, 255, 255, 0.3), true}};
    look.padding = wide ? QMarginsF(12, 12, 12, 12) : QMarginsF(8, 8, 8, 8);
    look.caption = caption;
    look.captionFont = spacedFont(karenFont(wide ? 12 : 11, 700), 0.05, true);
    look.captionColor = hexColor(c.caption);
    look.captionGap = wide ? 8 : 4;
    look.maxWidth = wide ? 1140 : 920;
    look.rowGap = wide ? 8 : 6;
    look.spaceRowExtra = spaceRowExtra;
    look.columnGap = wide ? 6 : 4;
    look.keyHeight = byStep<qreal>(step, 40, 44, 48);
    look.characterFont = karenFont(byStep<qreal>(step, 21, 23, 25), 900);
    look.wideFont = spacedFont(karenFont(wide ? 14 : 12, 900), 0.025);
    look.cornerFont = karenFont(wide ? 10 : 9, 600);
    look.cornerColor = hexColor(0x7b8da7);
    // A normal key has the bottom shade but no ring, the next key the ring but no shade, and hit
    // and miss have neither. face() fills what is left out with transparent, so the shadow lists
    // stay equally long for blending.
    look.normal = face(c.keyBorder, rgbaColor(255, 255, 255, c.keyFillAlpha), 0x64748b, Qt::transparent,
                       rgbaColor(0, 0, 0, 0.05));
    look.next = face(c.nextBorder, hexColor(c.nextFill), c.nextText, c.nextRing);
    // Hit and miss do not use the palette in `c`, so right and wrong keys look the same in every
    // game that uses this grid.
    look.hit = face(0x059669, hexColor(0x6ee7b7), 0x022c22);
    look.miss = face(0xe11d48, hexColor(0xfda4af), 0x4c0519);
    look.spaceRowBorder = hexColor(c.keyBorder);
    look.blankFill = rgbaColor(255, 255, 255, c.blankAlpha);
    look.spaceFill = rgbaColor(255, 255, 255, c.spaceAlpha);
    look.spaceText = hexColor(c.spaceText);
    look.spaceFont = karenFont(wide ? 16 : 14, 700);
    return look;
}

// The line height is given in pixels and stored as a factor of the value's size: 28 for a size of
// 18 gives about 1.56. The size must therefore not be 0.
StatTileLook statCardTile(qreal valueSize, qreal valueLineHeight)
{
    StatTileLook tile;
    tile.box.gradient = Gradient{135, {hexColor(0xf8fafc), hexColor(0xf1f5f9)}};
    tile.box.border = cardBorder();
    tile.box.borderWidth = 1;
    tile.box.radius = 12;
    tile.padding = QMarginsF(16, 14, 16, 14);
    tile.gap = 4;
    tile.label = capsStyle(11, 600, hexColor(0x64748b), 0.06);
    tile.value = textStyle(valueSize, 700, hexColor(0x0f172a), valueLineHeight / valueSize);
    // Negative spacing draws the digits together, by 0.36 px at a size of 18.
    tile.value.letterSpacingEm = -0.02;
    return tile;
}

ResultsCardLook makeRaceResultCard()
{
    ResultsCardLook look;
    look.card.fill = ThemedColor(Qt::white, hexColor(0x0f172a));
    look.card.border = cardBorder();
    look.card.borderWidth = 1;
    look.card.radius = 20;
    look.card.shadows = {{0, 4, 24, 0, rgbaColor(0, 0, 0, 0.06)}};
    look.padding = QMarginsF(28, 32, 28, 32);
    look.maxWidth = 420;
    look.fadeInMs = 300;
    look.badgeSize = 64;
    look.badgeRadius = 20;
    look.badgeIconSize = 32;
    look.badgeGap = 16;
    look.heading = textStyle(24, 700, headingInk());
    look.text = textStyle(14, 400, ThemedColor(hexColor(0x8596ae), hexColor(0x94a3b8)));
    look.textGap = 20;
    look.contentGap = 20;
    look.columns = 4;
    look.gridGap = 12;
    look.gridGapBelow = 20;
    look.tile = statCardTile(18, 28);
    // Built from the light theme's values whichever theme is shown, while the secondary button
    // carries a light and dark pair.
    look.primary = buttonSkins(buttonPrimary(Theme::Light));
    look.secondary = surfaceButton();
    return look;
}

// The colours are neighbouring plain unsigned arguments, so two swapped ones still compile; check
// their order at each call. The heading colour is used a second time for the values in the tiles.
ResultsCardLook skyResultCard(qreal maxWidth, unsigned border, unsigned heading, unsigned text, unsigned tileBorder,
                              unsigned tileFill, unsigned tileLabel, unsigned primary, unsigned secondaryBorder,
                              unsigned secondaryText)
{
    ResultsCardLook look;
    look.card.fill = Qt::white;
    look.card.border = hexColor(border);
    look.card.borderWidth = 2;
    look.card.radius = 24;
    look.card.shadows = shadowExtraLarge();
    look.padding = QMarginsF(24, 24, 24, 24);
    look.maxWidth = maxWidth;
    look.heading = textStyle(30, 900, hexColor(heading));
    look.headingGap = 4;
    look.text = textStyle(14, 400, hexColor(text));
    look.textGap = 16;
    look.contentGap = 16;
    look.columns = 2;
    look.gridGap = 12;
    look.gridGapBelow = 20;
    look.tile.box.fill = hexColor(tileFill);
    look.tile.box.border = hexColor(tileBorder);
    look.tile.box.borderWidth = 1;
    look.tile.box.radius = 12;
    look.tile.padding = QMarginsF(12, 12, 12, 12);
    look.tile.label = capsStyle(12, 700, hexColor(tileLabel), 0);
    look.tile.value = textStyle(24, 900, hexColor(heading));
    look.primary = buttonSkins(solidButton(hexColor(primary), Qt::white));
    look.secondary = buttonSkins(solidButton(Qt::white, hexColor(secondaryText), hexColor(secondaryBorder)));
    // With no minimum height asked for, the text and its padding of 10 decide how tall the buttons
    // are.
    look.buttonMetrics.minHeight = 0;
    look.buttonMetrics.radius = 12;
    look.buttonMetrics.paddingV = 10;
    look.buttonMetrics.weight = 700;
    return look;
}

const BadgeColors raceResultBadgeWin{hexColor(0xecfdf5), hexColor(0x059669)};

StartButtonLook makeRaceStartBtn()
{
    StartButtonLook look;
    ButtonSkin normal;
    normal.box.gradient = Gradient{135, {hexColor(0x4263eb), hexColor(0x5c7cfa)}};
    normal.box.radius = 16;
    normal.box.shadows = raceStartShadow();
    normal.text = Qt::white;
    // Copied after normal is filled in, so gradient, radius and text carry over. Hover then lifts
    // the button by 2 and deepens its shadow to match: offset 4 to 6, blur 16 to 24, opacity 0.3
    // to 0.4.
    ButtonSkin hover = normal;
    hover.raise = 2;
    hover.box.shadows = {{0, 6, 24, 0, rgbaColor(66, 99, 235, 0.4)}};
    look.skins = {normal, hover, hover};
    look.text = textStyle(17, 700);
    look.minHeight = 54;
    look.padding = QMarginsF(16, 0, 16, 0);
    look.gap = 10;
    look.transitionMs = 150;
    return look;
}

const StartButtonLook raceStartBtn = makeRaceStartBtn();

// The list of gradient colours is taken by value and moved into the gradient, so the caller's own
// list is left as it was. Hover raises the button by 2 but keeps the same shadow, unlike the race
// start button.
StartButtonLook risingStartButton(const QColor &border, QList<QColor> colors, const QColor &text)
{
    StartButtonLook look;
    ButtonSkin normal;
    normal.box.gradient = Gradient{90, std::move(colors)};
    normal.box.border = border;
    normal.box.borderWidth = 2;
    normal.box.radius = 16;
    normal.box.shadows = shadowLarge();
    normal.text = text;
    ButtonSkin hover = normal;
    hover.raise = 2;
    look.skins = {normal, hover, hover};
    look.text = textStyle(18, 900);
    look.padding = QMarginsF(20, 16, 20, 16);
    look.gap = 8;
    return look;
}

// One distance serves both edges, so the badge sticks out equally far at the top and at the right.
StreakBadgeLook raceStreakBadgeAt(qreal beyond)
{
    StreakBadgeLook look;
    look.box.gradient = Gradient{135, {hexColor(0xce8508), hexColor(0xc08c04)}};
    look.box.radius = 20;
    look.box.shadows = {{0, 2, 8, 0, rgbaColor(245, 158, 11, 0.3)}};
    look.padding = QMarginsF(12, 4, 12, 4);
    look.text = textStyle(11, 700, Qt::white);
    look.beyondTop = beyond;
    look.beyondRight = beyond;
    look.fadeInMs = 200;
    return look;
}

// Chip and bar looks are passed through as given; fill opacity, border colour, radius, padding,
// width and chip gap vary by caller, while the white base, border width, shadow and bar gap are
// fixed here.
StatusStripLook skyStatusStrip(qreal fillAlpha, unsigned border, qreal radius, const QMarginsF &padding, qreal maxWidth,
                               qreal chipGap, const HudStatLook &chip, const TimeBarLook &bar)
{
    StatusStripLook look;
    look.box.fill = rgbaColor(255, 255, 255, fillAlpha);
    look.box.border = hexColor(border);
    look.box.borderWidth = 1;
    look.box.radius = radius;
    look.box.shadows = shadowSmall();
    look.padding = padding;
    look.maxWidth = maxWidth;
    look.chipGap = chipGap;
    look.barGap = 4;
    look.chip = chip;
    look.bar = bar;
    return look;
}

QList<Shadow> shadowSmall()
{
    return {{0, 1, 2, 0, rgbaColor(0, 0, 0, 0.05)}};
}

TimeBarLook roundedTimeBar(qreal height, const QColor &track, const QColor &plenty, const QColor &some,
                           const QColor &little)
{
    TimeBarLook look;
    look.height = height;
    look.track = track;
    // Half the height as radius gives fully round ends; a bar 6 high gets a radius of 3. Track and
    // fill use the same value so their ends line up.
    look.trackRadius = height / 2;
    look.fillRadius = height / 2;
    look.plenty = plenty;
    look.some = some;
    look.little = little;
    return look;
}

// Only the track follows the theme; the three fill colours are the same in light and dark.
TimeBarLook normalGameTimeBar(Theme theme)
{
    return roundedTimeBar(6, surface100Fill(theme), QColor(0x5c7cfa), QColor(0xfbbf24), QColor(0xef4444));
}

} // namespace velandoria
