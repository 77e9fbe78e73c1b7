/*
 * Checks that widgets draw in the theme of the nearest theme source above them, that a screen gets
 * the very context its host was given, and that the picture caches are empty once the screen that
 * filled them has gone. The tests build a context, a host or a whole frame, show it and compare
 * what themeOf() reports with what was set. The address test also counts repaints through an event
 * filter and reads pixels from grabbed widgets, so a theme that is reported but not drawn is
 * noticed too.
 */
#include "host/base/resource_store.h"
#include "host/screen_table.h"
#include "support/shown_frame.h"
#include "support/test_context.h"
#include "ui/text/fonts.h"
#include "ui/frame/menu_widgets.h"
#include "ui/frame/page_widgets.h"
#include "ui/frame/screen_frame.h"
#include "ui/frame/screen_host.h"
#include "ui/paint/cache_release.h"
#include "ui/theme/theme_controller.h"
#include "ui/frame/theme_button.h"
#include "ui/theme/style_colors.h"
#include "ui/theme/theme_source.h"

#include <QPaintEvent>
#include <QTest>

using namespace velandoria;
using namespace velandoria::testing;

namespace {

// Counts the paints of a widget.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false passes the event on, so the watched widget still paints. Paints of its
        // children are not counted, as a filter sees just the object it is installed on.
        return false;
    }
};

} // namespace

class ScreenContextTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everyScreenDrawsInItsContextsTheme_data();
    void everyScreenDrawsInItsContextsTheme();
    void theNearestThemeSourceWins();
    void theFramesScreensFollowTheController();
    void leavingAScreenEmptiesTheCachesItFilled();
};

void ScreenContextTest::initTestCase()
{
    // When this fails, Qt Test runs none of the test functions.
    QVERIFY(loadKarenFont(ResourceStore::embedded()));
}

void ScreenContextTest::everyScreenDrawsInItsContextsTheme_data()
{
    QTest::addColumn<QString>("address");
    for (const char *address : {"/", "/learn-typing/", "/learn/", "/dictionary/learn/", "/game/", "/game/normal/",
                                "/game/car/", "/game/bird/", "/game/fruit-ninja/", "/game/dictionary/",
                                "/game/underwater/", "/404"})
        QTest::newRow(address) << QString::fromLatin1(address);
}

// Every factory of the table hands its screen the context it is given, and every widget
// of the screen draws in the context's theme and is repainted when it changes.
void ScreenContextTest::everyScreenDrawsInItsContextsTheme()
{
    QFETCH(QString, address);
    TestContext context;
    ScreenHost host(context.context(), screenFactoryFor);
    host.resize(1000, 700);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    host.navigate(address);
    Screen *screen = host.currentScreen();
    QCOMPARE(host.currentAddress(), address);
    // Compares addresses: the screen must point at this context's source, not at another one that
    // happens to hold the same theme.
    QCOMPARE(screen->context().theme, &context.themeSource());
    QCOMPARE(screen->context().resources, &ResourceStore::embedded());

    const QList<QWidget *> widgets = screen->findChildren<QWidget *>();
    QVERIFY(!widgets.isEmpty() || address == u"/404");
    for (QWidget *widget : widgets)
        QCOMPARE(themeOf(widget), Theme::Light);
    // Lets the paints left over from showing and navigating happen before the counter is
    // installed; otherwise they could pass for the repaint that the theme change must cause.
    QCoreApplication::processEvents();
    PaintCounter counter;
    screen->installEventFilter(&counter);
    {
        // The dark theme lasts until the end of this block; the last check of the test expects
        // light again.
        ThemeScope dark(context.themeSource(), Theme::Dark);
        for (QWidget *widget : widgets)
            QCOMPARE(themeOf(widget), Theme::Dark);
        QCoreApplication::processEvents();
        QVERIFY(counter.paints > 0);
        // Drawn in the dark theme: the back button's or a menu card's fill.
        const QColor darkFill = roleColor(ColorRole::CardBg, Theme::Dark);
        if (auto *back = screen->findChild<BackButton *>()) {
            const QImage image = back->grab().toImage();
            QCOMPARE(image.pixelColor(QPoint(4, image.height() / 2) * image.devicePixelRatio()), darkFill);
        }
        if (auto *card = screen->findChild<MenuCard *>()) {
            const QImage image = card->grab().toImage();
            // In the widget's own coordinates, scaled to the picture's pixels below: (6, 50) at a
            // device pixel ratio of 2 reads pixel (12, 100).
            const QPointF inside(6, card->cardRect().center().y());
            QCOMPARE(image.pixelColor((inside * image.devicePixelRatio()).toPoint()), darkFill);
        }
    }
    QCOMPARE(themeOf(screen), Theme::Light);
}

