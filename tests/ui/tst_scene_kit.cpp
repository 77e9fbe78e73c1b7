/*
 * Checks the key grid, the status strip and the game scene by building the real widgets off the
 * shared headers, driving them through their public calls and comparing geometry, pixels and
 * counters with worked-out values. The tests that depend on animation move time on by hand through
 * a ManualTime that exists for the length of one test run, so transitions and frames are stepped
 * rather than waited for. Colours are read from images grabbed or rendered from the widget, with a
 * small tolerance where blending rounds. Table-driven tests take their window sizes, looks and
 * expected numbers from the matching _data slot.
 */
#include "games/bird/bird_looks.h"
#include "games/underwater/underwater_looks.h"
#include "host/base/resource_store.h"
#include "support/colour_match.h"
#include "ui/text/fonts.h"
#include "support/manual_time.h"
#include "ui/game/game_scene.h"
#include "ui/game/hud_stat_row.h"
#include "ui/game/key_grid.h"
#include "ui/game/status_strip.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTest>

#include <memory>

using namespace velandoria;
using velandoria::testing::ManualTime;
using velandoria::testing::near;

// Lets the two enums be stored as columns of the test tables and read back with QFETCH. The macro
// belongs at global scope, which is why the names are qualified in full.
Q_DECLARE_METATYPE(velandoria::WidthStep)
Q_DECLARE_METATYPE(velandoria::KeyLight)

namespace {

// Gives the colour seen when a translucent colour lies on an opaque one: each channel is top * a +
// bottom * (1 - a). White at alpha 217 over a red channel of 0x47 (71) gives 217 + 71 * 38 / 255,
// about 228. The alpha of the bottom colour is ignored and the result is opaque.
QColor over(const QColor &top, const QColor &bottom)
{
    const qreal a = top.alphaF();
    return QColor::fromRgbF(float(top.redF() * a + bottom.redF() * (1 - a)),
                            float(top.greenF() * a + bottom.greenF() * (1 - a)),
                            float(top.blueF() * a + bottom.blueF() * (1 - a)));
}

// Records the rectangles that a widget is asked to repaint.
class PaintRecorder : public QObject
{
public:
    // Recording begins here, so paints that happened before construction are not in the region.
    // The widget is not owned and must be alive when the recorder is made.
    explicit PaintRecorder(QWidget *widget) { widget->installEventFilter(this); }
    // The union of the paint regions seen so far, in the widget's coordinates; it only grows.
    QRegion painted;

protected:
    // Sees events before the widget does, so a paint is counted even if it draws nothing new.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        // False passes the event on; true would swallow the paint and the widget would stay
        // undrawn.
        return false;
    }
};

// What the widget draws, on transparency.
QImage drawn(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // DrawChildren without DrawWindowBackground keeps the palette's background out of the image,
    // so a pixel the widget leaves alone keeps alpha 0. The empty region stands for the whole
    // widget.
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// A unit drawing for the tests: its bounds, starting at 0,0, and the function that fills them with
// one colour. With these bounds a unit's position is the top-left corner of the square.
GameScene::UnitDrawing square(int side, QColor colour)
{
    // Side and colour are captured by value because the drawing is run after this function has
    // returned.
    return {QRectF(0, 0, side, side), [side, colour](QPainter &p) { p.fillRect(QRectF(0, 0, side, side), colour); }};
}

} // namespace

// Qt Test runs the private slots as tests, in the order declared here. A slot ending in _data
// fills the table for the test of the same name, which then runs once for each row, with init()
// before and cleanup() after each run.
class SceneKitTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void keyRowsSpanTheirColumns_data();
    void keyRowsSpanTheirColumns();
    void keyFacesFollowTheLight_data();
    void keyFacesFollowTheLight();
    void lastKeyWinsOverNextAndWideKeysNeverLight();
    void keyChangesOverItsTransition();

    void stripShowsFromAWindowWidthOf1280_data();
    void stripShowsFromAWindowWidthOf1280();

    void unitMovesByFrameTimeWhateverTheFrameRate_data();
    void unitMovesByFrameTimeWhateverTheFrameRate();
    void unitIsDrawnOnceAndOnlyItsPlacesRepaint();
    void unitsStayInsideTheRoundedBorder();
    void aGameDrawsTheFieldAndOverTheUnitsInsideTheBorder();
    void loopStopsWhenNothingMovesAndRestartsKeepingTheClock();

