#include "support/window_pixels.h"

#include <QBackingStore>
#include <QWidget>

namespace velandoria::testing {

QImage shownPixels(QWidget *window)
{
    QBackingStore *store = window->window()->backingStore();
    if (!store)
        return {};
    // The offscreen platform keeps the window's pixels in an image.
    const auto *image = dynamic_cast<const QImage *>(store->paintDevice());
    return image ? image->copy() : QImage();
}

} // namespace velandoria::testing
