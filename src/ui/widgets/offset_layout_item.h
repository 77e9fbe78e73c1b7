#pragma once

#include <QLayoutItem>
#include <QPoint>

class QBoxLayout;

namespace velandoria {

// A layout item that places its widget where the layout says, moved by an offset that
// an animation sets (a shake). The layout owns the base rectangle and the animation only
// the offset, so a relayout in the middle of the motion keeps the widget where it belongs,
// and offset 0 is exactly in place. Never move a laid-out widget by deltas instead.
class OffsetLayoutItem : public QWidgetItem
{
public:
    explicit OffsetLayoutItem(QWidget *widget);

    // Adds the widget to the layout through such an item.
    static OffsetLayoutItem *add(QBoxLayout *layout, QWidget *widget, int stretch = 0);

    void setGeometry(const QRect &rect) override;

    void setOffset(QPoint offset);
    QPoint offset() const { return m_offset; }
    // The rectangle the layout last gave the widget.
    QRect base() const { return m_base; }

private:
    QRect m_base;
    QPoint m_offset;
};

} // namespace velandoria
