#include "ui/paint/box_painter.h"

#include "ui/paint/cache_release.h"

#include <QCache>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace velandoria {

namespace {

Radii fitted(const QRectF &rect, const Radii &r)
{
    const qreal w = rect.width();
    const qreal h = rect.height();
    qreal f = 1;
    auto limit = [&f](qreal sum, qreal side) {
        if (sum > side && sum > 0)
            f = std::min(f, side / sum);
    };
    limit(r.topLeft + r.topRight, w);
    limit(r.bottomLeft + r.bottomRight, w);
    limit(r.topLeft + r.bottomLeft, h);
    limit(r.topRight + r.bottomRight, h);
    return Radii(std::max<qreal>(0, r.topLeft * f), std::max<qreal>(0, r.topRight * f),
                 std::max<qreal>(0, r.bottomRight * f), std::max<qreal>(0, r.bottomLeft * f));
}

Radii grown(const Radii &r, qreal by)
{
    auto g = [by](qreal v) { return v > 0 ? std::max<qreal>(0, v + by) : 0; };
    return Radii(g(r.topLeft), g(r.topRight), g(r.bottomRight), g(r.bottomLeft));
}

// Rounded division of a box's sum by its window, as a multiplication and a shift. With
// the multiplier rounded up, the quotient is exact while sum × window < 2^24: every sum
// of 8-bit values over a window narrower than 256.
struct WindowDivider {
    quint32 half;
    quint32 multiplier;
    explicit WindowDivider(int window)
        : half(quint32(window / 2))
        , multiplier((quint32(1) << 24) / quint32(window) + 1)
    {
        Q_ASSERT(window > 0 && window < 256);
    }
    uchar operator()(int sum) const { return uchar(((quint32(sum) + half) * multiplier) >> 24); }
};

// One box-blur pass along each row, in place; pixels beyond the ends repeat the end
// pixels. `line` holds a row's original pixels while the row is written.
template <int Channels>
void boxBlurRows(uchar *bits, qsizetype bpl, int w, int h, int radius, WindowDivider divide, std::vector<uchar> &line)
{
    line.resize(std::size_t(w) * Channels);
    const uchar *row = line.data();
    for (int y = 0; y < h; ++y) {
        uchar *dst = bits + y * bpl;
        std::memcpy(line.data(), dst, line.size());
        std::array<int, Channels> sum{};
        for (int i = -radius; i <= radius; ++i)
            for (int c = 0; c < Channels; ++c)
                sum[c] += row[std::clamp(i, 0, w - 1) * Channels + c];
        for (int x = 0; x < w; ++x) {
            const uchar *add = row + std::min(x + radius + 1, w - 1) * Channels;
            const uchar *sub = row + std::max(x - radius, 0) * Channels;
            for (int c = 0; c < Channels; ++c) {
                dst[x * Channels + c] = divide(sum[c]);
                sum[c] += add[c] - sub[c];
            }
        }
    }
}

// One box-blur pass down each column, in place, a row at a time so that memory is read
// in order. The rows above the one written are kept as they were in a ring of radius + 1
// rows, so the image needs no copy.
void boxBlurColumns(uchar *bits, qsizetype bpl, int rowBytes, int h, int radius, WindowDivider divide,
                    std::vector<int> &sum, std::vector<uchar> &ring)
{
    const std::size_t stride = std::size_t(rowBytes);
    const int ringRows = radius + 1;
    sum.assign(stride, 0);
    ring.resize(stride * std::size_t(ringRows));
    for (int i = -radius; i <= radius; ++i) {
        const uchar *row = bits + std::clamp(i, 0, h - 1) * bpl;
        for (std::size_t k = 0; k < stride; ++k)
            sum[k] += row[k];
    }
    int *s = sum.data();
    for (int y = 0; y < h; ++y) {
        uchar *dst = bits + y * bpl;
        std::memcpy(ring.data() + std::size_t(y % ringRows) * stride, dst, stride);
        // Row y + radius + 1 is still unwritten unless clamped to a row already written,
        // which happens only once the last row is out and the sums no longer matter.
        const uchar *add = bits + std::min(y + radius + 1, h - 1) * bpl;
        const uchar *sub = ring.data() + std::size_t(std::max(y - radius, 0) % ringRows) * stride;
        for (std::size_t k = 0; k < stride; ++k) {
            const int before = s[k];
            s[k] += add[k] - sub[k];
            dst[k] = divide(before);
        }
    }
}

struct MaskKey {
    int w, h;
    std::array<int, 4> radii;
    int blur, spread, dx, dy;
    bool inset;
    qreal dpr;
    QRgb color;
    bool operator==(const MaskKey &o) const
    {
        return w == o.w && h == o.h && radii == o.radii && blur == o.blur && spread == o.spread
               && dx == o.dx && dy == o.dy && inset == o.inset && dpr == o.dpr && color == o.color;
    }
};

size_t qHash(const MaskKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.w, k.h, k.radii[0], k.radii[1], k.radii[2], k.radii[3], k.blur, k.spread,
                      k.dx, k.dy, k.inset, k.dpr, k.color);
}

