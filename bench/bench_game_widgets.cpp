#include "ui/difficulty_buttons.h"
#include "ui/start_button.h"

#include <benchmark/benchmark.h>

#include <QAnimationDriver>
#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QPainter>

using namespace velandoria;

namespace {

// Display frames by hand: each advance() moves every animation on by one frame.
class FrameDriver : public QAnimationDriver
{
public:
    FrameDriver() { install(); }
    ~FrameDriver() override { uninstall(); }
    void frame()
    {
        QCoreApplication::processEvents();
        m_now += 17; // display frames do not divide the animations' cycles evenly
        advance();
    }
    qint64 elapsed() const override { return m_now - m_startedAt; }

protected:
    void start() override
    {
        m_startedAt = m_now;
        QAnimationDriver::start();
    }

private:
    qint64 m_now = 0;
    qint64 m_startedAt = 0;
};

// A game menu's body at the initial window size, holding the widget under test.
struct Page
{
    QWidget host;
    QImage target;

    Page()
    {
        host.resize(1344, 400);
        target = QImage(host.size(), QImage::Format_ARGB32_Premultiplied);
    }

    void render(const QRect &area)
    {
        QPainter painter(&target);
        host.render(&painter, area.topLeft(), QRegion(area), QWidget::DrawChildren);
    }
};

void hover(QWidget *widget, bool on)
{
    if (on) {
        const QPointF local(widget->width() / 2.0, widget->height() / 2.0);
        QEnterEvent enter(local, local, widget->mapToGlobal(local));
        QApplication::sendEvent(widget, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(widget, &leave);
    }
}

// One frame of the car menu's endless start button pulse: the button and its glow.
void BM_KidStartButtonPulseFrame(benchmark::State &state)
{
    FrameDriver driver;
    Page page;
    StartButton button(raceStartBtnKid, {{QStringLiteral("Start Race"), nullptr, 0}}, &page.host);
    button.setGeometry(24, 150, 1296, 60);
    page.host.show();
    const QRect area = button.geometry().adjusted(-48, -48, 48, 48);
    for (int i = 0; i < 120; ++i) { // a whole cycle first, so every shadow is made
        driver.frame();
        page.render(area);
    }
    for (auto _ : state) {
        driver.frame();
        page.render(area);
    }
}
BENCHMARK(BM_KidStartButtonPulseFrame)->Unit(benchmark::kMicrosecond);

// One frame of a race difficulty button's 0.2 s hover transition, whose shadow changes
// from frame to frame.
void BM_RaceDifficultyHoverFrame(benchmark::State &state)
{
    FrameDriver driver;
    Page page;
    DifficultyButtons group(raceDiffBtn,
                            {{"beginner", "Beginner", {}, &raceDiffBtnEmerald},
                             {"easy", "Easy", {}, &raceDiffBtnBlue},
                             {"medium", "Medium", {}, &raceDiffBtnAmber},
                             {"hard", "Hard", {}, &raceDiffBtnRose}},
                            &page.host);
    group.setGeometry(24, 150, 700, 75);
    group.setSelectedId("beginner");
    page.host.show();
    const QRect area = group.geometry().adjusted(-48, -48, 48, 48);
    int frame = 0;
    bool on = false;
    for (auto _ : state) {
        if (frame++ % 13 == 0) { // past the 0.2 s transition: turn round
            on = !on;
            hover(group.button(1), on);
        }
        driver.frame();
        page.render(area);
    }
}
BENCHMARK(BM_RaceDifficultyHoverFrame)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
