/*
 * Builds the visual description of the dictionary practice and game as plain values, computed
 * afresh from a theme and a state on each call, so a caller picks up a theme change by asking
 * again. Colours fetched through role() follow the theme, while functions that leave their Theme
 * parameter unnamed return the same look for both. Many functions start from a shared builder and
 * then overwrite fields, so the order of assignments matters. Character boxes come in layers:
 * dictCharBox gives the resting look, dictCharBoxFrame adds the motion for a moment of the
 * animation, and paintCharBox draws the result.
 */
#include "lessons/dictionary_looks.h"

#include "ui/text/fonts.h"
#include "ui/theme/game_looks.h"

#include <QPainter>

namespace velandoria {

namespace {

QColor role(ColorRole r, Theme theme)
{
    return roleColor(r, theme);
}

// Works on its own copy of the font, so the caller's font stays upright.
QFont italic(QFont font)
{
    font.setItalic(true);
    return font;
}

const QColor kCharBoxShadow = rgbaColor(0, 0, 0, 0.06);

// The word card and the game card: the theme's card, with a green border once the word is
// done and a red one after a wrong key.
PanelLook answerCard(Theme theme, bool done, bool wrong, QList<Shadow> shadows)
{
    PanelLook look;
    look.box = boxStyle(role(ColorRole::CardBg, theme), role(ColorRole::BorderSoft, theme), 2, 20, std::move(shadows));
    look.transitionMs = 150;
    // Done is tested first, so a card flagged both done and wrong turns green. With neither flag
    // the soft border stays.
    if (done) {
        look.box.border = QColor(0x10b981);
        // The dark card keeps its fill: its light texts would not read on the soft green.
        if (theme == Theme::Light)
            look.box.fill = QColor(0xecfdf5);
    } else if (wrong) {
        look.box.border = QColor(0xef4444);
    }
    return look;
}

} // namespace

PanelLook dictWordCard(Theme theme, WordCardState state)
{
    // A state other than Done or Error sets neither flag and leaves the plain card.
    PanelLook look = answerCard(theme, state == WordCardState::Done, state == WordCardState::Error, shadowCard());
    look.padding = QMarginsF(24, 24, 24, 24);
    look.gap = 16;
    return look;
}

TextLook dictTargetLabel(Theme theme)
{
    TextLook look = textLook(karenFont(10, 700), role(ColorRole::TextMuted, theme), 0.08, 1.5, true);
    look.spaceBelow = 8;
    return look;
}

TextLook dictTargetWord(Theme theme)
{
    TextLook look = textLook(karenFont(36, 700), role(ColorRole::TextPrimary, theme), 0, 1.3);
    look.itemGap = 2;
    return look;
}

CharLook dictChar(Theme theme, CharState state)
{
    // Each case sets only what it needs and leaves the rest at CharLook's defaults, so Correct and
    // Pending assign no background, padding or underline.
    CharLook look;
    switch (state) {
    case CharState::Correct:
        look.text = theme == Theme::Dark ? QColor(0x10b981) : QColor(0x0ea473);
        break;
    case CharState::Wrong:
        look.text = QColor(0xef4444);
        look.background = QColor(0xfef2f2);
        look.radius = 4;
        look.paddingX = 2;
        break;
    case CharState::Current:
        look.text = QColor(0x4263eb);
        look.background = QColor(0xeff3ff);
        look.radius = 4;
        look.paddingX = 2;
        look.underline = QColor(0x4263eb);
        look.underlineWidth = 3;
        break;
    case CharState::Pending:
        look.text = role(ColorRole::TextMuted, theme);
        // As faint as the text may be and still read at 3:1 on the card.
        look.opacity = theme == Theme::Dark ? 0.56 : 0.76;
        break;
    }
    return look;
}

QColor dictWordCardHeader(Theme theme)
{
    return theme == Theme::Dark ? tokenColor(Token::Surface400, TokenUse::Text, theme) : QColor(0x8192ab);
}

TextLook dictErrorMessage(Theme)
{
    return textLook(karenFont(13, 600), QColor(0xef4444));
}

RowBoxLook dictEmpty(Theme theme)
{
    BoxStyle box = boxStyle(Qt::transparent, role(ColorRole::BorderSoft, theme), 2, 16);
    box.dashedBorder = true;
    const QColor ink = role(ColorRole::TextMuted, theme);
    return rowBoxLook(box, QMarginsF(24, 48, 24, 48), 0, textLook(karenFont(16), ink), ink);
}

TargetAltLook dictTargetAlt(Theme)
{
    TargetAltLook look;
    // The fill stays transparent here; the gradient assigned next supplies the surface.
    look.panel.box = boxStyle(Qt::transparent, QColor(0xe2e8f0), 2, 16);
    look.panel.box.gradient = gradientOf(135, {QColor(0xf8fafc), QColor(0xf1f5f9)});
    look.panel.padding = QMarginsF(24, 24, 24, 24);
    look.strip = gradientOf(90, {QColor(0x4c6ef5), QColor(0x5c7cfa), QColor(0x748ffc)});
    return look;
}

TextLook dictTargetWordAlt(Theme)
{
    // Drawn in boxes that stay light in both themes.
    TextLook look = textLook(karenFont(42, 800), QColor(0x1e293b), 0.02, 1.2);
    look.itemGap = 8;
    look.spaceAbove = 16;
    look.spaceBelow = 16;
    return look;
}

// Starts from a white box and lets each state override parts of it. Padding, the 48 x 64 minimum
// size, the border width and the transition are not touched by any case, so a change of state does
// not alter the space the box asks for.
CharBoxLook dictCharBox(Theme theme, CharState state)
{
    CharBoxLook look;
    // White without a surface-200 border or the card shadow: white in both themes.
    look.box = boxStyle(whiteFill(false, theme), Qt::transparent, 2, 12, {outerShadow(0, 2, 8, kCharBoxShadow)});
    look.text = QColor(0x1e293b);
    look.padding = QMarginsF(12, 8, 12, 8);
    look.minSize = QSizeF(48, 64);
    look.transitionMs = 200;
    look.transitionCurve = Curve{0.4, 0, 0.2, 1};
    switch (state) {
    case CharState::Correct:
        look.box.gradient = gradientOf(135, {QColor(0xd1fae5), QColor(0xa7f3d0)});
        look.box.border = QColor(0x10b981);
        // Assigning the list replaces the grey shadow set above instead of adding to it. The new
        // shadow is the border colour, 0x10b981 or 16, 185, 129, at a quarter of its strength;
        // Wrong and Current pair their border and shadow the same way.
        look.box.shadows = {outerShadow(0, 4, 12, rgbaColor(16, 185, 129, 0.25))};
        look.text = QColor(0x065f46);
        // Enlarges the drawing only, not the rectangle: paintCharBox scales about the centre, so a
        // 48 x 64 box is painted 50.4 x 67.2 and reaches 1.2 further out at each side and 1.6 at
        // top and bottom.
        look.scale = 1.05;
        look.tickBadge = true;
        break;
    case CharState::Wrong:
        look.box.gradient = gradientOf(135, {QColor(0xfee2e2), QColor(0xfecaca)});
        look.box.border = QColor(0xef4444);
        look.box.shadows = {outerShadow(0, 4, 12, rgbaColor(239, 68, 68, 0.25))};
        look.text = QColor(0x991b1b);
        break;
    case CharState::Current:
        look.box.gradient = gradientOf(135, {QColor(0xdbeafe), QColor(0xbfdbfe)});
        look.box.border = QColor(0x3b82f6);
        look.box.shadows = {outerShadow(0, 4, 16, rgbaColor(59, 130, 246, 0.3))};
        look.text = QColor(0x1e40af);
        break;
    // Keeps the grey shadow and uses a flat fill instead of a gradient. The opacity fades the text
    // along with the box, since paintCharBox sets it on the painter.
    case CharState::Pending:
        look.box.fill = QColor(0xf8fafc);
        look.box.border = QColor(0xe2e8f0);
        look.text = QColor(0x53657e);
        look.opacity = 0.7;
        break;
    }
    return look;
}

CharBoxLook dictCharBoxFrame(Theme theme, CharState state, qreal t)
{
    // Only the fields assigned below vary with t, so colours, padding and minimum size stay those
    // of the state.
    CharBoxLook look = dictCharBox(theme, state);
    if (state == CharState::Current) {
        const PulseBoxFrame f = pulseBoxFrame(t);
        look.scale = f.scale;
        // The colour repeats the Current shadow of dictCharBox; change both together, or the
        // shadow shifts hue between the resting look and the pulse.
        look.box.shadows = {outerShadow(0, f.shadowY, f.shadowBlur, rgbaColor(59, 130, 246, f.shadowAlpha))};
    } else if (state == CharState::Wrong) {
        const ShakeBoxFrame f = shakeBoxFrame(t);
        look.offsetX = f.offsetX;
        look.rotation = f.rotation;
    }
    return look;
}

CharBoxBadgeLook dictCharBoxBadge()
{
    // The diameter is left at the struct's default. dictCharBoxBadgeRect reads it from here, so
    // placement and drawing share one value.
    CharBoxBadgeLook look;
    look.fill = QColor(0x10b981);
    look.text = QStringLiteral("\u2713");
    look.font = uiFont(12, 700);
    look.textColor = Qt::white;
    return look;
}

QRectF dictCharBoxBadgeRect(const QRectF &box, qreal borderWidth)
{
    const qreal d = dictCharBoxBadge().diameter;
    // For a 48 x 64 box at the origin with a border of 2, the inner right edge is 46 and the inner
    // top is 2, so the circle's right edge lands at 54 and its top at -6, reaching beyond the box.
    const QRectF inner = box.adjusted(borderWidth, borderWidth, -borderWidth, -borderWidth);
    return QRectF(inner.right() + 8 - d, inner.top() - 8, d, d);
}

void paintCharBox(QPainter &painter, const QRectF &rect, const CharBoxLook &look, const QString &content,
                  const QFont &font)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Multiplies instead of replacing, so a fade already on the painter carries through: 0.5 with
    // a pending box's 0.7 gives 0.35.
    painter.setOpacity(painter.opacity() * look.opacity);
    const QPointF c = rect.center();
    // Painter transforms act on drawn points in the reverse order of the calls: the centre moves
    // to the origin, then the box is scaled, rotated, and moved back with the shake offset. The
    // offset is therefore neither scaled nor rotated.
    painter.translate(c.x() + look.offsetX, c.y());
    painter.rotate(look.rotation);
    painter.scale(look.scale, look.scale);
    painter.translate(-c);
    paintBox(painter, rect, look.box);
    painter.setFont(font);
    painter.setPen(look.text);
    const qreal bw = look.box.borderWidth;
    // The look's padding is not applied here, so the rectangle passed in must already allow for
    // it. TextDontClip lets a glyph larger than the inner box draw past its edges.
    painter.drawText(rect.adjusted(bw, bw, -bw, -bw), Qt::AlignCenter | Qt::TextDontClip, content);
    if (look.tickBadge) {
        const CharBoxBadgeLook badge = dictCharBoxBadge();
        // Uses the unscaled rectangle because the transform is still active, so the badge grows
        // and moves with its box. It is drawn last to lie over the border.
        const QRectF circle = dictCharBoxBadgeRect(rect, bw);
        painter.setPen(Qt::NoPen);
        painter.setBrush(badge.fill);
        painter.drawEllipse(circle);
        painter.setFont(badge.font);
        painter.setPen(badge.textColor);
        painter.drawText(circle, Qt::AlignCenter | Qt::TextDontClip, badge.text);
    }
    painter.restore();
}

