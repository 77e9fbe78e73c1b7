#include "ui/game/view_stack.h"

#include <QWidget>
#include <QWidgetItem>

namespace velandoria {

bool ViewStack::showView(QWidget *view)
{
    if (indexOf(view) < 0)
        addWidget(view);
    if (currentWidget() == view)
        return false;
    setCurrentWidget(view);
    return true;
}

QSize ViewStack::sizeHint() const
{
    QWidget *view = currentWidget();
    return view ? QWidgetItem(view).sizeHint() : QSize();
}

QSize ViewStack::minimumSize() const
{
    QWidget *view = currentWidget();
    return view ? QWidgetItem(view).minimumSize() : QSize();
}

QSize ViewStack::maximumSize() const
{
    QWidget *view = currentWidget();
    return view ? QWidgetItem(view).maximumSize() : QSize(QLAYOUTSIZE_MAX, QLAYOUTSIZE_MAX);
}

bool ViewStack::hasHeightForWidth() const
{
    QWidget *view = currentWidget();
    return view && QWidgetItem(view).hasHeightForWidth();
}

int ViewStack::heightForWidth(int width) const
{
    QWidget *view = currentWidget();
    return view ? QWidgetItem(view).heightForWidth(width) : -1;
}

void ViewStack::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    if (QWidget *view = currentWidget())
        QWidgetItem(view).setGeometry(rect);
}

} // namespace velandoria
