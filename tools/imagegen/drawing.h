// Shared helpers for the artwork generator.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QString>
#include <cstdint>

namespace imagegen {

// Small deterministic generator so every run draws the same picture.
class Lcg {
public:
    explicit Lcg(std::uint32_t seed) : state_(seed) {}
    std::uint32_t next()
    {
        state_ = state_ * 1664525u + 1013904223u;
        return state_;
    }
    // Uniform in [0, 1).
    double unit() { return (next() >> 8) / double(1u << 24); }
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }

private:
    std::uint32_t state_;
};

QColor mix(const QColor &a, const QColor &b, double t);
QColor withAlpha(QColor c, double alpha);
QColor lighter(const QColor &c, double amount);  // mix towards white
QColor darker(const QColor &c, double amount);   // mix towards black

// Star polygon centred on the origin.
QPainterPath starPath(int points, double outer, double inner, double rotationDeg = -90.0);

// Font family name for bold logo lettering (DejaVu Sans Bold when present).
QString boldFamily();

QImage drawBackground(int width, int height);
QImage drawFlag(int width, int height);
QImage drawLogo(int width, int height);
QImage drawWindowIcon(int size);

}  // namespace imagegen
