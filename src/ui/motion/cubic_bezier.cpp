#include "ui/motion/cubic_bezier.h"

#include <algorithm>
#include <cmath>

namespace velandoria {

namespace {

// One coordinate of the curve, with its end points fixed at 0 and 1:
// 3(1-t)^2 t p1 + 3(1-t) t^2 p2 + t^3, evaluated in Horner form.
qreal coordinate(qreal p1, qreal p2, qreal t)
{
    const qreal c = 3 * p1;
    const qreal b = 3 * (p2 - p1) - c;
    const qreal a = 1 - c - b;
    return ((a * t + b) * t + c) * t;
}

qreal slope(qreal p1, qreal p2, qreal t)
{
    const qreal c = 3 * p1;
    const qreal b = 3 * (p2 - p1) - c;
    const qreal a = 1 - c - b;
    return (3 * a * t + 2 * b) * t + c;
}

} // namespace

qreal cubicBezier(qreal x1, qreal y1, qreal x2, qreal y2, qreal x)
{
    x = std::clamp(x, qreal(0), qreal(1));
    if (x == 0 || x == 1)
        return x;

    constexpr qreal tolerance = 1e-9;

    // Newton's method converges in a few steps where the curve is not flat in x;
    // bisection below catches the flat stretches (x1 or x2 near 0 or 1).
    qreal t = x;
    for (int i = 0; i < 8; ++i) {
        const qreal error = coordinate(x1, x2, t) - x;
        if (std::abs(error) < tolerance)
            return coordinate(y1, y2, t);
        const qreal d = slope(x1, x2, t);
        if (std::abs(d) < 1e-6)
            break;
        t -= error / d;
        if (t < 0 || t > 1)
            break;
    }

    qreal low = 0;
    qreal high = 1;
    t = x;
    for (int i = 0; i < 64; ++i) {
        const qreal value = coordinate(x1, x2, t);
        if (std::abs(value - x) < tolerance)
            break;
        if (value < x)
            low = t;
        else
            high = t;
        t = (low + high) / 2;
    }
    return coordinate(y1, y2, t);
}

qreal easeCurve(qreal x)
{
    return cubicBezier(0.25, 0.1, 0.25, 1, x);
}

} // namespace velandoria
