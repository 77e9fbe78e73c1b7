/*
 * A push button that draws a centred row of icons, emoji pictures and words, blends between its
 * looks on hover and press, and can glow in a repeating pulse. setLook() builds the transitions
 * and the pulse, setParts() sets the row, and both end in refresh(). On the first show with a
 * parent, an OverflowLayer takes over the drawing through paintLook(), and paintEvent() then does
 * nothing. From that point a state change has to repaint the layer too, which refresh() and
 * alsoRepaint() see to.
 */
#include "ui/game/start_button.h"

#include "ui/game/game_icons.h"
#include "ui/paint/overflow_layer.h"
#include "ui/motion/pulse_animation.h"
#include "ui/paint/shadow_layer.h"
#include "ui/theme/theme_source.h"
#include "ui/motion/transition.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>

#include <cmath>

namespace velandoria {

namespace {

// Steps of the glow over one cycle: 12 over the race's 1.8 s, each a sixth of the way
// between rest and peak. Every step repaints the glow's layer and what lies beneath it.
constexpr int kPulseSteps = 12;

} // namespace

// m_hover and m_press start as null because setLook() deletes the old transitions before making
// new ones. The two lambdas read m_press when they run, so they keep working after setLook() has
// replaced it.
StartButton::StartButton(const StartButtonLook &look, QList<StartButtonPart> parts, QWidget *parent)
    : QAbstractButton(parent), m_hover(nullptr), m_press(nullptr)
{
    setObjectName(QStringLiteral("start-button"));
    // Tab reaches the button, but a mouse click doesn't move the focus to it.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::pressed, this, [this] { m_press->setTarget(true); });
    connect(this, &QAbstractButton::released, this, [this] { m_press->setTarget(false); });
    setLook(look);
    setParts(std::move(parts));
}

Theme StartButton::theme() const
{
    return themeOf(this);
}

// Can be called again at any time: hover, press and pulse start anew with the new look's timings.
void StartButton::setLook(const StartButtonLook &look)
{
    m_look = look;
    delete m_hover;
    delete m_press;
    m_hover = (new Transition(this, look.transitionMs, look.curve))->followingHover();
    m_press = new Transition(this, look.transitionMs, look.curve);
    // Transitions made here don't know a layer that already exists; for the first ones, made
    // before the layer, showEvent() does the same.
    if (m_layer) {
        m_hover->alsoRepaint(m_layer);
        m_press->alsoRepaint(m_layer);
    }
    delete m_pulse;
    // A look without a pulse leaves this null, which isPulsing() tests.
    m_pulse = nullptr;
    if (look.pulseMs > 0) {
        m_pulse = new PulseAnimation(this, look.pulseMs, [this](qreal t) {
            // The glow goes from 0 to 1 at half the cycle and back to 0, so one cycle joins the
            // next without a jump.
            return keyframeValue({{0, 0}, {0.5, 1}, {1, 0}}, t, m_look.pulseCurve);
        }, nullptr);
        m_pulse->setStepsPerCycle(kPulseSteps);
        // Only the glow changes: its layer repaints, not the button (whose parent would repaint too).
        connect(m_pulse, &PulseAnimation::stepped, this, [this] {
            if (m_layer)
                m_layer->update();
            else
                update();
        });
        m_pulse->setRunning(true);
    }
    updateGeometry();
    refresh();
}

// The spoken name is made of the plain words alone: an icon, an emoji with a picture and the word
// "Start" give just "Start". setText() serves as the button's text property; the drawing uses
// m_parts.
void StartButton::setParts(QList<StartButtonPart> parts)
{
    m_parts = std::move(parts);
    QStringList words;
    for (const StartButtonPart &part : m_parts)
        if (!part.icon && !part.text.isEmpty() && !icons::emojiPicture(part.text))
            words.append(part.text);
    const QString name = words.join(u' ');
    setText(name);
    setAccessibleName(name);
    updateGeometry();
    refresh();
}

void StartButton::refresh()
{
    update();
    if (m_layer)
        m_layer->update();
}

// Mixes normal towards hover, then that result towards pressed, so a press starts from whatever
// hover state is showing. A disabled button passes 0 for both and stays at the normal look.
ButtonSkin StartButton::currentSkin() const
{
    const Theme t = theme();
    const bool enabled = isEnabled();
    ButtonSkin skin = mixButtonSkin(m_look.skins.normal, m_look.skins.hover, enabled ? m_hover->value() : 0, t);
    skin = mixButtonSkin(skin, m_look.skins.pressed, enabled ? m_press->value() : 0, t);
    if (isPulsing())
        skin.box.shadows = m_look.skins.normal.box.shadows; // the pulse sets them; paintLook fades to the peak
    return skin;
}

bool StartButton::isPulsing() const
{
    return m_pulse && m_pulse->isRunning();
}

qreal StartButton::pulsePhase() const
{
    return isPulsing() ? m_pulse->opacity() : 0;
}

// Where the button appears, which can reach outside the widget. A widget of 200 by 50 at scale
// 1.02 and raise 2 is drawn 204 by 51 from (-2, -2.5). It must agree with the transform in
// paintLook().
QRectF StartButton::buttonRect() const
{
    const ButtonSkin skin = currentSkin();
    const QRectF rest(rect());
    const QSizeF size = rest.size() * skin.scale;
    QRectF drawn(QPointF(0, 0), size);
    drawn.moveCenter(rest.center() - QPointF(0, skin.raise));
    return drawn;
}

namespace {

struct PartMetrics {
    qreal width;
    const VectorIcon *picture; // an icon or an emoji picture
    qreal pictureSize;
};

// Sizing and drawing both go through here, so the hint and the painted row agree. An icon wins
// over text, and an emoji with a picture is drawn a little larger than the text: at size 20 it
// takes 23 px.
PartMetrics measure(const StartButtonPart &part, const QFont &font, qreal textSize)
{
    if (part.icon)
        return {part.iconSize, part.icon, part.iconSize};
    if (const VectorIcon *emoji = icons::emojiPicture(part.text))
        return {std::round(textSize * 1.15), emoji, std::round(textSize * 1.15)};
    return {QFontMetricsF(font).horizontalAdvance(part.text), nullptr, 0};
}

} // namespace

QSize StartButton::sizeHint() const
{
    const QFont font = m_look.text.font();
    qreal width = 0;
    qreal tallest = m_look.text.lineHeightPx();
    for (qsizetype i = 0; i < m_parts.size(); ++i) {
        const PartMetrics m = measure(m_parts[i], font, m_look.text.size);
        width += m.width + (i > 0 ? m_look.gap : 0);
        tallest = std::max(tallest, m.pictureSize);
    }
    const qreal border = 2 * m_look.skins.normal.box.borderWidth;
    // The border comes from the normal skin, so hovering doesn't change the size. With 24 px of
    // text, 12 px of padding above and below and a 1 px border the sum is 50, and a minHeight of
    // 56 would win.
    const qreal height = std::max(m_look.minHeight, m_look.padding.top() + tallest + m_look.padding.bottom() + border);
    return QSize(int(std::ceil(width + m_look.padding.left() + m_look.padding.right() + border)),
                 int(std::ceil(height)));
}

QSize StartButton::minimumSizeHint() const
{
    return sizeHint();
}

void StartButton::paintLook(QPainter &p) const
{
    const ButtonSkin skin = currentSkin();
    const QRectF rest(rect());
    if (!isEnabled())
        p.setOpacity(m_look.disabledOpacity);
    p.save();
    // Moves the origin to the raised centre, scales there, then moves back, so the button grows
    // evenly around its middle and the rest can be drawn in plain widget coordinates.
    p.translate(rest.center().x(), rest.center().y() - skin.raise);
    p.scale(skin.scale, skin.scale);
    p.translate(-rest.center());
    BoxStyle box = skin.box.in(theme());
    if (isPulsing()) {
        // The outer shadows fade from their rest to their peak: two cached shadows drawn
        // at complementary opacities, rather than a new blur every frame.
        const qreal k = pulsePhase();
        // setOpacity() replaces the painter's value, so a disabled button's opacity has to be
        // multiplied in by hand. At 0.5 and a phase of 0.25 the resting shadows get 0.375 and the
        // peak ones 0.125.
        const qreal opacity = p.opacity();
        BoxStyle shadows;
        shadows.radius = box.radius;
        shadows.shadows = box.shadows;
        shadows.shadows.removeIf([](const Shadow &s) { return s.inset; });
        p.setOpacity(opacity * (1 - k));
        paintBox(p, rest, shadows);
        shadows.shadows = m_look.pulsePeak;
        p.setOpacity(opacity * k);
        paintBox(p, rest, shadows);
        p.setOpacity(opacity);
        // The outer shadows are already drawn; leaving them in the box would paint them a second
        // time at full strength. Inset ones stay, as they belong on top of the fill.
        box.shadows.removeIf([](const Shadow &s) { return !s.inset; });
    }
    paintBox(p, rest, box);
    if (hasFocus() && m_focusMark)
        paintFocusRing(p, rest, skin.box.radius.topLeft);

    const QFont font = m_look.text.font();
    const QColor ink = skin.text.in(theme());
    qreal total = 0;
    QList<PartMetrics> metrics;
    for (const StartButtonPart &part : m_parts) {
        metrics.append(measure(part, font, m_look.text.size));
        total += metrics.last().width;
    }
    // One gap fewer than there are parts; the signed maximum keeps an empty list from giving a
    // negative gap.
    total += m_look.gap * std::max<qsizetype>(0, m_parts.size() - 1);
    qreal x = rest.center().x() - total / 2;
    const qreal cy = rest.center().y();
    p.setFont(font);
    p.setPen(ink);
    for (qsizetype i = 0; i < m_parts.size(); ++i) {
        const PartMetrics &m = metrics[i];
        if (m.picture) {
            const QRectF target(x, std::round(cy - m.pictureSize / 2), m.pictureSize, m.pictureSize);
            paintVectorIcon(p, target, *m.picture, ink);
        } else {
            // One pixel wider than measured, since drawText() clips to its rectangle; x still
            // advances by the measured width.
            p.drawText(QRectF(x, rest.top(), m.width + 1, rest.height()), Qt::AlignLeft | Qt::AlignVCenter,
                       m_parts[i].text);
        }
        x += m.width + m_look.gap;
    }
    p.restore();
}

void StartButton::paintEvent(QPaintEvent *)
{
    if (m_layer)
        return; // drawn by the layer above, which has room for the raise, scale and shadows
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    paintLook(p);
}

// The layer is made once. A button without a parent gets none and goes on painting itself, within
// its own bounds.
void StartButton::showEvent(QShowEvent *event)
{
    if (!m_layer && parentWidget()) {
        m_layer = new OverflowLayer(this, [this](QPainter &p) { paintLook(p); });
        connect(this, &QObject::destroyed, m_layer, &QObject::deleteLater);
        m_hover->alsoRepaint(m_layer);
        m_press->alsoRepaint(m_layer);
    }
    QAbstractButton::showEvent(event);
}

void StartButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
        // The opacity and the skin both depend on isEnabled(), so the layer has to be redrawn as
        // well.
        refresh();
    }
    QAbstractButton::changeEvent(event);
}

// The mark is updated before the repaint, because paintLook() draws the ring only when it is set.
void StartButton::focusInEvent(QFocusEvent *event)
{
    m_focusMark = showsFocusMark(event->reason(), m_focusMark);
    QAbstractButton::focusInEvent(event);
    refresh();
}

void StartButton::keyPressEvent(QKeyEvent *event)
{
    // Return and Enter click on the first press; repeats from a held key go to the base class, so
    // holding it doesn't fire a click here again and again.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

} // namespace velandoria