private:
    // Held only between init() and cleanup(). The widgets are locals of the test functions, so
    // they are gone before the clock is.
    std::unique_ptr<ManualTime> m_time;
};

// Loads the font once for the whole run. A failure here makes Qt Test skip the test functions, so
// key and label checks never run with a substitute font.
void SceneKitTest::initTestCase()
{
    QVERIFY(loadKarenFont(ResourceStore::embedded()));
}

// Gives each test, and each row of a table, a clock of its own, in place before the test builds a
// widget.
void SceneKitTest::init()
{
    m_time = std::make_unique<ManualTime>();
}

// Runs after a failed test too. Dropping the clock here, rather than by the next assignment in
// init(), means that the old one is gone before a new one is built.
void SceneKitTest::cleanup()
{
    m_time.reset();
}

void SceneKitTest::keyRowsSpanTheirColumns_data()
{
    QTest::addColumn<WidthStep>("step");
    QTest::addColumn<int>("width");
    QTest::addColumn<qreal>("rowsWidth");
    QTest::addColumn<qreal>("keyHeight");
    QTest::addColumn<qreal>("gap");
    // The rows stop at 920 in a panel of 1200, so they run from x = 140 to x = 1060.
    QTest::newRow("narrow window, panel wider than the rows") << WidthStep::Base << 1200 << 920.0 << 40.0 << 4.0;
    // Below the maximum the rows fill the panel less 10 on either side: 700 - 20 = 680.
    QTest::newRow("narrow panel") << WidthStep::Base << 700 << 700.0 - 2 * 10 << 40.0 << 4.0;
    QTest::newRow("from 1280") << WidthStep::From1280 << 1340 << 1140.0 << 44.0 << 6.0;
    QTest::newRow("from 1536") << WidthStep::From1536 << 1500 << 1140.0 << 48.0 << 6.0;
}

// Works out column widths from the total: n columns have n - 1 gaps between them. For rows 920
// wide with a gap of 4, 15 columns are (920 - 56) / 15 = 57.6 wide, 14 are (920 - 52) / 14 = 62
// and 12 are (920 - 44) / 12 = 73.
void SceneKitTest::keyRowsSpanTheirColumns()
{
    QFETCH(WidthStep, step);
    QFETCH(int, width);
    QFETCH(qreal, rowsWidth);
    QFETCH(qreal, keyHeight);
    QFETCH(qreal, gap);
    KeyGrid grid(birdKeyGrid);
    grid.setWidthStep(step);
    // The height hint is read after the step is set, since key height and gap depend on the step.
    grid.resize(width, grid.sizeHint().height());

    QCOMPARE(grid.keysRect().width(), rowsWidth);
    QCOMPARE(grid.keysRect().center().x(), width / 2.0);
    const qreal column15 = (rowsWidth - 14 * gap) / 15;
    const qreal column14 = (rowsWidth - 13 * gap) / 14;
    const std::vector<KeyGrid::Key> &keys = grid.keys();
    auto key = [&](const QString &label) { return keys[std::size_t(grid.indexOf(label))].rect; };
    // Keys lie on whole pixels: each edge within half a pixel of its place.
    QVERIFY(std::abs(key(QStringLiteral("q")).width() - column15) <= 1);
    // Both edges may be rounded by half a pixel, so a width may be off by a whole one.
    QVERIFY(std::abs(key(QStringLiteral("z")).width() - column14) <= 1);
    QCOMPARE(key(QStringLiteral("1")).height(), keyHeight);
    // Each of the four rows and the space row ends at the right edge of the rows.
    QList<qreal> rowEnds;
    // The keys are listed row by row, so a row number is at most one past the list and a single
    // append makes room for it. Within a row the later key overwrites the earlier, which leaves
    // the right edge of the last one.
    for (const KeyGrid::Key &k : keys) {
        if (rowEnds.size() <= k.row)
            rowEnds.append(0);
        rowEnds[k.row] = k.rect.right();
    }
    QCOMPARE(rowEnds.size(), 5);
    for (qreal end : rowEnds)
        QVERIFY(std::abs(end - grid.keysRect().right()) <= 0.5);
    // Back is two columns wide; the space row is 3, 6 and 3 of 12 columns.
    QCOMPARE(keys[13].symbol, QStringLiteral("\u232b"));
    // Thirteen keys of one column come before Back, which fills columns 14 and 15. It also covers
    // the gap between them: 2 * 57.6 + 4 = 119.2 in the first row of the table.
    QVERIFY(std::abs(keys[13].rect.width() - (2 * column15 + gap)) <= 1);
    const qreal column12 = (rowsWidth - 11 * gap) / 12;
    QCOMPARE(keys[keys.size() - 2].symbol, QStringLiteral("Space"));
    // A key over n columns takes in n - 1 gaps: with columns of 73 and gaps of 4, Space is 6 * 73
    // + 5 * 4 = 458 wide and the last key 3 * 73 + 2 * 4 = 227.
    QVERIFY(std::abs(keys[keys.size() - 2].rect.width() - (6 * column12 + 5 * gap)) <= 1);
    QVERIFY(std::abs(keys.back().rect.width() - (3 * column12 + 2 * gap)) <= 1);
    // Labels: the keyMap text, the key itself where the map has none.
    QCOMPARE(keys[std::size_t(grid.indexOf(QStringLiteral("q")))].text.text(), QStringLiteral("ဆ"));
    QCOMPARE(keys[std::size_t(grid.indexOf(QStringLiteral("`")))].text.text(), QStringLiteral("`"));
}

