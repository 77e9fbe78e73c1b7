/*
 * Maps a linear time in 0..1 to the values of the named animations. keyframeValue() finds the
 * stretch holding the time, eases the position within it and interpolates. Pulses, bounce and
 * shakes are frame tables passed to it, while fadeInFrame() eases the whole run at once.
 */
#include "ui/motion/animation_curves.h"

#include "ui/motion/cubic_bezier.h"

#include <QPointF>

#include <algorithm>

namespace velandoria {

qreal Curve::at(qreal x) const
{
    return cubicBezier(x1, y1, x2, y2, x);
}

QEasingCurve easingCurve(const Curve &curve)
{
    QEasingCurve easing(QEasingCurve::BezierSpline);
    easing.addCubicBezierSegment(QPointF(curve.x1, curve.y1), QPointF(curve.x2, curve.y2), QPointF(1, 1));
    return easing;
}

// Needs at least one frame, sorted by rising `at`. A time before the first frame gives the first
// value, one after the last frame the last value.
qreal keyframeValue(std::span<const Keyframe> frames, qreal t, const Curve &curve)
{
    t = std::clamp<qreal>(t, 0, 1);
    const Keyframe *previous = frames.data();
    for (const Keyframe *frame = frames.data(); frame != frames.data() + frames.size(); ++frame) {
        if (t <= frame->at) {
            if (frame == previous || frame->at <= previous->at)
                return frame->value;
            // For pulseSoftOpacity(0.25) local is 0.25 / 0.5 = 0.5, which kEaseInOut leaves at
            // 0.5, so the result is 1 - 0.3 * 0.5 = 0.85.
            const qreal local = (t - previous->at) / (frame->at - previous->at);
            return previous->value + (frame->value - previous->value) * curve.at(local);
        }
        previous = frame;
    }
    return previous->value;
}

FadeInFrame fadeInFrame(qreal t, const Curve &curve)
{
    const qreal eased = curve.at(std::clamp<qreal>(t, 0, 1));
    return {eased, 8 * (1 - eased)};
}

qreal pulseSoftOpacity(qreal t)
{
    return keyframeValue({{0, 1}, {0.5, 0.7}, {1, 1}}, t, kEaseInOut);
}

qreal pulseOpacity(qreal t)
{
    return keyframeValue({{0, 1}, {0.5, 0.5}, {1, 1}}, t, Curve{0.4, 0, 0.6, 1});
}

qreal bounceOffset(qreal t)
{
    // Falling in with one curve, rising out with the other.
    if (t <= 0.5)
        return keyframeValue({{0, -0.25}, {0.5, 0}}, t, Curve{0.8, 0, 1, 1});
    return keyframeValue({{0.5, 0}, {1, -0.25}}, t, Curve{0, 0, 0.2, 1});
}

qreal shakeOffset(qreal t)
{
    return keyframeValue({{0, 0}, {0.25, -6}, {0.5, 6}, {0.75, -4}, {1, 0}}, t, kEaseOut);
}

ShakeBoxFrame shakeBoxFrame(qreal t)
{
    return {keyframeValue({{0, 0}, {0.25, -8}, {0.75, 8}, {1, 0}}, t, kEaseOut),
            keyframeValue({{0, 0}, {0.25, -2}, {0.75, 2}, {1, 0}}, t, kEaseOut)};
}

PulseBoxFrame pulseBoxFrame(qreal t)
{
    // k peaks at 1 halfway, giving scale 1.08, shadow offset 6, blur 20 and alpha 0.5.
    const qreal k = keyframeValue({{0, 0}, {0.5, 1}, {1, 0}}, t, kEaseInOut);
    return {1 + 0.08 * k, 4 + 2 * k, 16 + 4 * k, 0.3 + 0.2 * k};
}

} // namespace velandoria
