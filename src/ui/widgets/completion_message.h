#pragma once

#include <QWidget>

namespace velandoria {

// The message under a finished text: a check mark and "Well done!
// Press [Enter] or [Esc] for next <item>.", centred in a soft green box, with the two
// key names as key caps. Each screen gives its own sizes; the look is the style's.
class CompletionMessage : public QWidget
{
    Q_OBJECT
public:
    struct Metrics {
        qreal textPx;          // the words
        qreal lineHeight;      // times textPx
        qreal paddingV;        // the box's; horizontally the style's 10
        qreal iconGap;         // between the check mark and the words
        qreal iconPx;
        qreal capTextPx;       // the key caps: monospace
        qreal capLineHeightPx;
        qreal capPaddingH;
        qreal capPaddingV;
        qreal capMargin;       // left and right of each key cap
    };
    // 13 px words, 16 px check, 12 px key caps, padding 10.
    static const Metrics kRoomy;
    // Under a word in a card: 9 px words on 1.25 lines, 10 px key caps, padding 2.
    static const Metrics kCompact;

    // `item` names what comes next: "exercise", "word".
    CompletionMessage(const QString &item, const Metrics &metrics, QWidget *parent = nullptr);

    // The message as it reads, key names included.
    QString text() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Run {
        QString text;
        bool keyCap;
    };
    QList<Run> runs() const;
    qreal runWidth(const Run &run) const;
    // The icon and the runs, blanks between them.
    qreal contentWidth() const;
    QFont textFont() const;
    QFont capFont() const;
    qreal capHeight() const;

    QString m_item;
    Metrics m_metrics;
};

} // namespace velandoria
