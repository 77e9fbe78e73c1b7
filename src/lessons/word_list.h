#pragma once

#include "host/base/resource_store.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <string_view>

namespace velandoria {

// Where the Karen-English word list lives in the resource store.
inline constexpr std::string_view wordListAddress = "/karentoenglish.json";

// One entry of the word list, its five members as stored. `word` is the text the learner
// types, trailing blanks and all; `constant` holds the member named "const".
struct WordListEntry
{
    QString word;
    QString verb;
    QString meaning;
    QString constant;
    QString book;
};

// Plain loading: every entry whose word has a character other than white space, in file
// order, words untouched. Any failure (nothing to read, not JSON, not an array of
// objects, a word that is not text) gives an empty list.
QList<WordListEntry> loadWordList(const ResourceStore &store);

// A word of typable-word loading: trimmed, with its key tokens.
struct TypableWord
{
    QString word;
    QStringList tokens;
};

struct TypableWordList
{
    QList<TypableWord> words;
    QString error; // empty when there is none
};

inline constexpr int minTypableTokens = 2;
inline constexpr int maxTypableTokens = 9;

inline constexpr QStringView wordListLoadFailed = u"Failed to load words";
inline constexpr QStringView noTypableWords = u"No typable Velandoria words found in dictionary data.";

// Typable-word loading: trimmed words, each once (the first wins), that split into 2 to 9
// key tokens. On failure the words are empty and the error is the failure's message.
TypableWordList loadTypableWords(const ResourceStore &store);

// A piece of Karen text that one key of the unshifted layer types.
struct KeyToken
{
    QString text;
    char16_t key; // the unshifted key value
};

inline constexpr int keyTokenCount = 42;

// The unshifted layer row by row, left to right; keys that type themselves are left out
// and a text already given by an earlier key keeps that key.
const QList<KeyToken> &keyTokens();

// Splits greedily, longest token first (equal lengths in table order). Nothing when some
// position starts no token; an empty text gives an empty list.
std::optional<QStringList> splitKeyTokens(QStringView text);

// The unshifted key that types a token.
std::optional<char16_t> keyForToken(QStringView token);

} // namespace velandoria
