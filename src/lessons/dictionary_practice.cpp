/*
 * Keeps the position in a word list and feeds the current word to the strict typing state. Each
 * move, retry or new list ends in startWord, which resets the typing, while keyPress passes keys
 * on and turns the outcome into a step forward or a higher completed count.
 */
#include "lessons/dictionary_practice.h"

#include <algorithm>
#include <cmath>

namespace velandoria {

DictionaryPractice::DictionaryPractice(RandomSource random) : m_random(std::move(random)) {}

void DictionaryPractice::setEntries(QList<WordListEntry> entries)
{
    m_entries = std::move(entries);
    m_loading = false;
    m_index = 0;
    startWord();
}

const WordListEntry *DictionaryPractice::currentEntry() const
{
    // An empty list keeps index 0, so the upper bound is what catches it.
    if (m_index < 0 || m_index >= m_entries.size())
        return nullptr;
    return &m_entries[m_index];
}

QStringView DictionaryPractice::currentWord() const
{
    const WordListEntry *entry = currentEntry();
    return entry ? QStringView(entry->word) : QStringView();
}

void DictionaryPractice::startWord()
{
    ++m_attempt;
    m_typing.setTarget(currentWord().toString());
    m_typing.clearTallies();
}

void DictionaryPractice::goTo(int index)
{
    m_index = index;
    startWord();
}

void DictionaryPractice::goPrev()
{
    if (m_index > 0)
        goTo(m_index - 1);
}

void DictionaryPractice::goNext()
{
    // The size is signed: for an empty list this tests 0 < -1 and nothing moves.
    if (m_index < m_entries.size() - 1)
        goTo(m_index + 1);
}

void DictionaryPractice::goRandom()
{
    const int count = int(m_entries.size());
    // With a single word the loop below could never find another index.
    if (count <= 1)
        return;
    int next = m_index;
    // Draws again until the word differs. With 5 words, 0.62 gives floor(3.1) = 3; the clamp keeps
    // a draw of 1.0 inside the list.
    while (next == m_index)
        next = std::clamp(int(std::floor(m_random() * count)), 0, count - 1);
    goTo(next);
}

void DictionaryPractice::handleRestart()
{
    startWord();
}

bool DictionaryPractice::keyPress(const QString &keyValue)
{
    if (!currentEntry())
        return false;
    const StrictTyping::KeyResult result = m_typing.keyPress(keyValue);
    if (result == StrictTyping::KeyResult::Advance)
        goNext();
    else if (result == StrictTyping::KeyResult::Accepted && m_typing.completed())
        ++m_completed;
    return StrictTyping::consumed(result);
}

ResultRecord DictionaryPractice::result(qint64 durationMs) const
{
    return m_typing.result(Activity::DictionaryPractice, QString(), durationMs);
}

DictionaryControls DictionaryPractice::controls() const
{
    const int total = int(m_entries.size());
    return {m_index > 0, m_index < total - 1, m_index, total, m_completed};
}

} // namespace velandoria
