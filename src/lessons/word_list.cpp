/*
 * Reads a JSON word list from the resource store in two ways: as full entries with their words
 * untouched, or as trimmed, distinct words cut into the pieces of text that single keys type. Both
 * ways share the parsing and the check of each entry's word, and differ in how they report
 * failure. The cutting rests on a token table derived from the keyboard layout, which is built on
 * first use and then kept, as is the index made from it.
 */
#include "lessons/word_list.h"

#include "keyboard/karen_layout.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace velandoria {

namespace {

// A failed read or parse; an empty message means the failure carries none.
struct LoadFailure
{
    QString message;
};

// The word list's entries as parsed, or why they could not be. The list is read through
// resolve() like any address: without it the store hands over the home page, which then
// fails to parse.
struct ParsedList
{
    QJsonArray entries;
    std::optional<LoadFailure> failure;
};

ParsedList parseWordList(const ResourceStore &store)
{
    const std::optional<QByteArray> bytes = store.read(store.resolve(wordListAddress));
    if (!bytes)
        return {{}, LoadFailure{}};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(*bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return {{}, LoadFailure{error.errorString()}};
    // Valid JSON of another shape leaves the parser without an error text, so this failure has no
    // message.
    if (!document.isArray())
        return {{}, LoadFailure{}};
    return {document.array(), std::nullopt};
}

// The entry's word: nothing when the member is absent or null, a failure when it is not text.
bool readWord(const QJsonValue &element, std::optional<QString> &word)
{
    if (!element.isObject())
        return false;
    const QJsonValue value = element.toObject().value(QLatin1StringView("word"));
    if (value.isUndefined() || value.isNull()) {
        word.reset();
        return true;
    }
    if (!value.isString())
        return false;
    word = value.toString();
    return true;
}

bool hasNonSpace(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return !c.isSpace(); });
}

// The tokens in the order the split tries them (longer first, equal lengths in table
// order), grouped by their first code unit so that each position tries only its own.
const QHash<char16_t, QList<KeyToken>> &splitCandidates()
{
    static const QHash<char16_t, QList<KeyToken>> candidates = [] {
        QList<KeyToken> order = keyTokens();
        // The sort must be stable: tokens of equal length keep their table order, and the split
        // takes the first one that fits.
        std::stable_sort(order.begin(), order.end(),
                         [](const KeyToken &a, const KeyToken &b) { return a.text.size() > b.text.size(); });
        QHash<char16_t, QList<KeyToken>> byFirst;
        for (const KeyToken &token : order)
            byFirst[token.text.front().unicode()].append(token);
        return byFirst;
    }();
    return candidates;
}

} // namespace

QList<WordListEntry> loadWordList(const ResourceStore &store)
{
    const ParsedList parsed = parseWordList(store);
    if (parsed.failure)
        return {};
    QList<WordListEntry> entries;
    entries.reserve(parsed.entries.size());
    for (const QJsonValue &element : parsed.entries) {
        std::optional<QString> word;
        // One malformed entry discards the whole list, including the entries already gathered,
        // whereas a missing or blank word below skips just its own entry.
        if (!readWord(element, word))
            return {};
        if (!word || !hasNonSpace(*word))
            continue;
        const QJsonObject object = element.toObject();
        // A member that is absent or not text becomes an empty string here, so apart from the word
        // nothing in an entry can make the load fail.
        entries.append({*word, object.value(QLatin1StringView("verb")).toString(),
                        object.value(QLatin1StringView("meaning")).toString(),
                        object.value(QLatin1StringView("const")).toString(),
                        object.value(QLatin1StringView("book")).toString()});
    }
    return entries;
}

TypableWordList loadTypableWords(const ResourceStore &store)
{
    const auto failed = [](const LoadFailure &failure) {
        // Failures without a message of their own get the general text, so a failed load never
        // comes back with an empty error.
        return TypableWordList{{}, failure.message.isEmpty() ? wordListLoadFailed.toString() : failure.message};
    };
    const ParsedList parsed = parseWordList(store);
    if (parsed.failure)
        return failed(*parsed.failure);

    TypableWordList result;
    QSet<QString> accepted;
    for (const QJsonValue &element : parsed.entries) {
        std::optional<QString> word;
        if (!readWord(element, word))
            return failed({});
        const QString trimmed = word ? word->trimmed() : QString();
        // Duplicates are compared after trimming, so two entries that differ just in outer blanks
        // count as one word.
        if (trimmed.isEmpty() || accepted.contains(trimmed))
            continue;
        std::optional<QStringList> tokens = splitKeyTokens(trimmed);
        // Both bounds are inclusive. A word with a character that no token covers is skipped like
        // one of the wrong length and is not an error.
        if (!tokens || tokens->size() < minTypableTokens || tokens->size() > maxTypableTokens)
            continue;
        accepted.insert(trimmed);
        result.words.append({trimmed, std::move(*tokens)});
    }
    // The list was read and parsed, but no word passed the filters; an empty array ends up here
    // too.
    if (result.words.isEmpty())
        result.error = noTypableWords.toString();
    return result;
}

const QList<KeyToken> &keyTokens()
{
    static const QList<KeyToken> tokens = [] {
        QList<KeyToken> list;
        for (const KarenKey &key : karenLayout) {
            const QString keyValue(QChar(key.key));
            const QString text = mapKeyValue(keyValue);
            if (text == keyValue)
                continue;
            // Keeps the texts in the table unique, which lets a token be traced back to a single
            // key.
            if (std::none_of(list.cbegin(), list.cend(), [&](const KeyToken &t) { return t.text == text; }))
                list.append({text, key.key});
        }
        return list;
    }();
    return tokens;
}

std::optional<QStringList> splitKeyTokens(QStringView text)
{
    const QHash<char16_t, QList<KeyToken>> &candidates = splitCandidates();
    QStringList tokens;
    qsizetype at = 0;
    // The split never goes back on a choice: with tokens "ab", "a" and "bc", the text "abc" takes
    // "ab" first and then fails at "c", although "a" and "bc" would have covered it.
    while (at < text.size()) {
        const auto first = candidates.constFind(text[at].unicode());
        if (first == candidates.cend())
            return std::nullopt;
        const QStringView rest = text.mid(at);
        const auto token = std::find_if(first->cbegin(), first->cend(),
                                        [rest](const KeyToken &t) { return rest.startsWith(t.text); });
        if (token == first->cend())
            return std::nullopt;
        tokens.append(token->text);
        at += token->text.size();
    }
    return tokens;
}

std::optional<char16_t> keyForToken(QStringView token)
{
    // Needs an exact match with a whole token, so a text made of several tokens finds no key.
    for (const KeyToken &t : keyTokens())
        if (t.text == token)
            return t.key;
    return std::nullopt;
}

} // namespace velandoria
