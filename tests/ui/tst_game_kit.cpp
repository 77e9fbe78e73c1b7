/*
 * Checks the parts that game screens share by building small widgets, driving them through their
 * setters and comparing sizes, states and grabbed pixels with fixed expectations. Motion is
 * stepped by hand through ManualTime, so a case covers seconds of animation without waiting for
 * them. A typical case sets the theme, shows the widget, changes a value, advances past the end of
 * the motion and reads the result. Cases that look at the middle of a motion stop the time short
 * of its end first. Layout cases compare geometry instead, one of them against a plain box layout.
 */
#include "games/bird/bird_looks.h"
#include "games/dictionary/dictionary_game_looks.h"
#include "games/normal/normal_game_looks.h"
#include "games/shared/shared_game_looks.h"
#include "support/colour_match.h"
#include "support/manual_time.h"
#include "host/base/resource_store.h"
#include "ui/motion/clock_ticker.h"
#include "ui/text/fonts.h"
#include "ui/game/hud_stat_row.h"
#include "ui/motion/pulse_animation.h"
#include "ui/text/tabular_figures.h"
#include "ui/theme/theme_source.h"
#include "ui/game/time_bar.h"
#include "ui/game/view_stack.h"

#include <QApplication>
#include <QPainter>
#include <QVBoxLayout>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace velandoria;
using velandoria::testing::holdsColour;
using velandoria::testing::ManualTime;
using velandoria::testing::near;

namespace {

// Paints the widget into a fresh image at each call, so the colour is that of the present moment.
// The point is in the widget's own coordinates.
QColor pixel(QWidget &widget, QPoint at)
{
    return widget.grab().toImage().pixelColor(at);
}

// Wraps birdStatusChip, which is given no theme here, in a function of the theme, so that it fits
// the same array as the looks that are called with one.
HudStat::LookFor birdLook()
{
    return [](Theme) { return birdStatusChip(false); };
}

} // namespace

// Qt Test runs the private slots as cases, with init() and cleanup() around each data row and not
// just around each slot. A slot ending in _data fills the table that its namesake reads with
// QFETCH.
class GameKitTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void statDrawsItsValueAndLabelInTheirColours_data();
    void statDrawsItsValueAndLabelInTheirColours();
    void statKeepsItsWidthWhileItsFiguresChange();
    void tabularTextShapesKarenClustersWhole();
    void chipBoxFollowsTheTheme_data();
    void chipBoxFollowsTheTheme();
    void rowAlignsRightAndWrapsWhenNarrow();

    void timeBarColourFollowsThresholds_data();
    void timeBarColourFollowsThresholds();
    void timeBarWidthMovesLinearlyOverOneSecond();
    void timeBarColourMovesOnlyWhereTheLookSaysSo();
    void timeBarRunningOutEarlyKeepsTheColourOfTheTimeLeft();
    void timeBarEndsAreRoundedInsideTheTrack();

    void pulseRunsOnlyWhileTheLearnerCanSeeIt_data();
    void pulseRunsOnlyWhileTheLearnerCanSeeIt();
    void clockTicksEveryPeriodKeepingItsPhase();

    void onlyTheShownViewSizesTheScreen_data();
    void onlyTheShownViewSizesTheScreen();

private:
    void useTheme(Theme theme) { m_theme.setTheme(theme); }

    ThemeSource m_theme;
    // Made anew for each row, so that neither elapsed time nor a running motion carries over from
    // the row before.
    std::unique_ptr<ManualTime> m_time;
};

void GameKitTest::init()
{
    m_time = std::make_unique<ManualTime>();
    // The theme source lives as long as the test object, so a dark row would otherwise leave its
    // theme to the next case.
    useTheme(Theme::Light);
}

void GameKitTest::cleanup()
{
    // The widgets local to a case are already destroyed by now, so they do not outlive the manual
    // time they ran on.
    m_time.reset();
}

