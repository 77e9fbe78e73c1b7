/*
 * Compares colours channel by channel and scans part of an image, row by row, until a pixel comes
 * close enough.
 */
#include "support/colour_match.h"

#include <cstdlib>

namespace velandoria::testing {

bool near(const QColor &actual, const QColor &expected, int tolerance)
{
    // A difference equal to the tolerance still passes; alpha is not compared.
    return std::abs(actual.red() - expected.red()) <= tolerance
           && std::abs(actual.green() - expected.green()) <= tolerance
           && std::abs(actual.blue() - expected.blue()) <= tolerance;
}

bool holdsColour(const QImage &image, const QRect &rect, const QColor &color, int tolerance)
{
    // Clipped so that only pixels of the image are read; without any overlap the loops do not run.
    const QRect inside = rect & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (near(image.pixelColor(x, y), color, tolerance))
                return true;
    return false;
}

} // namespace velandoria::testing
