#pragma once

#include <QFont>

namespace velandoria {

class ResourceStore;

// A font of the desktop's user-interface family at a pixel size and weight.
QFont uiFont(qreal pixelSize, int weight = 400);

// Registers the embedded Karen font; returns false when it cannot be used.
bool loadKarenFont(const ResourceStore &resources);

// The Karen font (falls back to the user-interface family until it is loaded).
QFont karenFont(qreal pixelSize, int weight = 400);
QString karenFontFamily();

} // namespace velandoria
