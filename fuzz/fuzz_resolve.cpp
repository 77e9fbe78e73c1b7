// Address resolution in the embedded store from any bytes: the answer is always a key the
// store holds, resolving it again gives itself, and the screen it names is an address.
#include "fuzz_input.h"

#include "host/base/resource_store.h"
#include "host/base/screen_address.h"

#include <string>

using namespace velandoria;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::initialiseFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const ResourceStore &store = ResourceStore::embedded();
    const std::string_view address(reinterpret_cast<const char *>(data), size);
    const std::string_view key = store.resolve(address);
    const auto shown = [](std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); };
    FUZZ_CHECK(store.contains(key), QStringLiteral("\"%1\" resolved to \"%2\", which the store lacks")
                                        .arg(shown(address), shown(key)));
    const std::string_view again = store.resolve(key);
    FUZZ_CHECK(again == key, QStringLiteral("\"%1\" resolved to \"%2\", which resolves to \"%3\"")
                                 .arg(shown(address), shown(key), shown(again)));
    const QString screen = screenAddressFor(store, address);
    FUZZ_CHECK(screen.startsWith(u'/'),
               QStringLiteral("\"%1\" names the screen \"%2\"").arg(shown(address), screen));
    return 0;
}
