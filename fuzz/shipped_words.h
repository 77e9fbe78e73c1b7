#pragma once

#include "lessons/word_list.h"

namespace velandoria::fuzz {

// The shipped word list, read once per process, as the games load it.
const QList<WordListEntry> &shippedEntries();
const TypableWordList &shippedTypableWords();

} // namespace velandoria::fuzz
