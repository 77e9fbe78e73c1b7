/*
 * Builds interface fonts from the application's font and registers the two embedded Karen faces
 * with Qt. A successful load sets a process-wide flag that the Karen functions read, so a font
 * made before it keeps the interface family.
 */
#include "ui/fonts.h"

#include "host/resource_store.h"

#include <QApplication>
#include <QFontDatabase>

#include <cmath>

namespace velandoria {

namespace {
bool g_karenLoaded = false;
}

QFont uiFont(qreal pixelSize, int weight)
{
    QFont font = QApplication::font();
    font.setPixelSize(int(std::round(pixelSize)));
    font.setWeight(QFont::Weight(weight));
    font.setKerning(true);
    return font;
}

bool loadKarenFont(const ResourceStore &resources)
{
    if (g_karenLoaded)
        return true;
    QList<int> ids;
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
        // Recorded before the family test, so that undo also removes a face that registers under
        // an unexpected name.
        ids.append(id);
        if (QFontDatabase::applicationFontFamilies(id) != QStringList{karenFamily.toString()})
            return undo();
    }
    g_karenLoaded = true;
    return true;
}

QString karenFontFamily()
{
    return g_karenLoaded ? karenFamily.toString() : QString();
}

QFont karenFont(qreal pixelSize, int weight)
{
    QFont font = uiFont(pixelSize, weight);
    if (g_karenLoaded) {
        font.setFamilies({karenFamily.toString()});
        // Only two faces are registered, so a requested weight becomes Bold from karenBoldFrom
        // upwards and Normal below it.
        font.setWeight(weight >= karenBoldFrom ? QFont::Bold : QFont::Normal);
    }
    return font;
}

} // namespace velandoria
