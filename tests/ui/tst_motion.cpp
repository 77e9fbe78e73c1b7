// Motion lands where the layout says: shakes, fade-ins and state changes end exactly in
// place and in their end look, however the frames fall and whatever relayout happens in
// between. Runs at a device pixel ratio of 2, with time stepped by hand.
#include "host/base/resource_store.h"
#include "lessons/dictionary_nav_card.h"
#include "lessons/dictionary_practice_screen.h"
#include "lessons/dictionary_word_card.h"
#include "lessons/lesson_practice.h"
#include "lessons/lesson_screen.h"
#include "support/colour_match.h"
#include "support/manual_time.h"
#include "support/model/fixture_store.h"
#include "support/shown_screen.h"
#include "support/test_context.h"
#include "support/window_pixels.h"
#include "ui/widgets/controls.h"
#include "ui/motion/fade_in.h"
#include "ui/text/fonts.h"
#include "ui/frame/menu_screens.h"
#include "ui/frame/menu_widgets.h"
#include "ui/paint/opacity_effect.h"
#include "ui/frame/page_widgets.h"
#include "ui/paint/shadow_layer.h"
#include "ui/frame/theme_button.h"

#include <QApplication>
#include <QLayout>
#include <QPainter>
#include <QTest>
#include <QThreadPool>

#include <functional>

using namespace velandoria;
using namespace velandoria::testing;

namespace {

const QString kaTa = QString::fromUtf16(u"\u1000\u1010"); // u w

const FixtureStore &oneWord()
{
    static const FixtureStore fixture(wordListFiles({kaTa}));
    return fixture;
}

// Where the widget's layout puts it: the layout is made to place everything again.
QRect laidOut(QWidget *widget)
{
    QLayout *layout = widget->parentWidget()->layout();
    layout->invalidate();
    layout->activate();
    return widget->geometry();
}

// A colour between two others, channel by channel.
bool between(const QColor &c, const QColor &a, const QColor &b, int tolerance = 6)
{
    const auto inRange = [tolerance](int v, int x, int y) {
        return v >= std::min(x, y) - tolerance && v <= std::max(x, y) + tolerance;
    };
    return inRange(c.red(), a.red(), b.red()) && inRange(c.green(), a.green(), b.green())
           && inRange(c.blue(), a.blue(), b.blue());
}

using MakeShadowed = std::function<QWidget *(QWidget *parent)>;

// A widget that fills itself with one colour.
class Swatch : public QWidget
{
public:
    Swatch(QColor colour, QWidget *parent) : QWidget(parent), m_colour(colour) {}
    void setColour(QColor colour)
    {
        m_colour = colour;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), m_colour); }

private:
    QColor m_colour;
};

// The colour of a grabbed window at a point in logical coordinates.
QColor colourAt(const QImage &image, QPoint point)
{
    return image.pixelColor((QPointF(point) * image.devicePixelRatio()).toPoint());
}

} // namespace

Q_DECLARE_METATYPE(MakeShadowed)

class MotionTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void shakenCardReturnsToItsPlace_data();
    void shakenCardReturnsToItsPlace();
    void fadeInNeverMovesTheScreen_data();
    void fadeInNeverMovesTheScreen();
    void fadedWidgetShowsItsContentAtItsOpacityAndOffset_data();
    void fadedWidgetShowsItsContentAtItsOpacityAndOffset();
    void typedBoxEndsInItsDoneLook_data();
    void typedBoxEndsInItsDoneLook();
    void shadowsGoWithTheirWidgets_data();
    void shadowsGoWithTheirWidgets();
};

void MotionTest::initTestCase()
{
    QVERIFY(loadKarenFont(ResourceStore::embedded()));
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
}

void MotionTest::shakenCardReturnsToItsPlace_data()
{
    QTest::addColumn<int>("afterMs");
    QTest::addColumn<bool>("resize"); // else Backspace
    // The shake is 6 px left at 75 ms and 6 px right at 150 ms.
    QTest::newRow("Backspace 150 ms after the wrong key") << 150 << false;
    QTest::newRow("window resized 75 ms after the wrong key") << 75 << true;
}

