/*
 * Drives the application's window frame as a user would and checks what comes out: addresses,
 * geometry, accessible names and pixels. The menu, footer and layout tests open a shown frame
 * through openFrame(), act on it by click, key or navigate(), and read the result back from the
 * frame and its screen host. Tests that need a hand in things before the window appears, or none
 * on screen at all, build a ScreenFrame themselves from the embedded resources, a theme controller
 * and screenFactoryFor. The fixture's members are shared by the first kind only and are emptied
 * between runs. Tests that compare the background picture call waitForBackground() first, since
 * grabbing sooner could catch the frame without it.
 */
#include "support/shown_frame.h"
#include "frame_background.h"
#include "host/base/resource_store.h"
#include "host/screen_table.h"
#include "support/colour_match.h"
#include "support/manual_time.h"
#include "ui/motion/fade_in.h"
#include "ui/frame/home_footer.h"
#include "ui/frame/menu_screens.h"
#include "ui/frame/menu_widgets.h"
#include "ui/frame/page_widgets.h"
#include "ui/frame/screen_frame.h"
#include "ui/frame/screen_host.h"
#include "ui/frame/theme_button.h"
#include "ui/theme/theme_controller.h"
#include "ui/theme/style_colors.h"
#include "ui/theme/theme_setting.h"
#include "ui/theme/theme_source.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTest>

#include <memory>

using namespace velandoria;
using namespace velandoria::testing;

// Qt Test runs the private slots in order. A slot named like another plus _data fills a table
// first, and the test of that name then runs once for each row.
class FrameAndMenusTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void themeResolvesFromSettingThenDesktop_data();
    void themeResolvesFromSettingThenDesktop();
    void toggleFlipsStoresAndOffersTheOtherTheme();
    void themeButtonFollowsItsThemeSource();
    void cardsAndBackButtonsLeadWhereTheMapSays_data();
    void cardsAndBackButtonsLeadWhereTheMapSays();
    void cardsWorkFromTheKeyboard();
    void footerShowsOnTheHomeScreenOnly_data();
    void footerShowsOnTheHomeScreenOnly();
    void gameMenuFitsTheSmallestWindow();
    void themeButtonStaysAboveEveryScreen();
    void topBarsOfEveryHeightShareOneBlurredBackdrop();
    void backgroundCoversTheFrameAtEachSize_data();
    void backgroundCoversTheFrameAtEachSize();
    void firstFrameStepsWaitForTheFirstPaint();
    void firstScreenFadesInFromTheFirstFrame();
    void backgroundLooksTheSameOnceCompressed_data();
    void backgroundLooksTheSameOnceCompressed();
    void repaintOfSeparateRectanglesDrawsEachOfThem();

private:
    // Returns null when the window was not exposed, so callers wrap the call in QVERIFY and stop
    // there instead of clicking in a window that is not on screen.
    ScreenFrame *openFrame(const QString &address, QSize size = {1400, 900});

    // Declared before m_shown, so that on destruction the frame goes first and the controller it
    // was built from goes last.
    std::unique_ptr<TestThemeController> m_theme;
    std::unique_ptr<ShownFrame> m_shown;
    // Borrowed from m_shown and usable only while that lives; it is never deleted through this
    // pointer.
    ScreenFrame *m_frame = nullptr;
};

// Qt Test calls this after each test function and each data row, also after a failed one. The
// order matters: the frame goes before the controller it was constructed with.
void FrameAndMenusTest::cleanup()
{
    m_shown.reset();
    m_frame = nullptr;
    m_theme.reset();
}

ScreenFrame *FrameAndMenusTest::openFrame(const QString &address, QSize size)
{
    // The controller has to exist first, because the frame is constructed from a reference to it.
    m_theme = std::make_unique<TestThemeController>();
    m_shown = std::make_unique<ShownFrame>(m_theme->controller(), address, size);
    m_frame = m_shown->frame();
    // m_frame is set even when null is returned; the return value only tells whether the window
    // came up.
    return m_shown->exposed() ? m_frame : nullptr;
}