// The shadows, icons and shaped lines a screen drew are not kept once it has gone: the
// next screen's pictures fill the caches again.
void ScreenContextTest::leavingAScreenEmptiesTheCachesItFilled()
{
    TestContext context;
    ScreenHost host(context.context(), screenFactoryFor);
    host.resize(1400, 900);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    host.navigate(QStringLiteral("/learn/"));
    QCoreApplication::processEvents();
    QVERIFY(cachedEntries("shadow masks") > 0);
    QVERIFY(cachedEntries("karen shapers") > 0);

    host.navigate(QStringLiteral("/404"));
    // Carries out pending deleteLater() calls now, so that a screen disposed of that way is gone
    // before the caches are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const char *cache : {"shadow masks", "vector icons", "karen shapers"})
        QCOMPARE(cachedEntries(cache), qsizetype(0));
}

void ScreenContextTest::theNearestThemeSourceWins()
{
    // Declared before the widgets, so the sources are destroyed after the widgets they are
    // installed on.
    ThemeSource outer(Theme::Dark);
    ThemeSource inner(Theme::Light);
    QWidget root;
    auto *middle = new QWidget(&root);
    auto *leaf = new QWidget(middle);
    QCOMPARE(themeOf(leaf), Theme::Light); // no source: light
    QCOMPARE(ThemeSource::of(leaf), nullptr);
    outer.installOn(&root);
    QCOMPARE(ThemeSource::of(leaf), &outer);
    QCOMPARE(themeOf(leaf), Theme::Dark);
    inner.installOn(middle);
    QCOMPARE(ThemeSource::of(leaf), &inner);
    QCOMPARE(themeOf(&root), Theme::Dark);
    QCOMPARE(themeOf(leaf), Theme::Light);
    // Installing again replaces the source of that root.
    outer.installOn(middle);
    // Root and middle both carry the outer source now, so this shows that the inner one no longer
    // answers for middle.
    QCOMPARE(ThemeSource::of(leaf), &outer);
}

void ScreenContextTest::theFramesScreensFollowTheController()
{
    TestThemeController theme;
    ShownFrame shown(theme.controller(), QStringLiteral("/learn/"));
    QVERIFY(shown.exposed());
    Screen *screen = shown.host()->currentScreen();
    QCOMPARE(screen->context().theme, shown.frame()->themeSource());
    // The search goes through all levels, so this may be a widget far below the screen. last()
    // needs at least one child widget.
    QWidget *deep = screen->findChildren<QWidget *>().last();
    QCOMPARE(themeOf(deep), Theme::Light);
    theme.controller().toggle();
    QCOMPARE(themeOf(deep), Theme::Dark);
    QCOMPARE(themeOf(shown.frame()->themeButton()), Theme::Dark);
    // The next screen is made in the same theme.
    shown.host()->navigate(QStringLiteral("/game/"));
    QCOMPARE(themeOf(shown.host()->currentScreen()), Theme::Dark);
}

QTEST_MAIN(ScreenContextTest)
#include "tst_screen_context.moc"
