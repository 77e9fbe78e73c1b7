/*
 * Builds small in-memory resources for tests: files are packed, opened as a table and read through
 * a store, and word lists are written as JSON.
 */
#include "support/model/fixture_store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace velandoria::testing {

const QByteArray kHomePage = "<!DOCTYPE html><html><head><title>Velandoria</title></head><body></body></html>\n";

// Each member is built from the one before it, so their order matters.
FixtureStore::FixtureStore(const std::vector<PackInput> &inputs)
    : m_packed(packResources(inputs, 1)), m_table(m_packed.table()), m_store(m_table)
{
}

QByteArray wordListJson(const QStringList &words)
{
    QJsonArray array;
    for (const QString &word : words) {
        QJsonObject entry{{QStringLiteral("verb"), QString()},
                          {QStringLiteral("meaning"), QStringLiteral("gloss")},
                          {QStringLiteral("const"), QString()},
                          {QStringLiteral("book"), QString()}};
        // A null string makes an entry without a "word" field; an empty but non-null one keeps the
        // field.
        if (!word.isNull())
            entry.insert(QStringLiteral("word"), word);
        array.append(entry);
    }
    return QJsonDocument(array).toJson();
}

std::vector<PackInput> wordListFiles(const QStringList &words)
{
    return {{"/index.html", kHomePage}, {"/karentoenglish.json", wordListJson(words)}};
}

} // namespace velandoria::testing
