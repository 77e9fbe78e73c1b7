/*
 * Loads both word lists from the embedded resources on first use and returns the same objects by
 * reference from then on.
 */
#include "shipped_words.h"

namespace velandoria::fuzz {

const QList<WordListEntry> &shippedEntries()
{
    static const QList<WordListEntry> entries = loadWordList(ResourceStore::embedded());
    return entries;
}

const TypableWordList &shippedTypableWords()
{
    static const TypableWordList words = loadTypableWords(ResourceStore::embedded());
    return words;
}

} // namespace velandoria::fuzz
