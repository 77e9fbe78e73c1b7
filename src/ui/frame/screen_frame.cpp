#include "ui/frame/screen_frame.h"

#include "host/base/resource_store.h"
#include "ui/paint/box_painter.h"
#include "ui/motion/fade_in.h"
#include "ui/frame/home_footer.h"
#include "ui/frame/screen_host.h"
#include "ui/theme/style_colors.h"
#include "ui/frame/theme_button.h"
#include "ui/theme/theme_controller.h"
#include "ui/theme/theme_source.h"

#include <QGuiApplication>
#include <QPainter>
#include <QResizeEvent>
#include <QtConcurrent>

#include <malloc.h>

#include <cmath>

namespace velandoria {

namespace {

constexpr int kThemeButtonMargin = 16;
constexpr int kThemeButtonSize = 44;
constexpr int kFooterBottom = 24;
// One display frame at 60 Hz. The work after the first frame keeps the processor busy
// for a while; on a small machine it would otherwise delay the window system and the
// compositor in putting that frame on the screen.
constexpr int kFirstFramePresentMs = 16;

// The picture scaled to cover a size: the larger ratio wins, centred, the overflow
// cropped evenly on both sides.
QImage coverScaled(const QImage &picture, QSize size, qreal dpr)
{
    QImage scaled(size * dpr, QImage::Format_RGB32);
    scaled.setDevicePixelRatio(dpr);
    QPainter p(&scaled);
    const qreal scale = std::max(qreal(size.width()) / picture.width(), qreal(size.height()) / picture.height());
    const QSizeF source(size.width() / scale, size.height() / scale);
    const QRectF sourceRect(QPointF((picture.width() - source.width()) / 2, (picture.height() - source.height()) / 2),
                            source);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(QPointF(0, 0), QSizeF(size)), picture, sourceRect);
    return scaled;
}

// Decodes the background picture and scales it to cover a size; the decoded picture
// (23 MiB) lives only as long as this call.
QImage backgroundCovering(const ResourceStore *resources, QSize size, qreal dpr)
{
    QImage picture;
    if (const auto bytes = resources->read("/images/background.png"))
        picture.loadFromData(*bytes, "PNG");
    if (picture.isNull())
        return {};
    // The picture has no alpha: three bytes a pixel hold it exactly.
    return coverScaled(picture, size, dpr).convertToFormat(QImage::Format_RGB888);
}

template<typename T>
bool hasResult(const QFutureWatcher<T> &job)
{
    const QFuture<T> future = job.future();
    return future.isValid() && future.resultCount() > 0;
}

} // namespace

