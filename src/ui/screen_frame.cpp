/*
 * Composes the window's background and lays out the screen host, footer and theme button over it.
 * The picture is decoded once on a pool thread, then scaled there for the current size; each
 * finished job hands its result to the interface thread, which stores it and moves on to the next
 * stage. rebuildBackground() combines the scaled picture, or a gradient before there is one, with
 * the theme's overlay into m_composed. Painting and blurredBackdrop() both read from that pixmap,
 * and m_generation tells the backdrop cache when it has been replaced.
 */
#include "ui/screen_frame.h"

#include "host/resource_store.h"
#include "ui/box_painter.h"
#include "ui/home_footer.h"
#include "ui/screen_host.h"
#include "ui/style_colors.h"
#include "ui/theme_button.h"
#include "ui/theme_controller.h"
#include "ui/theme_source.h"

#include <QPainter>
#include <QResizeEvent>
#include <QtConcurrent>

#include <cmath>

namespace velandoria {

namespace {

constexpr int kThemeButtonMargin = 16;
constexpr int kThemeButtonSize = 44;
constexpr int kFooterBottom = 24;

// Runs on a pool thread, so the store must outlive the job. If the resource can't be read or
// decoded the image is null, no scaling is ever requested, and the gradient stays.
QImage decodeBackground(const ResourceStore *resources)
{
    QImage image;
    if (const auto bytes = resources->read("/images/background.png"))
        image.loadFromData(*bytes, "PNG");
    return image;
}

// The picture scaled to cover a size: the larger ratio wins, centred, the overflow
// cropped evenly on both sides.
QImage coverScaled(const QImage &picture, QSize size, qreal dpr)
{
    QImage scaled(size * dpr, QImage::Format_RGB32);
    scaled.setDevicePixelRatio(dpr);
    QPainter p(&scaled);
    // A 1600 x 900 picture for 800 x 600 has the ratios 0.5 and 0.667; with the larger one the
    // source is 1200 x 900, starting at x = 200.
    const qreal scale = std::max(qreal(size.width()) / picture.width(), qreal(size.height()) / picture.height());
    const QSizeF source(size.width() / scale, size.height() / scale);
    const QRectF sourceRect(QPointF((picture.width() - source.width()) / 2, (picture.height() - source.height()) / 2),
                            source);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(QPointF(0, 0), QSizeF(size)), picture, sourceRect);
    return scaled;
}

} // namespace

ScreenFrame::ScreenFrame(const ResourceStore &resources, ThemeController &theme, ScreenTable table,
                         QWidget *parent)
    : QWidget(parent), m_theme(theme), m_themeSource(new ThemeSource(theme.theme(), theme.desktopIsDark(), this))
{
    // Qt then doesn't clear the area before painting, so paintEvent() has to cover every exposed
    // pixel; the composed picture is opaque and fills the frame.
    setAttribute(Qt::WA_OpaquePaintEvent);
    theme.applyPaletteTo(this);
    m_themeSource->installOn(this);
    m_host = new ScreenHost(ScreenContext{&resources, systemRandom(), systemClock(), m_themeSource}, table, this);
    m_footer = new HomeFooter(this);
    m_footer->hide();
    m_themeButton = new ThemeButton(this);
    connect(m_themeButton, &QAbstractButton::clicked, &m_theme, &ThemeController::toggle);
    connect(&m_theme, &ThemeController::themeChanged, this, [this](Theme theme) {
        rebuildBackground();
        // Repaints the frame and every widget in it, the current screen included.
        m_themeSource->setTheme(theme);
        update();
    });
    connect(&m_theme, &ThemeController::desktopPreferenceChanged, m_themeSource, &ThemeSource::setDesktopPrefersDark);
    connect(m_host, &ScreenHost::screenChanged, this, &ScreenFrame::onScreenChanged);

    connect(&m_backgroundLoad, &QFutureWatcher<QImage>::finished, this, [this] {
        m_background = m_backgroundLoad.result();
        requestScale();
    });
    connect(&m_scaleJob, &QFutureWatcher<QImage>::finished, this, [this] {
        m_scaled = m_scaleJob.result();
        // The size the job was started for, not the present one: after a resize in between, the
        // mismatch makes rebuildBackground() request another job.
        m_scaledFor = m_scaleJobFor;
        rebuildBackground();
        update();
    });
    // Decoding the large picture takes longer than opening the window: it runs beside.
    m_backgroundLoad.setFuture(QtConcurrent::run(decodeBackground, &resources));
}

// The search starts at the widget itself and goes up through its parents; the result is null if it
// isn't inside a frame.
ScreenFrame *ScreenFrame::of(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (auto *frame = qobject_cast<ScreenFrame *>(const_cast<QWidget *>(w)))
            return frame;
    return nullptr;
}

