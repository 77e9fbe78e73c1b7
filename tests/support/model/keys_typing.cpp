/*
 * Walks the text once, trying the longest remaining slice first and shrinking it until a key types
 * it; a slice once taken is not reconsidered.
 */
#include "support/model/keys_typing.h"

#include "keyboard/karen_layout.h"

namespace velandoria::testing {

QStringList keysTyping(QStringView text)
{
    QStringList keys;
    qsizetype at = 0;
    while (at < text.size()) {
        qsizetype length = text.size() - at;
        for (; length > 0; --length) {
            if (std::optional<QString> key = keyValueTyping(text.mid(at, length))) {
                keys.append(*key);
                break;
            }
        }
        if (length == 0)
            return {};
        at += length;
    }
    return keys;
}

} // namespace velandoria::testing