void FrameAndMenusTest::themeResolvesFromSettingThenDesktop_data()
{
    // An invalid QVariant() stands for no stored setting, which is not the same as the stored
    // empty string in the last row.
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("desktopDark");
    QTest::addColumn<QString>("theme");
    QTest::newRow("missing, desktop light") << QVariant() << false << "light";
    QTest::newRow("missing, desktop dark") << QVariant() << true << "dark";
    QTest::newRow("light wins over a dark desktop") << QVariant("light") << true << "light";
    QTest::newRow("dark wins over a light desktop") << QVariant("dark") << false << "dark";
    // The match is case-sensitive. With a light desktop, a lenient reading of "Dark" would give
    // dark, so the expected light shows that the value was dropped.
    QTest::newRow("Dark is not dark") << QVariant("Dark") << false << "light";
    // The desktop is dark here so that falling back to it can be told from falling back to a fixed
    // light default.
    QTest::newRow("blue is ignored") << QVariant("blue") << true << "dark";
    QTest::newRow("empty is ignored") << QVariant("") << true << "dark";
}

void FrameAndMenusTest::themeResolvesFromSettingThenDesktop()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, desktopDark);
    QFETCH(QString, theme);
    TestThemeController controller(stored, desktopDark);
    QCOMPARE(themeName(controller.controller().theme()), theme);
    // Only a valid stored choice stays stored; the desktop is asked at every start until
    // the user chooses.
    const bool chosen = stored == QVariant("light") || stored == QVariant("dark");
    // A value that is not a valid choice is gone from the store after the start: "blue" must read
    // back as an invalid QVariant, while "light" reads back unchanged.
    QCOMPARE(controller.storedValue(), chosen ? stored : QVariant());
    // Restarting with the opposite desktop separates a remembered choice from a followed desktop.
    // "light" stored on a dark desktop stays light; "blue" on a dark desktop was dark and becomes
    // light.
    controller.restart(!desktopDark);
    const QString afterRestart = chosen ? theme : desktopDark ? QStringLiteral("light") : QStringLiteral("dark");
    QCOMPARE(themeName(controller.controller().theme()), afterRestart);
}

void FrameAndMenusTest::toggleFlipsStoresAndOffersTheOtherTheme()
{
    QVERIFY(openFrame(QStringLiteral("/")));
    ThemeButton *button = m_frame->themeButton();
    // The name offers the theme a click would lead to, so "dark" here also proves that the frame
    // started light.
    QCOMPARE(button->accessibleName(), QStringLiteral("Switch to dark mode"));
    const QColor lightPixel = m_frame->grab().toImage().pixelColor(5, 5);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(m_theme->controller().theme(), Theme::Dark);
    QCOMPARE(m_theme->storedValue().toString(), QStringLiteral("dark"));
    QCOMPARE(button->accessibleName(), QStringLiteral("Switch to light mode"));
    const QColor darkPixel = m_frame->grab().toImage().pixelColor(5, 5);
    // QColor::lightness() runs from 0 to 255. The margin of 60 asks for a clear change: a light
    // pixel of 230 needs a dark one below 170.
    QVERIFY(darkPixel.lightness() < lightPixel.lightness() - 60);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(m_theme->controller().theme(), Theme::Light);
    QCOMPARE(m_theme->storedValue().toString(), QStringLiteral("light"));
}

