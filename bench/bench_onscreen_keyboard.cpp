#include "keyboard/keyboard_scale.h"
#include "keyboard/onscreen/onscreen_keyboard.h"

#include "widget_bench.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <array>

using namespace velandoria;

namespace {

constexpr qreal lessonScale = 1.1;

// The keys and their shadows: what the keyboard asks to repaint when the light moves
// from U to the full-stop key and the left Shift.
QRegion changedKeysRegion(const OnscreenKeyboard &keyboard)
{
    const qreal reach = 22 * keyboard.scale();
    QRegion region;
    for (int index : {keyboardKeyIndex(u'u'), keyboardKeyIndex(u'.'), keyboardKeyIndex(KeyKind::LeftShift)})
        region += keyboard.keyRect(index).adjusted(-reach, -reach, reach, reach).toAlignedRect();
    return region;
}

// A keyboard that is not shown lights keys at once, without the 100 ms transition, so
// every iteration draws a finished state.
struct Fixture
{
    OnscreenKeyboard keyboard;
    QImage target;
    std::array<QString, 2> keys{QString::fromUtf16(u"က"), QString::fromUtf16(u"ၢ်")};

    Fixture()
    {
        keyboard.setScale(lessonScale);
        keyboard.resize(keyboard.sizeHint());
        target = QImage(keyboard.size(), QImage::Format_ARGB32_Premultiplied);
        target.fill(Qt::white);
        render(QRegion(keyboard.rect())); // faces and shadow masks are made here, once
    }

    void render(const QRegion &region)
    {
        QPainter painter(&target);
        keyboard.render(&painter, QPoint(), region, QWidget::DrawChildren);
    }
};

void BM_RepaintAfterKeyChange(benchmark::State &state)
{
    Fixture f;
    const QRegion region = changedKeysRegion(f.keyboard);
    std::size_t next = 0;
    for (auto _ : state) {
        f.keyboard.setCurrentKey(f.keys[next]);
        next ^= 1;
        f.render(region);
    }
}
BENCHMARK(BM_RepaintAfterKeyChange)->Unit(benchmark::kMicrosecond);

void BM_RepaintWholeKeyboard(benchmark::State &state)
{
    Fixture f;
    const QRegion region(f.keyboard.rect());
    std::size_t next = 0;
    for (auto _ : state) {
        f.keyboard.setCurrentKey(f.keys[next]);
        next ^= 1;
        f.render(region);
    }
}
BENCHMARK(BM_RepaintWholeKeyboard)->Unit(benchmark::kMicrosecond);

// A scale the keyboard has not drawn at recently: every key face is rendered anew.
void BM_FirstPaintAtNewScale(benchmark::State &state)
{
    Fixture f;
    const std::array<qreal, 6> scales{0.5, 0.6, 0.7, 0.8, 0.9, 1.0};
    std::size_t next = 0;
    for (auto _ : state) {
        f.keyboard.setScale(scales[next]);
        next = (next + 1) % scales.size();
        f.render(QRegion(0, 0, 1, 1));
    }
}
BENCHMARK(BM_FirstPaintAtNewScale)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return velandoria::runWidgetBenchmarks(argc, argv, true);
}
