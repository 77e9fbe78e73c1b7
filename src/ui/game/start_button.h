#pragma once

#include "ui/theme/game_looks.h"
#include "ui/theme/theme.h"
#include "ui/paint/vector_icon.h"

#include <QAbstractButton>
#include <QPointer>

namespace velandoria {

class OverflowLayer;
class PulseAnimation;
class Transition;

// One piece of a start button's row: a drawing of its own size in the text colour, or a
// text. A text that is an emoji with a picture (icons::emojiPicture) is drawn from it at
// the text's size.
struct StartButtonPart {
    QString text;
    const VectorIcon *icon = nullptr;
    qreal iconSize = 0;
};

struct StartButtonLook {
    ButtonSkins skins;   // normal, under the pointer, pressed
    TextStyle text;       // size and weight; the colour comes from the skins
    qreal minHeight = 0;
    QMarginsF padding;
    qreal gap = 8;       // between the parts
    int transitionMs = 150;
    Curve curve = kEase;
    // A repeating pulse of the outer shadows: the normal ones at the start and the end
    // of each cycle, these at its middle; inset shadows stay. While it runs it sets the
    // shadows, whatever the pointer does.
    QList<Shadow> pulsePeak;
    int pulseMs = 0;
    Curve pulseCurve = kEaseInOut;
    qreal disabledOpacity = 0.6;
};

// The big full-width start button of a game's menu: a centred row of drawings and texts,
// raised (and scaled) under the pointer, optionally pulsing while its window is active;
// dimmed with a no-entry pointer while disabled. Its accessible name and text are its texts without emoji.
class StartButton : public QAbstractButton
{
    Q_OBJECT
public:
    StartButton(const StartButtonLook &look, QList<StartButtonPart> parts, QWidget *parent = nullptr);

    void setLook(const StartButtonLook &look);
    const StartButtonLook &look() const { return m_look; }
    void setParts(QList<StartButtonPart> parts);
    const QList<StartButtonPart> &parts() const { return m_parts; }

    // The state as now drawn, and the button's rectangle with its raise and scale.
    ButtonSkin currentSkin() const;
    QRectF buttonRect() const;
    bool isPulsing() const;
    // 0 while the shadows are at rest, 1 at the pulse's peak.
    qreal pulsePhase() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    Theme theme() const;
    void refresh();
    void paintLook(QPainter &painter) const;

    StartButtonLook m_look;
    QList<StartButtonPart> m_parts;
    Transition *m_hover;
    Transition *m_press;
    PulseAnimation *m_pulse = nullptr;
    QPointer<OverflowLayer> m_layer;
    bool m_focusMark = false;
};

} // namespace velandoria