// The button offers and draws from the theme of the source above it, not the running
// controller's, and follows the source of a new parent.
void FrameAndMenusTest::themeButtonFollowsItsThemeSource()
{
    // Light on purpose while the first source is dark: a button that asked the controller would
    // offer dark mode and fail the first check.
    TestThemeController controller(Theme::Light);
    // Each source is declared before its root widget, so the root, and the button while it is a
    // child of it, is destroyed before the source.
    ThemeSource first(Theme::Dark);
    QWidget firstRoot;
    first.installOn(&firstRoot);
    auto *button = new ThemeButton(&firstRoot);
    // In the frame the button is 44 px wide, so x = 22 is its middle; 6 px down the test expects
    // the plain card fill. Each call grabs afresh, so it sees the theme of that moment.
    const auto fill = [button] { return button->grab().toImage().pixelColor(22, 6); };
    QCOMPARE(button->accessibleName(), QStringLiteral("Switch to light mode"));
    QCOMPARE(fill(), roleColor(ColorRole::CardBg, Theme::Dark));

    first.setTheme(Theme::Light);
    QCOMPARE(button->accessibleName(), QStringLiteral("Switch to dark mode"));
    QCOMPARE(fill(), roleColor(ColorRole::CardBg, Theme::Light));

    ThemeSource second(Theme::Dark);
    QWidget secondRoot;
    second.installOn(&secondRoot);
    // The first source is light by now and the second dark, so the name must change through the
    // move alone, with no setTheme() call.
    button->setParent(&secondRoot);
    QCOMPARE(button->accessibleName(), QStringLiteral("Switch to light mode"));
    // Both sources change, in opposite directions. A button still listening to the first would end
    // on "Switch to light mode"; one that follows its new parent ends on dark.
    first.setTheme(Theme::Dark);
    second.setTheme(Theme::Light);
    QCOMPARE(button->accessibleName(), QStringLiteral("Switch to dark mode"));
}

void FrameAndMenusTest::cardsAndBackButtonsLeadWhereTheMapSays_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("element"); // card title, or "back"
    QTest::addColumn<QString>("to");
    QTest::newRow("home learn") << "/" << "Learn Typing" << "/learn-typing/";
    QTest::newRow("home game") << "/" << "Typing Game" << "/game/";
    QTest::newRow("learn back") << "/learn-typing/" << "back" << "/";
    // This start address lacks its closing slash and must still open the learn menu. The expected
    // addresses in the last column all carry the slash.
    QTest::newRow("learn lesson") << "/learn-typing" << "Learn Typing" << "/learn/";
    QTest::newRow("learn dictionary") << "/learn-typing/" << "Dictionary Typing" << "/dictionary/learn/";
    QTest::newRow("game back") << "/game" << "back" << "/";
    QTest::newRow("game normal") << "/game/" << "Normal Typing Game" << "/game/normal/";
    QTest::newRow("game fruit") << "/game/" << "Fruit Ninja Typing" << "/game/fruit-ninja/";
    QTest::newRow("game dictionary") << "/game/" << "Dictionary Typing Game" << "/game/dictionary/";
    QTest::newRow("game car") << "/game/" << "Racing Car Typing" << "/game/car/";
    QTest::newRow("game bird") << "/game/" << "Bird Typing" << "/game/bird/";
    QTest::newRow("game underwater") << "/game/" << "Underwater Sea Animal Typing" << "/game/underwater/";
    QTest::newRow("lesson back") << "/learn/" << "back" << "/learn-typing/";
    QTest::newRow("dictionary back") << "/dictionary/learn/" << "back" << "/learn-typing/";
    QTest::newRow("normal back") << "/game/normal/" << "back" << "/game/";
    QTest::newRow("car back") << "/game/car/" << "back" << "/game/";
    QTest::newRow("bird back") << "/game/bird" << "back" << "/game/";
    QTest::newRow("fruit back") << "/game/fruit-ninja/" << "back" << "/game/";
    QTest::newRow("dictionary game back") << "/game/dictionary/" << "back" << "/game/";
    // A query after the path must not keep the screen from being found, and it does not travel
    // along: back leads to plain "/game/".
    QTest::newRow("underwater back") << "/game/underwater/?x=1" << "back" << "/game/";
}

void FrameAndMenusTest::cardsAndBackButtonsLeadWhereTheMapSays()
{
    QFETCH(QString, from);
    QFETCH(QString, element);
    QFETCH(QString, to);
    QVERIFY(openFrame(from));
    Screen *screen = m_frame->screenHost()->currentScreen();
    QAbstractButton *target = nullptr;
    if (element == u"back") {
        // findChild() gives null when the screen has no back button, which the QVERIFY below turns
        // into a failure of this row.
        target = screen->findChild<BackButton *>();
    } else {
        // Cards are found by their visible title, so renaming a card means changing the table too.
        // An unknown title leaves target null.
        for (MenuCard *card : screen->findChildren<MenuCard *>())
            if (card->text() == element)
                target = card;
    }
    QVERIFY(target);
    QVERIFY(target->isVisible());
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(target->width() / 2, target->height() / 2));
    // Compared straight after the click, with no waiting, so the navigation has to be complete
    // when the click has been handled.
    QCOMPARE(m_frame->screenHost()->currentAddress(), to);
}