// Blocks until both jobs are done. Their finished() handlers need the event loop, so the decoded
// picture is fetched here directly and, if the scaled one on hand is for another size, scaled on
// this thread.
void ScreenFrame::waitForBackground()
{
    m_backgroundLoad.waitForFinished();
    m_scaleJob.waitForFinished();
    m_background = m_backgroundLoad.result();
    if (!m_background.isNull() && m_scaledFor != size()) {
        m_scaled = coverScaled(m_background, size(), devicePixelRatioF());
        m_scaledFor = size();
    }
    rebuildBackground();
}

void ScreenFrame::requestScale()
{
    // Scaling the large picture takes a while: it runs beside the interface, one job at a
    // time; a finished job for an outdated size asks for the next one.
    if (m_background.isNull() || size().isEmpty() || m_scaledFor == size() || m_scaleJob.isRunning())
        return;
    // Noted before the job starts, since the finished handler can't tell the size from the image
    // alone.
    m_scaleJobFor = size();
    m_scaleJob.setFuture(QtConcurrent::run(coverScaled, m_background, size(), devicePixelRatioF()));
}

void ScreenFrame::rebuildBackground()
{
    const QSize size = this->size();
    const Theme theme = m_theme.theme();
    const qreal dpr = devicePixelRatioF();
    if (size.isEmpty())
        return;
    QImage composed(size * dpr, QImage::Format_RGB32);
    composed.setDevicePixelRatio(dpr);
    {
        QPainter p(&composed);
        if (!m_scaled.isNull()) {
            // The picture as scaled for this size, or stretched from the last size until then.
            p.drawImage(QRectF(QPointF(0, 0), QSizeF(size)), m_scaled);
        } else {
            // Until the picture is decoded: its sky and meadow as a soft gradient.
            QLinearGradient g(0, 0, 0, size.height());
            g.setColorAt(0, QColor(0x9cc4e4));
            g.setColorAt(0.55, QColor(0xe9eef0));
            g.setColorAt(0.62, QColor(0xa9c98e));
            g.setColorAt(1, QColor(0x6fa453));
            p.fillRect(QRect(QPoint(0, 0), size), g);
        }
        p.fillRect(QRect(QPoint(0, 0), size), roleColor(ColorRole::BgOverlay, theme));
    }
    m_composed = QPixmap::fromImage(std::move(composed));
    m_composedFor = size;
    m_composedTheme = theme;
    // Makes the cached backdrop stale, as it was cut from the previous picture.
    ++m_generation;
    // Keeps the chain going after a resize or an outdated job; requestScale() itself returns while
    // there is no picture or a job is running.
    if (m_scaledFor != size)
        requestScale();
}

// Keeps only the last result, so callers that alternate between rectangles or radii blur anew each
// time.
QPixmap ScreenFrame::blurredBackdrop(const QRect &rect, qreal blurRadius)
{
    if (m_composedFor != size() || m_composedTheme != m_theme.theme())
        rebuildBackground();
    if (m_backdropKey == m_generation && m_backdropRect == rect && m_backdropBlur == blurRadius)
        return m_backdrop;
    const qreal dpr = m_composed.devicePixelRatio();
    // The blur needs real pixels from around the rectangle, or its edges would come out wrong. The
    // margin is three times the value given to gaussianBlur(): a radius of 12 gives 18 px against
    // 6.
    const int margin = int(std::ceil(blurRadius * 1.5));
    const QRect source = rect.adjusted(-margin, -margin, margin, margin).intersected(this->rect());
    QImage region = m_composed.copy(QRect(source.topLeft() * dpr, source.size() * dpr)).toImage()
                        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    gaussianBlur(region, blurRadius / 2 * dpr);
    // The margin may have been clipped at the frame's edge, so the offset is measured: for a
    // rectangle at x = 5 and a margin of 18 it is 5 logical pixels, not 18.
    const QPoint offset = (rect.topLeft() - source.topLeft()) * dpr;
    QImage cropped = region.copy(QRect(offset, rect.size() * dpr));
    cropped.setDevicePixelRatio(dpr);
    m_backdrop = QPixmap::fromImage(std::move(cropped));
    m_backdropRect = rect;
    m_backdropBlur = blurRadius;
    m_backdropKey = m_generation;
    return m_backdrop;
}

void ScreenFrame::paintEvent(QPaintEvent *event)
{
    if (m_composed.isNull() || m_composedTheme != m_theme.theme())
        rebuildBackground();
    QPainter p(this);
    // The target is in logical pixels but the source in the pixmap's own, hence the factor; only
    // the exposed part is copied.
    p.drawPixmap(event->rect(), m_composed, QRectF(QPointF(event->rect().topLeft()) * m_composed.devicePixelRatio(),
                                                    QSizeF(event->rect().size()) * m_composed.devicePixelRatio()));
}

void ScreenFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    rebuildBackground();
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
    // The footer spans the full width and overlaps the button's corner, so the button is raised
    // last to stay on top and take the clicks.
    m_footer->raise();
    m_themeButton->raise();
}

void ScreenFrame::onScreenChanged(const QString &address)
{
    m_footer->setVisible(address == u"/");
    layoutChildren();
}

} // namespace velandoria