ScreenFrame::ScreenFrame(const ResourceStore &resources, ThemeController &theme, ScreenTable table,
                         QWidget *parent)
    : QWidget(parent), m_theme(theme), m_resources(resources),
      m_themeSource(new ThemeSource(theme.theme(), theme.desktopIsDark(), this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    theme.applyPaletteTo(this);
    m_themeSource->installOn(this);
    m_host = new ScreenHost(ScreenContext{&resources, systemRandom(), systemClock(), m_themeSource}, table, this);
    m_footer = new HomeFooter(this);
    m_footer->hide();
    m_themeButton = new ThemeButton(this);
    connect(m_themeButton, &QAbstractButton::clicked, &m_theme, &ThemeController::toggle);
    connect(&m_theme, &ThemeController::themeChanged, this, [this](Theme theme) {
        ++m_generation;
        // Repaints the frame and every widget in it, the current screen included.
        m_themeSource->setTheme(theme);
        update();
    });
    connect(&m_theme, &ThemeController::desktopPreferenceChanged, m_themeSource, &ThemeSource::setDesktopPrefersDark);
    connect(m_host, &ScreenHost::screenChanged, this, &ScreenFrame::onScreenChanged);

    // Results are taken out of the finished jobs, which would otherwise keep a reference to
    // them.
    connect(&m_scaleJob, &QFutureWatcher<QImage>::finished, this, [this] {
        if (hasResult(m_scaleJob))
            onScaled(m_scaleJob.future().takeResult(), m_scaleJobFor);
    });
    connect(&m_packJob, &QFutureWatcher<TiledPicture>::finished, this, [this] {
        if (!hasResult(m_packJob))
            return;
        TiledPicture packed = m_packJob.future().takeResult();
        // A picture for another size has arrived meanwhile: its own packing follows.
        if (m_scaled.isNull() || packed.size() != m_scaled.size()) {
            if (!m_scaled.isNull())
                startPacking();
            return;
        }
        // The tiles draw the same pixels: nothing on the screen changes.
        m_tiled = std::move(packed);
        m_scaled = QImage();
        keepDecodedTilesAWhile();
    });
    m_dropDecodedTiles.setSingleShot(true);
    m_dropDecodedTiles.setInterval(kDecodedTilesKeptMs);
    connect(&m_dropDecodedTiles, &QTimer::timeout, this, [this] {
        m_tiled.dropDecoded();
        // The tiles, and whatever else was freed since, go back to the system.
        malloc_trim(0);
    });
}

void ScreenFrame::onScaled(QImage scaled, QSize size)
{
    m_scaled = std::move(scaled);
    m_tiled = TiledPicture();
    m_scaledFor = size;
    ++m_generation;
    update();
    requestScale();
    if (!m_scaled.isNull() && !m_packJob.isRunning())
        startPacking();
    if (hasBackground())
        emit backgroundReady();
}

void ScreenFrame::startPacking()
{
    m_packJob.setFuture(QtConcurrent::run([picture = m_scaled] { return TiledPicture(picture); }));
}

void ScreenFrame::drawPicture(QPainter &painter, const QRectF &target, const QRectF &source,
                              const QColor &overlay) const
{
    if (!m_scaled.isNull()) {
        painter.drawImage(target, m_scaled, source);
        painter.fillRect(target, overlay);
    } else {
        m_tiled.draw(painter, target, source, overlay);
    }
}

void ScreenFrame::keepDecodedTilesAWhile()
{
    if (!m_tiled.isNull())
        m_dropDecodedTiles.start();
}

ScreenFrame *ScreenFrame::of(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (auto *frame = qobject_cast<ScreenFrame *>(const_cast<QWidget *>(w)))
            return frame;
    return nullptr;
}

void ScreenFrame::requestBackground()
{
    m_pictureRequested = true;
    requestScale();
}

void ScreenFrame::requestScale()
{
    // Decoding and scaling the large picture takes a while: it runs beside the interface,
    // one job at a time; a finished job for an outdated size asks for the next one.
    if (!m_pictureRequested || size().isEmpty() || m_scaledFor == size() || m_scaleJob.isRunning())
        return;
    m_scaleJobFor = size();
    m_scaleJob.setFuture(QtConcurrent::run(backgroundCovering, &m_resources, size(), devicePixelRatioF()));
}

void ScreenFrame::paintBackground(QPainter &p, const QRect &area) const
{
    const QSize size = this->size();
    const qreal dpr = m_scaled.isNull() ? m_tiled.devicePixelRatio() : m_scaled.devicePixelRatio();
    const QColor overlay = roleColor(ColorRole::BgOverlay, m_theme.theme());
    if (m_scaledFor == size && hasPicture()) {
        drawPicture(p, QRectF(QPointF(0, 0), QSizeF(area.size())),
                    QRectF(QPointF(area.topLeft()) * dpr, QSizeF(area.size()) * dpr), overlay);
    } else if (hasPicture()) {
        // The picture as scaled for the last size, stretched until this size's arrives.
        drawPicture(p, QRectF(QPointF(-area.topLeft()), QSizeF(size)), QRectF(QPointF(0, 0), QSizeF(m_scaledFor) * dpr),
                    overlay);
    } else {
        // Until the picture is decoded: its sky and meadow as a soft gradient.
        QLinearGradient g(0, -area.top(), 0, size.height() - area.top());
        g.setColorAt(0, QColor(0x9cc4e4));
        g.setColorAt(0.55, QColor(0xe9eef0));
        g.setColorAt(0.62, QColor(0xa9c98e));
        g.setColorAt(1, QColor(0x6fa453));
        p.fillRect(QRect(QPoint(0, 0), area.size()), g);
        p.fillRect(QRect(QPoint(0, 0), area.size()), overlay);
    }
}

QPixmap ScreenFrame::blurredBackdrop(const QRect &rect, qreal blurRadius)
{
    if (m_backdropKey == m_generation && m_backdropBlur == blurRadius && m_backdropRect.topLeft() == rect.topLeft()
        && m_backdropRect.width() == rect.width() && m_backdropRect.height() >= rect.height())
        return m_backdrop;
    // The source reaches a margin beyond the picture on every side, further than the blur
    // reaches, so a row's pixels do not depend on how far down the picture goes: one made
    // tall enough serves the top bars of every screen.
    const QRect band(rect.topLeft(), QSize(rect.width(), std::max(rect.height(), kBackdropBandHeight)));
    const qreal dpr = devicePixelRatioF();
    const int margin = int(std::ceil(blurRadius * 1.5));
    const QRect source = band.adjusted(-margin, -margin, margin, margin).intersected(this->rect());
    QImage region(source.size() * dpr, QImage::Format_ARGB32_Premultiplied);
    region.setDevicePixelRatio(dpr);
    {
        QPainter p(&region);
        paintBackground(p, source);
    }
    keepDecodedTilesAWhile();
    region.setDevicePixelRatio(1);
    gaussianBlur(region, blurRadius / 2 * dpr);
    const QPoint offset = (band.topLeft() - source.topLeft()) * dpr;
    QImage cropped = region.copy(QRect(offset, band.size() * dpr));
    cropped.setDevicePixelRatio(dpr);
    m_backdrop = QPixmap::fromImage(std::move(cropped));
    m_backdropRect = band;
    m_backdropBlur = blurRadius;
    m_backdropKey = m_generation;
    return m_backdrop;
}

void ScreenFrame::afterFirstFrame(std::function<void()> step)
{
    if (m_firstFrameStepsRan)
        QMetaObject::invokeMethod(this, std::move(step), Qt::QueuedConnection);
    else
        m_afterFirstFrame.push_back(std::move(step));
}

void ScreenFrame::showControlsAfterFirstFrame()
{
    if (m_firstFramePainted)
        return;
    // Their first paint (the button's icon and its shadow among it) would come before the
    // window's first frame.
    m_controlsAfterFirstFrame = true;
    m_host->hide();
    m_themeButton->hide();
}

void ScreenFrame::runFirstFrameSteps()
{
    m_firstFrameStepsRan = true;
    if (std::exchange(m_controlsAfterFirstFrame, false)) {
        m_host->show();
        m_themeButton->show();
    }
    requestScale();
    for (const auto &step : std::exchange(m_afterFirstFrame, {}))
        step();
}

void ScreenFrame::paintEvent(QPaintEvent *event)
{
    if (!m_firstFramePainted) {
        // Queued, the steps begin once this frame has been flushed to the window and the
        // window system has taken it, and a display frame later. The picture is not
        // needed for the first frame either: its decoding starts with them.
        m_firstFramePainted = true;
        m_firstFrameAtMs = m_host->context().clock();
        m_pictureRequested = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                QGuiApplication::sync();
                QTimer::singleShot(kFirstFramePresentMs, this, &ScreenFrame::runFirstFrameSteps);
            },
            Qt::QueuedConnection);
    }
    // Rectangle by rectangle: a clip of one rectangle lets the picture be copied as it is,
    // where a clip of several would send every pixel through Qt's general blending, spread
    // over its thread pool, at every frame of a game in front.
    QPainter p(this);
    for (const QRect &area : event->region()) {
        p.save();
        p.setClipRect(area);
        p.translate(area.topLeft());
        paintBackground(p, area);
        p.restore();
    }
    keepDecodedTilesAWhile();
}

void ScreenFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    ++m_generation;
    requestScale();
    layoutChildren();
}

void ScreenFrame::layoutChildren()
{
    m_host->setGeometry(rect());
    m_themeButton->setGeometry(width() - kThemeButtonMargin - kThemeButtonSize,
                               height() - kThemeButtonMargin - kThemeButtonSize, kThemeButtonSize,
                               kThemeButtonSize);
    const int footerHeight = m_footer->sizeHint().height();
    m_footer->setGeometry(0, height() - kFooterBottom - footerHeight, width(), footerHeight);
    m_footer->raise();
    m_themeButton->raise();
}

void ScreenFrame::onScreenChanged(const QString &address)
{
    if (m_firstFrameAtMs >= 0) {
        const qint64 firstFrameAt = std::exchange(m_firstFrameAtMs, -1);
        if (Screen *screen = m_host->currentScreen())
            for (FadeIn *fade : screen->findChildren<FadeIn *>())
                fade->followClock(m_host->context().clock, firstFrameAt);
    }
    m_footer->setVisible(address == u"/");
    layoutChildren();
}

} // namespace velandoria
