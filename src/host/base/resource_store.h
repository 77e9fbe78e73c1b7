#pragma once

#include "host/base/resource_table.h"

#include <QByteArray>

#include <optional>
#include <string_view>

namespace velandoria {

// Read-only store of path keys to Brotli-compressed file contents. Lookups are exact-key
// (case-sensitive), cost one hash and one key comparison and allocate nothing.
class ResourceStore
{
public:
    explicit ResourceStore(const ResourceTable &table) : m_table(table) {}

    // The store built into the executable.
    static const ResourceStore &embedded();

    bool contains(std::string_view key) const { return find(key) != nullptr; }

    // The decompressed bytes, freshly decompressed on every call, or nothing when no
    // entry has exactly this key.
    std::optional<QByteArray> read(std::string_view key) const;

    // The key of the entry that an address or requested path reaches: the part before
    // "?" or "#", without one final "/"; empty means "/index.html"; otherwise the path
    // itself, then with ".html", then with "/index.html", and "/index.html" when none of
    // these exists. The view points into the store and stays valid with it.
    std::string_view resolve(std::string_view address) const;

    std::uint32_t keyCount() const { return m_table.keyCount; }
    std::uint32_t storedCount() const { return m_table.storedCount; }

    // Every key, in table order (for tools and tests).
    template<typename Visit>
    void forEachKey(Visit visit) const
    {
        for (std::uint32_t i = 0; i < m_table.slotCount; ++i) {
            const ResourceSlot &slot = m_table.entries[i];
            if (slot.keyLength != kEmptySlot)
                visit(std::string_view(m_table.keys + slot.keyOffset, slot.keyLength));
        }
    }

    const ResourceSlot *find(std::string_view key) const;

private:
    const ResourceTable &m_table;
};

} // namespace velandoria