void SceneKitTest::keyFacesFollowTheLight_data()
{
    QTest::addColumn<bool>("underwater");
    QTest::addColumn<WidthStep>("step");
    QTest::addColumn<KeyLight>("light");
    QTest::addColumn<QColor>("fill"); // over the panel's fill
    QTest::addColumn<QColor>("border");
    QTest::addColumn<QColor>("normalFill");
    // Normal faces are translucent, so the expected pixel is the blend with the panel below; the
    // lit faces are compared with their plain colours.
    const QColor birdNormal = over(QColor(255, 255, 255, 217), QColor(0x47bce9)); // white at 85 %
    const QColor seaNormal = over(QColor(255, 255, 255, 230), QColor(0x43c0ee));   // white at 90 %
    QTest::newRow("bird normal") << false << WidthStep::Base << KeyLight::Normal << birdNormal << QColor(0xbae6fd)
                                 << birdNormal;
    QTest::newRow("bird next, from 1280") << false << WidthStep::From1280 << KeyLight::Next << QColor(0x7dd3fc)
                                          << QColor(0x0ea5e9) << birdNormal;
    QTest::newRow("bird hit, from 1536") << false << WidthStep::From1536 << KeyLight::Hit << QColor(0x6ee7b7)
                                         << QColor(0x059669) << birdNormal;
    QTest::newRow("bird miss") << false << WidthStep::Base << KeyLight::Miss << QColor(0xfda4af) << QColor(0xe11d48)
                               << birdNormal;
    QTest::newRow("sea normal") << true << WidthStep::From1280 << KeyLight::Normal << seaNormal << QColor(0xa5f3fc)
                                << seaNormal;
    QTest::newRow("sea next") << true << WidthStep::Base << KeyLight::Next << QColor(0x67e8f9) << QColor(0x0891b2)
                              << seaNormal;
}

