// The lesson practice fed any keys, composition and top-bar actions: the typed text is
// always a beginning of the current exercise, the level and exercise stay in the
// catalogue, and Enter or Escape moves on only from a completed exercise.
#include "fuzz_input.h"
#include "strict_checks.h"

#include "lessons/lesson_catalogue.h"
#include "lessons/lesson_practice.h"

using namespace velandoria;

// Runs one LessonPractice through keys, composition switches, level and exercise choices and
// retries decoded from the input. Each step records the exercise, attempt and completed flag
// before it acts, because the action can change them, and then compares. Afterwards the selected
// indices are checked against the catalogue, and the shared strict-typing checks look at the text,
// progress and current key.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::initialiseFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::FuzzInput input(data, size);
    LessonPractice practice;
    while (!input.exhausted()) {
        const int action = input.pick(40);
        const int exercise = practice.exerciseIndex();
        const int attempt = practice.attempt();
        const bool wasCompleted = practice.completed();
        if (action < 34) {
            const QString key = input.keyValue();
            // Stored first because C++ does not fix which side of == runs first, and keyPress may
            // change the answer.
            const bool takes = practice.takesKey(key);
            FUZZ_CHECK(takes == practice.keyPress(key), QStringLiteral("key \"%1\"").arg(key));
            // The last exercise, 3, cannot be left by a key: 4 fails the range check below and 0
            // is not exercise + 1.
            if (practice.exerciseIndex() != exercise)
                FUZZ_CHECK(wasCompleted && (key == u"Enter" || key == u"Escape")
                               && practice.exerciseIndex() == exercise + 1 && practice.typed().isEmpty(),
                           QStringLiteral("key \"%1\" moved from exercise %2 to %3").arg(key).arg(exercise).arg(practice.exerciseIndex()));
        } else if (action < 36) {
            practice.setComposing(!practice.composing());
        } else if (action == 36) {
            practice.selectLevel(input.pick(8) - 2);
        } else if (action == 37) {
            // Gives -2 to 5, so choices on both sides of the valid 0 to 3 are tried.
            practice.selectExercise(input.pick(8) - 2);
        } else {
            practice.retry();
            FUZZ_CHECK(practice.attempt() == attempt + 1 && practice.typed().isEmpty() && !practice.composing(),
                       QStringLiteral("retry left \"%1\"").arg(practice.typed()));
        }
        // The range is tested before the next check uses both indices as subscripts.
        FUZZ_CHECK(practice.levelIndex() >= 0 && practice.levelIndex() < int(lessonCatalogue.size())
                       && practice.exerciseIndex() >= 0 && practice.exerciseIndex() < 4,
                   QStringLiteral("level %1, exercise %2").arg(practice.levelIndex()).arg(practice.exerciseIndex()));
        FUZZ_CHECK(practice.exercise() == lessonCatalogue[std::size_t(practice.levelIndex())]
                                              .exercises[std::size_t(practice.exerciseIndex())],
                   QStringLiteral("the exercise shown is not the selected one"));
        fuzz::checkStrictTyping(practice.exercise(), practice.typed(), practice.completed(),
                                practice.progressPercent(), practice.currentKey());
    }
    return 0;
}
