/*
 * Draws a sliding on/off switch on top of a checkable button. The button holds the checked state,
 * and its toggled signal sends an animated position towards 0 for off or 1 for on. The knob's
 * place and the track's colour are both derived from that position, so they move together.
 */
#include "games/dictionary/meaning_switch.h"

#include "games/dictionary/dictionary_game_looks.h"
#include "ui/paint/box_painter.h"
#include "ui/motion/transition.h"

#include <QPainter>

#include <cmath>

namespace velandoria {

MeaningSwitch::MeaningSwitch(bool on, QWidget *parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("meaning-switch"));
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    // Tab reaches the switch, but a click does not take the keyboard focus from another widget.
    setFocusPolicy(Qt::TabFocus);
    // The switch paints no text of its own, so this name is what assistive tools have to announce.
    setAccessibleName(QStringLiteral("Show English meaning"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setChecked(on);
    m_position = new Transition(this, dictionary_looks::meaningSwitch().transitionMs);
    // The position starts at the initial state, and toggled is connected after that, so the switch
    // appears at rest. Later calls to setChecked that change the state animate just as clicks do.
    m_position->jumpTo(on);
    connect(this, &QAbstractButton::toggled, this, [this](bool on) { m_position->setTarget(on); });
}

QSize MeaningSwitch::sizeHint() const
{
    const QSizeF size = dictionary_looks::meaningSwitch().size;
    return QSize(int(std::ceil(size.width())), int(std::ceil(size.height())));
}

QRectF MeaningSwitch::knobRect() const
{
    const auto look = dictionary_looks::meaningSwitch();
    const qreal t = m_position->value();
    const QRectF track((width() - look.size.width()) / 2, (height() - look.size.height()) / 2, look.size.width(),
                       look.size.height());
    // The way the knob's left edge covers: a track 48 wide with, say, a padding of 4 and a knob of
    // 20 leaves 20, so the edge moves from 4 to 24 and the gap at either end is 4.
    const qreal travel = track.width() - 2 * look.padding - look.knob;
    return QRectF(track.left() + look.padding + travel * t, track.center().y() - look.knob / 2, look.knob, look.knob);
}

QColor MeaningSwitch::trackColor() const
{
    const auto look = dictionary_looks::meaningSwitch();
    return mixColor(look.off, look.on, m_position->value());
}

void MeaningSwitch::paintEvent(QPaintEvent *)
{
    const auto look = dictionary_looks::meaningSwitch();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track((width() - look.size.width()) / 2, (height() - look.size.height()) / 2, look.size.width(),
                       look.size.height());
    BoxStyle trackBox;
    trackBox.fill = trackColor();
    trackBox.radius = Radii(track.height() / 2);
    paintBox(p, track, trackBox);
    BoxStyle knob;
    knob.fill = look.knobFill;
    knob.radius = Radii(look.knob / 2);
    knob.shadows = look.knobShadow;
    // Painted after the track so that the knob's shadow falls on it.
    paintBox(p, knobRect(), knob);
}

} // namespace velandoria
