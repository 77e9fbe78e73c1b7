/*
 * Times the text functions behind typing: mapping a key value, finding the next expected unit,
 * deleting or counting clusters, and transliterating. The lesson benchmarks share one constant
 * text, built on first use and before their timed loops. Inputs are prepared outside the loops,
 * and results go to DoNotOptimize so the calls are not dropped.
 */
#include "keyboard/karen_layout.h"
#include "keyboard/text_units.h"

#include <benchmark/benchmark.h>

#include <QString>

using namespace velandoria;

namespace {

// Counted in UTF-16 units, which equal code points here because the Karen letters each take one
// unit.
constexpr qsizetype lessonLength = 200;

// A lesson of real Karen words, cut to 200 code points.
const QString &lessonText()
{
    static const QString text = [] {
        const QString sentence = QString::fromUtf16(u"ကညီနံၣ် ဖျၢၣ်ဆံး လါမၥ်ရှး ကျိၣ် ခံ ဒီး လီၤ ကှၢ် လွံၢ် ");
        QString lesson;
        // Whole sentences are added until the length reaches or passes 200; truncate then cuts to
        // exactly 200, wherever in a word that falls.
        while (lesson.size() < lessonLength)
            lesson += sentence;
        lesson.truncate(lessonLength);
        return lesson;
    }();
    return text;
}

void BM_MapKeyValue(benchmark::State &state)
{
    const QString keyValues[] = {QStringLiteral("q"), QStringLiteral("M"), QStringLiteral("."),
                                 QStringLiteral("Enter"), QStringLiteral("~")};
    const QString &keyValue = keyValues[state.range(0)];
    state.SetLabel(keyValue.toStdString());
    for (auto _ : state)
        benchmark::DoNotOptimize(mapKeyValue(keyValue));
}
BENCHMARK(BM_MapKeyValue)->DenseRange(0, 4);

void BM_NextExpectedUnit(benchmark::State &state)
{
    const QString &target = lessonText();
    // With 200 the whole lesson is typed and nothing is left to expect; with 199 one code unit
    // remains.
    const QString typed = target.left(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(nextExpectedUnit(target, typed));
}
BENCHMARK(BM_NextExpectedUnit)->Arg(0)->Arg(100)->Arg(150)->Arg(198)->Arg(199)->Arg(200);

void BM_DeleteLastCluster(benchmark::State &state)
{
    const QString &text = lessonText();
    const auto rule = state.range(0) == 0 ? ClusterRule::Unicode : ClusterRule::Fallback;
    state.SetLabel(rule == ClusterRule::Unicode ? "unicode" : "fallback");
    // The text is const, so each pass starts from the full lesson.
    for (auto _ : state)
        benchmark::DoNotOptimize(deleteLastCluster(text, rule));
}
BENCHMARK(BM_DeleteLastCluster)->Arg(0)->Arg(1);

void BM_CountClusters(benchmark::State &state)
{
    const QString &text = lessonText();
    for (auto _ : state)
        benchmark::DoNotOptimize(countClusters(text));
}
BENCHMARK(BM_CountClusters);

void BM_TransliterateKeyValues(benchmark::State &state)
{
    // Ten characters repeated 20 times make 200, the length of the lesson text.
    const QString typed = QStringLiteral("ukd.zs>;'C").repeated(20);
    const QHash<QString, QString> &table = keyMap();
    for (auto _ : state)
        benchmark::DoNotOptimize(transliterate(typed, table));
}
BENCHMARK(BM_TransliterateKeyValues);

} // namespace

BENCHMARK_MAIN();