// Lights the key "g" in the way the row asks for, lets the change finish, then samples the fill,
// border and text in a grabbed image. The key "h" is sampled as well, to show that the light stays
// on one key.
void SceneKitTest::keyFacesFollowTheLight()
{
    QFETCH(bool, underwater);
    QFETCH(WidthStep, step);
    QFETCH(KeyLight, light);
    QFETCH(QColor, fill);
    QFETCH(QColor, border);
    QFETCH(QColor, normalFill);
    KeyGrid grid(underwater ? KeyGrid::LookFor(underwaterKeyGrid) : KeyGrid::LookFor(birdKeyGrid));
    grid.setWidthStep(step);
    grid.resize(1200, grid.sizeHint().height());
    if (light == KeyLight::Next)
        grid.setNextKey(QStringLiteral("g"));
    else if (light != KeyLight::Normal)
        grid.setLastKey(QStringLiteral("g"), light == KeyLight::Hit);
    // Long enough for the transition to end; a sample taken earlier could catch a colour between
    // two faces.
    m_time->advance(200);

    const int g = grid.indexOf(QStringLiteral("g"));
    QCOMPARE(grid.lightOf(g), light);
    const QRectF key = grid.keys()[std::size_t(g)].rect;
    const QImage image = grid.grab().toImage();
    // Left of the centred label and below the corner label: only the fill.
    const QPoint inside(int(key.left() + 5), int(key.center().y()));
    QVERIFY2(near(image.pixelColor(inside), fill, 3), qPrintable(image.pixelColor(inside).name()));
    // Keys lie on whole pixels, so the top row of the key's rectangle is border and nothing else.
    const QPoint onBorder(int(key.center().x()), int(key.top()));
    QVERIFY2(near(image.pixelColor(onBorder), border, 3), qPrintable(image.pixelColor(onBorder).name()));
    QVERIFY(testing::holdsColour(image, key.toAlignedRect(), grid.look().face(light).text, 30));
    // Its neighbour stays normal.
    const QRectF h = grid.keys()[std::size_t(grid.indexOf(QStringLiteral("h")))].rect;
    QVERIFY(near(image.pixelColor(int(h.left() + 5), int(h.center().y())), normalFill, 3));
}

// The last key typed hides the next-key light on the same key but does not erase it: clearing the
// last key brings Next back.
void SceneKitTest::lastKeyWinsOverNextAndWideKeysNeverLight()
{
    KeyGrid grid(birdKeyGrid);
    grid.setNextKey(QStringLiteral("q"));
    const int q = grid.indexOf(QStringLiteral("q"));
    QCOMPARE(grid.lightOf(q), KeyLight::Next);
    grid.setLastKey(QStringLiteral("q"), false);
    QCOMPARE(grid.lightOf(q), KeyLight::Miss);
    grid.clearLastKey();
    QCOMPARE(grid.lightOf(q), KeyLight::Next);
    // "!" and "Tab" name no character key: nothing lights.
    grid.setNextKey(QStringLiteral("Tab"));
    // The loop below includes "q", so a next key that matches no character key must also take the
    // light off the one lit before.
    grid.setLastKey(QStringLiteral("!"), true);
    for (std::size_t i = 0; i < grid.keys().size(); ++i)
        QCOMPARE(grid.lightOf(int(i)), KeyLight::Normal);
}

// Looks at the change at 64 ms and again at 164 ms: at the first the fill lies between the two
// faces, at the second it has arrived.
void SceneKitTest::keyChangesOverItsTransition()
{
    KeyGrid grid(birdKeyGrid);
    grid.resize(1200, grid.sizeHint().height());
    const int w = grid.indexOf(QStringLiteral("w"));
    grid.setNextKey(QStringLiteral("w"));
    m_time->advance(64);
    QVERIFY(grid.isChanging(w));
    const KeyFace half = grid.shownFace(w);
    QVERIFY(half.fill != grid.look().normal.fill && half.fill != grid.look().next.fill);
    // Its ring and shade are the next face's from the start.
    QCOMPARE(half.shadows.size(), grid.look().next.shadows.size());
    for (qsizetype i = 0; i < half.shadows.size(); ++i)
        QCOMPARE(half.shadows[i].color, grid.look().next.shadows[i].color);
    m_time->advance(100);
    QVERIFY(!grid.isChanging(w));
    QCOMPARE(grid.shownFace(w).fill, grid.look().next.fill);
}

void SceneKitTest::stripShowsFromAWindowWidthOf1280_data()
{
    QTest::addColumn<bool>("underwater");
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<qreal>("maxWidth");
    QTest::addColumn<qreal>("barHeight");
    QTest::newRow("bird 1279") << false << 1279 << false << 620.0 << 2.0;
    QTest::newRow("bird 1280") << false << 1280 << true << 620.0 << 2.0;
    QTest::newRow("bird 1536") << false << 1536 << true << 760.0 << 4.0;
    QTest::newRow("sea 1279") << true << 1279 << false << 980.0 << 4.0;
    QTest::newRow("sea 1600") << true << 1600 << true << 980.0 << 4.0;
}

