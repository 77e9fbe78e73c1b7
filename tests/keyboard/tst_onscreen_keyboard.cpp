/*
 * Checks the real keyboard widget by grabbing it as an image and reading single pixels. Helpers
 * turn a key index into a sample point, so the tests compare fills, borders and label colours with
 * fixed values for the light and dark themes. Tests that need events or transitions show the
 * widget first and then poll until the expected colour appears; the others grab it unshown and
 * read the result at once. The size and placement come from the same scale functions the widget's
 * caller uses, and the scale has to be set before sizeHint is asked for.
 */
#include "host/base/resource_store.h"
#include "keyboard/keyboard_scale.h"
#include "keyboard/onscreen/onscreen_keyboard.h"
#include "ui/text/fonts.h"
#include "ui/theme/theme.h"
#include "ui/theme/theme_source.h"

#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTest>

using namespace velandoria;

Q_DECLARE_METATYPE(velandoria::Theme)
Q_DECLARE_METATYPE(velandoria::KeyboardPlacement)

namespace {

QImage grabbed(OnscreenKeyboard &keyboard)
{
    QImage image = keyboard.grab().toImage();
    // This resets the ratio stored with the image and leaves its pixels alone. The helpers below
    // use widget coordinates directly as pixel coordinates.
    image.setDevicePixelRatio(1);
    return image;
}

QColor pixel(const QImage &image, QPointF at)
{
    // Rounding down picks the pixel that contains the point. A plain cast would round a negative
    // coordinate towards zero, and so onto a pixel inside the image.
    return image.pixelColor(int(std::floor(at.x())), int(std::floor(at.y())));
}

// The key's fill: inside its left padding, halfway down, where no legend reaches.
QColor fillOf(const QImage &image, const OnscreenKeyboard &keyboard, int index)
{
    const QRectF r = keyboard.keyRect(index);
    // The offset grows with the scale, as the border does. A lit border is 2 px wide before
    // scaling, so 3 lies just beyond it and samples the fill.
    return pixel(image, QPointF(r.left() + 3 * keyboard.scale(), r.center().y()));
}

// Whether some pixel of the rectangle has the colour, each channel within the tolerance:
// where a colour appears, not how much of it.
bool hasColor(const QImage &image, const QRectF &rect, const QColor &color, int tolerance)
{
    // The rectangle is widened to whole pixels and then clipped to the image, so pixelColor is not
    // asked for a point outside. If nothing is left the loops do not run and the answer is false.
    const QRect area = rect.toAlignedRect().intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - color.red()) <= tolerance && std::abs(c.green() - color.green()) <= tolerance
                && std::abs(c.blue() - color.blue()) <= tolerance)
                return true;
        }
    return false;
}

int darkness(const QColor &c)
{
    // Runs from 0 for white to 765 for black. The light panel colour 0xf1f5f9 gives 765 - 241 -
    // 245 - 249 = 30.
    return 3 * 255 - c.red() - c.green() - c.blue();
}

// Records the regions the keyboard repaints.
class PaintRecorder : public QObject
{
public:
    QRegion painted;
    bool paused = false; // while the test grabs the widget itself

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Regions are added up over all paint events, because one change of light can take several
        // paints while it fades. Testing the event type first is what makes the cast valid.
        if (event->type() == QEvent::Paint && !paused)
            painted += static_cast<QPaintEvent *>(event)->region();
        // Returning false lets the event go on to the keyboard. Returning true would swallow the
        // paint and leave the widget undrawn.
        return false;
    }
};

class ClickCatcher : public QWidget
{
public:
    int presses = 0;

protected:
    // A press arrives here only if the child under the pointer ignored it, so the count shows
    // whether the keyboard let a click through.
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

} // namespace

class TestOnscreenKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void litKeysLookTheSameInBothThemes_data();
    void litKeysLookTheSameInBothThemes();
    void switchingTheThemeRedrawsTheKeys();
    void movingTheLightRepaintsOnlyTheKeysThatChange();
    void hoverRingFollowsThePointer();
    void keyboardIsDisplayOnly();
    void boxIsDrawnWhereThePlacementPutsIt_data();
    void boxIsDrawnWhereThePlacementPutsIt();
};

void TestOnscreenKeyboard::initTestCase()
{
    // Qt Test runs this slot once before the others and skips them if it fails, so no test draws
    // legends without the font.
    QVERIFY(loadKarenFont(ResourceStore::embedded()));
}

