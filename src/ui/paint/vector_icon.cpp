/*
 * Turns SVG markup into pixmaps and keeps them in a cache bounded by their size in memory.
 * paintVectorIcon() takes the pixel ratio from the paint device and calls renderVectorIcon(),
 * which parses and rasterises the drawing only when the cache has no match.
 */
#include "ui/paint/vector_icon.h"

#include "ui/paint/cache_release.h"

#include <QCache>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

namespace velandoria {

namespace {

// The markup is compared by address, not by text, so it must stay in place unchanged as long as
// entries for it may be cached.
struct IconKey {
    const void *markup;
    int width;
    int height;
    QRgb color;
    qreal dpr;
    bool operator==(const IconKey &) const = default;
};

size_t qHash(const IconKey &k, size_t seed = 0)
{
    return qHashMulti(seed, quintptr(k.markup), k.width, k.height, k.color, k.dpr);
}

QCache<IconKey, QPixmap> &iconCache()
{
    // Cost is in kilobytes of pixels: a screen's icons take a few dozen.
    static QCache<IconKey, QPixmap> cache(2 * 1024);
    releaseWithApplication("vector icons", {[] { cache.clear(); }, [] { return cache.count(); }});
    return cache;
}

} // namespace

QPixmap renderVectorIcon(const VectorIcon &icon, const QSizeF &size, const QColor &color, qreal dpr)
{
    // Rounded up so that a fractional size isn't cut short: 15 at a ratio of 1.25 is 18.75 and
    // gets 19 pixels.
    const QSize pixels(int(std::ceil(size.width() * dpr)), int(std::ceil(size.height() * dpr)));
    const IconKey key{icon.markup.data(), pixels.width(), pixels.height(), color.rgba(), dpr};
    if (const QPixmap *cached = iconCache().object(key))
        return *cached;

    const QString hex = color.name(QColor::HexRgb);
    QString markup = icon.markup.toString();
    markup.replace(QLatin1String("currentColor"), hex);
    // The markup is filled in last, so that a percent sign followed by a digit in it isn't taken
    // for a placeholder.
    const QString document =
        QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" "
                       "viewBox=\"0 0 %1 %2\" fill=\"none\">%3</svg>")
            .arg(icon.viewBox.width())
            .arg(icon.viewBox.height())
            .arg(markup);
    QSvgRenderer renderer(document.toUtf8());
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // The hex colour has no alpha, so the colour's transparency is applied here.
        p.setOpacity(color.alphaF());
        renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(pixels)));
    }
    auto *pixmap = new QPixmap(QPixmap::fromImage(std::move(image)));
    pixmap->setDevicePixelRatio(dpr);
    // Copied before insert(), which takes ownership and may delete the pixmap at once if its cost
    // exceeds the cache's limit.
    const QPixmap result = *pixmap;
    const qsizetype kilobytes = qsizetype(pixels.width()) * pixels.height() * 4 / 1024;
    iconCache().insert(key, pixmap, std::max<qsizetype>(1, kilobytes));
    return result;
}

void paintVectorIcon(QPainter &painter, const QRectF &target, const VectorIcon &icon, const QColor &color)
{
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QPixmap pixmap = renderVectorIcon(icon, target.size(), color, dpr);
    painter.drawPixmap(target.topLeft(), pixmap);
}

} // namespace velandoria
