#pragma once

#include <QFont>
#include <QStringView>

#include <string_view>

namespace velandoria {

class ResourceStore;

// The private family of the embedded Karen faces; no installed font carries it.
inline constexpr QStringView karenFamily = u"velandoriaFont";

// Where the store keeps the two faces.
inline constexpr std::string_view karenRegularKey = "/fonts/Velandoria-Regular.ttf";
inline constexpr std::string_view karenBoldKey = "/fonts/Velandoria-Bold.ttf";

// Weights from this one up draw the Bold face, lighter ones the Regular.
inline constexpr int karenBoldFrom = 600;

// A font of the desktop's user-interface family at a pixel size and weight.
QFont uiFont(qreal pixelSize, int weight = 400);

// Registers the embedded Karen faces, Regular and Bold, once; returns false when they
// cannot be used.
bool loadKarenFont(const ResourceStore &resources);

// Names the store the Karen faces come from without reading it: the first Karen font or
// family asked for registers them (loadKarenFont), so nothing is loaded before a screen
// draws Karen text.
void setKarenFontSource(const ResourceStore &resources);

// The Karen font: the embedded Bold face for weights of 600 and more, the Regular face
// below (the user-interface family when the faces cannot be loaded).
QFont karenFont(qreal pixelSize, int weight = 400);
// The Karen family once it is loaded (or loadable from the source), else empty.
QString karenFontFamily();

} // namespace velandoria
