#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace velandoria {

class FadeInEffect;
class Playback;

// Plays fadeIn on a widget once, from the moment it is made: from transparent and 8 px
// lower to opaque and in place. The offset is painted, never applied to the widget's
// position, so a resize or relayout during the fade leaves everything where it belongs.
class FadeIn : public QObject
{
    Q_OBJECT
public:
    FadeIn(QWidget *target, int durationMs);

    bool isRunning() const;
    // The look at this moment: opacity and the painted offset downwards, in px.
    qreal opacity() const;
    qreal offsetY() const;

private:
    QPointer<FadeInEffect> m_effect;
    Playback *m_playback;
};

} // namespace velandoria
