#include "lessons/dictionary_practice.h"

#include "keyboard/karen_layout.h"
#include "keyboard/text_units.h"
#include "lessons/lesson_practice.h"

#include <algorithm>
#include <cmath>

namespace velandoria {

namespace {

// "ရှ" is lit on the keyboard as the Shift+Q letter "ၡ"; that key types it here too.
constexpr QStringView raHa = u"\u101B\u103E";
constexpr QStringView raHaKeyText = u"\u1061";

} // namespace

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
    m_typed.clear();
    m_wrongKey = false;
    m_done = false;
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
    if (m_index < m_entries.size() - 1)
        goTo(m_index + 1);
}

void DictionaryPractice::goRandom()
{
    const int count = int(m_entries.size());
    if (count <= 1)
        return;
    int next = m_index;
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
    if (!currentEntry() || m_composing)
        return false;
    if (keyValue == u"Shift" || keyValue == u"Control" || keyValue == u"Alt" || keyValue == u"Meta"
        || keyValue == u"Tab")
        return false;
    if (m_done) {
        if (keyValue != u"Enter" && keyValue != u"Escape")
            return false;
        goNext();
        return true;
    }
    if (keyValue == u"Backspace") {
        m_typed = deleteLastCluster(m_typed);
        m_wrongKey = false;
        return true;
    }

    const QStringView word = currentWord();
    const QStringView rest = word.mid(m_typed.size());
    QString text = mapKeyValue(keyValue);
    bool accepted = (text.size() == 1 && !rest.isEmpty() && rest.front() == text.front())
                    || (text.size() > 1 && rest.startsWith(text));
    if (!accepted && text == raHaKeyText && rest.startsWith(raHa)) {
        text = raHa.toString();
        accepted = true;
    }
    if (!accepted) {
        m_wrongKey = true;
        return true;
    }
    m_typed += text;
    m_wrongKey = false;
    if (m_typed.size() == word.size()) {
        m_done = true;
        ++m_completed;
    }
    return true;
}

int DictionaryPractice::percent() const
{
    return roundedPercent(matched(), currentWord().size());
}

std::optional<QString> DictionaryPractice::keyboardHint() const
{
    const QStringView word = currentWord();
    if (m_done || word.isEmpty())
        return std::nullopt;
    return nextExpectedUnit(word, m_typed);
}

DictionaryControls DictionaryPractice::controls() const
{
    const int total = int(m_entries.size());
    return {m_index > 0, m_index < total - 1, m_index, total, m_completed};
}

} // namespace velandoria
