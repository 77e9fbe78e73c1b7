#pragma once

#include <QImage>

class QWidget;

namespace velandoria::testing {

// What a shown window holds on screen now: a copy of its backing store, in device pixels,
// without painting anything again (unlike QWidget::grab(), which paints afresh). A test
// reads it after letting the window repaint (ManualTime::deliverEvents()) to see what the
// last repaints left, and so whether the end of an animation was ever drawn.
QImage shownPixels(QWidget *window);

} // namespace velandoria::testing
