// The race fed any keys, countdown steps, clock ticks, computer steps and menu actions.
// Progress stays in [0, 100] for both cars, the typed part is always a proper prefix of
// a sequence prompt, the score grows by 10 to 16 per correct key and never otherwise,
// streaks stay within their best, and a car at 100 has finished the race.
#include "fuzz_input.h"

#include "games/car/race.h"

using namespace velandoria;

namespace {

// Plays one Race through keys, countdown and clock steps, computer moves and menu actions in any
// order, so calls also arrive in phases that have no use for them. The entry point measures each
// key by the change in score, errors and prompt since before the step. checkRace then tests the
// rules that depend on the current state alone. The input also supplies the race's random source.
QString describe(const Race &race)
{
    return QStringLiteral("phase %1, prompt \"%2\", typed \"%3\", player %4, computer %5, score %6, streak %7/%8, errors %9")
        .arg(int(race.phase())).arg(race.prompt(), race.typedPart()).arg(race.playerProgress())
        .arg(race.computerProgress()).arg(race.score()).arg(race.streak()).arg(race.bestStreak()).arg(race.errors());
}

void checkRace(const Race &race)
{
    FUZZ_CHECK(race.playerProgress() >= 0 && race.playerProgress() <= 100, describe(race));
    FUZZ_CHECK(race.computerProgress() >= 0 && race.computerProgress() <= 100, describe(race));
    FUZZ_CHECK(race.score() >= 0 && race.errors() >= 0, describe(race));
    FUZZ_CHECK(race.streak() >= 0 && race.streak() <= race.bestStreak(), describe(race));
    // A correct key gives at least 10 points, so a best streak of 5 needs a score of 50. A new
    // race must therefore reset both together: an old best streak over a cleared score would fail
    // here.
    FUZZ_CHECK(race.score() >= 10 * race.bestStreak(), describe(race));
    FUZZ_CHECK(race.countdown() >= 0 && race.countdown() <= raceCountdownStart, describe(race));
    FUZZ_CHECK(race.timeLeft() >= 0, describe(race));
    // The model lets the result view change the difficulty under a finished race's clock.
    if (race.phase() == Race::Phase::Countdown || race.phase() == Race::Phase::Playing)
        FUZZ_CHECK(race.timeLeft() <= race.difficulty().timeLimit && race.timePercent() <= 100, describe(race));
    // startsWith alone would accept the whole prompt, so the size test is needed too: for a prompt
    // of 3 units, at most 2 may remain as the typed part.
    if (!race.typedPart().isEmpty())
        FUZZ_CHECK(race.typedPart().size() < race.prompt().size() && race.prompt().startsWith(race.typedPart()), describe(race));
    if (race.phase() == Race::Phase::Playing) {
        // The step that brings a car to 100 must also leave the Playing phase, since this runs
        // straight after it.
        FUZZ_CHECK(race.playerProgress() < 100 && race.computerProgress() < 100, describe(race));
        FUZZ_CHECK(!race.prompt().isEmpty(), describe(race));
        const auto &pool = race.difficulty().words;
        // The prompt is looked up in the difficulty selected now, so a change during play that
        // kept a prompt found only in the old list would fail.
        FUZZ_CHECK(std::find(pool.begin(), pool.end(), QStringView(race.prompt())) != pool.end(), describe(race));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::initialiseFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::FuzzInput input(data, size);
    Race race(input.randomSource());
    // The highest pick is one past the last difficulty, so an invalid choice can come before the
    // first start.
    race.selectDifficulty(input.pick(raceDifficultyCount + 1));
    race.start();
    while (!input.exhausted()) {
        const int action = input.pick(40);
        const int scoreBefore = race.score();
        const int errorsBefore = race.errors();
        const QString promptBefore = race.prompt();
        if (action < 24) {
            const QString key = input.keyValue();
            const bool takes = race.takesKey(key);
            const Race::KeyResult result = race.keyPress(key);
            FUZZ_CHECK(takes == (result != Race::KeyResult::Ignored),
                       describe(race) + QStringLiteral(": takesKey(\"%1\") disagrees").arg(key));
            const int gained = race.score() - scoreBefore;
            if (result == Race::KeyResult::Correct)
                FUZZ_CHECK(gained >= 10 && gained <= 16 && gained % 2 == 0,
                           describe(race) + QStringLiteral(": a correct key gave %1").arg(gained));
            else
                FUZZ_CHECK(gained == 0, describe(race) + QStringLiteral(": key \"%1\" gave %2").arg(key).arg(gained));
            // A skipped prompt costs no error, just as it earns no points above.
            FUZZ_CHECK((race.errors() - errorsBefore) == (result == Race::KeyResult::Wrong ? 1 : 0),
                       describe(race) + QStringLiteral(": key \"%1\"").arg(key));
            // The rule also covers the correct key that ends the race. A pool of one word has no
            // other prompt to offer and is exempt.
            if ((result == Race::KeyResult::Skipped || result == Race::KeyResult::Correct)
                && race.difficulty().words.size() > 1)
                FUZZ_CHECK(race.prompt() != promptBefore,
                           describe(race) + QStringLiteral(": the same prompt again"));
        } else if (action < 28) {
            race.countdownStep();
        } else if (action < 32) {
            race.clockTick();
        } else if (action < 36) {
            race.computerStep();
        } else if (action == 36) {
            race.clearFlash();
        } else if (action == 37) {
            race.start();
        } else if (action == 38) {
            race.backToMenu();
        } else {
            // Gives -1 to raceDifficultyCount, one step outside the valid range at each end: pick
            // 0 without the extra bit is -1.
            race.selectDifficulty(input.pick(raceDifficultyCount + 1) - 1 + (input.byte() & 1));
        }
        checkRace(race);
    }
    return 0;
}