QCache<MaskKey, QImage> &shadowCache()
{
    // Cost is in kilobytes of image data: 8 MiB hold every shadow of a screen (a full-width
    // card's is under 1 MiB) while the masks of screens left behind make way.
    static QCache<MaskKey, QImage> cache(8 * 1024);
    releaseWithApplication("shadow masks", {[] { cache.clear(); }, [] { return cache.count(); }});
    return cache;
}

// The reach of gaussianBlur's three passes together, in pixels: how far a pixel's value
// can come from.
int blurReach(qreal sigma)
{
    if (sigma <= 0.25)
        return 0;
    int reach = 0;
    for (int size : blurBoxSizes(sigma))
        reach += (size - 1) / 2;
    return reach;
}

// What a shadow's mask holds for a box (logical px): its canvas, with room for the blur,
// where the canvas's top-left corner lies relative to the box's, and the rounded
// rectangle drawn in it (the shadow's shape, or for an inset shadow the hole in it).
struct MaskShape {
    QSizeF canvas;
    QPointF origin;
    QRectF rect;
    Radii radii;
};

MaskShape maskShape(const QSizeF &box, const Radii &radii, const Shadow &s)
{
    const qreal margin = std::ceil(s.blur) + 1;
    if (s.inset) {
        // Everything outside the shape, moved by the offset and pulled in by the spread.
        return {box + QSizeF(2 * margin, 2 * margin), QPointF(-margin, -margin),
                QRectF(QPointF(margin + s.x, margin + s.y), box).adjusted(s.spread, s.spread, -s.spread, -s.spread),
                grown(radii, -s.spread)};
    }
    return {box + QSizeF(2 * (s.spread + margin), 2 * (s.spread + margin)),
            QPointF(-s.spread - margin + s.x, -s.spread - margin + s.y),
            QRectF(QPointF(margin, margin), box + QSizeF(2 * s.spread, 2 * s.spread)), grown(radii, s.spread)};
}

QSize maskPixels(const MaskShape &shape, qreal dpr)
{
    return (shape.canvas * dpr).toSize() + QSize(1, 1);
}

QImage drawnMask(const MaskShape &shape, bool inset, qreal dpr)
{
    QImage mask(maskPixels(shape, dpr), QImage::Format_Alpha8);
    mask.fill(inset ? 255 : 0);
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(dpr, dpr);
    p.setPen(Qt::NoPen);
    if (inset)
        p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.setBrush(Qt::black);
    p.drawPath(roundedRectPath(shape.rect, shape.radii));
    return mask;
}

// Along one axis of a mask: the first and last pixel of the stretch where every line
// across the shape is the same, clear of the rounded corners and the antialiased ends.
std::pair<int, int> straightStretch(qreal start, qreal end, qreal startRadius, qreal endRadius, qreal dpr)
{
    return {int(std::ceil((start + startRadius) * dpr)) + 1, int(std::floor((end - endRadius) * dpr)) - 2};
}

} // namespace

