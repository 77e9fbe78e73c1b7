#pragma once

#include "ui/theme/game_looks.h"

#include <QWidget>

namespace velandoria {

// Text in surface-400, which the dark theme draws in #94a3b8.
ThemedColor fruitMutedText();

// One line of text in a text style, in the colour of the screen's theme: the headings,
// descriptions and hints of the fruit game's pages.
class FruitTextLine : public QWidget
{
    Q_OBJECT
public:
    FruitTextLine(const TextStyle &style, const QString &text = QString(), QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return m_text; }
    void setAlignment(Qt::Alignment alignment);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TextStyle m_style;
    QString m_text;
    Qt::Alignment m_alignment = Qt::AlignLeft;
};

} // namespace velandoria
