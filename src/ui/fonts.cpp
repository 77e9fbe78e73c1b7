#include "ui/fonts.h"

#include "host/resource_store.h"

#include <QApplication>
#include <QFontDatabase>

#include <cmath>

namespace velandoria {

namespace {
QString g_karenFamily;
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
    if (!g_karenFamily.isEmpty())
        return true;
    const auto bytes = resources.read("/fonts/Velandoria-Regular.ttf");
    if (!bytes)
        return false;
    const int id = QFontDatabase::addApplicationFontFromData(*bytes);
    const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    if (families.isEmpty())
        return false;
    g_karenFamily = families.first();
    return true;
}

QString karenFontFamily()
{
    return g_karenFamily;
}

QFont karenFont(qreal pixelSize, int weight)
{
    QFont font = uiFont(pixelSize, weight);
    if (!g_karenFamily.isEmpty())
        font.setFamilies({g_karenFamily});
    return font;
}

} // namespace velandoria
