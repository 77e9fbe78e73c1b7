/*
 * Switches one button between three looks, each with its own caption, icon and colours. setLook()
 * is the single place that changes them, and it also starts or stops the pulse, whose steps drive
 * the icon's opacity through the connection made in the constructor.
 */
#include "games/normal/normal_game_action_button.h"

#include "games/normal/normal_game_looks.h"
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

} // namespace

NormalGameActionButton::NormalGameActionButton(QWidget *parent)
    : ModernButton(QString(), parent),
      m_pulse(new PulseAnimation(this, 2000, pulseOpacity, [this] { return rect(); }))
{
    setObjectName(QStringLiteral("normal-game-action"));
    setMinimumWidth(132);
    connect(m_pulse, &PulseAnimation::stepped, this, &ModernButton::setIconOpacity);
    // Comes last because setLook() uses m_pulse and must find it built.
    setLook(Look::Start);
}

bool NormalGameActionButton::isPulsing() const
{
    return m_pulse->isRunning();
}

void NormalGameActionButton::setLook(Look look)
{
    m_look = look;
    // Starts from the button's current metrics, so that only the icon size changes and the other
    // measures are kept.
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
        // Replaces the emerald looks that PlayAgain leaves behind when a finished round is started
        // again.
        setPrimary();
        break;
    case Look::PlayAgain:
        setText(QStringLiteral("Play Again"));
        setVectorIcon(&kAgainIcon);
        metrics.iconSize = 14;
        setLooks(normalGamePlayAgain);
        break;
    }
    // Read back after the switch, so the accessible name follows the caption just set.
    setAccessibleName(text());
    setMetrics(metrics);
    m_pulse->setRunning(look == Look::Running);
}

} // namespace velandoria
