#pragma once

#include <QFont>
#include <QList>
#include <QTextLayout>
#include <QWidget>

namespace velandoria {

// A target text in the Karen font, wrapped and centred, coloured by how far it has been
// typed: typed clusters correct, the cluster at the typing position current, the rest
// pending. The text is shaped once; colours come from drawing that one layout under clip
// regions, so marks stay on their base letters.
class KarenTextView : public QWidget
{
    Q_OBJECT
public:
    struct Look {
        QColor correct;
        QColor current;
        QColor currentBackground;
        QColor pending;
    };

    explicit KarenTextView(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return m_text; }
    // Code points typed so far; with `completed` no position is current.
    void setProgress(qsizetype typedLength, bool completed);
    void setTextFont(const QFont &font, qreal lineHeight);
    void setLook(const Look &look);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    // The line box holding the typing position (for scrolling it into view).
    QRect currentLineRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct ClusterBox {
        qsizetype start;
        qsizetype end;
        QRectF rect;
    };
    void relayout(int width) const;

    QString m_text;
    QFont m_font;
    qreal m_lineHeight = 24;
    Look m_look;
    qsizetype m_typed = 0;
    bool m_completed = false;
    QList<qsizetype> m_boundaries; // cluster starts, and the text's end

    mutable QTextLayout m_layout;
    mutable int m_layoutWidth = -1;
    mutable qreal m_layoutHeight = 0;
    mutable QList<ClusterBox> m_boxes;
};

} // namespace velandoria
