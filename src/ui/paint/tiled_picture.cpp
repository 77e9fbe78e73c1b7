/*
 * Cuts a picture into tiles, compresses each one, and decodes a tile the first time a draw touches
 * it. draw() finds the tiles that the source part crosses, and tileImage() hands over their pixels
 * with the overlay already painted in. The decoded tiles share one overlay colour, so a draw with
 * another colour discards them all.
 */
#include "ui/paint/tiled_picture.h"

#include <QPainter>

namespace velandoria {

TiledPicture::TiledPicture(const QImage &image)
    : m_size(image.size()), m_devicePixelRatio(image.devicePixelRatio()), m_format(image.format())
{
    for (int y = 0; y < image.height(); y += kTileSide) {
        for (int x = 0; x < image.width(); x += kTileSide) {
            // Tiles in the last column and row are cut to what remains: a width of 602 gives 256,
            // 256 and 90.
            const QRect rect(x, y, std::min(kTileSide, image.width() - x), std::min(kTileSide, image.height() - y));
            const QImage tile = image.copy(rect);
            m_tiles.push_back(
                {rect, qCompress(reinterpret_cast<const uchar *>(tile.constBits()), tile.sizeInBytes()), {}});
        }
    }
}

const QImage &TiledPicture::tileImage(const Tile &tile, const QColor &overlay) const
{
    // Tiles decoded so far carry the old colour, and it can't be taken out again.
    if (overlay != m_overlay) {
        dropDecoded();
        m_overlay = overlay;
    }
    if (tile.decoded.isNull()) {
        const QByteArray pixels = qUncompress(tile.compressed);
        // Rows may be padded, so the stride comes from the data: 90 pixels of 3 bytes take 272
        // bytes, not 270.
        const qsizetype bytesPerLine = pixels.size() / tile.rect.height();
        const QImage packed(reinterpret_cast<const uchar *>(pixels.constData()), tile.rect.width(),
                            tile.rect.height(), bytesPerLine, m_format);
        // Kept in the window's own format: a tile drawn at every frame of a game is then
        // copied, not converted (on Qt's thread pool) every time.
        tile.decoded = packed.convertToFormat(QImage::Format_RGB32);
        if (m_overlay.isValid() && m_overlay.alpha() > 0) {
            QPainter p(&tile.decoded);
            p.fillRect(tile.decoded.rect(), m_overlay);
        }
    }
    return tile.decoded;
}

void TiledPicture::draw(QPainter &painter, const QRectF &target, const QRectF &source, const QColor &overlay) const
{
    if (source.isEmpty())
        return;
    const qreal sx = target.width() / source.width();
    const qreal sy = target.height() / source.height();
    for (const Tile &tile : m_tiles) {
        const QRectF part = source.intersected(QRectF(tile.rect));
        if (part.isEmpty())
            continue;
        // Each part lands in proportion to its place in the source: with source x 200, target x 0
        // and sx 0.5, a part starting at 256 is drawn at 28.
        const QRectF to(target.x() + (part.x() - source.x()) * sx, target.y() + (part.y() - source.y()) * sy,
                        part.width() * sx, part.height() * sy);
        painter.drawImage(to, tileImage(tile, overlay), part.translated(-tile.rect.topLeft()));
    }
}

qsizetype TiledPicture::compressedBytes() const
{
    qsizetype bytes = 0;
    for (const Tile &tile : m_tiles)
        bytes += tile.compressed.size();
    return bytes;
}

qsizetype TiledPicture::decodedBytes() const
{
    qsizetype bytes = 0;
    for (const Tile &tile : m_tiles)
        bytes += tile.decoded.sizeInBytes();
    return bytes;
}

void TiledPicture::dropDecoded() const
{
    for (const Tile &tile : m_tiles)
        tile.decoded = QImage();
}

} // namespace velandoria