void MotionTest::shakenCardReturnsToItsPlace()
{
    QFETCH(int, afterMs);
    QFETCH(bool, resize);
    ManualTime time;
    TestContext context;
    context.followTime(time);
    ShownScreen shown(QStringLiteral("/learn/"), context.context());
    auto *screen = shown.screenAs<LessonScreen>();
    time.advance(400); // the fade-in is over
    LessonCard *card = screen->card();
    const QRect place = card->geometry();
    QCOMPARE(laidOut(card), place);

    shown.press(QStringLiteral("z")); // Beginner 1 begins with u
    QVERIFY(screen->practice().wrongKey());
    QVERIFY(card->isShaking());
    time.advance(afterMs);
    if (resize)
        shown.resize({1400, 880});
    else
        shown.press(QStringLiteral("Backspace"));
    time.advance(600);

    QVERIFY(!card->isShaking());
    const QRect settled = card->geometry();
    QCOMPARE(laidOut(card), settled);
    if (!resize)
        QCOMPARE(settled, place);
}

void MotionTest::fadeInNeverMovesTheScreen_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("lesson practice") << "/learn/";
    QTest::newRow("dictionary practice") << "/dictionary/learn/";
    QTest::newRow("learn menu") << "/learn-typing/";
    QTest::newRow("home") << "/";
}

void MotionTest::fadeInNeverMovesTheScreen()
{
    QFETCH(QString, address);
    ManualTime time;
    TestContext context(address == u"/dictionary/learn/" ? oneWord().store() : ResourceStore::embedded());
    context.followTime(time);
    ShownScreen shown(address, context.context());
    Screen *screen = shown.screen();
    const auto fades = screen->findChildren<FadeIn *>();
    QCOMPARE(fades.size(), 1);
    FadeIn *fade = fades.first();

    time.advance(80);
    QVERIFY(fade->isRunning());
    QCOMPARE(screen->geometry(), shown.host()->rect());
    QVERIFY(fade->offsetY() > 0); // drawn lower, not placed lower
    shown.resize({1000, 700});
    time.advance(500);

    QVERIFY(!fade->isRunning());
    QCOMPARE(fade->offsetY(), 0.0);
    QCOMPARE(fade->opacity(), 1.0);
    QCOMPARE(screen->geometry(), QRect(0, 0, 1000, 700));
    // Everything the fade covered sits where its layout puts it.
    QWidget *faded = screen->graphicsEffect() ? screen : nullptr;
    QVERIFY(!faded);
    for (QWidget *widget : screen->findChildren<QWidget *>()) {
        if (!widget->isVisible() || !widget->parentWidget()->layout()
            || widget->parentWidget()->layout()->indexOf(widget) < 0)
            continue;
        const QRect at = widget->geometry();
        QCOMPARE(laidOut(widget), at);
        QVERIFY(!widget->graphicsEffect());
    }
}

void MotionTest::fadedWidgetShowsItsContentAtItsOpacityAndOffset_data()
{
    QTest::addColumn<qreal>("opacity");
    QTest::addColumn<qreal>("offsetY");
    QTest::newRow("opaque, in place") << 1.0 << 0.0;
    QTest::newRow("half, in place") << 0.5 << 0.0;
    QTest::newRow("half, 8 px lower") << 0.5 << 8.0;
    QTest::newRow("opaque, 8 px lower") << 1.0 << 8.0;
    QTest::newRow("transparent") << 0.0 << 8.0;
}

// A widget under the effect (here a red swatch inside it) shows over a white window at
// the effect's opacity, drawn lower by its offset; content that changes between frames,
// and a new size, show in the next frame.
void MotionTest::fadedWidgetShowsItsContentAtItsOpacityAndOffset()
{
    QFETCH(qreal, opacity);
    QFETCH(qreal, offsetY);
    QWidget window;
    window.resize(200, 200);
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::white);
    window.setPalette(palette);
    auto *target = new QWidget(&window);
    target->setGeometry(20, 20, 100, 100);
    auto *swatch = new Swatch(Qt::red, target);
    swatch->setGeometry(target->rect());
    auto *effect = new OpacityEffect(target);
    effect->setLook(opacity, offsetY);
    target->setGraphicsEffect(effect);

    const auto blend = [opacity](const QColor &colour) {
        const auto mix = [opacity](int c) { return int(std::lround(c * opacity + 255 * (1 - opacity))); };
        return QColor(mix(colour.red()), mix(colour.green()), mix(colour.blue()));
    };
    const int offset = int(offsetY);
    QImage shown = window.grab().toImage();
    QVERIFY(near(colourAt(shown, {70, 70}), blend(Qt::red), 3));
    QVERIFY(near(colourAt(shown, {70, 20 + offset + 1}), blend(Qt::red), 3));
    if (offset > 0)
        QVERIFY(near(colourAt(shown, {70, 20 + offset - 2}), Qt::white, 3));
    QVERIFY(near(colourAt(shown, {130, 70}), Qt::white, 3));

    swatch->setColour(Qt::blue);
    target->resize(120, 100);
    swatch->setGeometry(target->rect());
    shown = window.grab().toImage();
    QVERIFY(near(colourAt(shown, {70, 70}), blend(Qt::blue), 3));
    QVERIFY(near(colourAt(shown, {130, 70}), blend(Qt::blue), 3));
}

