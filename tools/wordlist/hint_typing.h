#pragma once

#include <QString>

namespace velandoria {

// How far the dictionary practice gets with a word when the learner presses, each
// time, the key that the on-screen keyboard lights for the practice's keyboard hint.
struct HintTyping
{
    bool done = false;
    qsizetype typed = 0;  // code units typed when it ended
    QString stuckOn;      // the hint no key types, or that its key did not type
};

// Types `word` in a fresh DictionaryPractice, from its first code point to its last,
// with the key whose text is the keyboard hint (the space bar for a blank).
HintTyping typeByKeyboardHints(const QString &word);

} // namespace velandoria