QImage shadowMask(const QSizeF &box, const Radii &radii, const Shadow &s, qreal dpr, bool stretchMiddle)
{
    const qreal sigma = s.blur / 2 * dpr;
    const MaskShape whole = maskShape(box, radii, s);
    int cutX = 0, cutY = 0, atX = 0, atY = 0;
    if (stretchMiddle) {
        // Lines across the straight middle of the shape are all alike, and stay alike in the
        // blur wherever the blur reaches no corner: only the corners and a little of the
        // middle need blurring, and the rest of the middle is that line repeated.
        const int reach = blurReach(sigma);
        const Radii &r = whole.radii;
        const auto [left, right] = straightStretch(whole.rect.left(), whole.rect.right(),
                                                   std::max(r.topLeft, r.bottomLeft),
                                                   std::max(r.topRight, r.bottomRight), dpr);
        const auto [top, bottom] = straightStretch(whole.rect.top(), whole.rect.bottom(),
                                                   std::max(r.topLeft, r.topRight),
                                                   std::max(r.bottomLeft, r.bottomRight), dpr);
        cutX = std::max(0, right - left - 2 * reach - 2);
        cutY = std::max(0, bottom - top - 2 * reach - 2);
        atX = left + reach;
        atY = top + reach;
    }
    const MaskShape shorter = maskShape(box - QSizeF(cutX, cutY) / dpr, radii, s);
    if ((cutX == 0 && cutY == 0) || maskPixels(shorter, dpr) + QSize(cutX, cutY) != maskPixels(whole, dpr)) {
        QImage mask = drawnMask(whole, s.inset, dpr);
        gaussianBlur(mask, sigma);
        return mask;
    }
    QImage blurred = drawnMask(shorter, s.inset, dpr);
    gaussianBlur(blurred, sigma);
    QImage mask(blurred.width() + cutX, blurred.height() + cutY, QImage::Format_Alpha8);
    const int rest = blurred.width() - atX;
    for (int y = 0; y < mask.height(); ++y) {
        const int from = y < atY ? y : (y < atY + cutY ? atY : y - cutY);
        const uchar *in = blurred.constScanLine(from);
        uchar *out = mask.scanLine(y);
        std::memcpy(out, in, std::size_t(atX));
        std::memset(out + atX, in[atX], std::size_t(cutX));
        std::memcpy(out + atX + cutX, in + atX, std::size_t(rest));
    }
    return mask;
}

namespace {

// A shadow image whose top-left corner lies at `origin` (in logical coordinates relative
// to the box's top-left corner).
const QImage *shadowImage(const QSizeF &box, const Radii &radii, const Shadow &s, qreal dpr, QPointF &origin)
{
    const MaskKey key{int(std::round(box.width() * 4)), int(std::round(box.height() * 4)),
                      {int(radii.topLeft * 4), int(radii.topRight * 4), int(radii.bottomRight * 4),
                       int(radii.bottomLeft * 4)},
                      int(std::round(s.blur * 4)), int(std::round(s.spread * 4)),
                      s.inset ? int(std::round(s.x * 4)) : 0, s.inset ? int(std::round(s.y * 4)) : 0,
                      s.inset, dpr, s.color.rgba()};

    origin = maskShape(box, radii, s).origin;
    if (const QImage *cached = shadowCache().object(key))
        return cached;

    QImage mask = shadowMask(box, radii, s, dpr);
    const QSize pixels = mask.size();
    const QRgb color = s.color.rgba();
    QImage *image;
    if ((color & RGB_MASK) == 0) {
        // A black shadow is its mask with the colour's alpha: drawn, an alpha-only image
        // gives the same pixels as black premultiplied by that alpha, in a quarter of the
        // memory.
        for (int y = 0; y < pixels.height(); ++y) {
            uchar *a = mask.scanLine(y);
            for (int x = 0; x < pixels.width(); ++x)
                a[x] = uchar(qAlpha(color) * a[x] / 255);
        }
        image = new QImage(std::move(mask));
    } else {
        image = new QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < pixels.height(); ++y) {
            const uchar *a = mask.constScanLine(y);
            auto *out = reinterpret_cast<QRgb *>(image->scanLine(y));
            for (int x = 0; x < pixels.width(); ++x) {
                const int alpha = qAlpha(color) * a[x] / 255;
                out[x] = qPremultiply(qRgba(qRed(color), qGreen(color), qBlue(color), alpha));
            }
        }
    }
    image->setDevicePixelRatio(dpr);
    shadowCache().insert(key, image, std::max<qsizetype>(1, image->sizeInBytes() / 1024));
    return shadowCache().object(key);
}

