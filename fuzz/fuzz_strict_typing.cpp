// Strict typing of any target (a lesson exercise, a shipped word or any UTF-16) fed any
// keys and composition: an accepted key appends exactly its Karen text (or the pair that
// Shift+Q stands for), a refused key changes nothing but the wrong-key flag, Backspace
// removes exactly the last cluster, and only a completed text moves on.
#include "fuzz_input.h"
#include "shipped_words.h"
#include "strict_checks.h"

#include "keyboard/karen_layout.h"
#include "keyboard/text_units.h"
#include "lessons/lesson_catalogue.h"
#include "lessons/strict_typing.h"

using namespace velandoria;

namespace {

// Types keys into one StrictTyping and judges each by the result it returns. targetFor supplies
// the text to type, both at the start and whenever an action changes the target. The entry point
// saves the typed text and completed flag before each key, so that a result can be tied to one
// exact change. The shared checks then look at the state after each action, including restarts and
// new targets.
QString targetFor(fuzz::FuzzInput &input)
{
    switch (input.pick(3)) {
    case 0: {
        const LessonLevel &level = lessonCatalogue[std::size_t(input.pick(int(lessonCatalogue.size())))];
        return level.exercises[std::size_t(input.pick(int(level.exercises.size())))].toString();
    }
    case 1: {
        const QList<WordListEntry> &entries = fuzz::shippedEntries();
        // An empty list has no element to index, so an empty target takes its place.
        return entries.isEmpty() ? QString() : entries[input.pick(int(entries.size()))].word;
    }
    default:
        return input.utf16(16);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::initialiseFuzzing();
    // The result is not used; asking for the list here keeps any work of the first call out of the
    // run of a single input.
    fuzz::shippedEntries();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::FuzzInput input(data, size);
    // The option is drawn once and holds for each target set later in the run.
    StrictTyping typing({.qaTypesRaHa = bool(input.byte() & 1)});
    typing.setTarget(targetFor(input));
    while (!input.exhausted()) {
        const int action = input.pick(32);
        if (action < 28) {
            const QString key = input.keyValue();
            const QString before = typing.typed();
            const bool wasCompleted = typing.completed();
            const bool takes = typing.takesKey(key);
            const StrictTyping::KeyResult result = typing.keyPress(key);
            // Captures by reference and reads the typed text only when called, so the message
            // shows the text after the key beside the saved one.
            const auto shown = [&] { return QStringLiteral("target \"%1\", key \"%2\", typed \"%3\" then \"%4\", result %5")
                                      .arg(typing.target(), key, before, typing.typed()).arg(int(result)); };
            FUZZ_CHECK(takes == StrictTyping::consumed(result), shown());
            switch (result) {
            case StrictTyping::KeyResult::Accepted:
                FUZZ_CHECK(typing.typed() == before + mapKeyValue(key)
                               || typing.typed() == before + QStringLiteral("\u101B\u103E"),
                           shown());
                FUZZ_CHECK(!typing.wrongKey(), shown());
                break;
            case StrictTyping::KeyResult::Refused:
                FUZZ_CHECK(typing.typed() == before && typing.wrongKey(), shown());
                break;
            case StrictTyping::KeyResult::Deleted:
                // The expected text comes from the same cluster function, so this checks that
                // Backspace follows that rule; the rule itself is tested in fuzz_text_units.cpp.
                FUZZ_CHECK(typing.typed() == deleteLastCluster(before) && !typing.wrongKey(), shown());
                break;
            case StrictTyping::KeyResult::Advance:
                // Advance only tells the caller to move on, so the completed text must still be
                // there afterwards.
                FUZZ_CHECK(wasCompleted && (key == u"Enter" || key == u"Escape") && typing.typed() == before, shown());
                break;
            case StrictTyping::KeyResult::PassedOn:
                // Only the text is fixed here; the wrong-key flag may have either value.
                FUZZ_CHECK(typing.typed() == before, shown());
                break;
            }
        } else if (action < 30) {
            typing.setComposing(!typing.composing());
        } else if (action == 30) {
            typing.restart();
        } else {
            typing.setTarget(targetFor(input));
        }
        fuzz::checkStrictTyping(typing.target(), typing.typed(), typing.completed(), typing.percent(), typing.nextUnit());
    }
    return 0;
}
