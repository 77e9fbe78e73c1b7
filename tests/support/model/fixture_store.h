#pragma once

#include "host/base/resource_store.h"
#include "resource_packer.h"

#include <QByteArray>
#include <QStringList>

#include <vector>

namespace velandoria::testing {

// A resource store built in memory from the given files, packed as the build packs the
// program's own.
class FixtureStore
{
public:
    explicit FixtureStore(const std::vector<PackInput> &inputs);
    FixtureStore(const FixtureStore &) = delete;
    FixtureStore &operator=(const FixtureStore &) = delete;

    const ResourceStore &store() const { return m_store; }

private:
    PackedStore m_packed;
    ResourceTable m_table;
    ResourceStore m_store;
};

// What a store answers for an address it does not hold.
extern const QByteArray kHomePage;

// A word list as the shipped file writes it: one entry per word with a gloss; a null
// word leaves its member out.
QByteArray wordListJson(const QStringList &words);

// A store holding the home page and a word list of these words.
std::vector<PackInput> wordListFiles(const QStringList &words);

} // namespace velandoria::testing
