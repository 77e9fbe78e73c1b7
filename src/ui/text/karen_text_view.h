#pragma once

#include "ui/text/shaped_text.h"
#include "ui/text/text_paint.h"

#include <QFont>
#include <QWidget>

#include <memory>

namespace velandoria {

class GlyphShaper;

// A text in the Karen font, wrapped between words, drawn glyph by glyph so that every
// character can have its own colour while the marks stay on their base letters. The text
// is shaped once per text and font; a change of colours repaints only what changed.
//
// Two ways to colour it: by typing progress (setLook, setProgress: typed characters
// correct, the one at the typing position current with its box, the rest pending), or by
// any TextPaint (setPaint), which replaces the progress colouring until setProgress or
// setLook is called again.
class KarenTextView : public QWidget
{
    Q_OBJECT
public:
    using Look = TypingLook;

    explicit KarenTextView(QWidget *parent = nullptr);
    ~KarenTextView() override;

    void setText(const QString &text);
    QString text() const { return m_text; }
    // One weight for the whole text: a glyph run cannot change weight inside a syllable.
    void setTextFont(const QFont &font, qreal lineHeight);
    void setLetterSpacing(qreal pixels);
    void setAlignment(Qt::Alignment alignment); // left or centred in each line; centred at first

    // Characters typed so far; with `completed` no position is current.
    void setProgress(qsizetype typedLength, bool completed);
    void setLook(const Look &look);
    void setPaint(const TextPaint &paint);
    const TextPaint &paint() const { return m_paint; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    // The line box holding the typing position (for scrolling it into view).
    QRect currentLineRect() const;
    // The line box holding the character at `position`, in widget coordinates.
    QRect lineRect(qsizetype position) const;
    // The text as laid out at the widget's width; positions relative to the contents rect.
    const ShapedText &shapedText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void reshape();
    void ensureShaped() const;
    void layoutTo(int contentWidth) const;
    void applyPaint(const TextPaint &paint);
    QRegion boxRegion(const QList<RangeBox> &boxes) const;

    QString m_text;
    QFont m_font;
    qreal m_lineHeight = 24;
    qreal m_letterSpacing = 0;
    Qt::Alignment m_alignment = Qt::AlignHCenter;
    Look m_look;
    qsizetype m_typed = 0;
    bool m_completed = false;
    TextPaint m_paint;

    mutable std::unique_ptr<GlyphShaper> m_shaper;
    mutable ShapedText m_shaped;
    mutable bool m_shapeDirty = true;
    mutable int m_layoutWidth = -1;
    mutable QList<QRgb> m_glyphColours; // for m_paint
};

} // namespace velandoria
