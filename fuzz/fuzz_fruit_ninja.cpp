// Fruit ninja fed any keys, frames and clock ticks with time moving forwards, arena
// heights and menu actions. Lives stay in [0, 5] and are 5 less the missed pieces, the
// game ends when they run out, every piece is sliced by a key or falls in a frame and
// never both, the score is the slices times the difficulty's points, and the collected
// keys are always a proper beginning of a flying piece.
#include "fuzz_input.h"

#include "games/fruitninja/fruit_ninja.h"

using namespace velandoria;

namespace {

QString describe(const FruitNinja &game)
{
    return QStringLiteral("phase %1, lives %2, score %3, combo %4/%5, missed %6, pieces %7, pending \"%8\"")
        .arg(int(game.phase())).arg(game.lives()).arg(game.score()).arg(game.combo()).arg(game.bestCombo())
        .arg(game.missed()).arg(game.fruits().size()).arg(game.pending());
}

// The ids of the pieces still listed, for the ledger to compare with those of the step before.
QList<int> fruitIds(const FruitNinja &game)
{
    QList<int> ids;
    for (const Fruit &fruit : game.fruits())
        ids.append(fruit.id);
    return ids;
}

// slices is the caller's own count of pieces taken by keys since the last start, so the game's
// score and sliced() are checked against a figure it did not produce.
void checkGame(const FruitNinja &game, int slices)
{
    FUZZ_CHECK(game.lives() >= 0 && game.lives() <= roundLives, describe(game));
    // One miss leaves 4 of 5 lives; the max holds the expected value at 0 when more pieces fall
    // than lives remained.
    FUZZ_CHECK(game.lives() == std::max(0, roundLives - game.missed()), describe(game));
    FUZZ_CHECK(game.lives() > 0 || game.phase() != FruitNinja::Phase::Playing, describe(game));
    // The menu may change the difficulty under the last game's figures and pieces.
    if (game.phase() == FruitNinja::Phase::Menu)
        return;
    // Seven slices must be worth exactly seven times the current pointsPerSlice, with no combo
    // bonus. A switch to a difficulty with other points during a game that has slices would break
    // this.
    FUZZ_CHECK(game.score() == slices * game.difficulty().pointsPerSlice && game.sliced() == slices,
               describe(game) + QStringLiteral(": %1 slices").arg(slices));
    FUZZ_CHECK(game.combo() >= 0 && game.combo() <= game.bestCombo() && game.bestCombo() <= slices, describe(game));
    FUZZ_CHECK(game.timeLeft() >= 0 && game.timeLeft() <= roundSeconds, describe(game));
    FUZZ_CHECK(game.timePercent() >= 0 && game.timePercent() <= 100, describe(game));
    // Collected keys may exist only while playing, and some listed piece must still be reachable
    // from them. When the last such piece falls or is sliced, the keys have to be dropped in the
    // same step.
    if (!game.pending().isEmpty()) {
        FUZZ_CHECK(game.phase() == FruitNinja::Phase::Playing, describe(game));
        FUZZ_CHECK(std::any_of(game.fruits().begin(), game.fruits().end(),
                               [&](const Fruit &fruit) { return game.pendingCouldBecome(fruit); }),
                   describe(game) + QStringLiteral(": the collected keys lead to no piece"));
    }
    // Each piece must carry a text the current difficulty can draw, so pieces of another
    // difficulty may not remain outside the menu.
    const QList<QStringView> drawList = game.difficulty().drawList();
    for (const Fruit &fruit : game.fruits()) {
        FUZZ_CHECK(drawList.contains(QStringView(fruit.text)),
                   describe(game) + QStringLiteral(": piece %1 carries \"%2\"").arg(fruit.id).arg(fruit.text));
        FUZZ_CHECK(fruit.color >= 0 && fruit.color < fruitGradientCount,
                   describe(game) + QStringLiteral(": piece %1 in colour %2").arg(fruit.id).arg(fruit.color));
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
    // Random draws and actions share one stream of bytes. The source refers to input, which
    // therefore has to outlive the game.
    FruitNinja game(input.randomSource());
    fuzz::UnitLedger ledger;
    qint64 nowMs = 0;
    int slices = 0;
    game.selectDifficulty(input.pick(fruitDifficultyCount));
    game.setSpeed(input.pick(fruitSpeedCount));
    game.start(nowMs);
    while (!input.exhausted()) {
        const int action = input.pick(40);
        // Taken before the action, so that the checks can tell what this one step added.
        const int missed = game.missed();
        const int slashes = int(game.slashes().size());
        if (action < 16) {
            const QString key = input.keyValue();
            const bool takes = game.takesKey(key);
            FUZZ_CHECK(takes == game.keyPress(key, nowMs), describe(game) + QStringLiteral(": key \"%1\"").arg(key));
            const int gone = ledger.update(fruitIds(game));
            // A key slices one piece at most, never counts a miss, and leaves one new slash for a
            // sliced piece. With 2 slashes before, a hit must give 3 and any other key 2.
            FUZZ_CHECK(gone <= 1 && game.missed() == missed && int(game.slashes().size()) == slashes + gone,
                       describe(game) + QStringLiteral(": key \"%1\" took %2 pieces").arg(key).arg(gone));
            slices += gone;
        } else if (action < 34) {
            // Most frames are 0 to 255 ms apart; action 33 adds 2000 ms, so pieces can travel far
            // in one step.
            nowMs += input.byte() + (action == 33 ? 2000 : 0);
            game.frame(nowMs);
            const int gone = ledger.update(fruitIds(game));
            // A piece that vanishes in a frame must be counted as missed, and each new miss must
            // match a vanished piece.
            FUZZ_CHECK(gone == game.missed() - missed, describe(game) + QStringLiteral(": a frame took %1 pieces").arg(gone));
            // A frame lets every piece below the arena's bottom go.
            for (const Fruit &fruit : game.fruits())
                FUZZ_CHECK(fruit.y <= game.arenaHeight() + fruitMissBelow || !game.playing(),
                           describe(game) + QStringLiteral(": piece %1 at %2").arg(fruit.id).arg(fruit.y));
        } else if (action < 37) {
            game.clockTick();
        } else if (action == 37) {
            // Heights run from -1000 to 64535, so an arena of zero or negative height is included.
            // The current time goes along, as with keys and frames.
            game.setArenaHeight(input.u16() - 1000.0, nowMs);
        } else {
            switch (input.pick(4)) {
            case 0:
                game.showMenu();
                break;
            case 1:
                game.selectDifficulty(input.pick(fruitDifficultyCount + 2) - 1);
                break;
            case 2:
                // Like the difficulty above, the speed index runs from -1 to one past the last
                // valid one.
                game.setSpeed(input.pick(fruitSpeedCount + 2) - 1);
                break;
            default:
                game.start(nowMs);
                // Ledger and slice count start again together with the game, since ids may repeat
                // and the score begins anew.
                ledger.reset();
                slices = 0;
                break;
            }
            // Pieces cleared by the menu are no slices and no misses, so the result is ignored;
            // the ledger only takes in the new set.
            ledger.update(fruitIds(game));
        }
        checkGame(game, slices);
    }
    return 0;
}
