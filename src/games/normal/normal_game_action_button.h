#pragma once

#include "ui/widgets/controls.h"

namespace velandoria {

class PulseAnimation;

// The normal game's action button: "Start Game" with a play triangle, "Running..." with a
// pulsing white dot, "Play Again" with circular arrows on an emerald gradient. It acts in
// every look; the game decides what a click does.
class NormalGameActionButton : public ModernButton
{
    Q_OBJECT
public:
    enum class Look { Start, Running, PlayAgain };

    explicit NormalGameActionButton(QWidget *parent = nullptr);

    void setLook(Look look);
    Look look() const { return m_look; }
    bool isPulsing() const;

private:
    Look m_look = Look::Start;
    PulseAnimation *m_pulse;
};

} // namespace velandoria