void TestOnscreenKeyboard::litKeysLookTheSameInBothThemes_data()
{
    QTest::addColumn<Theme>("theme");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QColor>("unlitFill");
    QTest::addColumn<QColor>("panelFill");
    QTest::addColumn<QColor>("unlitLabel");

    // The order is key fill, panel fill, label colour, matching the three colour columns above.
    const QColor light[] = {QColor(0xffffff), QColor(0xf1f5f9), QColor(0x64748b)};
    const QColor dark[] = {QColor(0x0f172a), QColor(0x111827), QColor(0x94a3b8)};
    QTest::newRow("light, 1") << Theme::Light << 1.0 << light[0] << light[1] << light[2];
    QTest::newRow("dark, 1") << Theme::Dark << 1.0 << dark[0] << dark[1] << dark[2];
    QTest::newRow("light, 1.1") << Theme::Light << 1.1 << light[0] << light[1] << light[2];
    QTest::newRow("dark, 1.35") << Theme::Dark << 1.35 << dark[0] << dark[1] << dark[2];
}

void TestOnscreenKeyboard::litKeysLookTheSameInBothThemes()
{
    QFETCH(Theme, theme);
    QFETCH(qreal, scale);
    QFETCH(QColor, unlitFill);
    QFETCH(QColor, panelFill);
    QFETCH(QColor, unlitLabel);
    ThemeSource source(theme);
    OnscreenKeyboard keyboard;
    source.installOn(&keyboard);
    keyboard.setScale(scale);
    // This must follow setScale, because sizeHint is computed from the scale.
    keyboard.resize(keyboard.sizeHint());
    keyboard.setCurrentKey(QString::fromUtf16(u"ၢ်")); // the full-stop key with the left Shift
    // The keyboard has not been shown, and the lit colours are expected in this very first grab,
    // with no waiting for a transition.
    const QImage image = grabbed(keyboard);

    const QColor litFill(0xdbe4ff);
    const int fullStop = keyboardKeyIndex(u'.');
    const int leftShift = keyboardKeyIndex(KeyKind::LeftShift);
    const int rightShift = keyboardKeyIndex(KeyKind::RightShift);
    QCOMPARE(fillOf(image, keyboard, fullStop), litFill);
    QCOMPARE(fillOf(image, keyboard, leftShift), litFill);
    QCOMPARE(fillOf(image, keyboard, rightShift), unlitFill);
    QCOMPARE(fillOf(image, keyboard, keyboardKeyIndex(u'i')), unlitFill);
    QCOMPARE(fillOf(image, keyboard, keyboardKeyIndex(KeyKind::Space)), unlitFill);
    QCOMPARE(pixel(image, QPointF(8, 100) * scale), panelFill);

    // The lit key's 2 px border, just inside its edge.
    const QRectF lit = keyboard.keyRect(fullStop);
    // One scaled pixel in from the edge is the middle of the 2 px border, away from the blended
    // pixels on either side of it.
    QCOMPARE(pixel(image, QPointF(lit.left() + scale, lit.center().y())), QColor(0x748ffc));

    // A lit Shift draws its label in the brand blue; the other Shift keeps the theme's
    // label colour.
    const QColor brand(0x4263eb);
    // Inside the border, where no edge blends the fill into the panel.
    const qreal inset = 4 * scale;
    const QRectF leftShiftRect = keyboard.keyRect(leftShift).adjusted(inset, inset, -inset, -inset);
    const QRectF rightShiftRect = keyboard.keyRect(rightShift).adjusted(inset, inset, -inset, -inset);
    // Each colour is checked both for presence and for absence, so a label drawn in the wrong
    // colour fails twice. The tolerance of 16 cannot confuse them: the brand blue has 235 in its
    // blue channel, the two label colours 139 and 184.
    QVERIFY(hasColor(image, leftShiftRect, brand, 16));
    QVERIFY(!hasColor(image, leftShiftRect, unlitLabel, 16));
    QVERIFY(hasColor(image, rightShiftRect, unlitLabel, 16));
    QVERIFY(!hasColor(image, rightShiftRect, brand, 16));
}

void TestOnscreenKeyboard::switchingTheThemeRedrawsTheKeys()
{
    ThemeSource source(Theme::Light);
    OnscreenKeyboard keyboard;
    source.installOn(&keyboard);
    keyboard.resize(keyboard.sizeHint());
    // A blank lights Space, which leaves Q unlit. One grab can then show that Q changes with the
    // theme while the lit Space does not.
    keyboard.setCurrentKey(QStringLiteral(" "));
    const int q = keyboardKeyIndex(u'q');
    const QRectF qRect = keyboard.keyRect(q);
    QCOMPARE(fillOf(grabbed(keyboard), keyboard, q), QColor(0xffffff));

    source.setTheme(Theme::Dark);
    const QImage dark = grabbed(keyboard);
    QCOMPARE(fillOf(dark, keyboard, q), QColor(0x0f172a));
    QCOMPARE(fillOf(dark, keyboard, keyboardKeyIndex(KeyKind::Space)), QColor(0xdbe4ff));
    // Legends are redrawn in the dark theme's colours, not copied from the light faces:
    // the bottom-right legend of Q is now drawn in the light ink of the dark theme.
    const QRectF lowerCell(qRect.center(), qRect.bottomRight());
    // This relies on the check above that Q's fill is dark. White is within 40 of this ink in each
    // channel, so in a light face the fill alone would satisfy it.
    QVERIFY(hasColor(dark, lowerCell, QColor(0xe2e8f0), 40));
}

