#pragma once

#include "ui/paint/box_painter.h"

#include <QPainterPath>
#include <QPixmap>
#include <QWidget>

#include <functional>
#include <vector>

namespace velandoria {

class FrameDriver;
struct FrameTime;

// One display frame of a scene's loop.
struct SceneFrame {
    qint64 nowMs = 0; // the scene's clock: time its loop has run, across restarts
    qreal dt = 0;     // seconds since the previous frame (the first: since the loop started), capped
};

// A moving game's scene: a framed field in which units (a picture with a word on it) move
// along paths their game gives them. Each unit is drawn once into a pixmap for the device pixel
// ratio and moved as a whole; a unit's drawing never changes between frames unless the
// game draws it again (redrawUnit). The field's frame, fill and decorations are drawn once
// per size. A move repaints the unit's old and new places only. A game may draw the whole
// field itself (a backdrop in place of the frame's box) and draw what is not a unit over
// the units (an overlay, repainted where the game asks).
//
// The frame loop runs on a FrameDriver: while it runs, the step gets each display
// frame's time and returns whether anything still moves; the loop stops when it does not.
class GameScene : public QWidget
{
    Q_OBJECT
public:
    // Draws a unit with the painter's origin at the unit's position; `bounds` (relative
    // to that position) holds all it draws, shadows included.
    struct UnitDrawing {
        QRectF bounds;
        std::function<void(QPainter &painter)> paint;
    };
    // Drawn under the units, once per size: the field inside its border.
    using Decoration = std::function<void(QPainter &painter, const QRectF &inner)>;
    // Drawn once per size over the whole widget in place of the frame's box and the
    // decoration; the frame style still gives the border that units stay inside.
    using Backdrop = std::function<void(QPainter &painter, const QRectF &rect)>;
    // Drawn over the units on each repaint, in widget coordinates, clipped like the units
    // to inside the border; `dirty` is the area being repainted.
    using Overlay = std::function<void(QPainter &painter, const QRegion &dirty)>;
    using FrameStep = std::function<bool(const SceneFrame &frame)>;

    explicit GameScene(QWidget *parent = nullptr);
    ~GameScene() override;

    // The field's box: border, fill or gradient, radius, inset shadows. Units are clipped
    // inside the border.
    void setFrameStyle(const BoxStyle &style);
    const BoxStyle &frameStyle() const { return m_frame; }
    void setDecoration(Decoration decoration);
    void setBackdrop(Backdrop backdrop);
    void setOverlay(Overlay overlay);

    // Inside the border; unit positions count from its top-left corner.
    QRectF innerRect() const;
    QSizeF innerSize() const { return innerRect().size(); }

    // Each change returns the area it asks to repaint, in widget coordinates.
    QRegion addUnit(quint64 id, UnitDrawing drawing, QPointF position);
    QRegion moveUnit(quint64 id, QPointF position);
    QRegion redrawUnit(quint64 id, UnitDrawing drawing);
    QRegion removeUnit(quint64 id);
    void clearUnits();
    bool hasUnit(quint64 id) const;
    int unitCount() const { return int(m_units.size()); }
    QList<quint64> unitIds() const; // in drawing order, the last on top
    QPointF unitPosition(quint64 id) const;
    // Where the unit's drawing lies, in widget coordinates.
    QRectF unitRect(quint64 id) const;
    // How often units were drawn into their pixmaps, in all.
    int renderCount() const { return m_renders; }

    // The loop. A restart keeps the scene's clock; its first frame measures from the restart.
    void setFrameStep(FrameStep step);
    void setMaxStepSeconds(qreal seconds) { m_maxStep = seconds; }
    void startLoop();
    void stopLoop();
    bool isLooping() const;
    qint64 clockMs() const { return m_clockMs; }

signals:
    void innerSizeChanged(QSizeF size);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Unit {
        quint64 id = 0;
        UnitDrawing drawing;
        QPointF position;
        QPixmap pixmap;
        qreal pixmapDpr = 0;
    };
    Unit *find(quint64 id);
    const Unit *find(quint64 id) const;
    QRectF placed(const Unit &unit) const;
    QRect dirtyRect(const Unit &unit) const;
    void render(Unit &unit, qreal dpr);
    void ensureBackground(qreal dpr);
    void onFrame(const FrameTime &frame);
    // Clips the painter to the part of `area` inside the border: a rectangle where the
    // area cannot reach a rounded corner, the rounded path within it where it can.
    void clipInside(QPainter &painter, const QRectF &area);

    BoxStyle m_frame;
    Decoration m_decoration;
    Backdrop m_backdrop;
    Overlay m_overlay;
    QPainterPath m_innerPath; // made when a clip first needs it, per size
    QPixmap m_background;
    std::vector<Unit> m_units;
    int m_renders = 0;
    FrameDriver *m_driver;
    FrameStep m_step;
    qreal m_maxStep = 0.1;
    qint64 m_clockMs = 0;
};

} // namespace velandoria
