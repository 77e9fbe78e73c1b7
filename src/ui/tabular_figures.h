#pragma once

#include <QFont>
#include <QPointF>
#include <QStringView>

class QPainter;

namespace velandoria {

// Figures of equal width whatever the font: every digit takes the width of the font's
// widest digit and is centred in it, so a counter going from 9 to 10 or 19 to 20 keeps
// its width and its neighbours stay where they are.
qreal tabularWidth(const QFont &font, QStringView text);

// Draws `text` with its baseline starting at `baseline`, the painter's pen and this font.
void drawTabular(QPainter &painter, QPointF baseline, const QFont &font, QStringView text);

} // namespace velandoria