void TestOnscreenKeyboard::movingTheLightRepaintsOnlyTheKeysThatChange()
{
    ThemeSource source(Theme::Light);
    OnscreenKeyboard keyboard;
    source.installOn(&keyboard);
    keyboard.setScale(1.1);
    keyboard.resize(keyboard.sizeHint());
    keyboard.setCurrentKey(QString::fromUtf16(u"က"));
    keyboard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&keyboard));
    // The recorder is installed only after these paints are done. The first full paint would
    // otherwise mark each key as repainted.
    QCoreApplication::processEvents(); // paints still pending from showing

    const int u = keyboardKeyIndex(u'u');
    const int fullStop = keyboardKeyIndex(u'.');
    const int leftShift = keyboardKeyIndex(KeyKind::LeftShift);
    PaintRecorder recorder;
    keyboard.installEventFilter(&recorder);
    // The light moves from U to the full stop key with the left Shift. Three keys change, and the
    // right Shift must stay untouched.
    keyboard.setCurrentKey(QString::fromUtf16(u"ၢ်"));
    // Until the transitions have landed, then the paints they asked for. A grab paints
    // the whole keyboard, so the recorder looks away while the test grabs.
    auto grabUnrecorded = [&] {
        recorder.paused = true;
        const QImage image = grabbed(keyboard);
        recorder.paused = false;
        return image;
    };
    // QTRY_COMPARE runs the event loop and evaluates its expression again until it matches or
    // times out, so each attempt grabs afresh. One line waits for a key to light up and the next
    // for a key to go dark.
    QTRY_COMPARE(fillOf(grabUnrecorded(), keyboard, leftShift), QColor(0xdbe4ff));
    QTRY_COMPARE(fillOf(grabUnrecorded(), keyboard, u), QColor(0xffffff));
    // Delivers the updates the last transition step has asked for, while the filter is still
    // installed. It is removed before the final grab, which would mark the whole keyboard.
    QCoreApplication::processEvents();
    keyboard.removeEventFilter(&recorder);
    for (int changed : {u, fullStop, leftShift})
        QVERIFY(recorder.painted.contains(keyboard.keyRect(changed).center().toPoint()));
    // These keys lie around the changed ones, in the first, second and fourth rows. A repaint of
    // the whole widget, or of one rectangle enclosing the three changed keys, would be caught.
    for (int unchanged : {keyboardKeyIndex(u'1'), keyboardKeyIndex(KeyKind::Backspace), keyboardKeyIndex(KeyKind::RightShift),
                          keyboardKeyIndex(KeyKind::Tab)})
        QVERIFY(!recorder.painted.contains(keyboard.keyRect(unchanged).center().toPoint()));

    const QImage image = grabbed(keyboard);
    QCOMPARE(fillOf(image, keyboard, u), QColor(0xffffff));
    QCOMPARE(fillOf(image, keyboard, fullStop), QColor(0xdbe4ff));
    QCOMPARE(fillOf(image, keyboard, leftShift), QColor(0xdbe4ff));
}