PanelLook dictInputDisplay(Theme theme)
{
    PanelLook look;
    // White with a plain #e2e8f0 border, not the surface-200 token: white in both themes.
    look.box = boxStyle(whiteFill(false, theme), QColor(0xe2e8f0), 2, 12);
    look.padding = QMarginsF(20, 16, 20, 16);
    look.minHeight = 56;
    look.spaceAbove = 20;
    return look;
}

TextLook dictInputText(Theme)
{
    return textLook(karenFont(24, 600), QColor(0x1e293b), 0.02);
}

TextLook dictInputPlaceholder(Theme)
{
    return textLook(italic(karenFont(16)), QColor(0x94a3b8));
}

StatsRowLook dictStatsRow(Theme)
{
    StatsRowLook look;
    look.topBorder = QColor(0xe2e8f0);
    return look;
}

RowBoxLook dictStatBadge(Theme, StatBadgeVariant variant)
{
    // These greys are what a variant other than Primary or Success gets.
    QColor fill(0xf1f5f9);
    QColor ink(0x475569);
    if (variant == StatBadgeVariant::Primary) {
        fill = QColor(0xeff6ff);
        ink = QColor(0x1e40af);
    } else if (variant == StatBadgeVariant::Success) {
        fill = QColor(0xd1fae5);
        ink = QColor(0x065f46);
    }
    return rowBoxLook(boxStyle(fill, Qt::transparent, 0, 8), QMarginsF(12, 6, 12, 6), 6,
                      textLook(karenFont(13, 600), ink), ink);
}

