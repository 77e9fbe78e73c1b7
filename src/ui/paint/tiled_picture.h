#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>

#include <vector>

class QPainter;
class QRectF;

namespace velandoria {

// An opaque picture kept as zlib-compressed square tiles. Drawing decodes the tiles it
// covers, four bytes a pixel as the window is drawn, and keeps them until dropDecoded(),
// so a window that repaints often pays for decoding once and an idle one holds only the
// compressed bytes (about a tenth of the pixels for the window background).
class TiledPicture
{
public:
    // Tiles above glibc's mmap threshold go straight back to the system when dropped.
    static constexpr int kTileSide = 256;

    TiledPicture() = default;
    // Compresses `image` (kept in its format, which must have no alpha). Slow: built
    // beside the interface.
    explicit TiledPicture(const QImage &image);

    bool isNull() const { return m_tiles.empty(); }
    // In device pixels.
    QSize size() const { return m_size; }
    qreal devicePixelRatio() const { return m_devicePixelRatio; }

    // Draws the part `source` (device pixels of the picture) into `target`, as
    // QPainter::drawImage(target, image, source) would, with `overlay` (a colour, usually
    // translucent) laid over it as QPainter::fillRect would. The overlay is laid into the
    // decoded tiles, so a part drawn again is only copied.
    void draw(QPainter &painter, const QRectF &target, const QRectF &source, const QColor &overlay = {}) const;

    // Bytes held: compressed, and decoded now.
    qsizetype compressedBytes() const;
    qsizetype decodedBytes() const;
    void dropDecoded() const;

private:
    struct Tile {
        QRect rect;
        QByteArray compressed;
        mutable QImage decoded;
    };
    const QImage &tileImage(const Tile &tile, const QColor &overlay) const;

    std::vector<Tile> m_tiles;
    QSize m_size;
    qreal m_devicePixelRatio = 1;
    QImage::Format m_format = QImage::Format_Invalid;
    mutable QColor m_overlay; // laid into the decoded tiles
};

} // namespace velandoria
