#pragma once

#include <QtGlobal>

namespace velandoria {

// Timing curve through (0, 0), (x1, y1), (x2, y2), (1, 1), as animation timing
// functions are written: returns the curve's y where its x equals `x`.
// `x` is clamped to [0, 1]; x1 and x2 must lie in [0, 1] so that x is monotonic.
qreal cubicBezier(qreal x1, qreal y1, qreal x2, qreal y2, qreal x);

// The curve named "ease": cubicBezier(0.25, 0.1, 0.25, 1, x).
qreal easeCurve(qreal x);

} // namespace velandoria
