/*
 * Draws a short text in a box that overhangs the top-right corner of a card, and fades it in when
 * it is switched on. The size follows from the text and the look, the position from the card's
 * geometry; followedGeometry() widens that box by room() to get the widget's own rectangle.
 * Setters that change the text, look or shown state end in sync(), after the members that
 * followedGeometry() and wantsShown() read have been updated. While m_fade runs, its progress
 * gives the opacity and the vertical offset for each repaint.
 */
#include "ui/game/streak_badge.h"

#include "ui/motion/playback.h"
#include "ui/theme/theme_source.h"

#include <QPainter>

#include <cmath>

namespace velandoria {

namespace {

constexpr qreal kFadeDrop = 8; // fadeIn starts this many px lower

} // namespace

StreakBadge::StreakBadge(const StreakBadgeLook &look, QWidget *card, QWidget *host)
    : FollowingLayer(card, Stacking::Above, 0, host), m_look(look)
{
    Q_ASSERT(card->parentWidget());
    setObjectName(QStringLiteral("streak-badge"));
    setFocusPolicy(Qt::NoFocus);
    // The duration is kept at 1 ms or more; a look without a fade (0 or less) is handled by the
    // fadeInMs checks in setShown(), opacity() and fadeOffset().
    m_fade = new Playback(this, std::max(1, look.fadeInMs), [this](qreal) { update(); });
    sync();
}

Theme StreakBadge::theme() const
{
    return themeOf(this);
}

void StreakBadge::setLook(const StreakBadgeLook &look)
{
    m_look = look;
    // The duration is given when a Playback is made, so a new look needs a new one. It is not
    // started here: only setShown() starts a fade.
    delete m_fade;
    m_fade = new Playback(this, std::max(1, look.fadeInMs), [this](qreal) { update(); });
    sync();
}

void StreakBadge::setText(const QString &text)
{
    m_text = text;
    setAccessibleName(text);
    sync();
}

void StreakBadge::setShown(bool shown)
{
    // A repeated setShown(true) must not restart the fade of a badge that is already on.
    if (shown == m_shown)
        return;
    m_shown = shown;
    m_fade->stop();
    if (shown && m_look.fadeInMs > 0)
        m_fade->start();
    sync();
}

QSizeF StreakBadge::badgeSize() const
{
    const qreal width = QFontMetricsF(m_look.text.font()).horizontalAdvance(m_text);
    const qreal border = 2 * m_look.box.borderWidth;
    return QSizeF(std::ceil(m_look.padding.left() + width + m_look.padding.right() + border),
                  std::ceil(m_look.padding.top() + m_look.text.lineHeightPx() + m_look.padding.bottom() + border));
}

QRectF StreakBadge::badgeRect() const
{
    return target() ? badgeRectBeside(targetGeometry()) : QRectF();
}

QRectF StreakBadge::badgeRectBeside(const QRect &card) const
{
    const QSizeF size = badgeSize();
    // For a card at x 100, y 50 and 200 wide, with beyondRight 10, beyondTop 12 and a badge 60
    // wide, this gives x = 100 + 200 + 10 - 60 = 250 and y = 38.
    return QRectF(card.x() + card.width() + m_look.beyondRight - size.width(), card.y() - m_look.beyondTop,
                  size.width(), size.height());
}

qreal StreakBadge::opacity() const
{
    if (m_look.fadeInMs <= 0 || !m_fade->isRunning())
        return 1;
    return fadeInFrame(m_fade->progress(), m_look.fadeInCurve).opacity;
}

qreal StreakBadge::fadeOffset() const
{
    if (m_look.fadeInMs <= 0 || !m_fade->isRunning())
        return 0;
    return fadeInFrame(m_fade->progress(), m_look.fadeInCurve).offsetY;
}

int StreakBadge::room() const
{
    // The widget clips what it paints, so its margin has to hold the shadow and the fade's drop
    // together: a reach of 4.5 gives ceil(12.5) = 13.
    return int(std::ceil(shadowReach(m_look.box.shadows) + kFadeDrop));
}

QRect StreakBadge::followedGeometry(const QRect &card) const
{
    const int r = room();
    return badgeRectBeside(card).toAlignedRect().adjusted(-r, -r, r, r);
}

void StreakBadge::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setOpacity(opacity());
    // badgeRect() is in the parent's coordinates; taking off pos() brings it into the widget's
    // own.
    const QRectF box = badgeRect().translated(-QPointF(pos())).translated(0, fadeOffset());
    paintBox(p, box, m_look.box.in(theme()));
    const qreal bw = m_look.box.borderWidth;
    paintTextLine(p, box.adjusted(bw + m_look.padding.left(), bw, -(bw + m_look.padding.right()), -bw),
                  Qt::AlignCenter, m_text, m_look.text, theme());
}

} // namespace velandoria
