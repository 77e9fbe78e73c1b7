#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

namespace velandoria::testing {

// Whether two colours are within `tolerance` of each other in every colour channel.
bool near(const QColor &actual, const QColor &expected, int tolerance);

// Whether some pixel of `rect` is within `tolerance` of `color` in every channel (glyphs
// are antialiased, so a text's colour shows in some of its pixels, not all).
bool holdsColour(const QImage &image, const QRect &rect, const QColor &color, int tolerance);

} // namespace velandoria::testing
