#pragma once

#include <QWidget>

namespace velandoria {

// What the normal game shows in place of the typing panel while no round runs: a dashed
// card with a keyboard tile and a line of text.
class NormalGamePlaceholder : public QWidget
{
    Q_OBJECT
public:
    explicit NormalGamePlaceholder(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return m_text; }
    // The keyboard tile, in this widget's coordinates.
    QRectF tileRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};

} // namespace velandoria
