#pragma once

#include <QString>

#include <string_view>

namespace velandoria {

class ResourceStore;

// The canonical address ("/game/car/") of the screen that an address reaches. Every
// address goes through the store's resolve(); the page document found there names its
// screen. Anything that names no screen gives the home screen "/".
QString screenAddressFor(const ResourceStore &store, std::string_view address);

} // namespace velandoria