bool opaque(const BoxStyle &style)
{
    if (style.gradient) {
        for (const QColor &c : style.gradient->colors)
            if (c.alpha() < 255)
                return false;
        return true;
    }
    return style.fill.alpha() == 255;
}

} // namespace

// Three box blurs approximate a Gaussian of standard deviation sigma.
std::array<int, 3> blurBoxSizes(qreal sigma)
{
    const qreal ideal = std::sqrt(12 * sigma * sigma / 3 + 1);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const qreal m = std::round((12 * sigma * sigma - 3 * lower * lower - 12 * lower - 9) / (-4 * lower - 4));
    std::array<int, 3> sizes{};
    for (int i = 0; i < 3; ++i)
        sizes[std::size_t(i)] = i < m ? lower : upper;
    return sizes;
}

void gaussianBlur(QImage &image, qreal sigma)
{
    if (sigma <= 0.25 || image.isNull())
        return;
    const int channels = image.depth() / 8;
    Q_ASSERT(image.depth() == 8 || image.depth() == 32);
    const int w = image.width();
    const int h = image.height();
    const qsizetype bpl = image.bytesPerLine();
    std::vector<uchar> line;
    std::vector<uchar> ring;
    std::vector<int> columnSums;
    uchar *bits = image.bits();
    for (int size : blurBoxSizes(sigma)) {
        const int radius = (size - 1) / 2;
        const WindowDivider divide(2 * radius + 1);
        if (channels == 4)
            boxBlurRows<4>(bits, bpl, w, h, radius, divide, line);
        else
            boxBlurRows<1>(bits, bpl, w, h, radius, divide, line);
        boxBlurColumns(bits, bpl, w * channels, h, radius, divide, columnSums, ring);
    }
}

QPainterPath roundedRectPath(const QRectF &rect, const Radii &radii)
{
    const Radii r = fitted(rect, radii);
    QPainterPath path;
    if (r.topLeft == 0 && r.topRight == 0 && r.bottomRight == 0 && r.bottomLeft == 0) {
        path.addRect(rect);
        return path;
    }
    if (r.topLeft == r.topRight && r.topLeft == r.bottomRight && r.topLeft == r.bottomLeft) {
        path.addRoundedRect(rect, r.topLeft, r.topLeft);
        return path;
    }
    const qreal l = rect.left(), t = rect.top(), rt = rect.right(), b = rect.bottom();
    path.moveTo(l + r.topLeft, t);
    path.lineTo(rt - r.topRight, t);
    if (r.topRight > 0)
        path.arcTo(rt - 2 * r.topRight, t, 2 * r.topRight, 2 * r.topRight, 90, -90);
    path.lineTo(rt, b - r.bottomRight);
    if (r.bottomRight > 0)
        path.arcTo(rt - 2 * r.bottomRight, b - 2 * r.bottomRight, 2 * r.bottomRight, 2 * r.bottomRight, 0, -90);
    path.lineTo(l + r.bottomLeft, b);
    if (r.bottomLeft > 0)
        path.arcTo(l, b - 2 * r.bottomLeft, 2 * r.bottomLeft, 2 * r.bottomLeft, 270, -90);
    path.lineTo(l, t + r.topLeft);
    if (r.topLeft > 0)
        path.arcTo(l, t, 2 * r.topLeft, 2 * r.topLeft, 180, -90);
    path.closeSubpath();
    return path;
}