// The strip goes by the width passed to setWindowWidth, so the window itself is never resized to
// the width in the table. The look and bar height are checked for hidden strips too; the layout
// only for shown ones.
void SceneKitTest::stripShowsFromAWindowWidthOf1280()
{
    QFETCH(bool, underwater);
    QFETCH(int, windowWidth);
    QFETCH(bool, shown);
    QFETCH(qreal, maxWidth);
    QFETCH(qreal, barHeight);
    QWidget window;
    // The window is the parent and deletes the strip.
    auto *strip = new StatusStrip(underwater ? StatusStrip::LookFor(underwaterStatusStrip)
                                             : StatusStrip::LookFor(birdStatusStrip),
                                  &window);
    for (const char *label : {"Time", "Score", "Combo", "Hearts", "Next", "Typed", "Missed"})
        strip->addChip(QString::fromLatin1(label), QStringLiteral("00"));
    // A child counts as visible only when its window is shown, so this has to come before the
    // isVisible() check.
    window.show();
    strip->setWindowWidth(windowWidth);
    QCOMPARE(strip->isVisible(), shown);
    QCOMPARE(strip->look().maxWidth, maxWidth);
    QCOMPARE(strip->timeBar()->currentLook().height, barHeight);
    if (!shown)
        return;
    strip->resize(strip->sizeHint());
    QVERIFY(strip->boxRect().width() <= maxWidth);
    // Seven chips on one line, the bar under them.
    const QList<HudStat *> &chips = strip->chips()->stats();
    QCOMPARE(chips.size(), 7);
    QCOMPARE(chips.first()->y(), chips.last()->y());
    // QRect::bottom() is the last row inside the chips; adding 1 gives the first row below them,
    // and 4 is the space above the bar.
    QCOMPARE(strip->timeBar()->y(), strip->chips()->geometry().bottom() + 1 + 4);
}

void SceneKitTest::unitMovesByFrameTimeWhateverTheFrameRate_data()
{
    QTest::addColumn<int>("frameMs");
    QTest::addColumn<int>("runMs");
    QTest::addColumn<bool>("stalled");
    QTest::newRow("60 Hz") << 16 << 1000 << false;
    // 1001 is 143 steps of 7 ms.
    QTest::newRow("144 Hz") << 7 << 1001 << false;
    QTest::newRow("25 Hz") << 40 << 1000 << false;
    QTest::newRow("a stalled frame moves a tenth of a second") << 700 << 700 << true;
}

// Moves a unit left at 100 pixels a second, using only the frame's dt, and compares the distance
// with the scene's clock. At 1000 ms the unit has gone 100 pixels, from 400 to 300, at any of the
// ordinary frame lengths.
void SceneKitTest::unitMovesByFrameTimeWhateverTheFrameRate()
{
    QFETCH(int, frameMs);
    QFETCH(int, runMs);
    QFETCH(bool, stalled);
    GameScene scene;
    scene.resize(600, 200);
    scene.addUnit(1, square(20, Qt::red), QPointF(400, 50));
    scene.setFrameStep([&scene](const SceneFrame &frame) {
        scene.moveUnit(1, scene.unitPosition(1) - QPointF(100 * frame.dt, 0));
        // True asks for another frame; the loop ends once a step returns false.
        return true;
    });
    scene.startLoop();
    m_time->advance(runMs, frameMs);
    // Qt's animation timer adds the real time between a start and the first frame (under
    // 50 ms) to that frame, so the scene's clock may run a little ahead of the test's; the
    // unit must have moved by exactly the scene's clock all the same.
    QVERIFY(scene.clockMs() >= runMs && scene.clockMs() < runMs + 50);
    // The clock reads milliseconds, so 100 pixels a second is 0.1 a millisecond. In the stalled
    // row dt is held to 0.1 s, so the unit moves 10 pixels to 390, although the clock still counts
    // the full 700 ms.
    const qreal travelled = stalled ? 10.0 : scene.clockMs() * 0.1;
    QVERIFY2(std::abs(scene.unitPosition(1).x() - (400 - travelled)) < 0.01,
             qPrintable(QStringLiteral("at %1 after %2 ms").arg(scene.unitPosition(1).x()).arg(scene.clockMs())));
}