void GameKitTest::statDrawsItsValueAndLabelInTheirColours_data()
{
    QTest::addColumn<int>("look"); // 0 normal chip, 1 race stat, 2 bird chip
    QTest::addColumn<bool>("dark");
    // An invalid colour means that the stat gets none of its own, and the look's colour for the
    // theme is expected instead.
    QTest::addColumn<QColor>("ownValue");
    QTest::addColumn<bool>("labelFollows");
    QTest::addColumn<QColor>("value");
    QTest::addColumn<QColor>("label");

    QTest::newRow("normal chip, light") << 0 << false << QColor() << false << QColor(0x0f172a) << QColor(0x64748b);
    QTest::newRow("normal chip, dark") << 0 << true << QColor() << false << QColor(0xf8fafc) << QColor(0x94a3b8);
    QTest::newRow("score of its own colour") << 0 << false << QColor(0x4c6ef5) << false << QColor(0x4c6ef5)
                                             << QColor(0x64748b);
    QTest::newRow("time running out, dark") << 0 << true << QColor(0xef4444) << false << QColor(0xef4444)
                                            << QColor(0x94a3b8);
    QTest::newRow("race stat, dark") << 1 << true << QColor() << false << QColor(0xf8fafc) << QColor(0x94a3b8);
    QTest::newRow("bird typed chip, label takes the value's colour")
        << 2 << false << QColor(0xbe123c) << true << QColor(0xbe123c) << QColor(0xbe123c);
}

void GameKitTest::statDrawsItsValueAndLabelInTheirColours()
{
    QFETCH(int, look);
    QFETCH(bool, dark);
    QFETCH(QColor, ownValue);
    QFETCH(bool, labelFollows);
    QFETCH(QColor, value);
    QFETCH(QColor, label);
    useTheme(dark ? Theme::Dark : Theme::Light);

    // The order must match the numbers in the look column, which index this array.
    const HudStat::LookFor looks[] = {normalGameChip, raceHudStat, birdLook()};
    HudStat stat(QStringLiteral("Time"), looks[look]);
    m_theme.installOn(&stat);
    stat.setValue(QStringLiteral("48s"));
    stat.setColors({QColor(), QColor(), ownValue, labelFollows});
    stat.resize(stat.sizeHint());
    const QImage image = stat.grab().toImage();
    // The value's rectangle can have fractional edges; the aligned one grows outwards to whole
    // pixels and so cuts off no part of the figures.
    const QRect valueRect = stat.valueRect().toAlignedRect();
    // Ends two pixels short of the value, so that the soft edges of its figures are not taken for
    // label pixels.
    const QRect labelRect(0, 0, valueRect.left() - 2, stat.height());
    QVERIFY2(holdsColour(image, valueRect, value, 6), "value not drawn in its colour");
    QVERIFY2(holdsColour(image, labelRect, label, 6), "label not drawn in its colour");
    // Where the label takes the value's colour, both are 0xbe123c and this check would contradict
    // the one above, so it is left out.
    if (value != label)
        QVERIFY2(!holdsColour(image, labelRect, value, 2), "label drawn in the value's colour");
}

// In a proportional font "11" is narrower than "88". Equal size hints show that figures are
// measured at one common width, which keeps a counting score from shifting its neighbours.
void GameKitTest::statKeepsItsWidthWhileItsFiguresChange()
{
    HudStat stat(QStringLiteral("Score"), normalGameChip);
    stat.setValue(QStringLiteral("11"));
    const int narrowDigits = stat.sizeHint().width();
    stat.setValue(QStringLiteral("88"));
    QCOMPARE(stat.sizeHint().width(), narrowDigits);
    stat.setValue(QStringLiteral("40"));
    QCOMPARE(stat.sizeHint().width(), narrowDigits);

    // One more digit widens it by one figure's width, whichever digits they are.
    const HudStatLook look = normalGameChip(Theme::Light);
    const qreal figure = tabularWidth(look.value.font, QStringLiteral("0"));
    stat.setValue(QStringLiteral("9s"));
    const int one = stat.sizeHint().width();
    stat.setValue(QStringLiteral("10s"));
    // The hint is in whole pixels but a figure's width need not be. With a figure of 8.4 px the
    // hint may grow by 8 or 9, both within 1.
    QVERIFY(std::abs(stat.sizeHint().width() - one - figure) <= 1);
}

