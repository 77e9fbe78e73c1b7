// The dictionary practice over the shipped list, a few of its words or none, fed any
// keys, composition and top-bar actions: the typed text is always a beginning of the
// current word, the position stays in the list, the completed count rises by one for
// each word typed to its end, and the top bar's figures agree with the practice.
#include "fuzz_input.h"
#include "shipped_words.h"
#include "strict_checks.h"

#include "lessons/dictionary_practice.h"

using namespace velandoria;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::initialiseFuzzing();
    // Any loading the first call does happens here, before the first input runs.
    fuzz::shippedEntries();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::FuzzInput input(data, size);
    // The practice's random source reads from input, so input must be declared before it and
    // outlive it.
    DictionaryPractice practice(input.randomSource());
    const QList<WordListEntry> &shipped = fuzz::shippedEntries();
    QList<WordListEntry> entries;
    // An odd byte takes the whole shipped list. An even one draws 0 to 3 words, repeats allowed,
    // so a practice without words is covered too. The isEmpty() test keeps pick() from dividing by
    // zero.
    if (input.byte() & 1) {
        entries = shipped;
    } else {
        const int count = input.pick(4);
        for (int i = 0; i < count && !shipped.isEmpty(); ++i)
            entries.append(shipped[input.pick(int(shipped.size()))]);
    }
    practice.setEntries(entries);
    while (!input.exhausted()) {
        const int action = input.pick(40);
        // The state before the action, against which the checks below measure what a single step
        // changed.
        const int completed = practice.completed();
        const bool wasDone = practice.done();
        const int index = practice.index();
        if (action < 32) {
            const QString key = input.keyValue();
            const bool takes = practice.takesKey(key);
            // takesKey() is asked first because the press may finish the word or move on, and its
            // answer must match what the press then reports.
            FUZZ_CHECK(takes == practice.keyPress(key), QStringLiteral("key \"%1\"").arg(key));
            const int gained = practice.completed() - completed;
            // Only the press that turns done() from false to true counts. Further keys on a
            // finished word must leave the total alone.
            FUZZ_CHECK(gained == ((!wasDone && practice.done()) ? 1 : 0),
                       QStringLiteral("key \"%1\" on \"%2\" counted %3").arg(key, practice.currentWord().toString()).arg(gained));
            // A key may leave a word only once it is done, and only for the next one: from 4 to 5,
            // never back to 0 from the last word.
            if (practice.index() != index)
                FUZZ_CHECK(wasDone && practice.index() == index + 1,
                           QStringLiteral("key \"%1\" moved from %2 to %3").arg(key).arg(index).arg(practice.index()));
        } else if (action < 34) {
            practice.setComposing(!practice.composing());
        } else if (action == 34) {
            practice.goPrev();
        } else if (action == 35) {
            practice.goNext();
        } else if (action == 36) {
            // With two or more words Random must land on a different one; with one or none there
            // is nowhere else to go.
            practice.goRandom();
            FUZZ_CHECK(practice.entries().size() <= 1 || practice.index() != index,
                       QStringLiteral("Random stayed on %1").arg(index));
        } else {
            practice.handleRestart();
            FUZZ_CHECK(practice.typed().isEmpty(), QStringLiteral("Retry left \"%1\"").arg(practice.typed()));
        }
        const DictionaryControls controls = practice.controls();
        const int total = int(practice.entries().size());
        // An empty list has no valid position, so the range is checked only when there are words.
        FUZZ_CHECK(total == 0 || (practice.index() >= 0 && practice.index() < total),
                   QStringLiteral("word %1 of %2").arg(practice.index()).arg(total));
        // The controls are read after the action and must match the practice at once. At index 2
        // of 3 words, canPrev is true and canNext false.
        FUZZ_CHECK(controls.wordIndex == practice.index() && controls.totalWords == total
                       && controls.totalCompleted == practice.completed() && controls.canPrev == (practice.index() > 0)
                       && controls.canNext == (practice.index() < total - 1),
                   QStringLiteral("top bar disagrees at word %1 of %2").arg(practice.index()).arg(total));
        FUZZ_CHECK(practice.matched() == practice.typed().size(), QStringLiteral("matched count"));
        // Without a current word there is nothing to compare the typed text with, so it must be
        // empty.
        if (practice.currentEntry())
            fuzz::checkStrictTyping(practice.currentWord(), practice.typed(), practice.done(), practice.percent(),
                                    practice.keyboardHint());
        else
            FUZZ_CHECK(practice.typed().isEmpty(), QStringLiteral("typed \"%1\" without a word").arg(practice.typed()));
    }
    return 0;
}