void FrameAndMenusTest::cardsWorkFromTheKeyboard()
{
    QVERIFY(openFrame(QStringLiteral("/game/")));
    auto *screen = m_frame->screenHost()->currentScreen();
    BackButton *back = screen->findChild<BackButton *>();
    // Starting from the back button fixes the place in the tab order; the next two Tabs must then
    // reach the first and second card in that order.
    back->setFocus(Qt::TabFocusReason);
    // The key goes to whichever widget really has the focus, so the test fails if setFocus() did
    // not take effect.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    auto *card = qobject_cast<MenuCard *>(QApplication::focusWidget());
    QVERIFY(card);
    QCOMPARE(card->text(), QStringLiteral("Normal Typing Game"));
    QTest::keyClick(card, Qt::Key_Tab);
    // The cast gives null when the focus landed on something other than a card, for example the
    // theme button.
    card = qobject_cast<MenuCard *>(QApplication::focusWidget());
    QVERIFY(card);
    QCOMPARE(card->text(), QStringLiteral("Fruit Ninja Typing"));
    // Return opens a card here and Space presses the back button further down, so both activation
    // keys are covered.
    QTest::keyClick(card, Qt::Key_Return);
    QCOMPARE(m_frame->screenHost()->currentAddress(), QStringLiteral("/game/fruit-ninja/"));
    // Navigating changed the current screen, so the back button is looked up again on the new one;
    // the earlier pointer belongs to the menu that was left.
    back = m_frame->screenHost()->currentScreen()->findChild<BackButton *>();
    back->setFocus(Qt::TabFocusReason);
    QTest::keyClick(back, Qt::Key_Space);
    QCOMPARE(m_frame->screenHost()->currentAddress(), QStringLiteral("/game/"));
}

void FrameAndMenusTest::footerShowsOnTheHomeScreenOnly_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("footer");
    QTest::newRow("home") << "/" << true;
    // An empty address and an unknown one both end on the home screen, footer included, whereas
    // "/404" is a screen of its own without it.
    QTest::newRow("home by empty address") << "" << true;
    QTest::newRow("unknown address shows home") << "/nothing/" << true;
    QTest::newRow("learn menu") << "/learn-typing/" << false;
    QTest::newRow("game menu") << "/game/" << false;
    QTest::newRow("lesson") << "/learn/" << false;
    QTest::newRow("normal game") << "/game/normal/" << false;
    QTest::newRow("not found") << "/404" << false;
}

void FrameAndMenusTest::footerShowsOnTheHomeScreenOnly()
{
    QFETCH(QString, address);
    QFETCH(bool, footer);
    // Opening on a screen without the footer means that the rows expecting one prove navigate()
    // brings it up, not merely that it was there from the start.
    QVERIFY(openFrame(QStringLiteral("/game/")));
    m_frame->screenHost()->navigate(address);
    QCOMPARE(m_frame->footer()->isVisible(), footer);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. In the 900 px high
    // window bottom() must be 875, as 875 + 1 = 900 - 24.
    if (footer) {
        // Its bottom edge 24 px above the window's bottom edge.
        QCOMPARE(m_frame->footer()->geometry().bottom() + 1, m_frame->height() - 24);
    }
}