void GameKitTest::tabularTextShapesKarenClustersWhole()
{
    QVERIFY(loadKarenFont(ResourceStore::embedded()));
    const QFont font = karenFont(24);
    // A base letter with its marks: drawn as one shaped text, not letter by letter.
    const QString word = QStringLiteral("\u1000\u102D\u102F\u1038");
    // Gives both ways of drawing the same blank canvas and pen, so that a difference between the
    // images can come from the text call alone.
    const auto draw = [&](auto paint) {
        QImage image(120, 50, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setPen(Qt::black);
        paint(p);
        return image;
    };
    const QImage tabular = draw([&](QPainter &p) { drawTabular(p, font, 4, 36, word); });
    const QImage whole = draw([&](QPainter &p) {
        p.setFont(font);
        p.drawText(QPointF(4, 36), word);
    });
    // Compares whole images, so a mark shifted by a single pixel fails too. Both calls must
    // therefore use the same baseline point, (4, 36).
    QCOMPARE(tabular, whole);
    QCOMPARE(tabularWidth(font, word), QFontMetricsF(font).horizontalAdvance(word));
}

void GameKitTest::chipBoxFollowsTheTheme_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("border");
    QTest::newRow("light") << false << QColor(0xf8fafc) << QColor(0xe2e8f0);
    QTest::newRow("dark") << true << QColor(0x111827) << QColor(0x334155);
}

void GameKitTest::chipBoxFollowsTheTheme()
{
    QFETCH(bool, dark);
    QFETCH(QColor, fill);
    QFETCH(QColor, border);
    useTheme(dark ? Theme::Dark : Theme::Light);
    HudStat stat(QStringLiteral("Completed"), normalGameChip);
    m_theme.installOn(&stat);
    stat.setValue(QStringLiteral("2"));
    stat.resize(stat.sizeHint());
    const QImage image = stat.grab().toImage();
    // 10 px padding at the left: the fill inside, the border along the top and bottom.
    QCOMPARE(image.pixelColor(5, stat.height() / 2), fill);
    // Sampled midway along the edge, away from the corners, on the first and the last row of
    // pixels.
    QCOMPARE(image.pixelColor(stat.width() / 2, 0), border);
    QCOMPARE(image.pixelColor(stat.width() / 2, stat.height() - 1), border);
}

void GameKitTest::rowAlignsRightAndWrapsWhenNarrow()
{
    QWidget window;
    HudStatRow row(normalGameChip, 8, &window);
    row.setLineGap(4);
    row.setAlignment(Qt::AlignRight);
    HudStat *time = row.addStat(QStringLiteral("Time"), QStringLiteral("60s"));
    HudStat *score = row.addStat(QStringLiteral("Score"), QStringLiteral("0"));
    HudStat *completed = row.addStat(QStringLiteral("Completed"), QStringLiteral("0"));
    const QSize single = row.sizeHint();
    row.resize(600, single.height());
    window.show();
    // QRect::right() is the last column inside the rectangle, hence the + 1 here and the - 1 in
    // the gaps below.
    QCOMPARE(completed->geometry().right() + 1, 600);
    QCOMPARE(completed->x() - score->geometry().right() - 1, 8);
    QCOMPARE(score->x() - time->geometry().right() - 1, 8);
    QCOMPARE(time->y(), completed->y());

    // Too narrow for all three: the last one goes to a second line, still at the right.
    const int width = single.width() - 1;
    QVERIFY(row.heightForWidth(width) >= 2 * single.height() + 4);
    row.resize(width, row.heightForWidth(width));
    QCOMPARE(completed->y(), time->height() + 4);
    QCOMPARE(completed->geometry().right() + 1, width);
    // With the third stat gone from the first line, the second one moves up to the right edge:
    // lines are aligned one by one.
    QCOMPARE(score->geometry().right() + 1, width);
}

