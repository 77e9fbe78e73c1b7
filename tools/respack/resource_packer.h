#pragma once

#include "host/base/resource_table.h"

#include <QByteArray>

#include <cstdint>
#include <string>
#include <vector>

namespace velandoria {

struct PackInput {
    std::string key;
    QByteArray content;
};

// A resource store built in memory: the same layout the generated source carries,
// usable directly through table() (tests read fixtures this way).
struct PackedStore {
    std::uint64_t seed = 0;
    std::uint32_t bucketCount = 0;
    std::uint32_t longestKey = 0;
    std::uint32_t storedCount = 0;
    std::vector<ResourceDisplacement> displacements;
    std::vector<ResourceSlot> entries;
    std::string keys;
    QByteArray data;
    std::uint32_t keyCount = 0;

    ResourceTable table() const;
};

// Compresses every distinct content once (Brotli at the given quality) and places the
// keys with hash-and-displace. Keys must be distinct.
PackedStore packResources(const std::vector<PackInput> &inputs, int brotliQuality = 11);

// C++ source that defines `symbol` as a ResourceTable over the data symbol `dataSymbol`,
// which the assembler source from generatedAssembly provides.
std::string generatedSource(const PackedStore &store, const std::string &symbol,
                            const std::string &dataSymbol);
std::string generatedAssembly(const std::string &dataSymbol, const std::string &blobPath);

} // namespace velandoria
