/*
 * Keeps a process-wide list of cache callbacks and runs them on request or as the application
 * object is destroyed. Registration adds a post routine only while the flag is down, and that
 * routine lowers it again. The list itself survives, so known caches need only re-arming.
 */
#include "ui/paint/cache_release.h"

#include <QCoreApplication>
#include <QList>
#include <QPixmapCache>

#include <cstring>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace velandoria {

namespace {

struct Registered {
    const char *name;
    ReleasableCache cache;
};

QList<Registered> &registered()
{
    static QList<Registered> caches;
    return caches;
}

// Post routines run once, as an application object is destroyed: the next use of a cache
// arms the release again.
bool g_armed = false;

void releaseAtExit()
{
    g_armed = false;
    releaseCaches();
}

} // namespace

void releaseWithApplication(const char *name, ReleasableCache cache)
{
    // Precedes the duplicate check so that a cache already listed still arms the release.
    if (!g_armed) {
        g_armed = true;
        qAddPostRoutine(releaseAtExit);
    }
    // The clear function identifies a cache; a second name for it is dropped.
    for (const Registered &r : registered())
        if (r.cache.clear == cache.clear)
            return;
    registered().append({name, cache});
}

void releaseCaches()
{
    for (const Registered &r : registered())
        r.cache.clear();
}

void returnFreedHeap()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void releaseScreenMemory()
{
    releaseCaches();
    QPixmapCache::clear();
    returnFreedHeap();
}

qsizetype cachedEntries(const char *name)
{
    for (const Registered &r : registered())
        if (std::strcmp(r.name, name) == 0)
            return r.cache.entries();
    return 0;
}

} // namespace velandoria
