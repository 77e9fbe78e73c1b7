// The underwater game fed any keys, frames and clock ticks with time moving forwards,
// scene sizes, menu actions and word lists (the shipped one, a few of its words, or a
// failed load). Hearts stay in [0, 5] and are 5 less the missed animals, the game ends
// when they run out, the animals on screen are those spawned less the caught and the
// missed, every animal is caught by a key or lost (swum out, or given up with Escape) and
// never both, and each animal's progress stays inside its word.
#include "fuzz_input.h"
#include "shipped_words.h"

#include "games/underwater/underwater_game.h"

using namespace velandoria;

namespace {

// Plays one UnderwaterGame and balances the account of its animals as it goes. The ledger is given
// the ids on screen and answers how many of the earlier ones have gone, which must equal the rise
// in caught and missed over the same key or frame. It therefore has to be kept up to date between
// steps and reset when a new round replaces the animals. checkGame then tests the totals and each
// animal after each action.
QString describe(const UnderwaterGame &game)
{
    return QStringLiteral("phase %1, lives %2, score %3, combo %4/%5, spawned %6, caught %7, missed %8, animals %9")
        .arg(int(game.phase())).arg(game.lives()).arg(game.score()).arg(game.combo()).arg(game.bestCombo())
        .arg(game.spawnedCount()).arg(game.caught()).arg(game.missed()).arg(game.animals().size());
}

// Ids show a loss that a count would hide: if one animal goes and another appears in the same
// step, the number stays the same.
QList<int> animalIds(const UnderwaterGame &game)
{
    QList<int> ids;
    for (const SeaAnimal &animal : game.animals())
        ids.append(animal.id);
    return ids;
}

void checkGame(const UnderwaterGame &game)
{
    FUZZ_CHECK(game.lives() >= 0 && game.lives() <= roundLives, describe(game));
    // max matters when several animals are lost at once: with 4 missed and 2 more lost in one
    // frame, 5 - 6 would give -1, but the lives stop at 0.
    FUZZ_CHECK(game.lives() == std::max(0, roundLives - game.missed()), describe(game));
    // Holds in one direction only: a game that is not playing may still have lives left.
    FUZZ_CHECK(game.lives() > 0 || !game.playing(), describe(game));
    // With 7 spawned, 3 caught and 1 missed, 3 must remain. This applies in each phase, so animals
    // cannot be dropped without the counts following.
    FUZZ_CHECK(game.animals().size() == game.spawnedCount() - game.caught() - game.missed(), describe(game));
    FUZZ_CHECK(game.score() >= 0 && game.mistakes() >= 0, describe(game));
    // The chain also requires bestCombo to be reset together with caught when a new round starts.
    FUZZ_CHECK(game.combo() >= 0 && game.combo() <= game.bestCombo() && game.bestCombo() <= game.caught(), describe(game));
    FUZZ_CHECK(game.timeLeft() >= 0 && game.timeLeft() <= roundSeconds, describe(game));
    FUZZ_CHECK(game.timePercent() >= 0 && game.timePercent() <= 100, describe(game));
    for (const SeaAnimal &animal : game.animals()) {
        // Progress stays below the token count because an animal whose last token is typed must
        // already be gone: a word of 3 tokens shows 0 to 2.
        FUZZ_CHECK(animal.progress >= 0 && animal.progress < animal.tokens.size()
                       && animal.tokens.join(QString()) == animal.word,
                   describe(game) + QStringLiteral(": animal %1 \"%2\" at token %3 of %4")
                               .arg(animal.id).arg(animal.word).arg(animal.progress).arg(animal.tokens.size()));
        // An animal may stand exactly at the exit point, but one beyond it must already have been
        // removed.
        FUZZ_CHECK(animal.x >= seaAnimalExitX, describe(game) + QStringLiteral(": animal %1 at %2").arg(animal.id).arg(animal.x));
    }
    if (const SeaAnimal *target = game.target())
        FUZZ_CHECK(game.nextKey().has_value(), describe(game) + QStringLiteral(": no key for \"%1\"").arg(game.nextToken()));
}

TypableWordList wordsFor(fuzz::FuzzInput &input)
{
    const TypableWordList &shipped = fuzz::shippedTypableWords();
    switch (input.pick(4)) {
    case 0:
        return {{}, QStringLiteral("Failed to load words")};
    case 1:
        return shipped;
    default: {
        TypableWordList few;
        const int count = 1 + input.pick(3);
        // Draws 1 to 3 words and drops repeats, so the list may be shorter than count. Without
        // shipped words it stays empty and carries no error.
        for (int i = 0; i < count && !shipped.words.isEmpty(); ++i) {
            const TypableWord &word = shipped.words[input.pick(int(shipped.words.size()))];
            if (std::none_of(few.words.begin(), few.words.end(), [&](const TypableWord &w) { return w.word == word.word; }))
                few.words.append(word);
        }
        return few;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::initialiseFuzzing();
    fuzz::shippedTypableWords();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::FuzzInput input(data, size);
    UnderwaterGame game(input.randomSource());
    fuzz::UnitLedger ledger;
    qint64 nowMs = 0;
    game.setLoading();
    game.setWords(wordsFor(input));
    game.selectDifficulty(input.pick(underwaterDifficultyCount));
    // The word list may be empty or a failed load, so the steps below do not assume that a round
    // is running.
    game.start(nowMs);
    while (!input.exhausted()) {
        const int action = input.pick(40);
        const int caught = game.caught();
        const int missed = game.missed();
        if (action < 16) {
            const QString key = input.keyValue();
            const bool takes = game.takesKey(key);
            FUZZ_CHECK(takes == game.keyPress(key, nowMs), describe(game) + QStringLiteral(": key \"%1\"").arg(key));
            const int gone = ledger.update(animalIds(game));
            const int caughtNow = game.caught() - caught;
            const int lostNow = game.missed() - missed;
            // A key catches one animal, or Escape gives one up; never both, never more.
            FUZZ_CHECK(gone == caughtNow + lostNow && gone <= 1 && (lostNow == 0 || key == u"Escape"),
                       describe(game) + QStringLiteral(": key \"%1\" took %2 animals").arg(key).arg(gone));
        } else if (action < 34) {
            // A frame adds 0 to 1020 ms; action 33 adds 5000 more, a long pause in which several
            // animals may swim out together.
            nowMs += input.byte() * 4 + (action == 33 ? 5000 : 0);
            game.frame(nowMs);
            const int gone = ledger.update(animalIds(game));
            // Frames catch nothing. An animal that appeared and was lost within one frame would
            // raise missed unseen by the ledger, so the equality rules that out too.
            FUZZ_CHECK(game.caught() == caught && gone == game.missed() - missed,
                       describe(game) + QStringLiteral(": a frame took %1 animals").arg(gone));
        } else if (action < 37) {
            game.clockTick();
        } else if (action == 37) {
            game.clearFeedback();
        } else if (action == 38) {
            // Sizes run from -1000 to 64535, so zero and negative scenes are included.
            game.setSceneSize(input.u16() - 1000.0, input.u16() - 1000.0, nowMs);
        } else {
            switch (input.pick(3)) {
            case 0:
                game.showMenu();
                break;
            case 1:
                game.selectDifficulty(input.pick(underwaterDifficultyCount + 2) - 1);
                break;
            default:
                game.start(nowMs);
                // A start that does not lead to play must leave the ledger's ids alone. A new
                // round removes the old animals without catching or missing them, so they must be
                // forgotten first.
                if (game.playing())
                    ledger.reset();
                break;
            }
            // The result is dropped because there is no catch or miss to compare; the call records
            // the ids from which the next key or frame is measured.
            ledger.update(animalIds(game));
        }
        checkGame(game);
    }
    return 0;
}