RowBoxLook dictNavButton(Theme theme, NavButtonVariant variant, bool hovered, bool disabled)
{
    RowBoxLook look;
    look.panel.box = boxStyle(role(hovered ? ColorRole::CardBgSoft : ColorRole::CardBg, theme),
                              role(hovered ? ColorRole::BorderMedium : ColorRole::BorderSoft, theme), 1, 8);
    look.panel.padding = QMarginsF(12, 6, 12, 6);
    look.panel.gap = 5;
    look.panel.transitionMs = 150;
    look.text = textLook(uiFont(12, 600), role(ColorRole::TextSoft, theme));
    if (variant == NavButtonVariant::Random) {
        // Listed after the hover look, so its colours hold under the pointer too.
        look.panel.box.fill = QColor(0xeff3ff);
        look.panel.box.border = QColor(0xdbe4ff);
        look.text.color = QColor(0x4263eb);
    }
    // Only the opacity changes: a caller passing both hovered and disabled still gets the hover
    // fill and border.
    if (disabled)
        look.panel.opacity = 0.4;
    // Copied last so that the icon follows the Random variant's blue; taken earlier, it would keep
    // the soft text colour.
    look.icon = look.text.color;
    return look;
}

PanelLook dictGameCard(Theme theme, GameCardState state)
{
    PanelLook look = answerCard(theme, state == GameCardState::Correct, state == GameCardState::Wrong,
                                {outerShadow(0, 1, 3, rgbaColor(0, 0, 0, 0.04))});
    look.padding = QMarginsF(24, 32, 24, 32);
    return look;
}