void FrameAndMenusTest::gameMenuFitsTheSmallestWindow()
{
    QVERIFY(openFrame(QStringLiteral("/game/"), QSize(1000, 700)));
    // The column fades in where it stands: no waiting for it.
    auto *menu = qobject_cast<MenuScreen *>(m_frame->screenHost()->currentScreen());
    QVERIFY(menu);
    QCOMPARE(menu->cards().size(), 6);
    const QRect visible = m_frame->rect();
    // Bar and cards sit in different parents, so both are mapped to the frame's coordinates before
    // they are compared.
    const QRect topBar(menu->topBar()->mapTo(m_frame, QPoint(0, 0)), menu->topBar()->size());
    QVERIFY(visible.contains(topBar));
    for (MenuCard *card : menu->cards()) {
        const QRect inFrame(card->mapTo(m_frame, QPoint(0, 0)), card->size());
        // The card's title is the failure message, because the loop would otherwise not tell which
        // of the six stuck out.
        QVERIFY2(visible.contains(inFrame), qPrintable(card->text()));
        QVERIFY(inFrame.top() >= topBar.bottom());
    }
    // Two columns, three rows.
    QCOMPARE(menu->cards()[0]->y(), menu->cards()[1]->y());
    QVERIFY(menu->cards()[2]->y() > menu->cards()[0]->y());
    QVERIFY(visible.contains(m_frame->themeButton()->geometry()));
}

// The blurred backdrop behind a bar has the same rows however far down it was made, so
// the bars of every screen (72 to 90 px high) draw from one picture, made once.
void FrameAndMenusTest::topBarsOfEveryHeightShareOneBlurredBackdrop()
{
    QVERIFY(openFrame(QStringLiteral("/game/")));
    // Without the picture in place the two calls below could be answered from different states of
    // the background and the keys would differ for that reason alone.
    QVERIFY(waitForBackground(*m_frame));
    // The lowest bar is asked for first: the picture made for it must already be tall enough for
    // the highest.
    const QPixmap low = m_frame->blurredBackdrop(QRect(0, 0, 1400, 72), 16);
    const QPixmap high = m_frame->blurredBackdrop(QRect(0, 0, 1400, 90), 16);
    // Pixmaps have the same cache key only when they share their data, so this proves one picture
    // is reused, which equal pixels would not.
    QCOMPARE(high.cacheKey(), low.cacheKey());
    // A pixmap's height is in device pixels. With a ratio of 1.5 the shared picture must be at
    // least 135 high, although only 72 logical pixels were asked for.
    QVERIFY(low.height() >= int(90 * low.devicePixelRatio()));

    // 300 px goes beyond the bars, so this one is a picture of its own, to be compared with the
    // shared one below.
    const QPixmap tall = m_frame->blurredBackdrop(QRect(0, 0, 1400, 300), 16);
    QVERIFY(tall.cacheKey() != low.cacheKey());
    // Only the part both pictures have is compared, converted to device pixels because
    // QImage::copy() counts in those.
    const QSize shared(1400 * low.devicePixelRatio(), 90 * low.devicePixelRatio());
    QCOMPARE(tall.toImage().copy(QRect(QPoint(0, 0), shared)), low.toImage().copy(QRect(QPoint(0, 0), shared)));
}

void FrameAndMenusTest::themeButtonStaysAboveEveryScreen()
{
    QVERIFY(openFrame(QStringLiteral("/")));
    // Home comes last as well, so the button is also checked after returning to the screen the
    // frame opened with.
    for (const QString address : {"/game/", "/learn/", "/game/car/", "/404", "/"}) {
        m_frame->screenHost()->navigate(address);
        const QRect button = m_frame->themeButton()->geometry();
        // 16 px from the right and bottom edges at a size of 44: the top-left corner is at 1340,
        // 840 in the 1400 by 900 window.
        QCOMPARE(button, QRect(1400 - 16 - 44, 900 - 16 - 44, 44, 44));
        // childAt() returns the topmost visible child at the point, so a screen stacked above the
        // button would be returned instead.
        QCOMPARE(m_frame->childAt(button.center()), m_frame->themeButton());
    }
}

