#pragma once

#include <QtGlobal>

namespace velandoria {

// A cache that lives as long as the program (pixmaps, masks, shapers): how to empty it and
// how many entries it holds.
struct ReleasableCache {
    void (*clear)();
    qsizetype (*entries)();
};

// Registers the cache under `name` and makes sure that every registered cache is emptied
// before the running application object goes: pixmaps must not outlive QGuiApplication.
// Cheap: call it at each use of the cache, so that a later application object releases
// it too.
void releaseWithApplication(const char *name, ReleasableCache cache);

// Empties every registered cache now.
void releaseCaches();

// How many entries the named cache holds; 0 for one not registered.
qsizetype cachedEntries(const char *name);

} // namespace velandoria
