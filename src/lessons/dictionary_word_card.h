#pragma once

#include "ui/theme/shared_styles.h"

#include <QList>
#include <QWidget>

#include <memory>

namespace velandoria {

class CompletionMessage;
class Playback;
class PulseAnimation;

// The dictionary practice's word card: the target word one box per code point, the
// typed line, the two stat badges and the completion or wrong-key message. It draws what
// it is told and animates the changes; it keeps no practice state of its own. Every
// change (a box's state, the card's look, the shake) plays on Qt's animation timer and
// ends by drawing its end state. The two slow pulses (PulseAnimation) repaint only at the
// steps one can see, and play only while the card is shown in the active window.
//
// The widget reaches kRoom px beyond the card on every side, for the card's shadow and
// its shake; it takes no pointer input.
class DictionaryWordCard : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRoom = 16;

    explicit DictionaryWordCard(QWidget *parent = nullptr);
    ~DictionaryWordCard() override;

    // A new word: every box starts in its state without a transition.
    void setWord(const QString &word);
    void setProgress(const QString &typed, bool wrongKey, bool done, int percent);
    // Window heights up to 1080 px draw the word row, boxes and typed line smaller.
    void setCompact(bool compact);

    QString word() const { return m_word; }
    QString typed() const { return m_typed; }
    bool compact() const { return m_compact; }
    // The message under the panel as it reads, or empty.
    QString message() const;
    // How each code point's box is drawn, and where (in the widget, the card at rest).
    QList<CharState> boxStates() const;
    QRectF boxRect(qsizetype index) const;

    // The card's height at a given card width, and where the card lies in the widget.
    int cardHeightForWidth(int cardWidth) const;
    QRectF cardRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Metrics;
    struct Geometry;
    struct BoxAnimation {
        CharState state;
        CharState from;
        Playback *change = nullptr; // from `from` to `state`; none while it never changed
    };

    const Metrics &metrics() const;
    const Geometry &geometry() const;
    Geometry computeGeometry(qreal cardWidth) const;
    void placeSuccessBadge(Geometry &g) const;
    void invalidate();
    void clearBoxes();
    // Puts the completion message where the card draws its message row, shaken with it.
    void placeMessage();
    CharState stateAt(qsizetype index) const;
    CharBoxLook boxLook(qsizetype index, Theme theme) const;
    BoxStyle cardBox(Theme theme) const;
    qreal shakeOffset() const;
    // What a box may cover while it is drawn, scaled and badged, in the widget.
    QRect boxReach(qsizetype index) const;

    void paintHeader(QPainter &p, const Geometry &g, Theme theme) const;
    void paintPanel(QPainter &p, const Geometry &g, Theme theme) const;
    void paintMessage(QPainter &p, const Geometry &g, Theme theme) const;

    QString m_word;
    QString m_typed;
    bool m_wrongKey = false;
    bool m_done = false;
    int m_percent = 0;
    bool m_compact = true;

    QList<BoxAnimation> m_boxes;
    WordCardState m_cardState = WordCardState::Normal;
    WordCardState m_cardFrom = WordCardState::Normal;
    Playback *m_cardChange; // the card's look from m_cardFrom to m_cardState
    Playback *m_shake;      // raceShake, each time the wrong-key state begins
    PulseAnimation *m_boxPulse; // pulseBox of the box being typed
    PulseAnimation *m_dotPulse; // the header dot's soft pulse
    CompletionMessage *m_complete;

    mutable std::unique_ptr<Geometry> m_geometry;
};

} // namespace velandoria