QLinearGradient angledGradient(const QRectF &rect, const Gradient &gradient)
{
    const qreal a = qDegreesToRadians(gradient.angle);
    const QPointF direction(std::sin(a), -std::cos(a));
    const qreal length = std::abs(rect.width() * std::sin(a)) + std::abs(rect.height() * std::cos(a));
    const QPointF c = rect.center();
    QLinearGradient g(c - direction * length / 2, c + direction * length / 2);
    const qsizetype n = gradient.colors.size();
    for (qsizetype i = 0; i < n; ++i)
        g.setColorAt(n == 1 ? 0 : qreal(i) / qreal(n - 1), gradient.colors[i]);
    return g;
}

void paintBox(QPainter &painter, const QRectF &rect, const BoxStyle &style)
{
    if (rect.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const Radii radii = fitted(rect, style.radius);
    const QPainterPath shape = roundedRectPath(rect, radii);
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;

    // Outer shadows, last listed first so the first ends on top; CSS hides them under
    // the box, which matters only when the fill lets them show through.
    bool clipped = false;
    for (qsizetype i = style.shadows.size() - 1; i >= 0; --i) {
        const Shadow &s = style.shadows[i];
        if (s.inset || s.color.alpha() == 0)
            continue;
        if (!clipped && !opaque(style)) {
            QPainterPath outside;
            outside.addRect(rect.adjusted(-1000, -1000, 1000, 1000));
            painter.setClipPath(outside.subtracted(shape), Qt::IntersectClip);
            clipped = true;
        }
        QPointF origin;
        if (const QImage *image = shadowImage(rect.size(), radii, s, dpr, origin))
            painter.drawImage(rect.topLeft() + origin, *image);
    }
    if (clipped)
        painter.setClipping(false);

    painter.setPen(Qt::NoPen);
    if (style.gradient)
        painter.setBrush(angledGradient(rect, *style.gradient));
    else
        painter.setBrush(style.fill);
    painter.drawPath(shape);

    bool insetClip = false;
    for (qsizetype i = style.shadows.size() - 1; i >= 0; --i) {
        const Shadow &s = style.shadows[i];
        if (!s.inset || s.color.alpha() == 0)
            continue;
        if (!insetClip) {
            painter.save();
            painter.setClipPath(shape, Qt::IntersectClip);
            insetClip = true;
        }
        QPointF origin;
        if (const QImage *image = shadowImage(rect.size(), radii, s, dpr, origin))
            painter.drawImage(rect.topLeft() + origin, *image);
    }
    if (insetClip)
        painter.restore();

    if (style.borderWidth > 0 && style.border.alpha() > 0) {
        const qreal half = style.borderWidth / 2;
        QPen pen(style.border, style.borderWidth);
        if (style.dashedBorder)
            pen.setDashPattern({3, 2});
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(roundedRectPath(rect.adjusted(half, half, -half, -half), grown(radii, -half)));
    }
    painter.restore();
}

QList<Shadow> shadowCard()
{
    return {{0, 1, 3, 0, QColor(0, 0, 0, 10)}, {0, 4, 12, 0, QColor(0, 0, 0, 8)}};
}

QList<Shadow> shadowGlow()
{
    return {{0, 0, 20, 0, QColor(76, 110, 245, 38)}};
}

QList<Shadow> shadowKey()
{
    return {{0, 1, 0, 1, QColor(0, 0, 0, 20)}, {0, 4, 6, -1, QColor(0, 0, 0, 15)}};
}

QList<Shadow> shadowKeyPressed()
{
    return {{0, 0, 0, 1, QColor(0, 0, 0, 20)}, {0, 1, 2, 0, QColor(0, 0, 0, 10)}};
}

} // namespace velandoria
