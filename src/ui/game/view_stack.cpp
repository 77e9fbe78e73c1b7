/*
 * Switches between views that share one place and makes the layout's size questions depend on the
 * current view alone. Each size method wraps that view in a temporary QWidgetItem, which applies
 * the widget's size policy and limits and does not own the widget. Views may sit inside a page
 * built by the static helpers; showView() finds such a page through the view's parents.
 */
#include "ui/game/view_stack.h"

#include <QVBoxLayout>
#include <QWidget>
#include <QWidgetItem>

namespace velandoria {

bool ViewStack::showView(QWidget *view)
{
    // Climbs from the view to the ancestor that is a direct entry of the stack, so a wrapped view
    // can be passed in place of its page.
    QWidget *page = view;
    while (page && indexOf(page) < 0)
        page = page->parentWidget();
    if (!page) {
        addWidget(view);
        page = view;
    }
    if (currentWidget() == page)
        return false;
    setCurrentWidget(page);
    return true;
}

QWidget *ViewStack::pageWithSpaceBelow(QWidget *view, int viewStretch, int spaceStretch)
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // This makes the page the view's parent, which is the link showView() climbs. The page itself
    // has no parent until it is added somewhere.
    column->addWidget(view, viewStretch);
    column->addStretch(spaceStretch);
    return page;
}

QWidget *ViewStack::centredPage(QWidget *view)
{
    QWidget *page = pageWithSpaceBelow(view, 0);
    // Equal stretches above and below: a view 200 high in a page of 500 gets 150 on each side. The
    // cast holds because pageWithSpaceBelow() gives its page a QVBoxLayout.
    static_cast<QVBoxLayout *>(page->layout())->insertStretch(0, 1);
    return page;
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
    // QLayout's version is called to record the rectangle, passing over QStackedLayout's; the
    // QWidgetItem then keeps the view within its maximum size.
    QLayout::setGeometry(rect);
    if (QWidget *view = currentWidget())
        QWidgetItem(view).setGeometry(rect);
}

} // namespace velandoria
