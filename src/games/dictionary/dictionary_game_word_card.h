#pragma once

#include "ui/theme/shared_styles.h"

#include <QWidget>

namespace velandoria {

class KarenTextView;
class Playback;

// The dictionary game's word card (dict-game-card): the meaning panel when there is a
// meaning to show, the word with one colour per code point, the typed line or its
// placeholder, the word's progress bar and, while the last key was wrong, the wrong-key
// message. It draws what it is told; its look, the progress fill and the word's colours
// change over the styles' transitions. Its outer shadow lies in a layer beneath it.
class DictionaryGameWordCard : public QWidget
{
    Q_OBJECT
public:
    explicit DictionaryGameWordCard(QWidget *parent = nullptr);

    // A new word, typed from the start; an empty meaning hides the panel.
    void setWord(const QString &word, const QString &meaning);
    void setProgress(const QString &typed, int percent, bool wrongKey);
    void setState(GameCardState state);
    // Takes the colours of the theme the card is drawn in (the word's are kept by its view).
    void applyTheme();

    QString word() const { return m_word; }
    QString meaning() const { return m_meaning; }
    QString typed() const { return m_typed; }
    bool meaningShown() const { return !m_meaning.isEmpty(); }
    bool errorShown() const { return m_wrongKey; }
    // The wrong-key message as it reads; empty while none is shown.
    QString errorText() const;
    GameCardState state() const { return m_state; }
    // The typed line as it reads: the typed text, or the placeholder.
    QString typedLineText() const;
    KarenTextView *target() const { return m_target; }

    // Where the parts lie, in the card's coordinates; empty when a part is not shown.
    QRectF meaningRect() const;
    QRectF meaningIconRect() const;
    QRectF targetRect() const; // the word's line boxes
    QRectF typedRect() const;
    QRectF progressRect() const;
    QRectF progressFillRect() const; // as now drawn
    QRectF errorRect() const;
    // The card's look as now drawn.
    BoxStyle currentBox() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Geometry {
        QRectF meaning, meaningIcon, meaningText, target, typed, progress, error;
        qreal height = 0;
    };
    Geometry geometryFor(qreal width) const;
    qreal meaningTextHeight(qreal width) const;
    void relayout();

    QString m_word;
    QString m_meaning;
    QString m_typed;
    bool m_wrongKey = false;
    int m_percent = 0;
    qreal m_percentFrom = 0;
    GameCardState m_state = GameCardState::Normal;
    GameCardState m_stateFrom = GameCardState::Normal;
    Geometry m_geometry;
    KarenTextView *m_target;
    Playback *m_stateChange; // the card's look from m_stateFrom to m_state
    Playback *m_fill;        // the progress fill from m_percentFrom to m_percent
};

} // namespace velandoria