void TestOnscreenKeyboard::hoverRingFollowsThePointer()
{
    ThemeSource source(Theme::Light);
    OnscreenKeyboard keyboard;
    source.installOn(&keyboard);
    keyboard.resize(keyboard.sizeHint());
    keyboard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&keyboard));

    const QRectF q = keyboard.keyRect(keyboardKeyIndex(u'q'));
    const QRectF w = keyboard.keyRect(keyboardKeyIndex(u'w'));
    // One pixel above the top edge the hover shadow's 1 px ring shows; at rest only the
    // faint edge of the lower blurred shadow reaches there.
    auto above = [](const QRectF &r) { return QPointF(r.center().x(), r.top() - 1); };
    const QColor panel(0xf1f5f9);
    auto ringShows = [&](const QImage &image, const QRectF &key) {
        // The panel's darkness is 30, so a ring needs more than 50, while a key at rest may reach
        // 34. Values in between satisfy neither test, which keeps faint shadows from passing as a
        // ring.
        return darkness(pixel(image, above(key))) > darkness(panel) + 20;
    };
    auto atRest = [&](const QImage &image, const QRectF &key) {
        return darkness(pixel(image, above(key))) <= darkness(panel) + 4;
    };
    QVERIFY(atRest(grabbed(keyboard), q));

    // The move is sent straight to the widget, so the test does not depend on where the real
    // pointer is.
    QMouseEvent move(QEvent::MouseMove, q.center(), keyboard.mapToGlobal(q.center()), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&keyboard, &move);
    QTRY_VERIFY(ringShows(grabbed(keyboard), q));
    // W is Q's neighbour in the same row, so this shows that the ring belongs to one key and does
    // not spread.
    QVERIFY(atRest(grabbed(keyboard), w));

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&keyboard, &leave);
    QTRY_VERIFY(atRest(grabbed(keyboard), q));
}

void TestOnscreenKeyboard::keyboardIsDisplayOnly()
{
    ClickCatcher parent;
    parent.resize(800, 400);
    // The parent owns the keyboard and deletes it. The keyboard has to be a child, since an
    // ignored press travels up to the parent widget.
    auto *keyboard = new OnscreenKeyboard(&parent);
    keyboard->resize(keyboard->sizeHint());
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));

    QCOMPARE(keyboard->accessibleName(), QStringLiteral("On-screen keyboard layout"));
    QCOMPARE(keyboard->focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(keyboard, Qt::LeftButton, {}, keyboard->keyRect(keyboardKeyIndex(u'q')).center().toPoint());
    // The click on Q must reach the parent exactly once. If the keyboard accepted the press, the
    // count would stay at 0.
    QCOMPARE(parent.presses, 1);
}

void TestOnscreenKeyboard::boxIsDrawnWhereThePlacementPutsIt_data()
{
    QTest::addColumn<KeyboardPlacement>("placement");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<qreal>("scale");

    QTest::newRow("lesson") << KeyboardPlacement::LessonPractice << QSize(1000, 326) << 1.1;
    QTest::newRow("lesson, narrow area clips the sides")
        << KeyboardPlacement::LessonPractice << QSize(300, 137) << 0.46;
    QTest::newRow("dictionary") << KeyboardPlacement::DictionaryPractice << QSize(900, 300) << 0.94;
    QTest::newRow("normal game") << KeyboardPlacement::NormalGame << QSize(1000, 500) << 1.0;
}

void TestOnscreenKeyboard::boxIsDrawnWhereThePlacementPutsIt()
{
    QFETCH(KeyboardPlacement, placement);
    QFETCH(QSize, area);
    QFETCH(qreal, scale);
    OnscreenKeyboard keyboard;
    keyboard.setPlacement(placement);
    keyboard.setScale(scale);
    keyboard.resize(area);
    const QRectF box = keyboardBoxRect(placement, QSizeF(area), scale);
    // The widget may place its box on whole pixels, so up to half a pixel of difference from the
    // computed rectangle is allowed.
    QVERIFY(std::abs(keyboard.boxRect().left() - box.left()) <= 0.5);
    QVERIFY(std::abs(keyboard.boxRect().top() - box.top()) <= 0.5);

    const QImage image = grabbed(keyboard);
    const QColor panel(0xf1f5f9);
    // The panel's padding at the middle of the box's left and top; the widget's own
    // background just outside the panel, where there is room.
    QCOMPARE(pixel(image, box.topLeft() + QPointF(box.width() / 2, 8 * scale)), panel);
    // Needs room for a sample 3 px outside the box. In the narrow lesson row the left edge is
    // -8.24 and the check is skipped; the vertical one below runs only for the normal game, whose
    // top is (500 - 296) / 2 = 102.
    if (box.left() > 4)
        QVERIFY(pixel(image, QPointF(box.left() - 3, box.top() + 100 * scale)) != panel);
    if (box.top() > 4)
        QVERIFY(pixel(image, QPointF(box.center().x(), box.top() - 3)) != panel);
    // The hint depends on the scale and not on the area the widget was given: at 1.1 it is 757 by
    // 326, from 756.8 and 325.6. Taking off 1e-9 keeps rounding noise in a whole product from
    // adding a pixel.
    QCOMPARE(keyboard.sizeHint(), QSize(int(std::ceil(688 * scale - 1e-9)), int(std::ceil(296 * scale - 1e-9))));
}

// Widgets need a QApplication, which this macro creates before running the slots.
QTEST_MAIN(TestOnscreenKeyboard)
#include "tst_onscreen_keyboard.moc"
