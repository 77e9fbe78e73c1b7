#pragma once

#include <QImage>
#include <QString>

namespace velandoria {

class ResourceStore;

// Everything the host fixes before the window opens.
struct ApplicationContext {
    const ResourceStore *resources = nullptr;
};

// Builds the context; throws std::runtime_error saying what failed.
ApplicationContext buildApplicationContext();

// Builds the context on a dedicated thread with an 8 MiB stack and waits for it. On
// failure writes one line to stderr and aborts.
ApplicationContext buildApplicationContextOnStartupThread();

} // namespace velandoria
