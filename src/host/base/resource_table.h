#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace velandoria {

// The layout of the embedded resource store, shared by the build-time packer and the
// run-time reader. Keys are placed with a hash-and-displace perfect hash: a key's hash
// picks a bucket, the bucket's displacement pair picks the key's slot.

struct ResourceSlot {
    std::uint32_t keyOffset;      // into ResourceTable::keys
    std::uint32_t keyLength;      // kEmptySlot marks an unused slot
    std::uint32_t dataOffset;     // into ResourceTable::data
    std::uint32_t compressedSize; // Brotli stream length
    std::uint32_t size;           // length after decompression
};

struct ResourceDisplacement {
    std::uint32_t multiplier;
    std::uint32_t offset;
};

struct ResourceTable {
    std::uint64_t seed;
    std::uint32_t bucketCount;
    std::uint32_t slotCount;
    std::uint32_t keyCount;
    std::uint32_t storedCount;    // distinct contents actually stored
    std::uint32_t longestKey;
    const ResourceDisplacement *displacements;
    const ResourceSlot *entries;
    const char *keys;
    const unsigned char *data;
};

inline constexpr std::uint32_t kEmptySlot = 0xffffffffu;

// FNV-1a over the key bytes, started from the table's seed, then a final avalanche so
// that the high and low halves can be used independently.
constexpr std::uint64_t resourceKeyHash(std::string_view key, std::uint64_t seed)
{
    std::uint64_t h = 0xcbf29ce484222325ull ^ seed;
    for (char c : key) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ull;
    }
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 33;
    return h;
}

struct ResourceHashParts {
    std::uint32_t bucket;
    std::uint32_t first;
    std::uint32_t step;
};

constexpr ResourceHashParts resourceHashParts(std::uint64_t hash, std::uint32_t bucketCount,
                                              std::uint32_t slotCount)
{
    const auto low = static_cast<std::uint32_t>(hash);
    const auto high = static_cast<std::uint32_t>(hash >> 32);
    return {static_cast<std::uint32_t>((hash >> 16) % bucketCount), low % slotCount,
            high % slotCount};
}

constexpr std::uint32_t resourceSlotIndex(const ResourceHashParts &parts,
                                          const ResourceDisplacement &d, std::uint32_t slotCount)
{
    return static_cast<std::uint32_t>(
        (parts.first + std::uint64_t(d.multiplier) * parts.step + d.offset) % slotCount);
}

} // namespace velandoria
