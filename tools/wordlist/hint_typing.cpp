#include "hint_typing.h"

#include "keyboard/karen_layout.h"
#include "lessons/dictionary_practice.h"

#include <optional>

namespace velandoria {

namespace {

// The key value of the key that the on-screen keyboard lights for a text.
std::optional<QString> litKeyValue(const QString &text)
{
    if (text == u" ")
        return text;
    const std::optional<LayoutPosition> position = layoutLookup(text);
    if (!position)
        return std::nullopt;
    for (const KarenKey &key : karenLayout) {
        if (key.key == position->key)
            return QString(QChar(position->shift ? key.shiftedKey : key.key));
    }
    return std::nullopt;
}

} // namespace

HintTyping typeByKeyboardHints(const QString &word)
{
    DictionaryPractice practice([] { return 0.0; });
    practice.setEntries({WordListEntry{word, {}, {}, {}, {}}});
    HintTyping result;
    while (!practice.done()) {
        const std::optional<QString> hint = practice.keyboardHint();
        if (!hint)
            break;
        const std::optional<QString> keyValue = litKeyValue(*hint);
        const qsizetype before = practice.typed().size();
        if (!keyValue || !practice.keyPress(*keyValue) || practice.wrongKey()
            || practice.typed().size() <= before) {
            result.stuckOn = *hint;
            break;
        }
    }
    result.done = practice.done();
    result.typed = practice.typed().size();
    return result;
}

} // namespace velandoria
