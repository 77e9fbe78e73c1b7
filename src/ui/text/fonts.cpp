/*
 * Builds fonts from the desktop family and registers the embedded Karen faces on demand.
 * loadKarenFont() registers at once, while setKarenFontSource() only remembers a store for the
 * first karenFont() or karenFontFamily() call. Both routes share one mutex and one loaded flag,
 * and success is final for the process.
 */
#include "ui/text/fonts.h"

#include "host/base/resource_store.h"

#include <QApplication>
#include <QFontDatabase>

#include <cmath>
#include <mutex>

namespace velandoria {

namespace {

// Registration happens once, on whichever thread first asks for the Karen font.
std::mutex g_karenMutex;
bool g_karenLoaded = false;
// Borrowed, not owned: the store must stay alive until the first lookup has used and cleared this
// pointer.
const ResourceStore *g_karenSource = nullptr;

// Both callers hold g_karenMutex, which is not recursive, so nothing in here may call back into
// the Karen functions.
bool registerKarenFaces(const ResourceStore &resources)
{
    QList<int> ids;
    // Both faces register or neither does: a failure on Bold also removes Regular.
    auto undo = [&ids] {
        for (int id : ids)
            QFontDatabase::removeApplicationFont(id);
        return false;
    };
    for (std::string_view key : {karenRegularKey, karenBoldKey}) {
        const auto bytes = resources.read(key);
        if (!bytes)
            return undo();
        const int id = QFontDatabase::addApplicationFontFromData(*bytes);
        if (id < 0)
            return undo();
        // Recorded before the family check, so that undo() also removes a face that fails it.
        ids.append(id);
        if (QFontDatabase::applicationFontFamilies(id) != QStringList{karenFamily.toString()})
            return undo();
    }
    return true;
}

bool karenLoaded()
{
    const std::lock_guard lock(g_karenMutex);
    // The source is cleared before the attempt, so a failure is not repeated on every lookup; a
    // new source or loadKarenFont() can try again.
    if (!g_karenLoaded && g_karenSource)
        g_karenLoaded = registerKarenFaces(*std::exchange(g_karenSource, nullptr));
    return g_karenLoaded;
}

} // namespace

QFont uiFont(qreal pixelSize, int weight)
{
    QFont font = QApplication::font();
    // Pixel sizes are whole numbers in QFont, so 13.5 becomes 14.
    font.setPixelSize(int(std::round(pixelSize)));
    font.setWeight(QFont::Weight(weight));
    font.setKerning(true);
    return font;
}

bool loadKarenFont(const ResourceStore &resources)
{
    const std::lock_guard lock(g_karenMutex);
    if (!g_karenLoaded)
        g_karenLoaded = registerKarenFaces(resources);
    return g_karenLoaded;
}

void setKarenFontSource(const ResourceStore &resources)
{
    const std::lock_guard lock(g_karenMutex);
    if (!g_karenLoaded)
        g_karenSource = &resources;
}

QString karenFontFamily()
{
    return karenLoaded() ? karenFamily.toString() : QString();
}

QFont karenFont(qreal pixelSize, int weight)
{
    QFont font = uiFont(pixelSize, weight);
    if (karenLoaded()) {
        font.setFamilies({karenFamily.toString()});
        font.setWeight(weight >= karenBoldFrom ? QFont::Bold : QFont::Normal);
    }
    return font;
}

} // namespace velandoria