void GameKitTest::timeBarColourFollowsThresholds_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<QColor>("colour");
    // The rows stand on both sides of each threshold: blue down to 31, amber from 30 to 11, red
    // from 10 down.
    QTest::newRow("100") << 100 << QColor(0x5c7cfa);
    QTest::newRow("31") << 31 << QColor(0x5c7cfa);
    QTest::newRow("30") << 30 << QColor(0xfbbf24);
    QTest::newRow("11") << 11 << QColor(0xfbbf24);
    QTest::newRow("10") << 10 << QColor(0xef4444);
    QTest::newRow("2") << 2 << QColor(0xef4444);
}

void GameKitTest::timeBarColourFollowsThresholds()
{
    QFETCH(int, percent);
    QFETCH(QColor, colour);
    TimeBar bar(normalGameTimeBar);
    // At this width even 2 % leaves a fill of 20 px, whose centre is clear of the rounded ends
    // when its pixel is read.
    bar.resize(1000, 6);
    bar.show();
    bar.setPercent(percent);
    // A change of percent takes one second to play out; the extra 100 ms make sure that the last
    // step has been taken.
    m_time->advance(1100);
    QVERIFY(!bar.isMoving());
    QCOMPARE(bar.fillColor(), colour);
    QCOMPARE(pixel(bar, QPoint(int(bar.fillRect().center().x()), 3)), colour);
}

void GameKitTest::timeBarWidthMovesLinearlyOverOneSecond()
{
    TimeBar bar(normalGameTimeBar);
    bar.resize(500, 6);
    bar.show();
    bar.setPercent(80);
    // The fill grows from 0 to 80 % of 500 px, which is 400. After 496 ms a linear motion has
    // covered 0.496 x 400 = 198 px, within the 10 px allowed around 200. An eased motion could
    // also be near the middle here, so the tolerance is kept small.
    m_time->advance(496);
    QVERIFY(bar.isMoving());
    QVERIFY2(std::abs(bar.fillRect().width() - 200) <= 10, qPrintable(QString::number(bar.fillRect().width())));
    m_time->advance(600);
    QVERIFY(!bar.isMoving());
    QCOMPARE(bar.fillRect().width(), 400.0);

    // Back to 0 when the round ends: after a second nothing of the fill is left.
    bar.setPercent(0);
    m_time->advance(1100);
    QCOMPARE(bar.fillRect().width(), 0.0);
    QCOMPARE(pixel(bar, QPoint(250, 3)), QColor(0xf1f5f9));
}

void GameKitTest::timeBarColourMovesOnlyWhereTheLookSaysSo()
{
    TimeBar instant(normalGameTimeBar);
    TimeBar moving(dictionaryGameTimeBar);
    // Both bars first settle at 50 %, above the amber threshold, so that the drop to 20 % crosses
    // it for both at the same moment.
    for (TimeBar *bar : {&instant, &moving}) {
        bar->resize(400, 6);
        bar->show();
        bar->setPercent(50);
    }
    m_time->advance(1100);
    for (TimeBar *bar : {&instant, &moving})
        bar->setPercent(20);
    m_time->advance(496);
    QCOMPARE(instant.fillColor(), QColor(0xfbbf24));
    const QColor between = moving.fillColor();
    QVERIFY(between != QColor(0x5c7cfa) && between != QColor(0xfbbf24));
    // From 0x5c7cfa to 0xfbbf24 red rises from 0x5c to 0xfb, so a blend on its way lies strictly
    // between the two.
    QVERIFY(between.red() > 0x5c && between.red() < 0xfb);
    m_time->advance(600);
    QCOMPARE(moving.fillColor(), QColor(0xfbbf24));
}

void GameKitTest::timeBarRunningOutEarlyKeepsTheColourOfTheTimeLeft()
{
    // A round lost with 31 s of 60 left: the fill runs to 0 in the colour of 52 %.
    TimeBar bar(normalGameTimeBar);
    bar.resize(1000, 6);
    bar.show();
    bar.setPercent(52);
    m_time->advance(1100);
    // The second argument is the percent that picks the colour. By the thresholds alone a target
    // of 0 would turn the fill red.
    bar.setPercent(0, 52);
    // Four steps make 800 ms, still inside the second: the fill is then about a fifth of 520 px,
    // so its centre can still be sampled.
    for (int step = 0; step < 4; ++step) {
        m_time->advance(200);
        QVERIFY(bar.isMoving());
        QVERIFY(bar.fillRect().width() < 520);
        QCOMPARE(bar.fillColor(), QColor(0x5c7cfa));
        QCOMPARE(pixel(bar, QPoint(int(bar.fillRect().center().x()), 3)), QColor(0x5c7cfa));
    }
    m_time->advance(300);
    QCOMPARE(bar.fillRect().width(), 0.0);
}

