/*
 * Builds a resource store whose word list holds the given bytes. The page and the list's key are
 * packed once per process; each fixture copies that layout, compresses its input, appends it to
 * its own data and aims the list's slot at it. The table's pointers are set last.
 */
#include "word_list_store.h"

#include "lessons/word_list.h"
#include "resource_packer.h"

#include <brotli/encode.h>

#include <cstdlib>
#include <cstring>

namespace velandoria::fuzz {

namespace {

const PackedStore &placedKeys()
{
    static const PackedStore packed = packResources(
        {{"/index.html", QByteArrayLiteral("<!DOCTYPE html><html></html>\n")},
         {std::string(wordListAddress), QByteArrayLiteral("[]")}},
        0);
    return packed;
}

} // namespace

WordListStore::WordListStore(const std::uint8_t *data, std::size_t size)
    : m_entries(placedKeys().entries), m_data(placedKeys().data), m_table(placedKeys().table()), m_store(m_table)
{
    std::size_t compressedSize = BrotliEncoderMaxCompressedSize(size);
    // Brotli returns 0 when the bound does not fit size_t.
    if (compressedSize == 0)
        compressedSize = size + 1024;
    QByteArray compressed(qsizetype(compressedSize), Qt::Uninitialized);
    if (!BrotliEncoderCompress(0, BROTLI_MIN_WINDOW_BITS, BROTLI_MODE_GENERIC, size, data, &compressedSize,
                               reinterpret_cast<std::uint8_t *>(compressed.data())))
        std::abort();
    const PackedStore &placed = placedKeys();
    for (ResourceSlot &slot : m_entries) {
        if (slot.keyLength != kEmptySlot
            && std::string_view(placed.keys.data() + slot.keyOffset, slot.keyLength) == wordListAddress) {
            // The list starts at the present end of the data, so its offset must be read before
            // the append below moves that end.
            slot.dataOffset = std::uint32_t(m_data.size());
            slot.compressedSize = std::uint32_t(compressedSize);
            slot.size = std::uint32_t(size);
        }
    }
    m_data.append(compressed.constData(), qsizetype(compressedSize));
    // Appending can move the buffer, so its address is taken only afterwards.
    m_table.entries = m_entries.data();
    m_table.data = reinterpret_cast<const unsigned char *>(m_data.constData());
}

} // namespace velandoria::fuzz
