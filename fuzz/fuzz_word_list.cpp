// Plain word-list loading from any bytes: no crash, no hang, and every entry it keeps
// has a word with a character other than white space.
#include "fuzz_input.h"
#include "word_list_store.h"

#include "lessons/word_list.h"

#include <algorithm>

using namespace velandoria;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::initialiseFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const fuzz::WordListStore fixture(data, size);
    const QList<WordListEntry> entries = loadWordList(fixture.store());
    for (const WordListEntry &entry : entries) {
        const bool hasText = std::any_of(entry.word.cbegin(), entry.word.cend(), [](QChar c) { return !c.isSpace(); });
        FUZZ_CHECK(hasText, QStringLiteral("kept a blank word \"%1\"").arg(entry.word));
    }
    return 0;
}