void GameKitTest::timeBarEndsAreRoundedInsideTheTrack()
{
    QWidget backdrop;
    backdrop.setAutoFillBackground(true);
    QPalette palette = backdrop.palette();
    // Black has no blue, while the track (0xf9) and the fill (0xfa) have almost full blue, so that
    // channel alone tells the backdrop from the bar.
    palette.setColor(QPalette::Window, Qt::black);
    backdrop.setPalette(palette);
    TimeBar bar(normalGameTimeBar, &backdrop);
    backdrop.resize(600, 6);
    bar.setGeometry(0, 0, 600, 6);
    backdrop.show();
    // Half of 600 px fills columns 0 to 299, which makes 299 the fill's last column and 450 plain
    // track.
    bar.setPercent(50);
    m_time->advance(1100);
    const QImage image = backdrop.grab().toImage();
    // Outside the track's rounding, but for a trace of antialiasing.
    QVERIFY(image.pixelColor(0, 0).blue() < 0x20);
    QVERIFY(image.pixelColor(599, 0).blue() < 0x20);
    QCOMPARE(image.pixelColor(3, 3), QColor(0x5c7cfa));
    QCOMPARE(image.pixelColor(450, 3), QColor(0xf1f5f9));
    // The fill's right end is rounded too: its corner shows the track.
    QVERIFY(near(image.pixelColor(299, 0), QColor(0xf1f5f9), 8));
}

void GameKitTest::pulseRunsOnlyWhileTheLearnerCanSeeIt_data()
{
    QTest::addColumn<QString>("away");
    QTest::newRow("hidden") << "hidden";
    QTest::newRow("another window active") << "inactive";
    QTest::newRow("minimised") << "minimised";
}

// A pulse steps ten times a second on a timer of its own, never on the display's frames,
// and rests at full opacity while its widget is hidden or its window inactive or
// minimised.
void GameKitTest::pulseRunsOnlyWhileTheLearnerCanSeeIt()
{
    QFETCH(QString, away);
    QWidget parent;
    QWidget owner(&parent);
    // The owner is declared before the pulse and so destroyed after it, which keeps the reference
    // held by the lambda valid.
    PulseAnimation pulse(&owner, 2000, pulseSoftOpacity, [&owner] { return owner.rect(); });
    pulse.setRunning(true);
    QVERIFY(!pulse.isRunning()); // not shown yet
    parent.show();
    // Being shown is not enough: the pulse also needs its window to be the active one.
    QApplication::setActiveWindow(&parent);
    QVERIFY(pulse.isRunning());
    // Ten steps at ten a second are 1000 ms, half of the 2000 ms cycle.
    testing::ManualTime::stepPulses(&parent, 10);
    QVERIFY(std::abs(pulse.opacity() - 0.7) < 0.01); // half a cycle of pulseSoft
    // One frame's worth of time is offered, and the frame clock is still idle: the pulse has not
    // asked for frames.
    m_time->advance(16);
    QVERIFY(!m_time->isRunning());

    QWidget other;
    if (away == u"hidden") {
        parent.hide();
    } else if (away == u"inactive") {
        other.show();
        QApplication::setActiveWindow(&other);
    } else {
        parent.showMinimized();
    }
    QVERIFY(!pulse.isRunning());
    QCOMPARE(pulse.opacity(), 1.0);

    // Undoes each of the three cases, hidden and minimised alike. The pulse resumes without a new
    // setRunning(true), so the request outlasts the time away.
    parent.showNormal();
    QApplication::setActiveWindow(&parent);
    QVERIFY(pulse.isRunning());
    pulse.setRunning(false);
    QVERIFY(!pulse.isRunning());
}