void MotionTest::typedBoxEndsInItsDoneLook_data()
{
    QTest::addColumn<int>("frameMs");
    QTest::newRow("display frames") << 16;
    QTest::newRow("slow frames") << 33;
    QTest::newRow("no frame near the end") << 500;
}

// A wrong key and then the right one 0.2 s later finishes the word: the box ends green
// with its tick, whichever frames the display happened to show.
void MotionTest::typedBoxEndsInItsDoneLook()
{
    QFETCH(int, frameMs);
    ManualTime time;
    TestContext context(oneWord().store());
    context.followTime(time);
    ShownScreen shown(QStringLiteral("/dictionary/learn/"), context.context());
    auto *screen = shown.screenAs<DictionaryPracticeScreen>();
    QThreadPool::globalInstance()->waitForDone();
    ManualTime::deliverEvents();
    QCOMPARE(screen->wordCard()->word(), kaTa);
    time.advance(400);

    shown.press(QStringLiteral("u"));
    time.advance(300);
    shown.press(QStringLiteral("Enter"));
    QVERIFY(screen->practice().wrongKey());
    time.advance(200);
    shown.press(QStringLiteral("w"));
    QVERIFY(screen->practice().done());
    time.advance(500, frameMs);

    DictionaryWordCard *card = screen->wordCard();
    const QImage pixels = shownPixels(shown.window());
    const qreal dpr = pixels.devicePixelRatio();
    QCOMPARE(dpr, 2.0);
    const QRectF box = card->boxRect(1).translated(card->mapTo(shown.window(), QPoint(0, 0)));
    const auto at = [&](QPointF p) { return pixels.pixelColor((p * dpr).toPoint()); };
    // The fill, where no text is: between the two colours of the done gradient.
    const QColor fill = at(QPointF(box.left() + 5, box.bottom() - 5));
    QVERIFY2(between(fill, QColor(0xd1fae5), QColor(0xa7f3d0)), qPrintable(fill.name()));
    // The tick badge on the top-right corner, left of its white tick.
    const QColor badge = at(QPointF(box.right() - 9, box.top() + 2));
    QVERIFY2(near(badge, QColor(0x10b981), 12), qPrintable(badge.name()));
    // The card's border is the done green.
    const QRectF cardRect = card->cardRect().translated(card->mapTo(shown.window(), QPoint(0, 0)));
    const QColor border = at(QPointF(cardRect.center().x(), cardRect.top() + 0.5));
    QVERIFY2(near(border, QColor(0x10b981), 24), qPrintable(border.name()));
}

void MotionTest::shadowsGoWithTheirWidgets_data()
{
    QTest::addColumn<MakeShadowed>("make");
    QTest::newRow("lesson card") << MakeShadowed([](QWidget *p) { return new LessonCard(p); });
    QTest::newRow("dictionary navigation card") << MakeShadowed([](QWidget *p) { return new DictionaryNavCard(p); });
    QTest::newRow("theme button") << MakeShadowed([](QWidget *p) { return new ThemeButton(p); });
    QTest::newRow("modern button")
        << MakeShadowed([](QWidget *p) { return new ModernButton(QStringLiteral("Retry"), p); });
    QTest::newRow("modern select") << MakeShadowed([](QWidget *p) { return new ModernSelect(p); });
    QTest::newRow("menu card") << MakeShadowed([](QWidget *p) { return new MenuCard(homeCards().first(), false, p); });
}

void MotionTest::shadowsGoWithTheirWidgets()
{
    QFETCH(MakeShadowed, make);
    QWidget parent;
    parent.resize(600, 400);
    QWidget *widget = make(&parent);
    widget->setGeometry(100, 100, 200, 80);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    const auto layers = [&] { return parent.findChildren<ShadowLayer *>(); };
    QCOMPARE(layers().size(), 1);
    ShadowLayer *layer = layers().first();
    QVERIFY(layer->isVisible());

    widget->hide();
    QVERIFY(!layer->isVisible());
    widget->show();
    QVERIFY(layer->isVisible());

    delete widget;
    QVERIFY(layers().isEmpty() || !layers().first()->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(layers().isEmpty());
}

int main(int argc, char **argv)
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    MotionTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_motion.moc"
