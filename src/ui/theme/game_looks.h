#pragma once

#include "ui/motion/animation_curves.h"
#include "ui/paint/box_painter.h"
#include "ui/theme/shared_styles.h"
#include "ui/theme/theme.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QMarginsF>

#include <initializer_list>
#include <optional>
#include <utility>

class QPainter;

// Building blocks of the games' look records: colours with their dark-theme values, boxes,
// texts and button states as plain data. The records are built before the application
// runs, so nothing here makes a font until it is drawn.
namespace velandoria {

QColor hexColor(unsigned rgb); // 0xrrggbb, opaque
QColor rgbaColor(int r, int g, int b, qreal alpha);

// A colour with its dark-theme value; without one it is the same in both themes.
struct ThemedColor {
    QColor light = Qt::transparent;
    QColor dark; // invalid: as light

    ThemedColor() = default;
    ThemedColor(const QColor &both) : light(both) {}
    ThemedColor(Qt::GlobalColor both) : light(both) {}
    ThemedColor(const QColor &lightValue, const QColor &darkValue) : light(lightValue), dark(darkValue) {}
    QColor in(Theme theme) const { return theme == Theme::Dark && dark.isValid() ? dark : light; }
};

// A box whose fill and border may follow the theme; gradients and shadows do not.
struct BoxLook {
    ThemedColor fill;
    std::optional<Gradient> gradient; // drawn instead of the fill
    ThemedColor border;
    qreal borderWidth = 0;
    Radii radius;
    QList<Shadow> shadows;

    BoxStyle in(Theme theme) const;
};

// A text style. Texts of the games' areas are drawn in the Karen font.
struct TextStyle {
    qreal size = 16;
    int weight = 400;
    ThemedColor color;
    qreal letterSpacingEm = 0;
    qreal lineHeight = 1.5; // times the size
    bool upperCase = false;
    bool karen = true;

    QFont font() const;
    qreal lineHeightPx() const { return size * lineHeight; }
};

TextStyle textStyle(qreal size, int weight, const ThemedColor &color = {}, qreal lineHeight = 1.5);
TextStyle capsStyle(qreal size, int weight, const ThemedColor &color, qreal letterSpacingEm);

// One state of a button: its box, text colour, and how far it is raised and scaled.
struct ButtonSkin {
    BoxLook box;
    ThemedColor text;
    qreal raise = 0; // px upwards
    qreal scale = 1; // about the centre

    ButtonLook in(Theme theme) const;
};

ButtonSkin mixButtonSkin(const ButtonSkin &from, const ButtonSkin &to, qreal t, Theme theme);

struct ButtonSkins {
    ButtonSkin normal;
    ButtonSkin hover;
    ButtonSkin pressed;

    ButtonLooks in(Theme theme) const;
};

// A theme-independent ButtonLooks (button-primary) as skins.
ButtonSkins buttonSkins(const ButtonLooks &looks);

// A gradient with stops at given positions (0..1), as the evenly spaced colours that the
// box painter draws; a stop at a multiple of 5 % lands exactly.
Gradient gradientWithStops(qreal angle, std::initializer_list<std::pair<qreal, QColor>> stops);

// Shadows by size, in a colour of their own or black at 10 %.
QList<Shadow> shadowMedium(const QColor &tint = rgbaColor(0, 0, 0, 0.1));
QList<Shadow> shadowLarge();
QList<Shadow> shadowExtraLarge();

// How far the outer shadows reach beyond the box, on the side that reaches furthest.
qreal shadowReach(const QList<Shadow> &shadows);

// A box painted raised by `raise` px and scaled about its centre.
void paintRaisedBox(QPainter &painter, const QRectF &rect, const BoxStyle &style, qreal raise, qreal scale);

// Whether the focus mark shows after the focus arrives for `reason`: it does when the
// focus came from the keyboard, not when it came from the pointer, and it stays as it was
// when a window hands the focus back on activation (also when it first shows).
bool showsFocusMark(Qt::FocusReason reason, bool shownBefore);

// One line of text in a rectangle, in the style's colour for the theme.
void paintTextLine(QPainter &painter, const QRectF &rect, Qt::Alignment alignment, const QString &text,
                   const TextStyle &style, Theme theme);

} // namespace velandoria
