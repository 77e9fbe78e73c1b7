#pragma once

#include "ui/theme/game_looks.h"
#include "ui/theme/theme.h"

#include <QList>
#include <QWidget>

namespace velandoria {

// One piece of an InlineText: a text in its own style, optionally in a box (a key cap).
struct InlineRun {
    QString text;
    TextStyle style;
    BoxLook box;        // drawn behind the text when its border or fill shows
    QMarginsF padding;  // inside the box
    bool monospace = false; // the desktop's fixed-pitch family at the style's size and weight
};

// A line of texts in several styles side by side on one baseline, aligned to the left or
// centred, in an area at least `minHeight` high with the line centred in it. It shows what
// it is given and takes no input.
class InlineText : public QWidget
{
    Q_OBJECT
public:
    explicit InlineText(QList<InlineRun> runs = {}, QWidget *parent = nullptr);

    void setRuns(QList<InlineRun> runs);
    const QList<InlineRun> &runs() const { return m_runs; }
    // The runs' texts joined, as the line reads.
    QString text() const;
    void setAlignment(Qt::Alignment alignment);
    void setMinHeight(qreal minHeight);

    // Where each run lies (its box, when it has one), in the widget's coordinates.
    QRectF runRect(qsizetype index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static QFont runFont(const InlineRun &run);
    qreal runWidth(const InlineRun &run) const;
    qreal lineHeight() const;
    qreal contentWidth() const;

    QList<InlineRun> m_runs;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    qreal m_minHeight = 0;
};

} // namespace velandoria
