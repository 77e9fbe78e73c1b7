/*
 * Finds a screen's address by a plain text search in the decompressed page, without parsing the
 * HTML.
 */
#include "host/base/screen_address.h"

#include "host/base/resource_store.h"

namespace velandoria {

QString screenAddressFor(const ResourceStore &store, std::string_view address)
{
    // Has to match the page byte for byte, including attribute order and the single space.
    static constexpr std::string_view marker = "name=\"velandoria-screen\" content=\"";
    const std::optional<QByteArray> page = store.read(store.resolve(address));
    if (!page)
        return QStringLiteral("/");
    const std::string_view text(page->constData(), std::size_t(page->size()));
    const std::size_t start = text.find(marker);
    if (start == std::string_view::npos)
        return QStringLiteral("/");
    const std::size_t from = start + marker.size();
    const std::size_t end = text.find('"', from);
    // An empty content value makes end equal from and counts as no screen.
    if (end == std::string_view::npos || end == from)
        return QStringLiteral("/");
    return QString::fromUtf8(text.substr(from, end - from));
}

} // namespace velandoria