// Counts how often unit drawings are run and records what is repainted while one unit moves.
// Moving must reuse the finished drawing, so the count stays at one for each unit until a redraw
// is asked for.
void SceneKitTest::unitIsDrawnOnceAndOnlyItsPlacesRepaint()
{
    GameScene scene;
    BoxStyle frame;
    frame.fill = QColor(0x46b9e8);
    frame.borderWidth = 2;
    frame.border = QColor(0x7dd3fc);
    scene.setFrameStyle(frame);
    scene.resize(600, 200);
    scene.addUnit(1, square(20, Qt::red), QPointF(300, 50));
    scene.addUnit(2, square(20, Qt::green), QPointF(100, 50));
    scene.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scene));
    m_time->advance(16);
    QCOMPARE(scene.renderCount(), 2);

    // Installed after the window's first full paint, which would otherwise fill the recorded
    // region.
    PaintRecorder recorder(&scene);
    const QRectF start = scene.unitRect(1);
    for (int step = 1; step <= 5; ++step) {
        scene.moveUnit(1, QPointF(300 - 3 * step, 50));
        scene.repaint(scene.unitRect(1).toAlignedRect()); // what a frame paints
        m_time->advance(16);
    }
    QCOMPARE(scene.renderCount(), 2);
    // Only around unit 1's path: never the other unit, never the whole field.
    const QRect path = start.united(scene.unitRect(1)).toAlignedRect().adjusted(-1, -1, 1, 1);
    QVERIFY(!recorder.painted.isEmpty());
    QVERIFY(path.contains(recorder.painted.boundingRect()));
    const QImage image = scene.grab().toImage();
    // Unit positions count from inside the border: after five steps of 3 the unit is at 285, which
    // is 287 in the widget with the border of 2. It covers 287 to 306.
    QCOMPARE(image.pixelColor(287 + 10, 52 + 10), QColor(Qt::red));
    // Inside the unit's first place, 302 to 321, but clear of its last one, so the field's fill
    // must have come back.
    QCOMPARE(image.pixelColor(310 + 5, 52 + 10), QColor(0x46b9e8));

    // A new drawing on demand (a label that changed) is drawn once more.
    scene.redrawUnit(1, square(20, Qt::blue));
    QCOMPARE(scene.grab().toImage().pixelColor(287 + 10, 52 + 10), QColor(Qt::blue));
    // The two grabs painted the whole scene, yet the count rose by one: only unit 1 was drawn
    // anew.
    QCOMPARE(scene.renderCount(), 3);
    scene.removeUnit(1);
    QCOMPARE(scene.grab().toImage().pixelColor(287 + 10, 52 + 10), QColor(0x46b9e8));
}

// Places units across a rounded corner and a straight edge, then samples on both sides of the
// clip.
void SceneKitTest::unitsStayInsideTheRoundedBorder()
{
    GameScene scene;
    BoxStyle frame;
    frame.fill = QColor(0x46b9e8);
    frame.borderWidth = 2;
    frame.border = QColor(0x7dd3fc);
    frame.radius = 24;
    scene.setFrameStyle(frame);
    scene.resize(400, 200);
    // One unit over the top-left corner, one beyond the right edge.
    scene.addUnit(1, square(60, Qt::red), QPointF(-30, -30));
    scene.addUnit(2, square(60, Qt::red), QPointF(370, 80));
    const QImage image = drawn(scene);
    QCOMPARE(image.pixelColor(1, 100), QColor(0x7dd3fc)); // the border at the left, as it was
    QCOMPARE(image.pixelColor(398, 100), QColor(0x7dd3fc)); // the border over unit 2
    // The border takes columns 398 and 399 of 400, so 397 is the last column in which unit 2 may
    // show.
    QCOMPARE(image.pixelColor(397, 100), QColor(Qt::red));
    // The corner's arc is centred at 24,24 with radius 24; this pixel is about 29 away from the
    // centre, so it lies outside although unit 1 covers it.
    QCOMPARE(image.pixelColor(3, 3).alpha(), 0); // outside the rounded corner: nothing
    QCOMPARE(image.pixelColor(20, 20), QColor(Qt::red));
}

