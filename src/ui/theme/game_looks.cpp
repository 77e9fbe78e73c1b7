/*
 * Turns descriptions of boxes, texts and buttons that cover both themes into values for one theme,
 * and blends, measures and paints them. The in() methods pick the theme's colours, and
 * mixButtonSkin() blends two skins after that choice. The remaining functions build gradients and
 * shadows, draw boxes and text lines, and decide when focus is shown.
 */
#include "ui/theme/game_looks.h"

#include "ui/text/fonts.h"
#include "ui/motion/transition.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace velandoria {

QColor hexColor(unsigned rgb)
{
    return QColor::fromRgb(hexRgb(rgb));
}

// Channels run from 0 to 255, but alpha from 0 to 1.
QColor rgbaColor(int r, int g, int b, qreal alpha)
{
    return QColor::fromRgbF(float(r / 255.0), float(g / 255.0), float(b / 255.0), float(alpha));
}

BoxStyle BoxLook::in(Theme theme) const
{
    BoxStyle style;
    // Only fill and border depend on the theme; gradient, sizes and shadows are the same in both.
    style.fill = fill.in(theme);
    style.gradient = gradient;
    style.border = border.in(theme);
    style.borderWidth = borderWidth;
    style.radius = radius;
    style.shadows = shadows;
    return style;
}

QFont TextStyle::font() const
{
    QFont f = karen ? karenFont(size, weight) : uiFont(size, weight);
    if (letterSpacingEm != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacingEm * size);
    if (upperCase)
        f.setCapitalization(QFont::AllUppercase);
    return f;
}

TextStyle textStyle(qreal size, int weight, const ThemedColor &color, qreal lineHeight)
{
    TextStyle style;
    style.size = size;
    style.weight = weight;
    style.color = color;
    style.lineHeight = lineHeight;
    return style;
}

TextStyle capsStyle(qreal size, int weight, const ThemedColor &color, qreal letterSpacingEm)
{
    TextStyle style = textStyle(size, weight, color);
    style.upperCase = true;
    style.letterSpacingEm = letterSpacingEm;
    return style;
}

ButtonLook ButtonSkin::in(Theme theme) const
{
    // The skin's scale is not passed on, so a caller that needs it has to read it from the skin.
    return {box.in(theme), text.in(theme), raise};
}

namespace {

// A box of one theme as a look of both.
BoxLook boxLook(const BoxStyle &style)
{
    BoxLook look;
    look.fill = style.fill;
    look.gradient = style.gradient;
    look.border = style.border;
    look.borderWidth = style.borderWidth;
    look.radius = style.radius;
    look.shadows = style.shadows;
    return look;
}

} // namespace

// Colours are resolved for `theme` before mixing, so the result fits that theme only and has to be
// mixed again when the theme changes. Raise and scale are interpolated linearly: a raise from 0 to
// 4 is 1 at t = 0.25.
ButtonSkin mixButtonSkin(const ButtonSkin &from, const ButtonSkin &to, qreal t, Theme theme)
{
    ButtonSkin out;
    out.box = boxLook(mixBoxStyle(from.box.in(theme), to.box.in(theme), t));
    out.text = mixColor(from.text.in(theme), to.text.in(theme), t);
    out.raise = from.raise + (to.raise - from.raise) * t;
    out.scale = from.scale + (to.scale - from.scale) * t;
    return out;
}

ButtonLooks ButtonSkins::in(Theme theme) const
{
    ButtonLooks looks;
    looks.normal = normal.in(theme);
    looks.hover = hover.in(theme);
    looks.pressed = pressed.in(theme);
    return looks;
}

namespace {

ButtonSkin skinOf(const ButtonLook &look)
{
    ButtonSkin skin;
    skin.box = boxLook(look.box);
    skin.text = look.text;
    skin.raise = look.raise;
    return skin;
}

} // namespace

ButtonSkins buttonSkins(const ButtonLooks &looks)
{
    return {skinOf(looks.normal), skinOf(looks.hover), skinOf(looks.pressed)};
}