void GameKitTest::clockTicksEveryPeriodKeepingItsPhase()
{
    ClockTicker clock(1000, nullptr);
    QSignalSpy ticks(&clock, &ClockTicker::ticked);
    clock.start();
    // The totals reached are 984, 1016, 2984 and 3016 ms, just before or after a multiple of 1000.
    // Measured from the start, ticks do not drift by the few milliseconds a frame comes late.
    m_time->advance(984);
    QCOMPARE(ticks.size(), 0);
    m_time->advance(32);
    QCOMPARE(ticks.size(), 1);
    m_time->advance(1968);
    QCOMPARE(ticks.size(), 2);
    m_time->advance(32);
    QCOMPARE(ticks.size(), 3);
    // A frame that arrives late ticks for every period it crossed.
    m_time->advance(3000, 3000);
    // One step from 3016 to 6016 ms crosses 4000, 5000 and 6000, so three ticks come at once.
    QCOMPARE(ticks.size(), 6);
    clock.stop();
    m_time->advance(5000);
    QCOMPARE(ticks.size(), 6);
    QVERIFY(!m_time->isRunning());
}

void GameKitTest::onlyTheShownViewSizesTheScreen_data()
{
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QSize>("maximum");
    QTest::addColumn<QSizePolicy::Policy>("vertical");
    QTest::addRow("tall menu") << QSize(100, 500) << QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX) << QSizePolicy::Preferred;
    QTest::addRow("wide card of fixed height") << QSize(700, 50) << QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)
                                               << QSizePolicy::Fixed;
    QTest::addRow("width limit") << QSize(0, 0) << QSize(200, QWIDGETSIZE_MAX) << QSizePolicy::Preferred;
}

void GameKitTest::onlyTheShownViewSizesTheScreen()
{
    // Each view is sized and placed as the one visible widget of a box layout would be,
    // whatever the views not shown need.
    QFETCH(QSize, minimum);
    QFETCH(QSize, maximum);
    QFETCH(QSizePolicy::Policy, vertical);
    auto makeView = [&](QWidget *parent) {
        auto *view = new QWidget(parent);
        view->setMinimumSize(minimum);
        view->setMaximumSize(maximum);
        view->setSizePolicy(QSizePolicy::Preferred, vertical);
        return view;
    };
    // Both screens get the same margins, so the view's place can differ only through the layout
    // that holds it.
    auto makeScreen = [](QWidget &screen) {
        auto *column = new QVBoxLayout(&screen);
        column->setContentsMargins(10, 10, 10, 10);
        return column;
    };
    QWidget boxed;
    QWidget *alone = makeView(&boxed);
    makeScreen(boxed)->addWidget(alone, 1);

    QWidget stacked;
    auto *views = new ViewStack;
    makeScreen(stacked)->addLayout(views, 1);
    // Larger than the screen and than the other view's limits, so a hidden view that still counted
    // would show up in the size hints below.
    auto *other = new QWidget(&stacked);
    other->setMinimumSize(900, 800);
    views->addWidget(other); // the first view added is the one shown
    QVERIFY(!views->showView(other));
    // This view is not passed to addWidget; showView takes it in and returns true because the
    // shown view changed.
    QWidget *view = makeView(&stacked);
    QVERIFY(views->showView(view));
    QVERIFY(!views->showView(view));

    for (QWidget *screen : {&boxed, &stacked}) {
        screen->resize(800, 600);
        screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(screen));
    }
    QCOMPARE(stacked.minimumSizeHint(), boxed.minimumSizeHint());
    QCOMPARE(view->geometry(), alone->geometry());
    QVERIFY(view->isVisible());
    QVERIFY(!other->isVisible());

    QVERIFY(views->showView(other));
    // 900 x 800 and the 10 px margins on both sides.
    QCOMPARE(stacked.minimumSizeHint(), QSize(920, 820));
    QVERIFY(!view->isVisible());
}

// Supplies main() with a QApplication. The moc file has to be included below because the Q_OBJECT
// class is defined in a source file.
QTEST_MAIN(GameKitTest)
#include "tst_game_kit.moc"
