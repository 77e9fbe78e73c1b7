// The bird game fed any keys, display frames and clock ticks with time moving forwards,
// field sizes and menu actions. Hearts stay in [0, 5] and are 5 less the escaped birds,
// the game ends when they run out, every bird is popped by a key or escapes in a frame
// and never both, the score grows by 10 to 30 per popped bird, and combos stay within
// their best.
#include "fuzz_input.h"

#include "games/bird/bird_game.h"

using namespace velandoria;

namespace {

QString describe(const BirdGame &game)
{
    return QStringLiteral("describe(game) %1, lives %2, score %3, combo %4/%5, spawned %6, popped %7, escaped %8, missed %9, birds %10")
        .arg(int(game.phase())).arg(game.lives()).arg(game.score()).arg(game.combo()).arg(game.bestCombo())
        .arg(game.spawnedCount()).arg(game.poppedCount()).arg(game.escapedCount()).arg(game.missedBirds())
        .arg(game.birds().size());
}

// The ids in the game's own order, in the form UnitLedger::update() compares from step to step.
QList<int> birdIds(const BirdGame &game)
{
    QList<int> ids;
    for (const Bird &bird : game.birds())
        ids.append(bird.id);
    return ids;
}

// Holds after every action, whatever it was. Checks written with || are implications: the one on
// the phase says that a game without lives may not be Playing.
void checkGame(const BirdGame &game)
{
    FUZZ_CHECK(game.lives() >= 0 && game.lives() <= roundLives, describe(game));
    // Two escapes leave 3 of 5 lives. The max keeps the expected value at 0 if more birds escape
    // than there were lives.
    FUZZ_CHECK(game.lives() == std::max(0, roundLives - game.escapedCount()), describe(game));
    FUZZ_CHECK(game.missedBirds() == game.escapedCount(), describe(game));
    FUZZ_CHECK(game.lives() > 0 || game.phase() != BirdGame::Phase::Playing, describe(game));
    // Three popped birds must have brought between 30 and 90 points, and none popped means a score
    // of exactly 0.
    FUZZ_CHECK(game.score() >= 10 * game.poppedCount() && game.score() <= 30 * game.poppedCount(), describe(game));
    FUZZ_CHECK(game.combo() >= 0 && game.combo() <= game.bestCombo() && game.bestCombo() <= game.poppedCount(), describe(game));
    FUZZ_CHECK(game.mistakes() >= 0, describe(game));
    FUZZ_CHECK(game.timeLeft() >= 0 && game.timeLeft() <= roundSeconds, describe(game));
    FUZZ_CHECK(game.timePercent() >= 0 && game.timePercent() <= 100, describe(game));
    // A spawned bird is popped, escaped or still listed: 9 spawned, 4 popped and 2 escaped must
    // leave 3. The menu is exempt from this balance.
    if (game.phase() != BirdGame::Phase::Menu)
        FUZZ_CHECK(game.spawnedCount() == game.poppedCount() + game.escapedCount() + game.birds().size(), describe(game));
    const QStringList &pool = birdCharacterPool(game.difficulty());
    for (const Bird &bird : game.birds()) {
        // The results may change the difficulty under the last game's birds.
        FUZZ_CHECK(pool.contains(bird.character) || game.phase() != BirdGame::Phase::Playing, describe(game) + QStringLiteral(": bird %1 carries \"%2\"").arg(bird.id).arg(bird.character));
        // The position is bounded on the left only, at the line where a bird escapes. The colour
        // must be a valid palette index.
        FUZZ_CHECK(bird.x >= birdEscapeLeftOf && bird.speed > 0 && bird.color >= 0 && bird.color < balloonPaletteCount,
                   describe(game) + QStringLiteral(": bird %1 at %2 speed %3").arg(bird.id).arg(bird.x).arg(bird.speed));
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
    // The game draws its random numbers from the same bytes as the actions. Its source points at
    // input, so input is declared first and outlives the game.
    BirdGame game(input.randomSource());
    fuzz::UnitLedger ledger;
    qint64 nowMs = 0;
    game.selectDifficulty(input.pick(birdDifficultyCount));
    game.start(nowMs);
    while (!input.exhausted()) {
        // The ranges weight the actions: 16 of 40 values press a key, 18 run a frame, 3 tick the
        // clock, and one each clears the feedback, resizes the field or uses the menu.
        const int action = input.pick(40);
        const int popped = game.poppedCount();
        const int escaped = game.escapedCount();
        if (action < 16) {
            const QString key = input.keyValue();
            const bool takes = game.takesKey(key);
            // takesKey() has to be asked before the press changes the game. The press itself
            // happens inside the check, which evaluates its condition once.
            FUZZ_CHECK(takes == game.keyPress(key), describe(game) + QStringLiteral(": key \"%1\"").arg(key));
            // The ledger counts vanished ids independently of the game's counters. If
            // poppedCount() goes from 4 to 5, exactly one id must be gone and no escape may be
            // booked.
            const int gone = ledger.update(birdIds(game));
            FUZZ_CHECK(game.escapedCount() == escaped && gone == game.poppedCount() - popped,
                       describe(game) + QStringLiteral(": key \"%1\" took %2 birds").arg(key).arg(gone));
        } else if (action < 34) {
            // Time moves 0 to 255 ms, or 2000 to 2255 ms for action 33, which stands for a long
            // stall between frames. It never runs backwards.
            nowMs += input.byte() + (action == 33 ? 2000 : 0);
            game.frame(nowMs);
            const int gone = ledger.update(birdIds(game));
            FUZZ_CHECK(game.poppedCount() == popped && gone == game.escapedCount() - escaped,
                       describe(game) + QStringLiteral(": a frame took %1 birds").arg(gone));
        } else if (action < 37) {
            game.clockTick();
        } else if (action == 37) {
            game.clearFeedback();
        } else if (action == 38) {
            // Each size lies between -1000 and 64535, so zero and negative fields are tried too.
            game.setFieldSize(input.u16() - 1000, input.u16() - 1000);
        } else {
            switch (input.pick(3)) {
            case 0:
                game.showMenu();
                break;
            case 1:
                // Gives -1 up to birdDifficultyCount, one step outside the valid indices at either
                // end.
                game.selectDifficulty(input.pick(birdDifficultyCount + 2) - 1);
                break;
            default:
                game.start(nowMs);
                // A new game may use ids again that went in the last one, which the ledger would
                // otherwise report as units coming back.
                ledger.reset();
                break;
            }
            // The count is dropped on purpose: birds removed by a menu action are neither popped
            // nor escaped. The call still records who is present, so the next step compares
            // against the right set.
            ledger.update(birdIds(game));
        }
        checkGame(game);
    }
    return 0;
}
