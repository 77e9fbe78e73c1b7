/*
 * Serves the window icon from raw pixels in the resource store. The QIcon wraps an engine that
 * keeps only a reference to the store; each request for a pixmap reads the pixels again, scales
 * them and lets the image go. Painting takes the same path with the scale of the device painted
 * on.
 */
#include "host/window_icon.h"

#include "host/base/resource_store.h"

#include <QIconEngine>
#include <QPainter>

#include <string_view>

namespace velandoria {

namespace {

constexpr std::string_view kWindowIconKey = "/icons/icon.rgba";

class StoredIconEngine : public QIconEngine
{
public:
    explicit StoredIconEngine(const ResourceStore &resources) : m_resources(resources) {}

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    // A request for 64 x 64 at scale 2 yields 128 x 128 pixels, and the ratio set on the pixmap
    // makes it measure 64 x 64 again when drawn. A null image skips the scaling and ends as a null
    // pixmap.
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode, QIcon::State, qreal scale) override
    {
        QImage image = windowIconImage(m_resources);
        const QSize wanted = size * scale;
        if (!image.isNull() && wanted != image.size() && !wanted.isEmpty())
            image = image.scaled(wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QPixmap pixmap = QPixmap::fromImage(std::move(image));
        pixmap.setDevicePixelRatio(scale);
        return pixmap;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, scaledPixmap(rect.size(), mode, state, dpr));
    }

    // The largest square that fits the request, never above the stored side: 100 x 40 gives 40 x
    // 40, and 1024 x 1024 gives 512 x 512.
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        return QSize(kWindowIconSide, kWindowIconSide).scaled(size, Qt::KeepAspectRatio).boundedTo(
            QSize(kWindowIconSide, kWindowIconSide));
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {QSize(kWindowIconSide, kWindowIconSide)};
    }

    QString key() const override { return QStringLiteral("velandoria-stored"); }
    QIconEngine *clone() const override { return new StoredIconEngine(m_resources); }

private:
    // Held by reference and passed on to clones, so the store must outlive every icon made from
    // it.
    const ResourceStore &m_resources;
};

} // namespace

QImage windowIconImage(const ResourceStore &resources)
{
    const std::optional<QByteArray> bytes = resources.read(kWindowIconKey);
    // The rows carry no header, so the byte count is the one check: 512 * 512 * 4 = 1048576.
    if (!bytes || bytes->size() != qsizetype(kWindowIconSide) * kWindowIconSide * 4)
        return {};
    // This QImage constructor only borrows the buffer; the deep copy is needed because the bytes
    // are destroyed on return.
    return QImage(reinterpret_cast<const uchar *>(bytes->constData()), kWindowIconSide, kWindowIconSide,
                  kWindowIconSide * 4, QImage::Format_RGBA8888)
        .copy();
}

QIcon windowIcon(const ResourceStore &resources)
{
    return QIcon(new StoredIconEngine(resources));
}

} // namespace velandoria
