#pragma once

#include <QEasingCurve>

#include <initializer_list>
#include <span>

namespace velandoria {

// Timing curves written as cubic Bézier control points.
struct Curve {
    qreal x1, y1, x2, y2;
    qreal at(qreal x) const;
};

inline constexpr Curve kLinear{0, 0, 1, 1};
inline constexpr Curve kEase{0.25, 0.1, 0.25, 1};
inline constexpr Curve kEaseIn{0.42, 0, 1, 1};
inline constexpr Curve kEaseOut{0, 0, 0.58, 1};
inline constexpr Curve kEaseInOut{0.42, 0, 0.58, 1};

QEasingCurve easingCurve(const Curve &curve);

struct Keyframe {
    qreal at;    // 0..1
    qreal value;
};

// The value at time t (0..1) of a key-framed property; the curve applies to each
// stretch between two frames, as key-framed animations do.
qreal keyframeValue(std::span<const Keyframe> frames, qreal t, const Curve &curve);
inline qreal keyframeValue(std::initializer_list<Keyframe> frames, qreal t, const Curve &curve)
{
    return keyframeValue(std::span<const Keyframe>(frames.begin(), frames.size()), t, curve);
}

// Named animations, each as its properties at time t (0..1 of one run or one cycle).
struct FadeInFrame {
    qreal opacity;
    qreal offsetY; // px downwards
};
FadeInFrame fadeInFrame(qreal t, const Curve &curve = kEaseOut);

qreal pulseSoftOpacity(qreal t);      // 2 s ease-in-out, repeating
qreal pulseOpacity(qreal t);          // 2 s cubic-bezier(0.4, 0, 0.6, 1), repeating
qreal bounceOffset(qreal t);          // in units of the element's height, negative is up
qreal shakeOffset(qreal t);           // px, negative is left; 0.3 s ease-out

struct ShakeBoxFrame {
    qreal offsetX;  // px
    qreal rotation; // degrees, negative is anticlockwise
};
ShakeBoxFrame shakeBoxFrame(qreal t); // 0.4 s ease-out

struct PulseBoxFrame {
    qreal scale;
    qreal shadowY;
    qreal shadowBlur;
    qreal shadowAlpha;
};
PulseBoxFrame pulseBoxFrame(qreal t); // 1.5 s ease-in-out, repeating

} // namespace velandoria
