#pragma once

#include "ui/motion/animation_curves.h"
#include "ui/paint/box_painter.h"
#include "ui/theme/style_colors.h"
#include "ui/theme/theme.h"

#include <QFont>
#include <QMarginsF>
#include <QSizeF>
#include <QString>

// The looks of the styles that several screens share, as plain data for a theme. Sizes
// are the defaults; a screen that gives an element its own size changes the returned
// value, while colours, borders and shadows stay as given here.
namespace velandoria {

// A text style. `font` is ready to draw with: size, weight, italics, letter spacing and
// capitals are already applied to it; the other fields describe it.
struct TextLook {
    QFont font;
    QColor color;
    qreal letterSpacingEm = 0;
    qreal lineHeight = 1.5; // times the font size
    bool upperCase = false;
    qreal opacity = 1;
    qreal itemGap = 0;    // between the characters or boxes of a row
    qreal spaceAbove = 0;
    qreal spaceBelow = 0;
    qreal minHeight = 0;

    qreal lineHeightPx() const;
    QColor drawColor() const; // colour with the opacity folded into its alpha
};

// A box with padding around its content, whose children are `gap` apart.
struct PanelLook {
    BoxStyle box;
    QMarginsF padding;
    qreal gap = 0;
    qreal minHeight = 0;
    qreal opacity = 1;
    qreal spaceAbove = 0;
    qreal spaceBelow = 0;
    int transitionMs = 0;
    Curve transitionCurve = kEase;
};

// A box holding a row of an optional icon and a text.
struct RowBoxLook {
    PanelLook panel;
    TextLook text;
    QColor icon;            // the icon's colour
    qreal iconOffsetY = 0;  // px downwards from the text's centre line
};

// A box of a row from its parts.
RowBoxLook rowBoxLook(const BoxStyle &box, const QMarginsF &padding, qreal gap, const TextLook &text,
                      const QColor &icon);
// A gradient at `angle` degrees through evenly spaced colours.
Gradient gradientOf(qreal angle, QList<QColor> colors);
// A shadow outside its box.
Shadow outerShadow(qreal x, qreal y, qreal blur, const QColor &color, qreal spread = 0);

// A text look from a font ready to draw with, its letter spacing and capitals applied.
TextLook textLook(QFont font, const QColor &color, qreal letterSpacingEm = 0, qreal lineHeight = 1.5,
                  bool upperCase = false);
BoxStyle boxStyle(const QColor &fill, const QColor &border, qreal borderWidth, Radii radius,
                  QList<Shadow> shadows = {});

// A white element with a surface-200 border and the card shadow: dark in the dark theme.
BoxStyle whiteCard(Theme theme, qreal radius, qreal borderWidth = 1);

// Placeholders keep their light colour in the dark theme; a text token used elsewhere
// follows tokenColor().
QColor placeholderTextColor(Token token, Theme theme);

// Blends two looks of one element, for hover and state transitions. Shadows and gradient
// stops are blended pair by pair; a missing partner counts as transparent.
BoxStyle mixBoxStyle(const BoxStyle &from, const BoxStyle &to, qreal t);

// Statistic cards.
PanelLook statCard(Theme theme);
TextLook statLabel(Theme theme);
// stat-value; an invalid colour means the style's own, text-heading.
TextLook statValue(Theme theme, const QColor &color = QColor());
// The stat-card keeps its light gradient in the dark theme, so what lies on it is drawn
// in the light theme's colours to stay readable.
Theme statCardContentTheme(Theme theme);

// The soft green box of the message under a finished text (CompletionMessage).
RowBoxLook completeMessage(Theme theme);

// Types of the looks of running texts, character boxes and word cards.
enum class WordCardState { Normal, Done, Error };
enum class CharState { Correct, Wrong, Current, Pending };
enum class GameCardState { Normal, Correct, Wrong };
enum class StatBadgeVariant { Plain, Primary, Success };
enum class NavButtonVariant { Plain, Random };

// One character of a running text in one of its states.
struct CharLook {
    QColor text;
    qreal opacity = 1;
    QColor background = Qt::transparent;
    qreal radius = 0;
    qreal paddingX = 0;
    QColor underline = Qt::transparent; // a bar along the bottom of the background
    qreal underlineWidth = 0;
    QColor drawColor() const;
};

struct TargetAltLook {
    PanelLook panel;
    Gradient strip;
    qreal stripHeight = 4;
    qreal stripOpacity = 0.8;
};

// A box around one character, in one of its states.
struct CharBoxLook {
    BoxStyle box;
    QColor text;
    QMarginsF padding;
    QSizeF minSize;
    qreal scale = 1;
    qreal opacity = 1;
    qreal offsetX = 0;  // px, from the wrong state's shake
    qreal rotation = 0; // degrees clockwise, from the wrong state's shake
    bool tickBadge = false;
    int transitionMs = 0;
    Curve transitionCurve = kEase;
};

// The tick badge of a correct character box.
struct CharBoxBadgeLook {
    qreal diameter = 20;
    QColor fill;
    QString text;
    QFont font;
    QColor textColor;
};

struct StatsRowLook {
    QColor topBorder;
    qreal borderWidth = 1;
    qreal marginTop = 16;
    qreal paddingTop = 16;
};

struct ProgressLook {
    BoxStyle track;
    BoxStyle fill;
    qreal height = 4;
    int fillAnimationMs = 150;
    Curve fillCurve = kEaseOut;
};

// Controls.
// The box's shadows are the focus ring, which lies outside the border.
struct SelectLook {
    BoxStyle box;
    TextLook text;
    QColor chevron;
    qreal chevronSize = 16;
    qreal chevronRight = 12; // from the right edge
    QMarginsF padding;
    qreal minHeight = 40;
    int transitionMs = 150;
};
SelectLook modernSelect(Theme theme, bool hovered, bool focused);

struct ButtonLook {
    BoxStyle box;   // the radius comes from ButtonMetrics
    QColor text;
    qreal raise = 0; // px upwards
};
struct ButtonLooks {
    ButtonLook normal;
    ButtonLook hover;
    ButtonLook pressed;
    // Outer shadows shown while the button has the keyboard focus, in place of the
    // default focus mark; none keeps the mark.
    QList<Shadow> focusRing;
};
struct ButtonMetrics {
    qreal minHeight = 40;
    qreal radius = 10;
    qreal paddingV = 0;
    qreal paddingH = 18;
    qreal fontSize = 14;
    int weight = 600;
    qreal gap = 8;
    qreal iconSize = 16;
    int transitionMs = 150;
};

// modern-button without a fill of its own.
ButtonLooks modernButton(Theme theme);
// modern-button with button-primary.
ButtonLooks buttonPrimary(Theme theme);
// modern-button with a screen's own colours; an invalid hover fill keeps the fill.
ButtonLooks solidButton(const QColor &fill, const QColor &text, const QColor &border = Qt::transparent,
                        const QColor &hoverFill = QColor());

} // namespace velandoria
