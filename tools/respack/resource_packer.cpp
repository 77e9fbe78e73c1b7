#include "resource_packer.h"

#include <brotli/encode.h>

#include <algorithm>
#include <future>
#include <map>
#include <numeric>
#include <sstream>
#include <stdexcept>

namespace velandoria {

namespace {

QByteArray compress(const QByteArray &content, int quality)
{
    size_t size = BrotliEncoderMaxCompressedSize(size_t(content.size()));
    if (size == 0)
        size = size_t(content.size()) + 1024;
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    const int window = quality >= 10 ? 24 : BROTLI_DEFAULT_WINDOW;
    if (!BrotliEncoderCompress(quality, window, BROTLI_MODE_GENERIC, size_t(content.size()),
                               reinterpret_cast<const uint8_t *>(content.constData()), &size,
                               reinterpret_cast<uint8_t *>(out.data())))
        throw std::runtime_error("Brotli compression failed");
    out.truncate(qsizetype(size));
    return out;
}

// Finds a displacement pair for every bucket, largest buckets first. Returns false when
// some bucket cannot be placed with this seed.
bool placeKeys(const std::vector<PackInput> &inputs, PackedStore &store, std::uint32_t slotCount,
               std::vector<std::uint32_t> &slotOfInput)
{
    const std::uint32_t n = std::uint32_t(inputs.size());
    std::vector<ResourceHashParts> parts(n);
    std::vector<std::vector<std::uint32_t>> buckets(store.bucketCount);
    for (std::uint32_t i = 0; i < n; ++i) {
        parts[i] = resourceHashParts(resourceKeyHash(inputs[i].key, store.seed),
                                     store.bucketCount, slotCount);
        buckets[parts[i].bucket].push_back(i);
    }
    std::vector<std::uint32_t> order(store.bucketCount);
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return buckets[a].size() > buckets[b].size();
    });

    std::vector<bool> taken(slotCount, false);
    store.displacements.assign(store.bucketCount, ResourceDisplacement{0, 0});
    slotOfInput.assign(n, 0);
    std::vector<std::uint32_t> trial;
    for (std::uint32_t b : order) {
        const auto &members = buckets[b];
        if (members.empty())
            continue;
        bool placed = false;
        for (std::uint32_t m = 0; m < slotCount && !placed; ++m) {
            for (std::uint32_t o = 0; o < slotCount && !placed; ++o) {
                const ResourceDisplacement d{m, o};
                trial.clear();
                bool ok = true;
                for (std::uint32_t i : members) {
                    const std::uint32_t s = resourceSlotIndex(parts[i], d, slotCount);
                    if (taken[s] || std::find(trial.begin(), trial.end(), s) != trial.end()) {
                        ok = false;
                        break;
                    }
                    trial.push_back(s);
                }
                if (!ok)
                    continue;
                for (std::size_t k = 0; k < members.size(); ++k) {
                    taken[trial[k]] = true;
                    slotOfInput[members[k]] = trial[k];
                }
                store.displacements[b] = d;
                placed = true;
            }
        }
        if (!placed)
            return false;
    }
    return true;
}

} // namespace

ResourceTable PackedStore::table() const
{
    return ResourceTable{seed,
                         bucketCount,
                         std::uint32_t(entries.size()),
                         keyCount,
                         storedCount,
                         longestKey,
                         displacements.data(),
                         entries.data(),
                         keys.data(),
                         reinterpret_cast<const unsigned char *>(data.constData())};
}

