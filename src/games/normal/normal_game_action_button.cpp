#include "games/normal/normal_game_action_button.h"

#include "ui/motion/animation_curves.h"
#include "ui/motion/pulse_animation.h"

namespace velandoria {

namespace {

constexpr VectorIcon kPlayIcon{u"<path d=\"M4.5 2.75v8.5a.5.5 0 00.77.42l6.6-4.25a.5.5 0 000-.84l-6.6-4.25a.5.5 0 "
                               u"00-.77.42z\" fill=\"currentColor\"/>",
                               {14, 14}};

constexpr VectorIcon kAgainIcon{
    u"<path d=\"M2.5 7a4.5 4.5 0 017.9-2.95M11.5 7a4.5 4.5 0 01-7.9 2.95\" stroke=\"currentColor\" "
    u"stroke-width=\"1.5\" stroke-linecap=\"round\" fill=\"none\"/>"
    u"<path d=\"M10.75 1.75v2.5h-2.5M3.25 12.25v-2.5h2.5\" stroke=\"currentColor\" stroke-width=\"1.5\" "
    u"stroke-linecap=\"round\" stroke-linejoin=\"round\" fill=\"none\"/>",
    {14, 14}};

constexpr VectorIcon kDotIcon{u"<circle cx=\"4\" cy=\"4\" r=\"4\" fill=\"currentColor\"/>", {8, 8}};

// Emerald gradient, white text, a medium shadow tinted #a7f3d0 (a large one on hover).
ButtonLooks playAgainLooks(Theme)
{
    const QColor tint(0xa7f3d0);
    ButtonLooks looks;
    looks.normal.box.gradient = Gradient{90, {QColor(0x10b981), QColor(0x059669)}};
    looks.normal.box.borderWidth = 1;
    looks.normal.box.shadows = {Shadow{0, 4, 6, -1, tint}, Shadow{0, 2, 4, -2, tint}};
    looks.normal.text = Qt::white;
    looks.hover = looks.normal;
    looks.hover.box.shadows = {Shadow{0, 10, 15, -3, tint}, Shadow{0, 4, 6, -4, tint}};
    looks.pressed = looks.hover;
    return looks;
}

} // namespace

NormalGameActionButton::NormalGameActionButton(QWidget *parent)
    : ModernButton(QString(), parent),
      m_pulse(new PulseAnimation(this, 2000, pulseOpacity, [this] { return rect(); }))
{
    setObjectName(QStringLiteral("normal-game-action"));
    setMinimumWidth(132);
    connect(m_pulse, &PulseAnimation::stepped, this, &ModernButton::setIconOpacity);
    setLook(Look::Start);
}

bool NormalGameActionButton::isPulsing() const
{
    return m_pulse->isRunning();
}

void NormalGameActionButton::setLook(Look look)
{
    m_look = look;
    ButtonMetrics metrics = this->metrics();
    switch (look) {
    case Look::Start:
        setText(QStringLiteral("Start Game"));
        setVectorIcon(&kPlayIcon);
        metrics.iconSize = 14;
        setPrimary();
        break;
    case Look::Running:
        setText(QStringLiteral("Running..."));
        setVectorIcon(&kDotIcon);
        metrics.iconSize = 8;
        setPrimary();
        break;
    case Look::PlayAgain:
        setText(QStringLiteral("Play Again"));
        setVectorIcon(&kAgainIcon);
        metrics.iconSize = 14;
        setLooks(playAgainLooks);
        break;
    }
    setAccessibleName(text());
    setMetrics(metrics);
    m_pulse->setRunning(look == Look::Running);
}

} // namespace velandoria
