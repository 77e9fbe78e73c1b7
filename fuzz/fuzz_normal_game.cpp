// The normal game with its typing panel, as the screen wires them: a new key matcher for
// every new panel, keys into it, each completion reported to the round, clock ticks and
// the action button. The score is always 10 points per completed text, the round ends
// only when the clock reaches 0, a completed text is followed by another text, and the
// panel is rebuilt whenever the text or the count changes.
#include "fuzz_input.h"

#include "games/normal/key_matcher.h"
#include "games/normal/normal_game.h"

#include <memory>

using namespace velandoria;

namespace {

QString describe(const NormalGame &game)
{
    return QStringLiteral("phase %1, time %2, score %3, completed %4, text %5, panel %6")
        .arg(int(game.phase())).arg(game.timeLeft()).arg(game.score()).arg(game.completed())
        .arg(game.currentTextIndex()).arg(game.panelGeneration());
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
    NormalGame game(input.randomSource());
    std::unique_ptr<KeyMatcher> panel;
    quint64 panelGeneration = game.panelGeneration();
    qint64 nowMs = 0;
    while (!input.exhausted()) {
        const int action = input.pick(40);
        const int textBefore = game.currentTextIndex();
        const int completedBefore = game.completed();
        const int timeBefore = game.timeLeft();
        const bool wasRunning = game.playing();
        nowMs += input.byte() * 5;
        if (action < 32) {
            if (panel) {
                const QString key = input.keyValue();
                const auto textBox = input.byte() & 1 ? KeyMatcher::TextBox::Unfocused : KeyMatcher::TextBox::Focused;
                panel->keyPress(key, textBox, nowMs);
                if (panel->takeCompletion()) {
                    game.textCompleted();
                    FUZZ_CHECK(game.completed() == completedBefore + 1 && game.currentTextIndex() != textBefore,
                               describe(game) + QStringLiteral(": after completing text %1").arg(textBefore));
                }
            }
        } else if (action < 38) {
            game.clockTick();
            if (wasRunning)
                FUZZ_CHECK(game.timeLeft() == timeBefore - 1 && game.playing() == (game.timeLeft() > 0), describe(game));
        } else {
            game.start();
            FUZZ_CHECK(game.playing() && game.score() == 0 && game.completed() == 0
                           && game.timeLeft() == roundSeconds,
                       describe(game));
        }
        FUZZ_CHECK(game.score() == normalTextPoints * game.completed(), describe(game));
        FUZZ_CHECK(game.timeLeft() >= 0 && game.timeLeft() <= roundSeconds, describe(game));
        FUZZ_CHECK(game.timePercent() >= 0 && game.timePercent() <= 100, describe(game));
        FUZZ_CHECK(game.currentTextIndex() >= 0 && game.currentTextIndex() < normalGameTextCount, describe(game));
        FUZZ_CHECK(game.playing() == (game.phase() == NormalGame::Phase::Playing), describe(game));
        if (game.currentTextIndex() != textBefore || game.completed() != completedBefore)
            FUZZ_CHECK(game.panelGeneration() != panelGeneration, describe(game));
        // The screen shows a panel while the round runs, built anew for each generation.
        if (!game.playing())
            panel.reset();
        else if (!panel || game.panelGeneration() != panelGeneration)
            panel = std::make_unique<KeyMatcher>(game.currentText().toString());
        panelGeneration = game.panelGeneration();
    }
    return 0;
}
