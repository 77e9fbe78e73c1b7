#pragma once

#include "ui/theme/game_looks.h"

#include <QStringList>
#include <QWidget>

namespace velandoria {

// Lines of text in one style, one under another, in an optional box: the bird menu's
// description, its "Difficulty" label and its box of instructions.
class BirdTextBlock : public QWidget
{
    Q_OBJECT
public:
    BirdTextBlock(QStringList lines, const TextStyle &style, QWidget *parent = nullptr);

    void setBox(const BoxLook &box, const QMarginsF &padding);
    const QStringList &lines() const { return m_lines; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QStringList m_lines;
    TextStyle m_style;
    BoxLook m_box;
    QMarginsF m_padding;
};

} // namespace velandoria
