/*
 * Paints a card's box, icon tile and title itself, leaves the content to child widgets in a
 * vertical layout, and draws the disc on a transparent child kept above them. applyLook() turns
 * the look into layout margins, while headerRect() and the rectangles built on it place the header
 * for painting; both count from the same padding and border, so a change to one needs the same
 * change in the other. The shadow belongs to a separate widget, made when the card is shown with a
 * parent.
 */
#include "ui/game/game_card.h"

#include "ui/paint/shadow_layer.h"
#include "ui/theme/theme_source.h"

#include <QChildEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace velandoria {

GameCard::GameCard(const GameCardLook &look, const QString &title, const VectorIcon *icon, QWidget *parent)
    : QWidget(parent), m_title(title), m_icon(icon), m_content(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("game-card"));
    setAccessibleName(title);
    m_content->setSpacing(0);
    // Comes last because the margins depend on the title and icon (through headerHeight()) and are
    // set on m_content.
    setLook(look);
}

Theme GameCard::theme() const
{
    return themeOf(this);
}

void GameCard::setLook(const GameCardLook &look)
{
    m_look = look;
    applyLook();
}

// Runs for each new look, so it must also undo the previous one: the disc's child is made, kept or
// deleted to match the new diameter.
void GameCard::applyLook()
{
    const QMarginsF &pad = m_look.padding;
    const qreal border = m_look.box.borderWidth;
    const qreal header = headerHeight();
    // With top padding 16, border 2, header 24 and spaceBelow 12 the content starts at 54; without
    // title and icon it starts at 18, as spaceBelow is dropped too.
    const qreal top = pad.top() + border + (header > 0 ? header + m_look.header.spaceBelow : 0);
    m_content->setContentsMargins(qRound(pad.left() + border), qRound(top), qRound(pad.right() + border),
                                  qRound(pad.bottom() + border));
    if (m_look.disc.diameter > 0 && !m_discLayer) {
        // A child above every other child, which lets the pointer through.
        m_discLayer = new QWidget(this);
        m_discLayer->setObjectName(QStringLiteral("game-card-disc"));
        m_discLayer->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_discLayer->setAttribute(Qt::WA_NoSystemBackground);
        m_discLayer->installEventFilter(this);
        m_discLayer->setGeometry(rect());
        m_discLayer->show();
        m_discLayer->raise();
    } else if (m_look.disc.diameter <= 0 && m_discLayer) {
        delete m_discLayer;
        // Cleared because event(), eventFilter() and resizeEvent() test this pointer.
        m_discLayer = nullptr;
    }
    updateGeometry();
    update();
}

// The look's iconSize counts even when the card has a title but no icon. Rounded up to whole
// pixels: iconSize 0 and a line height of 19.5 give 20.
qreal GameCard::headerHeight() const
{
    const GameCardHeaderLook &h = m_look.header;
    if (m_title.isEmpty() && !m_icon)
        return 0;
    return std::ceil(std::max(h.iconSize, h.title.lineHeightPx()));
}

QRectF GameCard::headerRect() const
{
    const qreal border = m_look.box.borderWidth;
    const QMarginsF &pad = m_look.padding;
    return QRectF(pad.left() + border, pad.top() + border, width() - pad.left() - pad.right() - 2 * border,
                  headerHeight());
}

QRectF GameCard::iconRect() const
{
    const qreal size = m_look.header.iconSize;
    // paintEvent() relies on this: a rectangle that is not empty means that m_icon can be
    // dereferenced.
    if (size <= 0 || !m_icon)
        return {};
    const QRectF header = headerRect();
    return QRectF(header.left(), header.center().y() - size / 2, size, size);
}

QRectF GameCard::titleRect() const
{
    const QRectF header = headerRect();
    const QRectF icon = iconRect();
    const qreal left = icon.isEmpty() ? header.left() : icon.right() + m_look.header.gap;
    return QRectF(left, header.top(), header.right() - left, header.height());
}

// Read back from the layout's margins, so it includes their rounding to whole pixels.
QRectF GameCard::contentRect() const
{
    return QRectF(contentsRect()).marginsRemoved(QMarginsF(m_content->contentsMargins()));
}

QRectF GameCard::discRect() const
{
    const CardDiscLook &disc = m_look.disc;
    if (disc.diameter <= 0)
        return {};
    // A card 300 wide with diameter 120 and beyond 30 gives x from 210 to 330 and y from -30 to
    // 90.
    return QRectF(width() + disc.beyond - disc.diameter, -disc.beyond, disc.diameter, disc.diameter);
}

void GameCard::paintEvent(QPaintEvent *)
{
    const Theme t = theme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    BoxStyle box = m_look.box.in(t);
    box.shadows.clear(); // drawn by the layer beneath
    paintBox(p, rect(), box);

    const GameCardHeaderLook &h = m_look.header;
    const QRectF icon = iconRect();
    if (!icon.isEmpty()) {
        BoxStyle tile;
        tile.fill = h.iconFill.in(t);
        tile.border = h.iconBorder.in(t);
        tile.borderWidth = h.iconBorderWidth;
        // Half the width as radius makes the square tile a circle.
        tile.radius = icon.width() / 2;
        paintBox(p, icon, tile);
        const QColor ink = h.iconColor.in(t).alpha() > 0 ? h.iconColor.in(t) : h.title.color.in(t);
        paintVectorIcon(p, icon.adjusted(h.iconPadding, h.iconPadding, -h.iconPadding, -h.iconPadding), *m_icon, ink);
    }
    paintTextLine(p, titleRect(), Qt::AlignLeft | Qt::AlignVCenter, m_title, h.title, t);
}

void GameCard::paintDisc(QPainter &p) const
{
    const CardDiscLook &disc = m_look.disc;
    const QRectF circle = discRect();
    if (circle.isEmpty())
        return;
    p.setRenderHint(QPainter::Antialiasing);
    // The disc's child covers exactly the card's rect(), so card coordinates hold here unchanged.
    p.setClipPath(roundedRectPath(rect(), m_look.box.radius));
    QRadialGradient gradient(circle.center(), circle.width() / 2);
    for (const auto &[at, colour] : disc.stops)
        gradient.setColorAt(at, colour);
    p.setOpacity(disc.opacity);
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawEllipse(circle);
}

// Paints the disc on behalf of its plain QWidget child; returning true keeps the event from the
// child's own handler.
bool GameCard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_discLayer && event->type() == QEvent::Paint) {
        QPainter p(m_discLayer);
        paintDisc(p);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool GameCard::event(QEvent *event)
{
    // The disc stays above children added after it.
    if (event->type() == QEvent::ChildAdded && m_discLayer) {
        auto *child = static_cast<QChildEvent *>(event)->child();
        if (child != m_discLayer && child->isWidgetType())
            m_discLayer->raise();
    }
    return QWidget::event(event);
}

void GameCard::showEvent(QShowEvent *event)
{
    // Waits for a parent, and tries again at the next show if there was none. The function reads
    // the size, look and theme each time it is called, so setLook() need not replace the layer.
    if (!m_shadow && parentWidget())
        m_shadow = new ShadowLayer(this, [this] { return std::pair(QRectF(rect()), m_look.box.in(theme())); }, 24);
    QWidget::showEvent(event);
}

void GameCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The disc's child is not in the layout, so nothing else resizes it.
    if (m_discLayer)
        m_discLayer->setGeometry(rect());
}

} // namespace velandoria
