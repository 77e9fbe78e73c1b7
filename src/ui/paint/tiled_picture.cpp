#include "ui/paint/tiled_picture.h"

#include <QPainter>

namespace velandoria {

TiledPicture::TiledPicture(const QImage &image)
    : m_size(image.size()), m_devicePixelRatio(image.devicePixelRatio()), m_format(image.format())
{
    for (int y = 0; y < image.height(); y += kTileSide) {
        for (int x = 0; x < image.width(); x += kTileSide) {
            const QRect rect(x, y, std::min(kTileSide, image.width() - x), std::min(kTileSide, image.height() - y));
            const QImage tile = image.copy(rect);
            m_tiles.push_back(
                {rect, qCompress(reinterpret_cast<const uchar *>(tile.constBits()), tile.sizeInBytes()), {}});
        }
    }
}

QImage TiledPicture::tileImage(const Tile &tile) const
{
    if (tile.decoded.isEmpty())
        tile.decoded = qUncompress(tile.compressed);
    const qsizetype bytesPerLine = tile.decoded.size() / tile.rect.height();
    return QImage(reinterpret_cast<const uchar *>(tile.decoded.constData()), tile.rect.width(), tile.rect.height(),
                  bytesPerLine, m_format);
}

void TiledPicture::draw(QPainter &painter, const QRectF &target, const QRectF &source) const
{
    if (source.isEmpty())
        return;
    const qreal sx = target.width() / source.width();
    const qreal sy = target.height() / source.height();
    for (const Tile &tile : m_tiles) {
        const QRectF part = source.intersected(QRectF(tile.rect));
        if (part.isEmpty())
            continue;
        const QRectF to(target.x() + (part.x() - source.x()) * sx, target.y() + (part.y() - source.y()) * sy,
                        part.width() * sx, part.height() * sy);
        painter.drawImage(to, tileImage(tile), part.translated(-tile.rect.topLeft()));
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
        bytes += tile.decoded.size();
    return bytes;
}

void TiledPicture::dropDecoded()
{
    for (Tile &tile : m_tiles)
        tile.decoded = QByteArray();
}

} // namespace velandoria
