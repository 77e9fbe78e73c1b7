#pragma once

#include "host/base/resource_store.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velandoria::fuzz {

// A resource store holding a home page and, as the word list, the fuzzer's bytes: what
// the program would see if the shipped list were replaced by any file at all. The keys
// are placed once; each input only compresses its bytes into the list's slot.
class WordListStore
{
public:
    WordListStore(const std::uint8_t *data, std::size_t size);

    const ResourceStore &store() const { return m_store; }

private:
    std::vector<ResourceSlot> m_entries;
    QByteArray m_data;
    ResourceTable m_table;
    ResourceStore m_store;
};

} // namespace velandoria::fuzz