PackedStore packResources(const std::vector<PackInput> &inputs, int brotliQuality)
{
    PackedStore store;
    const std::uint32_t n = std::uint32_t(inputs.size());
    store.keyCount = n;
    for (std::uint32_t i = 0; i < n; ++i) {
        for (std::uint32_t j = i + 1; j < n; ++j)
            if (inputs[i].key == inputs[j].key)
                throw std::runtime_error("duplicate resource key " + inputs[i].key);
        if (inputs[i].key.size() > 255)
            throw std::runtime_error("resource key longer than 255 bytes: " + inputs[i].key);
        store.longestKey = std::max(store.longestKey, std::uint32_t(inputs[i].key.size()));
    }

    // Identical contents are stored once.
    std::map<QByteArray, std::uint32_t> contentIndex;
    std::vector<std::uint32_t> storedOf(n);
    std::vector<const QByteArray *> distinct;
    for (std::uint32_t i = 0; i < n; ++i) {
        auto [it, inserted] = contentIndex.emplace(inputs[i].content, std::uint32_t(distinct.size()));
        if (inserted)
            distinct.push_back(&inputs[i].content);
        storedOf[i] = it->second;
    }
    store.storedCount = std::uint32_t(distinct.size());

    std::vector<std::future<QByteArray>> jobs;
    for (const QByteArray *content : distinct)
        jobs.push_back(std::async(std::launch::async, compress, *content, brotliQuality));
    std::vector<std::uint32_t> offsets;
    std::vector<std::uint32_t> compressedSizes;
    for (auto &job : jobs) {
        const QByteArray packed = job.get();
        offsets.push_back(std::uint32_t(store.data.size()));
        compressedSizes.push_back(std::uint32_t(packed.size()));
        store.data.append(packed);
    }

    if (n == 0)
        return store;

    store.bucketCount = std::max<std::uint32_t>(1, (n + 4) / 5);
    const std::uint32_t slotCount = n + n / 10 + 1;
    std::vector<std::uint32_t> slotOfInput;
    std::uint64_t seed = 0x5eed;
    for (;; ++seed) {
        store.seed = seed;
        if (placeKeys(inputs, store, slotCount, slotOfInput))
            break;
        if (seed > 0x5eed + 10000)
            throw std::runtime_error("no perfect hash found");
    }

    store.entries.assign(slotCount, ResourceSlot{0, kEmptySlot, 0, 0, 0});
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t stored = storedOf[i];
        store.entries[slotOfInput[i]] = ResourceSlot{std::uint32_t(store.keys.size()),
                                                   std::uint32_t(inputs[i].key.size()),
                                                   offsets[stored], compressedSizes[stored],
                                                   std::uint32_t(distinct[stored]->size())};
        store.keys += inputs[i].key;
    }
    return store;
}

namespace {

std::string cString(const std::string &bytes)
{
    std::string out = "\"";
    int column = 0;
    for (unsigned char c : bytes) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c >= 0x20 && c < 0x7f && c != '?') {
            out += char(c);
        } else {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\%03o", c);
            out += buffer;
        }
        if (++column == 100) {
            out += "\"\n    \"";
            column = 0;
        }
    }
    out += '"';
    return out;
}

} // namespace

std::string generatedSource(const PackedStore &store, const std::string &symbol,
                            const std::string &dataSymbol)
{
    std::ostringstream s;
    s << "// Generated by velandoria-respack. Do not edit.\n"
      << "#include \"host/base/resource_table.h\"\n\n"
      << "extern \"C\" const unsigned char " << dataSymbol << "[];\n\n"
      << "namespace velandoria {\nnamespace {\n\n"
      << "const ResourceDisplacement kDisplacements[] = {\n";
    for (const auto &d : store.displacements)
        s << "    {" << d.multiplier << "u, " << d.offset << "u},\n";
    if (store.displacements.empty())
        s << "    {0u, 0u},\n";
    s << "};\n\nconst ResourceSlot kSlots[] = {\n";
    for (const auto &slot : store.entries)
        s << "    {" << slot.keyOffset << "u, " << slot.keyLength << "u, " << slot.dataOffset
          << "u, " << slot.compressedSize << "u, " << slot.size << "u},\n";
    if (store.entries.empty())
        s << "    {0u, 0xffffffffu, 0u, 0u, 0u},\n";
    s << "};\n\nconst char kKeys[] =\n    " << cString(store.keys) << ";\n\n"
      << "} // namespace\n\n"
      << "extern const ResourceTable " << symbol << ";\n"
      << "const ResourceTable " << symbol << " = {" << store.seed << "ull, "
      << store.bucketCount << "u, " << store.entries.size() << "u, " << store.keyCount << "u, "
      << store.storedCount << "u, " << store.longestKey << "u, kDisplacements, kSlots, kKeys, "
      << dataSymbol << "};\n\n} // namespace velandoria\n";
    return s.str();
}

std::string generatedAssembly(const std::string &dataSymbol, const std::string &blobPath)
{
    std::ostringstream s;
    s << "/* Generated by velandoria-respack. Do not edit. */\n"
      << "    .section .rodata." << dataSymbol << ",\"a\"\n"
      << "    .balign 16\n"
      << "    .globl " << dataSymbol << "\n"
      << "    .type " << dataSymbol << ", @object\n"
      << dataSymbol << ":\n"
      << "    .incbin \"" << blobPath << "\"\n"
      << "    .byte 0\n"
      << "    .size " << dataSymbol << ", . - " << dataSymbol << "\n"
      << "    .section .note.GNU-stack,\"\",@progbits\n";
    return s.str();
}

} // namespace velandoria
