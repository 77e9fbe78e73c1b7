#include "host/base/resource_store.h"

#include <brotli/decode.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace velandoria {

extern const ResourceTable kEmbeddedResourceTable;

namespace {

// Compressed entries this large are read rarely (a picture, the word list): once one is
// decompressed, its pages of the executable need not stay resident. They are read-only
// pages of the file, so the kernel drops them and maps them again from the file if the
// entry is read again. (Memory of any other kind would lose its contents.)
constexpr std::size_t kReleasedEntrySize = 64 * 1024;

void releasePages(const uint8_t *data, std::size_t size)
{
    static const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(data) + page - 1) & ~(page - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(page - 1);
    if (end > begin)
        madvise(reinterpret_cast<void *>(begin), end - begin, MADV_DONTNEED);
}

} // namespace

const ResourceStore &ResourceStore::embedded()
{
    static const ResourceStore store(kEmbeddedResourceTable);
    return store;
}

const ResourceSlot *ResourceStore::find(std::string_view key) const
{
    if (m_table.slotCount == 0 || key.size() > m_table.longestKey)
        return nullptr;
    const ResourceHashParts parts = resourceHashParts(resourceKeyHash(key, m_table.seed),
                                                      m_table.bucketCount, m_table.slotCount);
    const ResourceSlot &slot =
        m_table.entries[resourceSlotIndex(parts, m_table.displacements[parts.bucket], m_table.slotCount)];
    if (slot.keyLength != key.size()
        || std::memcmp(m_table.keys + slot.keyOffset, key.data(), key.size()) != 0)
        return nullptr;
    return &slot;
}

std::optional<QByteArray> ResourceStore::read(std::string_view key) const
{
    const ResourceSlot *slot = find(key);
    if (!slot)
        return std::nullopt;
    QByteArray bytes(qsizetype(slot->size), Qt::Uninitialized);
    size_t decodedSize = slot->size;
    const BrotliDecoderResult result = BrotliDecoderDecompress(
        slot->compressedSize, m_table.data + slot->dataOffset, &decodedSize,
        reinterpret_cast<uint8_t *>(bytes.data()));
    // The store is produced by the build and checked by its tests; a stream that does
    // not decode to its recorded size can only be a broken build.
    if (result != BROTLI_DECODER_RESULT_SUCCESS || decodedSize != slot->size)
        qFatal("embedded resource %.*s is corrupt", int(key.size()), key.data());
    // Only the embedded table lies in the executable's pages.
    if (&m_table == &kEmbeddedResourceTable && slot->compressedSize >= kReleasedEntrySize)
        releasePages(m_table.data + slot->dataOffset, slot->compressedSize);
    return bytes;
}

std::string_view ResourceStore::resolve(std::string_view address) const
{
    static constexpr std::string_view home = "/index.html";
    const auto cut = address.find_first_of("?#");
    std::string_view path = address.substr(0, cut);
    if (!path.empty() && path.back() == '/')
        path.remove_suffix(1);
    if (path.empty()) {
        const ResourceSlot *slot = find(home);
        return slot ? std::string_view(m_table.keys + slot->keyOffset, slot->keyLength) : home;
    }

    auto keyOf = [this](const ResourceSlot *slot) {
        return std::string_view(m_table.keys + slot->keyOffset, slot->keyLength);
    };
    if (const ResourceSlot *slot = find(path))
        return keyOf(slot);
    // A candidate longer than every key cannot match, so a fixed buffer of the longest
    // key's size is enough and the lookup stays free of allocation.
    std::array<char, 256> buffer;
    for (std::string_view suffix : {std::string_view(".html"), std::string_view("/index.html")}) {
        const std::size_t length = path.size() + suffix.size();
        if (length > m_table.longestKey || length > buffer.size())
            continue;
        std::memcpy(buffer.data(), path.data(), path.size());
        std::memcpy(buffer.data() + path.size(), suffix.data(), suffix.size());
        if (const ResourceSlot *slot = find(std::string_view(buffer.data(), length)))
            return keyOf(slot);
    }
    const ResourceSlot *slot = find(home);
    return slot ? keyOf(slot) : home;
}

} // namespace velandoria
