#pragma once

#include "progress/store/results_store.h"

#include <QTemporaryDir>

#include <memory>

namespace velandoria::testing {

// A results store on a file of a fresh temporary folder, gone with it.
class TemporaryResults
{
public:
    TemporaryResults();
    ~TemporaryResults();

    ResultsStore *store() const { return m_store.get(); }
    QString path() const;
    // Every result written so far, after the store has written what it was given.
    QList<ResultRecord> results() const;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<ResultsStore> m_store;
};

// The tally of an expected key in a result, or an empty one for a key it never asked for.
KeyTally tallyOf(const ResultRecord &result, const QString &key);

} // namespace velandoria::testing
