/*
 * Plays a learner who follows the keyboard hints: it feeds each hinted key back into a one-word
 * practice until the word is done or a key fails.
 */
#include "hint_typing.h"

#include "keyboard/karen_layout.h"
#include "lessons/dictionary_practice.h"

#include <optional>

namespace velandoria {

HintTyping typeByKeyboardHints(const QString &word)
{
    DictionaryPractice practice([] { return 0.0; });
    practice.setEntries({WordListEntry{word, {}, {}, {}, {}}});
    HintTyping result;
    while (!practice.done()) {
        const std::optional<QString> hint = practice.keyboardHint();
        if (!hint)
            break;
        const std::optional<QString> keyValue = keyValueTyping(*hint);
        const qsizetype before = practice.typed().size();
        // Each pass must lengthen the typed text, or the loop ends here; a key accepted without
        // progress would otherwise repeat forever.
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
