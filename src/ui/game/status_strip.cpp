/*
 * Lays out and paints a box that holds a row of chips over a time bar, sized by a look that
 * depends on the window's width. setWindowWidth() turns the width into a step and the step into
 * m_look, and applyLook() passes that on to both children. The children are placed by hand in
 * placeChildren(), which has to run after a change of size, look or chips. heightForWidth() adds
 * up the same margins, gap and heights that placeChildren() uses, so the two must change together.
 */
#include "ui/game/status_strip.h"

#include "ui/theme/game_looks.h"
#include "ui/game/hud_stat_row.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace velandoria {

namespace {

// Room around the box for its small shadow.
constexpr qreal kShadowRoom = 3;

} // namespace

StatusStrip::StatusStrip(LookFor look, QWidget *parent) : QWidget(parent), m_lookFor(std::move(look))
{
    setObjectName(QStringLiteral("status-strip"));
    // m_look has to be filled before the children are made: TimeBar's constructor already calls
    // its look function, which reads m_look.
    m_look = m_lookFor(m_step);
    // The chips and the bar read the strip's look of the moment.
    m_chips = new HudStatRow([this](Theme) { return m_look.chip; }, m_look.chipGap, this);
    m_bar = new TimeBar([this](Theme) { return m_look.bar; }, this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    applyLook();
}

void StatusStrip::setWindowWidth(int windowWidth)
{
    // Set before the early return: a first call with 1000 has to hide the strip although the step
    // is Base already.
    setVisible(windowWidth >= shownFromWindowWidth);
    const WidthStep step = widthStepFor(windowWidth);
    if (step == m_step)
        return;
    m_step = step;
    m_look = m_lookFor(step);
    applyLook();
}

void StatusStrip::applyLook()
{
    m_chips->setGap(m_look.chipGap);
    m_chips->setLook([this](Theme) { return m_look.chip; });
    m_bar->setFixedHeight(int(std::ceil(m_look.bar.height)));
    // The bar calls its look function again at each paint, so a repaint is enough to pick up the
    // new colours.
    m_bar->update();
    // maxWidth is the width of the box alone, so the shadow's room is added on both sides: 620
    // gives 626.
    setMaximumWidth(int(std::ceil(m_look.maxWidth + 2 * kShadowRoom)));
    updateGeometry();
    placeChildren();
    update();
}

HudStat *StatusStrip::addChip(const QString &label, const QString &value)
{
    HudStat *chip = m_chips->addStat(label, value);
    updateGeometry();
    placeChildren();
    return chip;
}

QMarginsF StatusStrip::inner() const
{
    const qreal edge = kShadowRoom + m_look.box.borderWidth;
    return m_look.padding + QMarginsF(edge, edge, edge, edge);
}

QRectF StatusStrip::boxRect() const
{
    return QRectF(rect()).adjusted(kShadowRoom, kShadowRoom, -kShadowRoom, -kShadowRoom);
}

int StatusStrip::heightForWidth(int width) const
{
    const QMarginsF m = inner();
    // With a border of 1 and a padding of 8, each side takes 3 + 1 + 8 = 12, so a width of 300
    // leaves 276 for the chips.
    const int chipsWidth = std::max(0, int(width - m.left() - m.right()));
    return int(std::ceil(m.top() + m_chips->heightForWidth(chipsWidth) + m_look.barGap + m_look.bar.height +
                         m.bottom()));
}

QSize StatusStrip::sizeHint() const
{
    const QMarginsF m = inner();
    // Chips that would need more than the maximum width wrap instead, so the height is taken at
    // the capped width.
    const int width = std::min(int(std::ceil(m_chips->sizeHint().width() + m.left() + m.right())), maximumWidth());
    return QSize(width, heightForWidth(width));
}

QSize StatusStrip::minimumSizeHint() const
{
    const QMarginsF m = inner();
    const int width = int(std::ceil(m_chips->minimumSizeHint().width() + m.left() + m.right()));
    return QSize(width, heightForWidth(width));
}

void StatusStrip::placeChildren()
{
    const QMarginsF m = inner();
    const int chipsWidth = std::max(0, int(width() - m.left() - m.right()));
    const int chipsHeight = m_chips->heightForWidth(chipsWidth);
    m_chips->setGeometry(int(std::round(m.left())), int(std::round(m.top())), chipsWidth, chipsHeight);
    m_bar->setGeometry(int(std::round(m.left())), int(std::round(m.top() + chipsHeight + m_look.barGap)), chipsWidth,
                       int(std::ceil(m_look.bar.height)));
}

bool StatusStrip::event(QEvent *event)
{
    // A chip whose value changed length asks for a new layout.
    if (event->type() == QEvent::LayoutRequest) {
        // The children are first refitted into the present size; updateGeometry() then tells the
        // parent's layout that the wanted height may have changed.
        placeChildren();
        updateGeometry();
    }
    return QWidget::event(event);
}

void StatusStrip::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeChildren();
}

void StatusStrip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintBox(p, boxRect(), m_look.box);
}

} // namespace velandoria
