// The dictionary game over the shipped list, a few of its words, arbitrary words or none,
// fed any keys, composition, clock ticks and menu actions: the typed text is always a
// beginning of the current word, the word fits the difficulty, each completed word is
// worth 10 to 20 points, streaks stay within their best and the words, and accuracy
// stays in [0, 100].
#include "fuzz_input.h"
#include "shipped_words.h"
#include "strict_checks.h"

#include "games/dictionary/dictionary_game.h"

using namespace velandoria;

namespace {

QString describe(const DictionaryGame &game)
{
    return QStringLiteral("phase %1, word \"%2\", typed \"%3\", score %4, words %5, streak %6/%7, mistakes %8")
        .arg(int(game.phase())).arg(game.currentWord().toString(), game.typed()).arg(game.score()).arg(game.words())
        .arg(game.streak()).arg(game.bestStreak()).arg(game.mistakes());
}

QList<WordListEntry> entriesFor(fuzz::FuzzInput &input)
{
    const QList<WordListEntry> &shipped = fuzz::shippedEntries();
    QList<WordListEntry> entries;
    switch (input.pick(4)) {
    case 0:
        // A stretch of the shipped list: the game takes a copy of its own, and all of
        // it per input would slow the search down a hundredfold.
        return shipped.mid(input.pick(int(shipped.size())), 400);
    case 1:
        for (int i = input.pick(4); i > 0 && !shipped.isEmpty(); --i)
            entries.append(shipped[input.pick(int(shipped.size()))]);
        return entries;
    case 2:
        for (int i = input.pick(4); i > 0; --i)
            entries.append({input.utf16(12), {}, input.utf16(8), {}, {}});
        return entries;
    default:
        return entries;
    }
}

void checkGame(const DictionaryGame &game)
{
    FUZZ_CHECK(game.score() >= 10 * game.words() && game.score() <= 20 * game.words(), describe(game));
    FUZZ_CHECK(game.streak() >= 0 && game.streak() <= game.bestStreak() && game.bestStreak() <= game.words(), describe(game));
    FUZZ_CHECK(game.mistakes() >= 0 && game.accuracy() >= 0 && game.accuracy() <= 100, describe(game));
    FUZZ_CHECK(game.timeLeft() >= 0 && game.timeLeft() <= game.difficulty().time, describe(game));
    FUZZ_CHECK(game.timePercent() >= 0 && game.timePercent() <= 100, describe(game));
    FUZZ_CHECK(game.poolSize() <= game.entries().size(), describe(game));
    if (const WordListEntry *entry = game.currentEntry()) {
        // The menu may change the difficulty under the last game's word.
        if (game.phase() != DictionaryGame::Phase::Menu)
            FUZZ_CHECK(entry->word.size() <= game.difficulty().maxLen, describe(game));
        FUZZ_CHECK(QStringView(entry->word).startsWith(game.typed()), describe(game));
        FUZZ_CHECK(game.wordPercent() >= 0 && game.wordPercent() <= 100, describe(game));
        FUZZ_CHECK(!game.shownMeaning().startsWith(u' ') && !game.shownMeaning().endsWith(u' '), describe(game));
    } else {
        FUZZ_CHECK(game.typed().isEmpty(), describe(game));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::initialiseFuzzing();
    fuzz::shippedEntries();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::FuzzInput input(data, size);
    DictionaryGame game(input.randomSource());
    game.selectDifficulty(input.pick(dictionaryDifficultyCount));
    game.setEntries(entriesFor(input));
    game.start();
    while (!input.exhausted()) {
        const int action = input.pick(40);
        const int score = game.score();
        const int words = game.words();
        const int mistakes = game.mistakes();
        const QString word = game.currentWord().toString();
        if (action < 30) {
            const QString key = input.keyValue();
            const bool takes = game.takesKey(key);
            const DictionaryGame::KeyResult result = game.keyPress(key);
            const auto shown = [&] { return describe(game) + QStringLiteral(": key \"%1\" on \"%2\"").arg(key, word); };
            FUZZ_CHECK(takes == DictionaryGame::consumed(result), shown());
            FUZZ_CHECK((game.words() - words) == (result == DictionaryGame::KeyResult::Completed ? 1 : 0), shown());
            FUZZ_CHECK((game.mistakes() - mistakes) == (result == DictionaryGame::KeyResult::Refused ? 1 : 0), shown());
            if (result == DictionaryGame::KeyResult::Completed)
                FUZZ_CHECK(game.score() - score == dictionaryWordPoints(word.size(), game.streak() - 1) && game.flashCorrect(),
                           shown());
            else
                FUZZ_CHECK(game.score() == score, shown());
            if (result == DictionaryGame::KeyResult::Refused || result == DictionaryGame::KeyResult::Skipped)
                FUZZ_CHECK(game.streak() == 0, shown());
        } else if (action < 32) {
            game.setComposing(!game.composing());
        } else if (action < 36) {
            game.clockTick();
        } else if (action == 36) {
            game.endFlash();
        } else {
            switch (input.pick(5)) {
            case 0:
                game.start();
                break;
            case 1:
                game.backToMenu();
                break;
            case 2:
                game.selectDifficulty(input.pick(dictionaryDifficultyCount));
                break;
            case 3:
                game.setShowMeaning(input.byte() & 1);
                break;
            default:
                game.selectDifficulty(dictionaryDifficultyIndex(input.utf16(3)));
                break;
            }
        }
        checkGame(game);
    }
    return 0;
}
