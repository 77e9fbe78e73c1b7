#include "games/normal/key_matcher.h"
#include "games/normal/normal_game.h"
#include "keyboard/karen_layout.h"
#include "keyboard/keyboard_lighting.h"
#include "keyboard/keyboard_scale.h"

#include <benchmark/benchmark.h>

#include <QStringList>

using namespace velandoria;

namespace {

// The key values that type a game text when the learner presses the keys the on-screen
// keyboard lights, with the text box unfocused; found once by typing it.
QStringList litKeys(const QString &target)
{
    QStringList keys;
    KeyMatcher matcher(target);
    while (!matcher.complete()) {
        const KeyboardLighting lit = keyboardLighting(matcher.currentKey(), matcher.compositeExpected());
        QString key = QStringLiteral(" ");
        if (!lit.space) {
            if (!lit.characterKey)
                break;
            const KarenKey &k = *keyboardKeys()[std::size_t(keyboardKeyIndex(*lit.characterKey))].character;
            key = QChar(lit.leftShift || lit.rightShift ? k.shiftedKey : k.key);
        }
        keys.append(key);
        matcher.keyPress(key, KeyMatcher::TextBox::Unfocused, 0);
    }
    return keys;
}

// Every key of a game text, each followed by what a redraw of the panel reads.
void BM_TypeGameText(benchmark::State &state)
{
    const QString target = normalGameTexts[std::size_t(state.range(0))].toString();
    const QStringList keys = litKeys(target);
    state.SetLabel(QStringLiteral("text %1, %2 keys").arg(state.range(0) + 1).arg(keys.size()).toStdString());
    for (auto _ : state) {
        KeyMatcher matcher(target);
        qint64 now = 0;
        for (const QString &key : keys) {
            matcher.keyPress(key, KeyMatcher::TextBox::Unfocused, ++now);
            benchmark::DoNotOptimize(matcher.typedRuns());
            benchmark::DoNotOptimize(matcher.highlightedUnit());
            benchmark::DoNotOptimize(matcher.restOfTarget());
            benchmark::DoNotOptimize(matcher.currentKey());
            benchmark::DoNotOptimize(matcher.compositeExpected());
            benchmark::DoNotOptimize(matcher.speed(now));
        }
        if (!matcher.complete())
            state.SkipWithError("the lit keys did not complete the text");
    }
    state.SetItemsProcessed(state.iterations() * keys.size());
}
BENCHMARK(BM_TypeGameText)->DenseRange(0, normalGameTextCount - 1);

} // namespace

BENCHMARK_MAIN();