// Checks the order of layers, backdrop, units, overlay, and that units and overlay are clipped to
// the inside of the border while the backdrop is not. The border is transparent here, so the
// backdrop shows where it lies.
void SceneKitTest::aGameDrawsTheFieldAndOverTheUnitsInsideTheBorder()
{
    // The game's backdrop fills the field, border and all; the frame only gives the border.
    GameScene scene;
    BoxStyle frame;
    frame.fill = Qt::transparent;
    frame.border = Qt::transparent;
    frame.borderWidth = 2;
    frame.radius = 24;
    scene.setFrameStyle(frame);
    scene.setBackdrop([](QPainter &p, const QRectF &rect) { p.fillRect(rect, QColor(0x334155)); });
    QRegion overlaid;
    scene.setOverlay([&overlaid](QPainter &p, const QRegion &dirty) {
        overlaid += dirty;
        p.fillRect(QRectF(0, 90, 400, 20), QColor(0xfde047)); // across the field, border to border
    });
    scene.resize(400, 200);
    scene.addUnit(1, square(60, Qt::red), QPointF(-30, -30));
    scene.addUnit(2, square(40, Qt::green), QPointF(100, 70));
    const QImage image = drawn(scene);
    QCOMPARE(image.pixelColor(200, 50), QColor(0x334155));
    QCOMPARE(image.pixelColor(3, 3), QColor(0x334155)); // unit 1 stays inside the rounded corner
    QCOMPARE(image.pixelColor(20, 20), QColor(Qt::red));
    // Unit 2 covers rows 72 to 111 and the overlay starts at row 90, so row 80 shows the unit and
    // row 100 the overlay.
    QCOMPARE(image.pixelColor(120, 80), QColor(Qt::green));
    QCOMPARE(image.pixelColor(120, 100), QColor(0xfde047)); // over unit 2
    QCOMPARE(image.pixelColor(1, 100), QColor(0x334155));   // not over the border
    QCOMPARE(image.pixelColor(398, 100), QColor(0x334155));
    QVERIFY(overlaid.contains(QPoint(120, 100)));

    // A move asks to repaint where the unit was and where it is, and no more.
    const QRect before = scene.unitRect(2).toAlignedRect();
    const QRegion asked = scene.moveUnit(2, QPointF(200, 70));
    const QRect after = scene.unitRect(2).toAlignedRect();
    QVERIFY(asked.contains(before) && asked.contains(after));
    // The strip between the two places, x = 144 to 198, a few pixels clear of each: unit 2 covers
    // 102 to 141 before the move and 202 to 241 after it.
    QVERIFY(!asked.intersects(QRect(before.right() + 3, before.top(), after.left() - before.right() - 6, 10)));
    // Moving a unit to where it already is asks for no repaint, and neither does an id that was
    // never added.
    QVERIFY(scene.moveUnit(2, QPointF(200, 70)).isEmpty());
    QVERIFY(scene.moveUnit(9, QPointF(0, 0)).isEmpty());
}

// Lets a step end the loop by returning false, then starts the loop again and checks both the
// clock and the first dt.
void SceneKitTest::loopStopsWhenNothingMovesAndRestartsKeepingTheClock()
{
    GameScene scene;
    int frames = 0;
    // Returns true for frames 1 and 2 and false for frame 3, so the third frame still runs and is
    // the last.
    scene.setFrameStep([&frames](const SceneFrame &) { return ++frames < 3; });
    scene.startLoop();
    m_time->advance(160);
    QCOMPARE(frames, 3);
    QVERIFY(!scene.isLooping());
    QVERIFY(!m_time->isRunning());
    // Three frames of 16 ms; the rest of the 160 ms passes with the loop stopped and is not
    // counted.
    QCOMPARE(scene.clockMs(), 48);

    // A restart measures its first frame from the restart, not from the last frame.
    qreal firstStep = -1;
    scene.setFrameStep([&firstStep](const SceneFrame &frame) {
        if (firstStep < 0)
            firstStep = frame.dt;
        return true;
    });
    scene.startLoop();
    m_time->advance(16);
    QCOMPARE(firstStep, 0.016);
    // The clock carries on from 48 and adds the one new frame of 16.
    QCOMPARE(scene.clockMs(), 64);
    // This step never returns false, so the loop has to be stopped by hand before the variable it
    // refers to goes out of scope.
    scene.stopLoop();
}

// Creates the application object that widgets need, then runs the tests. The moc output is
// included below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(SceneKitTest)
#include "tst_scene_kit.moc"
