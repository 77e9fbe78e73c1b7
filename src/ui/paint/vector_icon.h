#pragma once

#include <QColor>
#include <QPixmap>
#include <QSizeF>
#include <QStringView>

class QPainter;

namespace velandoria {

// A line drawing given as SVG elements in a view box; "currentColor" in the markup
// takes the colour it is drawn in. Drawings are rendered once per size, colour and
// device pixel ratio and cached.
struct VectorIcon {
    QStringView markup; // SVG elements, e.g. <path d="..." stroke="currentColor" .../>
    QSizeF viewBox;
};

QPixmap renderVectorIcon(const VectorIcon &icon, const QSizeF &size, const QColor &color, qreal dpr);

// Draws the icon filling `target`.
void paintVectorIcon(QPainter &painter, const QRectF &target, const VectorIcon &icon, const QColor &color);

} // namespace velandoria
