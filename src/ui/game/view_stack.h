#pragma once

#include <QStackedLayout>

namespace velandoria {

// A game screen's views (menu, countdown, playing, results): one shown at a time in the
// place they share. Only the shown view counts towards the place's size and it is laid
// out within its own limits, as the one visible widget of a box layout is: a view that is
// not shown neither widens nor lengthens the screen.
class ViewStack : public QStackedLayout
{
    Q_OBJECT
public:
    ViewStack() = default;

    // Shows `view`, or the page of the stack that holds it, adding it when it is in
    // neither; false when it was shown already.
    bool showView(QWidget *view);
    // A page that holds `view` over a space, the height shared between them by their
    // stretch factors: a view of stretch 0 keeps its height at the top.
    static QWidget *pageWithSpaceBelow(QWidget *view, int viewStretch, int spaceStretch = 1);
    // A page that holds `view` at its own height, centred in the page's height.
    static QWidget *centredPage(QWidget *view);

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    QSize maximumSize() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    void setGeometry(const QRect &rect) override;
};

} // namespace velandoria