RowBoxLook dictGameMeaning(Theme)
{
    BoxStyle box = boxStyle(Qt::transparent, QColor(0xdbe4ff), 1, 10);
    box.gradient = gradientOf(135, {QColor(0xeff3ff), QColor(0xf0f4ff)});
    RowBoxLook look = rowBoxLook(box, QMarginsF(14, 10, 14, 10), 8, textLook(karenFont(13), QColor(0x475569), 0, 1.4),
                                 QColor(0x4263eb));
    look.panel.spaceBelow = 20;
    look.iconOffsetY = 1;
    return look;
}

TextLook dictGameTarget(Theme theme)
{
    TextLook look = textLook(karenFont(48, 800), role(ColorRole::TextPrimary, theme), 0, 1.2);
    look.itemGap = 2;
    look.spaceBelow = 16;
    return look;
}

TextLook dictGameTyped(Theme theme)
{
    TextLook look = textLook(karenFont(22, 600), role(ColorRole::TextPrimary, theme));
    // Reserves the line's height even while it holds no text.
    look.minHeight = 32;
    look.spaceBelow = 12;
    return look;
}

TextLook dictGameTypedPlaceholder(Theme theme)
{
    // Starting from the typed look keeps font, minimum height and spacing equal, so the line does
    // not shift when typed text replaces the placeholder.
    TextLook look = dictGameTyped(theme);
    look.color = placeholderTextColor(Token::Surface300, theme);
    return look;
}

ProgressLook dictGameWordProgress(Theme theme)
{
    ProgressLook look;
    look.track = boxStyle(role(ColorRole::CardBgSoft, theme), Qt::transparent, 0, 2);
    look.fill = boxStyle(Qt::transparent, Qt::transparent, 0, 2);
    look.fill.gradient = gradientOf(90, {QColor(0x4263eb), QColor(0x5c7cfa)});
    return look;
}

} // namespace velandoria