void FrameAndMenusTest::backgroundCoversTheFrameAtEachSize_data()
{
    QTest::addColumn<Theme>("theme");
    QTest::addColumn<QSize>("first");
    QTest::addColumn<QSize>("second");
    // The two sizes crop the picture on different axes, so a picture left over from the
    // first size, stretched, would not match the second.
    QTest::newRow("light, shrunk") << Theme::Light << QSize(1400, 900) << QSize(1000, 700);
    // The proportions go from about 1.43 to 2 wide per high while the window grows, so both the
    // scale and the crop have to be worked out again.
    QTest::newRow("dark, widened") << Theme::Dark << QSize(1000, 700) << QSize(1600, 800);
}

// The frame keeps only the picture scaled for its size, so each size is decoded anew: the
// picture still covers the frame, centred, under the theme's veil.
void FrameAndMenusTest::backgroundCoversTheFrameAtEachSize()
{
    QFETCH(Theme, theme);
    QFETCH(QSize, first);
    QFETCH(QSize, second);
    TestThemeController controller(theme);
    ScreenFrame frame(ResourceStore::embedded(), controller.controller(), screenFactoryFor);
    frame.resize(first);
    QVERIFY(waitForBackground(frame));
    frame.resize(second);
    QVERIFY(waitForBackground(frame));
    // grab() renders the widget without its ever being shown, so no window is needed here.
    const QImage shown = frame.grab().toImage();

    // Decoded here from the same resource, so the expected colours do not pass through the frame's
    // own scaling.
    const QImage picture = QImage::fromData(*ResourceStore::embedded().read("/images/background.png"), "PNG");
    QVERIFY(!picture.isNull());
    // The larger ratio makes the picture cover the frame on both axes. A 2000 by 1000 picture in a
    // 1000 by 700 frame has ratios 0.5 and 0.7, so the scale is 0.7.
    const qreal scale = std::max(qreal(second.width()) / picture.width(), qreal(second.height()) / picture.height());
    // What hangs over is cut equally on both sides, in picture pixels. In that example 1000 / 0.7
    // = 1428.6 of 2000 columns show, so the crop is 285.7 at the left and 0 at the top.
    const QPointF crop((picture.width() - second.width() / scale) / 2, (picture.height() - second.height() / scale) / 2);
    const QColor veil = roleColor(ColorRole::BgOverlay, theme);
    // Two points by the top corners, one low at the left and the centre. A wrong crop or scale
    // shifts them by different amounts, so a picture that is right only in the middle is found
    // out.
    for (const QPoint at : {QPoint(3, 3), QPoint(second.width() - 4, 3), QPoint(second.width() / 5, second.height() * 4 / 5),
                            QPoint(second.width() / 2, second.height() / 2)}) {
        // The half pixel takes the middle of the screen pixel, which is then mapped back into the
        // picture: with scale 0.7, point 3 becomes 3.5 / 0.7 = 5 picture pixels past the crop.
        const QColor source = picture.pixelColor((crop + (QPointF(at) + QPointF(0.5, 0.5)) / scale).toPoint());
        // Ordinary alpha blending of the veil over the picture. A channel of 200 under a veil of
        // 255 at 40 % gives 200 * 0.6 + 255 * 0.4 = 222.
        const auto veiled = [&](int channel, int over) {
            return int(std::lround(channel * (1 - veil.alphaF()) + over * veil.alphaF()));
        };
        const QColor expected(veiled(source.red(), veil.red()), veiled(source.green(), veil.green()),
                              veiled(source.blue(), veil.blue()));
        // The expected colour comes from a single picture pixel while scaling may mix neighbours,
        // so a difference of 8 is allowed.
        QVERIFY2(near(shown.pixelColor(at), expected, 8),
                 qPrintable(QStringLiteral("at %1,%2: %3, expected %4")
                                .arg(at.x()).arg(at.y()).arg(shown.pixelColor(at).name(), expected.name())));
    }
}

