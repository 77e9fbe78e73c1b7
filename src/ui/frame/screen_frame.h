#pragma once

#include "ui/frame/screen.h"
#include "ui/theme/theme.h"
#include "ui/paint/tiled_picture.h"

#include <QFutureWatcher>
#include <QImage>
#include <QPixmap>
#include <QTimer>

class QPainter;
#include <QWidget>

#include <functional>
#include <vector>

namespace velandoria {

class HomeFooter;
class ResourceStore;
class ScreenHost;
class ThemeButton;
class ThemeController;
class ThemeSource;

// What the window always shows: the background picture under its veil, the current
// screen, the theme button in the bottom-right corner and, on the home screen, the footer.
//
// The frame gives every screen the program's context: the resource store, the program's
// random numbers and clock, and a theme source that follows the theme controller (the
// frame's own widgets draw from it too).
class ScreenFrame : public QWidget
{
    Q_OBJECT
public:
    ScreenFrame(const ResourceStore &resources, ThemeController &theme, ScreenTable table, QWidget *parent = nullptr);

    ScreenHost *screenHost() const { return m_host; }
    ThemeButton *themeButton() const { return m_themeButton; }
    HomeFooter *footer() const { return m_footer; }
    ThemeSource *themeSource() const { return m_themeSource; }

    // The background (veil included) behind a rectangle of the frame, blurred: what a
    // translucent bar shows through itself. The picture starts at the rectangle's top-left
    // corner and may reach further down than the rectangle: draw the part it covers.
    QPixmap blurredBackdrop(const QRect &rect, qreal blurRadius);
    // Pictures made by blurredBackdrop() are at least this tall.
    static constexpr int kBackdropBandHeight = 96;

    // The frame a widget is drawn in, if any.
    static ScreenFrame *of(const QWidget *widget);

    // Runs `step` once the frame's first frame has been painted, handed to the window
    // system and given a display frame to reach the screen (at once, queued, when that has
    // happened already): start-up work that the first frame does not show waits for it.
    // The first screen shown after that frame fades in from it: that frame showed the
    // screen at its fade's start, transparent.
    void afterFirstFrame(std::function<void()> step);
    // Leaves the screen and the theme button out of the first frame, which then draws the
    // background alone; they are shown as the steps above begin.
    void showControlsAfterFirstFrame();
    bool hasPaintedFirstFrame() const { return m_firstFramePainted; }

    // Starts decoding and scaling the background picture for the frame's size now rather
    // than after the first frame; returns at once. backgroundReady() follows.
    void requestBackground();
    // Whether the picture scaled for the frame's present size is there to be drawn.
    bool hasBackground() const { return m_scaledFor == size() && hasPicture(); }

    // The background as kept once it has been compressed (null before): tests look at it.
    const TiledPicture &keptBackground() const { return m_tiled; }

    // How long decoded background tiles stay after the last paint that used them.
    static constexpr int kDecodedTilesKeptMs = 1000;

signals:
    // The picture for the frame's present size has arrived: hasBackground() holds.
    void backgroundReady();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void requestScale();
    void onScaled(QImage scaled, QSize size);
    void startPacking();
    // Draws the part `source` (device pixels) of the picture for m_scaledFor into `target`,
    // with the theme's overlay colour over it.
    void drawPicture(QPainter &painter, const QRectF &target, const QRectF &source, const QColor &overlay) const;
    bool hasPicture() const { return !m_scaled.isNull() || !m_tiled.isNull(); }
    void keepDecodedTilesAWhile();
    // Paints the background with its veil for `area` (frame coordinates) at the painter's
    // origin.
    void paintBackground(QPainter &painter, const QRect &area) const;
    void layoutChildren();
    void runFirstFrameSteps();
    void onScreenChanged(const QString &address);

    ThemeController &m_theme;
    const ResourceStore &m_resources;
    ThemeSource *m_themeSource;
    ScreenHost *m_host;
    ThemeButton *m_themeButton;
    HomeFooter *m_footer;
    // Only the picture as the frame shows it is kept: each size is decoded and scaled anew
    // beside the interface, and the full picture is dropped as soon as it is scaled. The
    // scaled picture is shown at once and then compressed into tiles, also beside the
    // interface; once they are ready the plain copy goes.
    bool m_pictureRequested = false;
    bool m_firstFramePainted = false;
    // On the host's clock; -1 until then, and once the first screen after it is shown.
    qint64 m_firstFrameAtMs = -1;
    std::vector<std::function<void()>> m_afterFirstFrame;
    bool m_firstFrameStepsRan = false;
    bool m_controlsAfterFirstFrame = false;
    QFutureWatcher<QImage> m_scaleJob;
    QSize m_scaleJobFor;
    QImage m_scaled;          // the picture scaled to cover m_scaledFor, until m_tiled holds it
    TiledPicture m_tiled;
    QSize m_scaledFor;
    QFutureWatcher<TiledPicture> m_packJob;
    QTimer m_dropDecodedTiles;
    QPixmap m_backdrop;
    QRect m_backdropRect;
    qreal m_backdropBlur = 0;
    qint64 m_backdropKey = -1;
    qint64 m_generation = 0;
};

} // namespace velandoria
