/*
 * Small drawing helpers shared by the artwork painters: colour blending, a star outline and the
 * lettering font. The tint helpers both go through mix, so its clamping of the blend amount covers
 * them too. The font lookup alone keeps state, a family name held for the life of the process.
 */
#include "drawing.h"

#include <QFontDatabase>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace imagegen {

QColor mix(const QColor &a, const QColor &b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    auto lerp = [t](double x, double y) { return x + (y - x) * t; };
    return QColor::fromRgbF(float(lerp(a.redF(), b.redF())), float(lerp(a.greenF(), b.greenF())),
                            float(lerp(a.blueF(), b.blueF())), float(lerp(a.alphaF(), b.alphaF())));
}

QColor withAlpha(QColor c, double alpha)
{
    c.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    return c;
}

QColor lighter(const QColor &c, double amount)
{
    // The white end takes the alpha of c, so blending changes the colour but not the opacity.
    return mix(c, QColor(255, 255, 255, c.alpha()), amount);
}

QColor darker(const QColor &c, double amount)
{
    return mix(c, QColor(0, 0, 0, c.alpha()), amount);
}

QPainterPath starPath(int points, double outer, double inner, double rotationDeg)
{
    QPainterPath path;
    // Half the angle between two tips: 12 points give 15 degrees and 24 vertices, even ones on the
    // outer radius.
    const double step = std::numbers::pi / points;
    const double rot = rotationDeg * std::numbers::pi / 180.0;
    for (int i = 0; i < points * 2; ++i) {
        const double r = (i % 2 == 0) ? outer : inner;
        const double a = rot + i * step;
        const QPointF p(r * std::cos(a), r * std::sin(a));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

QString boldFamily()
{
    static QString family;
    if (!family.isEmpty())
        return family;
    const QStringList candidates = {
        QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"),
        QStringLiteral("/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf"),
    };
    // The first file that loads wins; a negative id means Qt could not load it.
    for (const QString &file : candidates) {
        const int id = QFontDatabase::addApplicationFont(file);
        if (id >= 0) {
            const QStringList fams = QFontDatabase::applicationFontFamilies(id);
            if (!fams.isEmpty()) {
                family = fams.first();
                return family;
            }
        }
    }
    family = QStringLiteral("DejaVu Sans");
    return family;
}

}  // namespace imagegen