// Work the first frame does not show (the home screen, the picture) runs once the frame
// has been painted, in the order given, even when asked for between that paint and the
// steps; asked for once they have run, it runs at once, queued. At the program's start the
// screen and the theme button stay out of that frame and join the steps.
void FrameAndMenusTest::firstFrameStepsWaitForTheFirstPaint()
{
    TestThemeController controller;
    ScreenFrame frame(ResourceStore::embedded(), controller.controller(), screenFactoryFor);
    frame.resize(1000, 700);
    // Has to come before show(): it decides what the first painted frame leaves out.
    frame.showControlsAfterFirstFrame();
    QStringList ran;
    bool controlsShownWithSteps = false;
    frame.afterFirstFrame([&] {
        ran << QStringLiteral("first");
        // Recorded inside the first step, because visibility checked after the wait could not tell
        // whether the controls came before or after the steps.
        controlsShownWithSteps = frame.themeButton()->isVisible() && frame.screenHost()->isVisible();
    });
    frame.afterFirstFrame([&] { ran << QStringLiteral("second"); });
    // Running the event loop is not enough to start the steps: the frame is not shown, so nothing
    // has been painted.
    QCoreApplication::processEvents();
    QVERIFY(ran.isEmpty());

    frame.show();
    // Looked at as soon as the frame is painted: the steps follow a display frame later.
    const QDeadlineTimer deadline(5000);
    // Looks after every round of events. A QTRY macro waits between its looks, and by then the
    // steps could have run and the controls be visible.
    while (!frame.hasPaintedFirstFrame() && !deadline.hasExpired())
        QCoreApplication::processEvents();
    QVERIFY(frame.hasPaintedFirstFrame());
    QVERIFY(!frame.themeButton()->isVisible());
    QVERIFY(!frame.screenHost()->isVisible());
    // Asked for in the gap between paint and steps; it must join the end of the queue and not
    // overtake "first" and "second".
    frame.afterFirstFrame([&] { ran << QStringLiteral("third"); });
    QTRY_COMPARE(ran, (QStringList{"first", "second", "third"}));
    QVERIFY(controlsShownWithSteps);
    frame.afterFirstFrame([&] { ran << QStringLiteral("later"); });
    // Still three: with the steps done, the call must not run the function from within itself. The
    // next line lets the event loop deliver it.
    QCOMPARE(ran.size(), 3);
    QTRY_COMPARE(ran.size(), 4);
}

// The first frame shows the frame alone: the first screen, made after it, fades in as if
// from that frame, so the window has settled 400 ms after it appeared however long the
// work in between took. Screens shown later fade in from their own start.
void FrameAndMenusTest::firstScreenFadesInFromTheFirstFrame()
{
    // Animations move only when this clock is advanced, which makes the millisecond checks below
    // independent of the machine's speed.
    ManualTime time;
    TestThemeController controller;
    ScreenFrame frame(ResourceStore::embedded(), controller.controller(), screenFactoryFor);
    // A constant in place of random numbers and the manual clock make the screens repeatable; both
    // are set before the first screen is made.
    frame.screenHost()->setRandomAndClock([] { return 0.5; }, time.clock());
    frame.resize(1000, 700);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QTRY_VERIFY(frame.grab().size() == QSize(1000, 700));

    time.advance(150); // menus, fonts: the animation timer does not run meanwhile
    frame.screenHost()->navigate(QStringLiteral("/"));
    const auto fades = frame.screenHost()->currentScreen()->findChildren<FadeIn *>();
    QCOMPARE(fades.size(), 1);
    // A guarded pointer, since a finished fade may be deleted, and it is looked at once more after
    // its end.
    const QPointer<FadeIn> first = fades.first();
    QVERIFY(first->isRunning());
    // The 150 ms already passed count, so the fade starts part of the way in. Counted from its own
    // start it would still be at 0.
    QVERIFY2(first->opacity() > 0.2, qPrintable(QString::number(first->opacity())));
    // 150 + 240 = 390 ms, just short of 400; the 16 ms that follow make it 406, and the fade must
    // be over.
    time.advance(240);
    QVERIFY(first->isRunning());
    time.advance(16);
    QVERIFY(!first || !first->isRunning());

    frame.screenHost()->navigate(QStringLiteral("/learn/"));
    const auto later = frame.screenHost()->currentScreen()->findChildren<FadeIn *>();
    QCOMPARE(later.size(), 1);
    QVERIFY(later.first()->isRunning());
    // Exactly 0 right after navigating, unlike the first screen: no earlier time is credited.
    QCOMPARE(later.first()->opacity(), 0.0);
    // 250 ms from its own start is still within the fade. Measured from the first frame, 656 ms
    // would have passed and it would be over.
    time.advance(250);
    QVERIFY(later.first()->isRunning());
}

