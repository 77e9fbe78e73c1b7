/*
 * Draws a running underwater game: the scene with its animals above, the on-screen keyboard below.
 * follow() compares the game's animals with m_drawn, the record of what the scene shows, and adds,
 * redraws, moves or removes units to match; then it updates the keyboard's marks. m_drawn and the
 * scene's units must change together, which is why clear() empties both. The scene's backdrop of
 * bands and ovals is painted separately by paintSeaDecorations().
 */
#include "games/underwater/underwater_play_view.h"

#include "games/underwater/underwater_decorations.h"
#include "games/underwater/underwater_game.h"
#include "games/underwater/underwater_looks.h"
#include "ui/game/game_scene.h"
#include "ui/game/key_grid.h"

#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace velandoria {

namespace {

QColor withOpacity(quint32 rgb, double opacity)
{
    QColor c = QColor::fromRgb(rgb);
    c.setAlphaF(float(opacity));
    return c;
}

// Fades from the scene's edge inwards. With inner.bottom() at 300, a bottom band 40 high covers y
// 260 to 300, at full opacity at 300 and clear at 260. The clear end keeps the band's own colour,
// so only the opacity changes.
void paintBand(QPainter &p, const QRectF &inner, const SeaBand &band)
{
    const QRectF rect = band.atTop ? QRectF(inner.left(), inner.top(), inner.width(), band.height)
                                   : QRectF(inner.left(), inner.bottom() - band.height, inner.width(), band.height);
    QColor clear = withOpacity(band.rgb, 0);
    QLinearGradient gradient(band.atTop ? rect.topLeft() : rect.bottomLeft(), band.atTop ? rect.bottomLeft() : rect.topLeft());
    gradient.setColorAt(0, withOpacity(band.rgb, band.opacity));
    gradient.setColorAt(1, clear);
    p.fillRect(rect, gradient);
}

// A soft oval: drawn into its own small image and blurred, as the scene's background is
// drawn once per size.
void paintSoftOval(QPainter &p, const QRectF &rect, const QColor &colour)
{
    const qreal dpr = p.device()->devicePixelRatioF();
    // Room on each side for the blur to spread without being cut off at the image's edge.
    const int margin = 4;
    // Sized in device pixels to stay sharp on scaled displays: a 40 by 20 oval at ratio 2 needs
    // (48 by 28) * 2 = 96 by 56.
    QImage image((rect.size().toSize() + QSize(2 * margin, 2 * margin)) * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    {
        // Confined to its own block so that painting on the image has ended before the blur
        // changes its pixels.
        QPainter ip(&image);
        ip.setRenderHint(QPainter::Antialiasing);
        ip.setPen(Qt::NoPen);
        ip.setBrush(colour);
        ip.drawEllipse(QRectF(QPointF(margin, margin), rect.size()));
    }
    gaussianBlur(image, 1 * dpr);
    p.drawImage(rect.topLeft() - QPointF(margin, margin), image);
}

} // namespace

void paintSeaDecorations(QPainter &p, const QRectF &inner)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    paintBand(p, inner, seaTopBand);
    paintBand(p, inner, seaBottomBand);
    for (const SeaOval &oval : seaOvals) {
        // The oval's rectangle is worked out from the size alone, so it must be shifted to where
        // the inner area begins.
        const QRectF rect = QRectF(seaOvalRect(oval, inner.size().toSize())).translated(inner.topLeft());
        const QColor colour = withOpacity(oval.rgb, oval.opacity);
        if (oval.softened) {
            paintSoftOval(p, rect, colour);
        } else {
            p.setBrush(colour);
            p.drawEllipse(rect);
        }
    }
    p.restore();
}

UnderwaterPlayView::UnderwaterPlayView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("underwater-play"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(underwaterPlayColumnGap);

    m_scene = new GameScene(this);
    m_scene->setObjectName(QStringLiteral("underwater-scene"));
    m_scene->setFrameStyle(underwaterSceneFrame());
    m_scene->setDecoration(paintSeaDecorations);
    m_scene->setMaxStepSeconds(underwaterMaxFrameStep);
    m_scene->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    column->addWidget(m_scene);

    m_keys = new KeyGrid(underwaterKeyGrid, this);
    column->addWidget(m_keys);
    column->addStretch(1);
    // A starting size until the real one is set; it needs both the scene and the keyboard to
    // exist.
    setWindowSize(QSize(1400, 900));
}

// The scene's units draw with the art; they go first.
UnderwaterPlayView::~UnderwaterPlayView()
{
    // Members are destroyed before the QWidget base deletes its children, so without this the
    // scene would outlive m_art while still holding units.
    m_scene->clearUnits();
}

void UnderwaterPlayView::setWindowSize(QSize size)
{
    m_scene->setFixedHeight(underwaterSceneHeight(size));
    m_keys->setWidthStep(widthStepFor(size.width()));
    // Only stored here; follow() redraws the figures at its next call, as the flag is part of what
    // it compares.
    m_large = underwaterLargeFigures(size.width());
}

void UnderwaterPlayView::clear()
{
    m_scene->clearUnits();
    // An entry left here would make follow() take an animal with the same id as already shown, and
    // move a unit the scene has dropped.
    m_drawn.clear();
    m_keys->setNextKey(QString());
    m_keys->clearLastKey();
}

void UnderwaterPlayView::follow(const UnderwaterGame &game)
{
    const SeaAnimal *target = game.target();
    QHash<int, Drawn> drawn;
    drawn.reserve(game.animals().size());
    for (const SeaAnimal &animal : game.animals()) {
        // Holds what changes a figure's look; position is left out, so plain swimming moves the
        // unit without a redraw. When the target changes, the flag flips on the old and the new
        // one, and both are redrawn.
        const Drawn want{animal.progress, target && target->id == animal.id, m_large};
        const QPointF position(animal.x, animal.y);
        const auto before = m_drawn.constFind(animal.id);
        if (before == m_drawn.cend()) {
            m_scene->addUnit(quint64(animal.id), m_art.figure(animal, want.target, want.large), position);
            ++m_figuresMade;
        } else {
            if (*before != want) {
                m_scene->redrawUnit(quint64(animal.id), m_art.figure(animal, want.target, want.large));
                ++m_figuresMade;
            }
            m_scene->moveUnit(quint64(animal.id), position);
        }
        drawn.insert(animal.id, want);
    }
    // Animals that have left the game are found by absence: with 3, 4, 5 shown before and 4, 5, 6
    // now, 6 was added above and 3 is removed here.
    for (auto it = m_drawn.cbegin(); it != m_drawn.cend(); ++it)
        if (!drawn.contains(it.key()))
            m_scene->removeUnit(quint64(it.key()));
    m_drawn = std::move(drawn);

    const std::optional<char16_t> next = game.nextKey();
    m_keys->setNextKey(next ? QString(QChar(*next)) : QString());
    if (game.feedback())
        m_keys->setLastKey(game.feedback()->keyToken, game.feedback()->matched);
    else
        m_keys->clearLastKey();
}

} // namespace velandoria
