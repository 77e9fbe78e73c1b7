#pragma once

#include <QColor>
#include <QList>
#include <QRectF>

#include <array>
#include <optional>

class QPainter;
class QPainterPath;
class QLinearGradient;
class QImage;

namespace velandoria {

// A shadow as x offset, y offset, blur radius, spread and colour; inset shadows lie
// inside the shape.
struct Shadow {
    qreal x = 0;
    qreal y = 0;
    qreal blur = 0;
    qreal spread = 0;
    QColor color;
    bool inset = false;
};

// A linear gradient turned `angle` degrees clockwise from straight up, the first colour
// reaching the starting corner and the last the opposite one, colours evenly spaced.
struct Gradient {
    qreal angle = 180;
    QList<QColor> colors;
};

struct Radii {
    qreal topLeft = 0;
    qreal topRight = 0;
    qreal bottomRight = 0;
    qreal bottomLeft = 0;
    constexpr Radii() = default;
    constexpr Radii(qreal all) : topLeft(all), topRight(all), bottomRight(all), bottomLeft(all) {}
    constexpr Radii(qreal tl, qreal tr, qreal br, qreal bl)
        : topLeft(tl), topRight(tr), bottomRight(br), bottomLeft(bl) {}
};

struct BoxStyle {
    QColor fill = Qt::transparent;
    std::optional<Gradient> gradient; // drawn instead of fill when set
    QColor border = Qt::transparent;
    qreal borderWidth = 0;
    bool dashedBorder = false;
    Radii radius;
    QList<Shadow> shadows; // first listed is drawn on top
};

// Path of a rectangle with rounded corners; radii that do not fit are scaled down
// together, as CSS does.
QPainterPath roundedRectPath(const QRectF &rect, const Radii &radii);

QLinearGradient angledGradient(const QRectF &rect, const Gradient &gradient);

// Draws shadows, fill, inset shadows and border, in that order. The border lies inside
// the rectangle. Blurred shadow masks are cached, so a repaint never blurs.
void paintBox(QPainter &painter, const QRectF &rect, const BoxStyle &style);

// Approximate Gaussian blur in place of an 8-bit or 32-bit image: three box blurs of
// these widths, each along the rows and then down the columns, with the pixels beyond
// the edges repeating the edge pixels.
std::array<int, 3> blurBoxSizes(qreal sigma);
void gaussianBlur(QImage &image, qreal sigma);

// The blurred alpha mask of shadow `s` of a box of `size` (logical px) with `radii`, in
// device pixels with room for the blur around it. With `stretchMiddle` only the corners
// are blurred and the straight middle is stretched from them: the same pixels in a time
// that no longer grows with the box.
QImage shadowMask(const QSizeF &size, const Radii &radii, const Shadow &s, qreal dpr, bool stretchMiddle = true);

// Named shadows.
QList<Shadow> shadowCard();
QList<Shadow> shadowGlow();
QList<Shadow> shadowKey();
QList<Shadow> shadowKeyPressed();

} // namespace velandoria
