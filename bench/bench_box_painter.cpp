#include "ui/paint/box_painter.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

using namespace velandoria;

namespace {

QImage noise(QSize size, QImage::Format format)
{
    QImage image(size, format);
    quint32 state = 1;
    for (int y = 0; y < image.height(); ++y) {
        uchar *line = image.scanLine(y);
        for (qsizetype x = 0; x < image.bytesPerLine(); ++x) {
            state = state * 1664525u + 1013904223u;
            line[x] = uchar(state >> 24);
        }
    }
    return image;
}

// The top bar's blurred backdrop at 1400 px wide: the band with its margins, blurred
// again whenever the window's width or background changes.
void BM_TopBarBackdropBlur(benchmark::State &state)
{
    QImage image = noise(QSize(1448, 144), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        gaussianBlur(image, 8); // as long on a blurred picture as on a fresh one
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_TopBarBackdropBlur)->Unit(benchmark::kMicrosecond);

// A full-width card's shadow mask at device pixel ratio 2, blurred whole.
void BM_CardShadowMaskBlur(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(shadowMask(QSizeF(1000, 300), Radii(16), Shadow{0, 4, 12, 0, Qt::black}, 2, false));
}
BENCHMARK(BM_CardShadowMaskBlur)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
