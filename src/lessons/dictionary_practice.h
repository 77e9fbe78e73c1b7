#pragma once

#include "lessons/strict_typing.h"
#include "lessons/word_list.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

namespace velandoria {

// What the top bar shows of the practice: the buttons' states and the counter.
struct DictionaryControls
{
    bool canPrev = false;
    bool canNext = false;
    int wordIndex = 0;
    int totalWords = 0;
    int totalCompleted = 0;

    friend bool operator==(const DictionaryControls &, const DictionaryControls &) = default;
};

// Untimed practice over the word list in file order: one word at a time, typed strictly,
// with Prev, Next, Random and Retry. Holds no clock; random numbers come from the source
// it is given, uniform in [0, 1).
class DictionaryPractice
{
public:
    using RandomSource = std::function<double()>;

    explicit DictionaryPractice(RandomSource random);

    // The loaded list arrives: loading ends and the first word is current.
    void setEntries(QList<WordListEntry> entries);

    // Actions of the top bar.
    void goPrev();
    void goNext();
    void goRandom();
    void handleRestart();

    // A key value of the window; returns whether the key was consumed. Keys are not
    // handled at all while there is no current word.
    bool keyPress(const QString &keyValue);
    // Whether keyPress would consume the key; changes nothing.
    bool takesKey(const QString &keyValue) const { return currentEntry() && m_typing.takesKey(keyValue); }
    void setComposing(bool composing) { m_typing.setComposing(composing); }

    bool loading() const { return m_loading; }
    const QList<WordListEntry> &entries() const { return m_entries; }
    int index() const { return m_index; }
    const WordListEntry *currentEntry() const;
    QStringView currentWord() const;
    const QString &typed() const { return m_typing.typed(); }
    bool wrongKey() const { return m_typing.wrongKey(); }
    bool done() const { return m_typing.completed(); }
    int completed() const { return m_completed; }
    bool composing() const { return m_typing.composing(); }

    qsizetype matched() const { return m_typing.typed().size(); }
    int percent() const { return m_typing.percent(); }
    // What the on-screen keyboard lights: the next expected unit, none once done or
    // without a word.
    std::optional<QString> keyboardHint() const { return m_typing.nextUnit(); }
    DictionaryControls controls() const;
    // Grows with every word shown, the same one again included.
    int attempt() const { return m_attempt; }
    // The completed word as a result.
    ResultRecord result(qint64 durationMs) const;

private:
    void goTo(int index);
    void startWord();

    RandomSource m_random;
    QList<WordListEntry> m_entries;
    bool m_loading = true;
    int m_index = 0;
    // Shift+Q, lit for the pair U+101B U+103E of a word, types that pair here.
    StrictTyping m_typing{{.qaTypesRaHa = true}};
    int m_completed = 0;
    int m_attempt = 0;
};

} // namespace velandoria