void FrameAndMenusTest::backgroundLooksTheSameOnceCompressed_data()
{
    QTest::addColumn<Theme>("theme");
    QTest::addColumn<QSize>("size");
    QTest::newRow("light, start size") << Theme::Light << QSize(1400, 900);
    QTest::newRow("dark, smallest") << Theme::Dark << QSize(1000, 700);
}

// The scaled picture is shown at once, then kept compressed; the window looks the same
// with it, and again once the decoded tiles have been let go.
void FrameAndMenusTest::backgroundLooksTheSameOnceCompressed()
{
    QFETCH(Theme, theme);
    QFETCH(QSize, size);
    TestThemeController controller(theme);
    ScreenFrame frame(ResourceStore::embedded(), controller.controller(), screenFactoryFor);
    frame.resize(size);
    QVERIFY(waitForBackground(frame));
    // The compressed copy must not exist yet, or the grab below would not be of the plain picture
    // the later ones are compared with.
    QVERIFY(frame.keptBackground().isNull());
    const QImage plain = frame.grab().toImage();

    QTRY_VERIFY(!frame.keptBackground().isNull());
    // Compared pixel for pixel without tolerance, so the compression has to be lossless.
    QCOMPARE(frame.grab().toImage(), plain);
    // The grab just made had to decode tiles to draw, and they are still held; without this the
    // wait for 0 could pass with nothing ever decoded.
    QVERIFY(frame.keptBackground().decodedBytes() > 0);
    // The tiles are let go some time after use, and five times that period leaves room for a busy
    // machine.
    QTRY_COMPARE_WITH_TIMEOUT(frame.keptBackground().decodedBytes(), qsizetype(0),
                              ScreenFrame::kDecodedTilesKeptMs * 5);
    // This grab starts with no decoded tiles, so it has to decode them again from the compressed
    // copy.
    QCOMPARE(frame.grab().toImage(), plain);
}

// A repaint of several separate rectangles (a game's moving pieces at one frame) draws the
// background in each of them as a repaint of the whole window does.
void FrameAndMenusTest::repaintOfSeparateRectanglesDrawsEachOfThem()
{
    TestThemeController controller(Theme::Light);
    ScreenFrame frame(ResourceStore::embedded(), controller.controller(), screenFactoryFor);
    frame.resize(1000, 700);
    QVERIFY(waitForBackground(frame));
    // Waits for the compressed copy, so both renderings draw from it and not one from each kind of
    // picture.
    QTRY_VERIFY(!frame.keptBackground().isNull());
    const auto rendered = [&frame](const QRegion &region) {
        QImage image(frame.size(), QImage::Format_RGB32);
        // Magenta shows up wherever nothing was painted, so a rectangle that was skipped cannot
        // match the whole picture by chance.
        image.fill(Qt::magenta);
        // The region's corner lands on the target's point given: its own place.
        frame.render(&image, region.boundingRect().topLeft(), region, QWidget::DrawWindowBackground);
        return image;
    };
    const QImage whole = rendered(QRegion(frame.rect()));
    // Three rectangles that neither touch nor share rows. Together they span 10,10 to 800,680, so
    // painting that starts from the bounding box or stops after the first piece shows in the
    // others.
    const QRegion pieces = QRegion(10, 10, 120, 90) + QRegion(600, 400, 200, 150) + QRegion(300, 620, 80, 60);
    const QImage parts = rendered(pieces);
    for (const QRect &piece : pieces)
        QCOMPARE(parts.copy(piece), whole.copy(piece));
}

// Creates the QApplication that widgets need. The moc output is included after it because the
// class with Q_OBJECT is declared in a source file, not a header.
QTEST_MAIN(FrameAndMenusTest)
#include "tst_frame_and_menus.moc"