// Resamples stops at free positions into evenly spaced colours, as the gradient stores colours
// without positions. It needs at least one stop, in rising order. A stop between two samples, such
// as 0.33, is only approximated by those at 0.30 and 0.35.
Gradient gradientWithStops(qreal angle, std::initializer_list<std::pair<qreal, QColor>> stops)
{
    constexpr int kSamples = 21; // every 5 %
    Gradient gradient{angle, {}};
    const auto *first = stops.begin();
    const auto *last = stops.end() - 1;
    for (int i = 0; i < kSamples; ++i) {
        const qreal at = qreal(i) / (kSamples - 1);
        // The two end cases also protect the search below: past them, a stop lies before `at` and
        // one at or after it, so `previous` exists and the divisor is above 0.
        if (at <= first->first) {
            gradient.colors.append(first->second);
            continue;
        }
        if (at >= last->first) {
            gradient.colors.append(last->second);
            continue;
        }
        const auto *next = std::find_if(stops.begin(), stops.end(), [at](const auto &s) { return s.first >= at; });
        const auto *previous = next - 1;
        // For at = 0.3 between stops at 0.25 and 0.5, t is 0.05 / 0.25 = 0.2.
        const qreal t = (at - previous->first) / (next->first - previous->first);
        gradient.colors.append(mixColor(previous->second, next->second, t));
    }
    return gradient;
}

QList<Shadow> shadowMedium(const QColor &tint)
{
    return {{0, 4, 6, -1, tint}, {0, 2, 4, -2, tint}};
}

QList<Shadow> shadowLarge()
{
    return {{0, 10, 15, -3, rgbaColor(0, 0, 0, 0.1)}, {0, 4, 6, -4, rgbaColor(0, 0, 0, 0.1)}};
}

QList<Shadow> shadowExtraLarge()
{
    return {{0, 20, 25, -5, rgbaColor(0, 0, 0, 0.1)}, {0, 8, 10, -6, rgbaColor(0, 0, 0, 0.1)}};
}

// Gives one margin that is enough on every side, using the larger of the two offsets. A blur of
// 15, a spread of -3 and offsets of 0 and 10 give 22. Inset shadows stay inside the box and add
// nothing; the result is never below 0.
qreal shadowReach(const QList<Shadow> &shadows)
{
    qreal reach = 0;
    for (const Shadow &s : shadows) {
        if (s.inset)
            continue;
        reach = std::max(reach, s.blur + s.spread + std::max(std::abs(s.x), std::abs(s.y)));
    }
    return reach;
}

void paintRaisedBox(QPainter &painter, const QRectF &rect, const BoxStyle &style, qreal raise, qreal scale)
{
    painter.save();
    // Moving the origin to the box's centre first makes the scale work around that centre and
    // leaves the raise unscaled. Raise is subtracted because y grows downwards.
    painter.translate(rect.center().x(), rect.center().y() - raise);
    painter.scale(scale, scale);
    paintBox(painter, QRectF(-rect.width() / 2, -rect.height() / 2, rect.width(), rect.height()), style);
    painter.restore();
}

bool showsFocusMark(Qt::FocusReason reason, bool shownBefore)
{
    switch (reason) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    // setFocus() without an argument uses this reason, so focus set by code shows the mark.
    case Qt::OtherFocusReason:
        return true;
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
        // Coming back from another window or a popup keeps what was shown before, so a mark hidden
        // after a click does not appear by itself.
        return shownBefore;
    default:
        return false;
    }
}

void paintTextLine(QPainter &painter, const QRectF &rect, Qt::Alignment alignment, const QString &text,
                   const TextStyle &style, Theme theme)
{
    // Font and pen stay set on the painter afterwards; a caller that needs the old ones has to
    // save them.
    painter.setFont(style.font());
    painter.setPen(style.color.in(theme));
    // Text larger than the rectangle is drawn beyond it instead of being cut off.
    painter.drawText(rect, alignment | Qt::TextDontClip, text);
}

} // namespace velandoria
