#pragma once

#include "games/underwater/underwater_looks.h"

#include <QStringList>
#include <QWidget>

namespace velandoria {

// Lines of text, each wrapped between words, in an optional box: the underwater menu's
// subtitle, instructions, caption and notices. Its height follows its width.
class SeaTextBlock : public QWidget
{
    Q_OBJECT
public:
    SeaTextBlock(const SeaTextBlockLook &look, QStringList lines, QWidget *parent = nullptr);

    void setLines(QStringList lines);
    const QStringList &lines() const { return m_lines; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Lays the lines out in a width of text; calls `line` for each laid-out line with its
    // top, returns the height they take.
    template<typename Each>
    qreal layoutLines(qreal width, Each line) const;
    QMarginsF inner() const;

    SeaTextBlockLook m_look;
    QStringList m_lines;
};

} // namespace velandoria
