/*
 * Builds the looks of cards, texts, selects and buttons as plain values, and blends two box looks
 * for a transition. textLook(), boxStyle(), gradientOf() and outerShadow() make the parts; the
 * functions for a concrete element fill them with colours for the given theme or with fixed ones,
 * then overwrite single fields where a state differs. mixBoxStyle() takes two finished boxes and
 * first brings their gradients and shadow lists to equal length. The code keeps no state of its
 * own, so after a theme change a caller has to ask for its looks again.
 */
#include "ui/theme/shared_styles.h"

#include "ui/text/fonts.h"
#include "ui/motion/transition.h"

#include <QPainter>

#include <algorithm>

namespace velandoria {

namespace {

QColor rgba(int r, int g, int b, qreal a)
{
    return QColor::fromRgbF(float(r / 255.0), float(g / 255.0), float(b / 255.0), float(a));
}

QColor role(ColorRole r, Theme theme)
{
    return roleColor(r, theme);
}

QColor withOpacity(QColor color, qreal opacity)
{
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

// Gives exactly `count` colours for a box, so that two boxes can be blended index by index. A
// gradient of another length is resampled: two colours asked for as three are read at 0, 0.5 and
// 1, which adds their midpoint.
QList<QColor> gradientColors(const BoxStyle &style, qsizetype count)
{
    if (style.gradient && style.gradient->colors.size() == count)
        return style.gradient->colors;
    if (style.gradient && !style.gradient->colors.isEmpty()) {
        // Resample an unequal gradient at the stops of the other.
        QList<QColor> out;
        const QList<QColor> &c = style.gradient->colors;
        for (qsizetype i = 0; i < count; ++i) {
            // `at` is a position among the source colours, its whole part the lower index and its
            // fraction the blend. A count of 1 is handled apart because count - 1 would divide by
            // zero.
            const qreal at = count == 1 ? 0 : qreal(i) / qreal(count - 1) * qreal(c.size() - 1);
            const qsizetype lo = qsizetype(at);
            // The last stop has lo at the last index already, so hi is held there instead of
            // running past the end.
            const qsizetype hi = std::min(lo + 1, c.size() - 1);
            out.append(mixColor(c[lo], c[hi], at - qreal(lo)));
        }
        return out;
    }
    // A box without gradient colours acts as a gradient of its plain fill, which lets a solid box
    // blend into a gradient one.
    return QList<QColor>(count, style.fill);
}

Shadow transparentLike(const Shadow &s)
{
    Shadow t = s;
    t.color = QColor(s.color.red(), s.color.green(), s.color.blue(), 0);
    return t;
}

} // namespace

TextLook textLook(QFont font, const QColor &color, qreal letterSpacingEm, qreal lineHeight, bool upperCase)
{
    TextLook look;
    // Em spacing becomes pixels here, so the font must have been sized in pixels: pixelSize() is
    // -1 for a font sized in points. A 24 px font at -0.02 em gets -0.48 px.
    if (letterSpacingEm != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacingEm * font.pixelSize());
    if (upperCase)
        font.setCapitalization(QFont::AllUppercase);
    look.font = font;
    look.color = color;
    look.letterSpacingEm = letterSpacingEm;
    look.lineHeight = lineHeight;
    look.upperCase = upperCase;
    return look;
}

// Leaves the gradient unset; a caller that wants one assigns it to the returned box.
BoxStyle boxStyle(const QColor &fill, const QColor &border, qreal borderWidth, Radii radius, QList<Shadow> shadows)
{
    BoxStyle b;
    b.fill = fill;
    b.border = border;
    b.borderWidth = borderWidth;
    b.radius = radius;
    b.shadows = std::move(shadows);
    return b;
}

qreal TextLook::lineHeightPx() const
{
    return font.pixelSize() * lineHeight;
}

QColor TextLook::drawColor() const
{
    return withOpacity(color, opacity);
}

QColor CharLook::drawColor() const
{
    return withOpacity(text, opacity);
}

Gradient gradientOf(qreal angle, QList<QColor> colors)
{
    return Gradient{angle, std::move(colors)};
}

Shadow outerShadow(qreal x, qreal y, qreal blur, const QColor &color, qreal spread)
{
    return Shadow{x, y, blur, spread, color, false};
}

RowBoxLook rowBoxLook(const BoxStyle &box, const QMarginsF &padding, qreal gap, const TextLook &text,
                      const QColor &icon)
{
    RowBoxLook look;
    look.panel.box = box;
    look.panel.padding = padding;
    look.panel.gap = gap;
    look.text = text;
    look.icon = icon;
    return look;
}

BoxStyle whiteCard(Theme theme, qreal radius, qreal borderWidth)
{
    // The card has both the border and the shadow, so whiteFill() is told true and turns dark in
    // the dark theme.
    return boxStyle(whiteFill(true, theme), tokenColor(Token::Surface200, TokenUse::Border, theme), borderWidth,
                    radius, shadowCard());
}

QColor placeholderTextColor(Token token, Theme)
{
    return tokenValue(token);
}

BoxStyle mixBoxStyle(const BoxStyle &from, const BoxStyle &to, qreal t)
{
    // The ends return the given looks untouched, so the approximations below, such as the shared
    // border width, last only while the blend runs.
    if (t <= 0)
        return from;
    if (t >= 1)
        return to;
    BoxStyle out;
    // One gradient is enough to make the result a gradient. The longer list sets the count, so no
    // colour stop of the longer one is lost.
    if (from.gradient || to.gradient) {
        const qsizetype count = std::max(from.gradient ? from.gradient->colors.size() : 0,
                                         to.gradient ? to.gradient->colors.size() : 0);
        const QList<QColor> a = gradientColors(from, count);
        const QList<QColor> b = gradientColors(to, count);
        Gradient g;
        // The angle is not blended: the target's applies from the first step, and the start's is
        // used only when the target has no gradient.
        g.angle = to.gradient ? to.gradient->angle : from.gradient->angle;
        for (qsizetype i = 0; i < count; ++i)
            g.colors.append(mixColor(a[i], b[i], t));
        out.gradient = g;
    } else {
        out.fill = mixColor(from.fill, to.fill, t);
    }
    // A border that is not drawn at one end keeps the other end's colour and fades.
    const QColor borderFrom = from.borderWidth > 0 ? from.border : QColor(to.border.red(), to.border.green(), to.border.blue(), 0);
    const QColor borderTo = to.borderWidth > 0 ? to.border : QColor(from.border.red(), from.border.green(), from.border.blue(), 0);
    out.border = mixColor(borderFrom, borderTo, t);
    // The width does not grow with t. Going from no border to 2 px, the blend has 2 px throughout
    // and the colour's alpha does the fading.
    out.borderWidth = std::max(from.borderWidth, to.borderWidth);
    // A dash pattern has no halfway form, so it switches at the middle of the blend; the inset
    // flag of the shadows below does the same.
    out.dashedBorder = t < 0.5 ? from.dashedBorder : to.dashedBorder;
    // Straight interpolation: a radius going from 10 to 20 is 12.5 at t = 0.25.
    auto r = [t](qreal a, qreal b) { return a + (b - a) * t; };
    out.radius = Radii(r(from.radius.topLeft, to.radius.topLeft), r(from.radius.topRight, to.radius.topRight),
                       r(from.radius.bottomRight, to.radius.bottomRight),
                       r(from.radius.bottomLeft, to.radius.bottomLeft));
    const qsizetype n = std::max(from.shadows.size(), to.shadows.size());
    for (qsizetype i = 0; i < n; ++i) {
        const Shadow a = i < from.shadows.size() ? from.shadows[i] : transparentLike(to.shadows[i]);
        const Shadow b = i < to.shadows.size() ? to.shadows[i] : transparentLike(from.shadows[i]);
        out.shadows.append({r(a.x, b.x), r(a.y, b.y), r(a.blur, b.blur), r(a.spread, b.spread),
                            mixColor(a.color, b.color, t), t < 0.5 ? a.inset : b.inset});
    }
    return out;
}

PanelLook statCard(Theme theme)
{
    PanelLook look;
    // Just the border follows the theme; the gradient set next is the same in both, which is why
    // statCardContentTheme() answers Light.
    look.box = boxStyle(Qt::transparent, role(ColorRole::BorderSoft, theme), 1, 12);
    look.box.gradient = gradientOf(135, {QColor(0xf8fafc), QColor(0xf1f5f9)});
    look.padding = QMarginsF(16, 14, 16, 14);
    look.gap = 4;
    return look;
}

TextLook statLabel(Theme theme)
{
    return textLook(uiFont(11, 600), role(ColorRole::TextMuted, theme), 0.06, 1.5, true);
}

TextLook statValue(Theme theme, const QColor &color)
{
    return textLook(uiFont(24, 700), color.isValid() ? color : role(ColorRole::TextHeading, theme), -0.02, 1);
}

Theme statCardContentTheme(Theme)
{
    return Theme::Light;
}

RowBoxLook completeMessage(Theme)
{
    const QColor ink(0x059669);
    return rowBoxLook(boxStyle(QColor(0xecfdf5), Qt::transparent, 0, 10), QMarginsF(10, 10, 10, 10), 8,
                      textLook(karenFont(13, 600), ink), ink);
}

SelectLook modernSelect(Theme theme, bool hovered, bool focused)
{
    SelectLook look;
    QColor border = role(hovered ? ColorRole::BorderMedium : ColorRole::BorderSoft, theme);
    QList<Shadow> ring;
    // Focus wins over hover for the border colour. The ring is a shadow with no offset and no
    // blur, so its spread of 3 shows as an even 3 px band around the box.
    if (focused) {
        border = QColor(0x4c6ef5);
        ring = {outerShadow(0, 0, 0, rgba(76, 110, 245, 0.1), 3)};
    }
    look.box = boxStyle(role(ColorRole::CardBg, theme), border, 1, 10, ring);
    look.text = textLook(uiFont(14, 500), role(ColorRole::TextPrimary, theme));
    look.chevron = QColor(0x94a3b8);
    look.padding = QMarginsF(14, 0, 36, 0);
    return look;
}

ButtonLooks modernButton(Theme theme)
{
    ButtonLook plain{boxStyle(Qt::transparent, Qt::transparent, 1, 10), role(ColorRole::TextPrimary, theme), 0};
    return {plain, plain, plain, {}};
}

// Each state starts as a copy of the one before and changes what differs, so the order of the
// assignments matters: hover must be complete before pressed copies it. Pressed thereby keeps the
// hover gradient, but takes a smaller shadow and drops back from a raise of 1 to 0.
ButtonLooks buttonPrimary(Theme)
{
    const Gradient resting = gradientOf(135, {QColor(0x4263eb), QColor(0x5c7cfa)});
    const Gradient hovered = gradientOf(135, {QColor(0x3b5bdb), QColor(0x4c6ef5)});
    ButtonLooks looks;
    looks.normal.box = boxStyle(Qt::transparent, Qt::transparent, 1, 10,
                                {outerShadow(0, 2, 8, rgba(66, 99, 235, 0.25))});
    looks.normal.box.gradient = resting;
    looks.normal.text = Qt::white;
    looks.hover = looks.normal;
    looks.hover.box.gradient = hovered;
    looks.hover.box.shadows = {outerShadow(0, 4, 12, rgba(66, 99, 235, 0.35))};
    looks.hover.raise = 1;
    looks.pressed = looks.hover;
    looks.pressed.box.shadows = {outerShadow(0, 1, 4, rgba(66, 99, 235, 0.2))};
    looks.pressed.raise = 0;
    return looks;
}

ButtonLooks solidButton(const QColor &fill, const QColor &ink, const QColor &border, const QColor &hoverFill)
{
    ButtonLooks looks;
    looks.normal = {boxStyle(fill, border, 1, 10), ink, 0};
    looks.hover = looks.normal;
    // Without a valid hover fill all three states look the same; pressed has no colour of its own
    // in either case.
    if (hoverFill.isValid())
        looks.hover.box.fill = hoverFill;
    looks.pressed = looks.hover;
    return looks;
}

} // namespace velandoria
