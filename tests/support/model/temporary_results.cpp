/*
 * Backs tests with a results store on a temporary file.
 */
#include "support/model/temporary_results.h"

namespace velandoria::testing {

// m_dir is declared before m_store, so the folder exists when the store opens its file and goes
// only after the store is destroyed.
TemporaryResults::TemporaryResults()
    : m_store(std::make_unique<ResultsStore>(m_dir.filePath(QStringLiteral("progress.sqlite"))))
{}

TemporaryResults::~TemporaryResults() = default;

QString TemporaryResults::path() const
{
    return m_store->path();
}

QList<ResultRecord> TemporaryResults::results() const
{
    m_store->flush();
    return m_store->results();
}

KeyTally tallyOf(const ResultRecord &result, const QString &key)
{
    for (const KeyTally &tally : result.keys) {
        if (tally.key == key)
            return tally;
    }
    return {key, 0, 0, {}};
}

} // namespace velandoria::testing
