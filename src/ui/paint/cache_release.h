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

// Hands the heap that is free back to the system. The allocator keeps what a screen freed
// (its widgets, pictures and parsed data) resident for later use unless asked; the next
// screen or load rarely needs as much.
void returnFreedHeap();

// What a screen that has gone leaves behind: every registered cache and Qt's pixmap cache
// are emptied (the next screen fills them with what it draws) and the freed heap returned.
void releaseScreenMemory();

// How many entries the named cache holds; 0 for one not registered.
qsizetype cachedEntries(const char *name);

} // namespace velandoria
