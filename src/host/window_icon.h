#pragma once

#include <QIcon>
#include <QImage>

namespace velandoria {

class ResourceStore;

// The window icon: 512 x 512 RGBA rows carried in the resource store.
inline constexpr int kWindowIconSide = 512;

// Decodes the icon from the store (a null image if it is missing or has the wrong size).
QImage windowIconImage(const ResourceStore &resources);

// An icon that decodes the picture each time a size of it is asked for and keeps nothing:
// the window system takes its copy once, and a megabyte of pixels need not stay in the
// program for an About box that may never open.
QIcon windowIcon(const ResourceStore &resources);

} // namespace velandoria
