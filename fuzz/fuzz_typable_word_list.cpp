// Typable-word loading from any bytes: no crash, no hang; a failure comes back with a
// message and no words, a success with words that are trimmed, distinct and split into
// 2 to 9 key tokens that join to the word.
#include "fuzz_input.h"
#include "word_list_store.h"

#include "lessons/word_list.h"

#include <QSet>

using namespace velandoria;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::initialiseFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const fuzz::WordListStore fixture(data, size);
    const TypableWordList list = loadTypableWords(fixture.store());
    FUZZ_CHECK(list.words.isEmpty() != list.error.isEmpty(),
               QStringLiteral("%1 words with the error \"%2\"").arg(list.words.size()).arg(list.error));
    QSet<QString> seen;
    for (const TypableWord &word : list.words) {
        FUZZ_CHECK(!word.word.isEmpty() && word.word == word.word.trimmed(),
                   QStringLiteral("untrimmed word \"%1\"").arg(word.word));
        FUZZ_CHECK(!seen.contains(word.word), QStringLiteral("word \"%1\" twice").arg(word.word));
        seen.insert(word.word);
        FUZZ_CHECK(word.tokens.size() >= minTypableTokens && word.tokens.size() <= maxTypableTokens,
                   QStringLiteral("\"%1\" has %2 tokens").arg(word.word).arg(word.tokens.size()));
        FUZZ_CHECK(word.tokens.join(QString()) == word.word,
                   QStringLiteral("tokens of \"%1\" join to \"%2\"").arg(word.word, word.tokens.join(QString())));
        for (const QString &token : word.tokens)
            FUZZ_CHECK(keyForToken(token).has_value(),
                       QStringLiteral("token \"%1\" of \"%2\" has no key").arg(token, word.word));
    }
    return 0;
}
