/*
 * Gives a laid-out widget the layout's rectangle shifted by an offset, and applies it again
 * whenever either changes.
 */
#include "ui/widgets/offset_layout_item.h"

#include <QBoxLayout>
#include <QWidget>

namespace velandoria {

OffsetLayoutItem::OffsetLayoutItem(QWidget *widget) : QWidgetItem(widget) {}

OffsetLayoutItem *OffsetLayoutItem::add(QBoxLayout *layout, QWidget *widget, int stretch)
{
    // addItem(), unlike addWidget(), does not reparent the widget, so that is done here.
    if (QWidget *parent = layout->parentWidget(); parent && widget->parentWidget() != parent)
        widget->setParent(parent);
    auto *item = new OffsetLayoutItem(widget);
    layout->addItem(item);
    if (stretch)
        layout->setStretch(layout->count() - 1, stretch);
    return item;
}

void OffsetLayoutItem::setGeometry(const QRect &rect)
{
    m_base = rect;
    QWidgetItem::setGeometry(rect.translated(m_offset));
}

void OffsetLayoutItem::setOffset(QPoint offset)
{
    if (offset == m_offset)
        return;
    m_offset = offset;
    // Before the first layout pass the base is invalid; the offset then waits for setGeometry().
    if (m_base.isValid())
        QWidgetItem::setGeometry(m_base.translated(m_offset));
}

} // namespace velandoria
