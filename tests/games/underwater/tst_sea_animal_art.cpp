/*
 * Tests how sea animals are drawn by painting them into images and reading single pixels back. The
 * word's colours and size are checked as plain values first, then the bodies at chosen points of a
 * 180 × 96 canvas, then whole figures with label and body together. SeaAnimalArt keeps the bodies
 * it has drawn, so one test counts drawings while the look, size and pixel ratio change. Positions
 * in a figure are measured from its top centre, which render reports as a pixel of the returned
 * image.
 */
#include "games/underwater/sea_animal_art.h"
#include "host/base/resource_store.h"
#include "ui/text/fonts.h"
#include "support/colour_match.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace velandoria;
using namespace Qt::StringLiterals;
using velandoria::testing::near;

namespace {

// The pixel of a body drawn into a transparent image of its size that shows canvas point `at`.
QColor bodyPixel(const QImage &image, QPointF at)
{
    // The canvas is fitted whole and centred, so the smaller ratio wins and the other direction
    // gets a margin. A 142 × 72 body has the scale min(0.789, 0.75) = 0.75 and a margin of (142 -
    // 135) / 2 = 3.5 on the left; canvas point (112, 62) becomes (87.5, 46.5) and rounds to pixel
    // (88, 47).
    const qreal scale = std::min(image.width() / 180.0, image.height() / 96.0);
    const QPointF offset((image.width() - 180 * scale) / 2, (image.height() - 96 * scale) / 2);
    const QPoint pixel = (offset + at * scale).toPoint();
    return image.pixelColor(pixel);
}

// The mean x of the pixels near `colour` inside `rect`, or -1 when there are none.
qreal meanX(const QImage &image, const QRect &rect, const QColor &colour)
{
    // Summed as a real number so that the mean keeps its fraction. Blended edge pixels mostly fall
    // outside the allowed difference of 12, which leaves the solid parts of the letters to decide
    // the mean.
    qreal sum = 0;
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (near(image.pixelColor(x, y), colour, 12)) {
                sum += x;
                ++count;
            }
    return count ? sum / count : -1;
}

// A figure drawn as the scene draws it: its top centre at `origin` in the returned image.
QImage render(const GameScene::UnitDrawing &drawing, QPoint *origin = nullptr)
{
    // Rounds outwards to whole pixels so that nothing of the drawing is cut off. The top left
    // corner may be negative, because the figure's origin is its top centre; the translation below
    // shifts it to pixel (0, 0).
    const QRect bounds = drawing.bounds.toAlignedRect();
    QImage image(bounds.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined content. Without this fill the checks for transparent pixels
    // would read garbage.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(-bounds.topLeft());
    drawing.paint(p);
    // Painting has to be finished before the image is handed to the caller.
    p.end();
    if (origin)
        *origin = -bounds.topLeft();
    return image;
}

// Builds an animal with just the fields set that these tests vary, plus a fixed id. The word is
// joined from the tokens so that the two cannot disagree, and progress counts finished tokens, not
// characters.
SeaAnimal animal(const QStringList &tokens, int progress, SeaVariant variant = SeaVariant::Fish, int colour = 0)
{
    SeaAnimal a;
    a.id = 1;
    a.word = tokens.join(QString());
    a.tokens = tokens;
    a.progress = progress;
    a.variant = variant;
    a.colorIndex = colour;
    return a;
}

} // namespace

class SeaAnimalArtTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void wordColoursGoTokenByToken_data();
    void wordColoursGoTokenByToken();
    void wordSizes_data();
    void wordSizes();
    void bodiesShowTheirShapes_data();
    void bodiesShowTheirShapes();
    void bodiesAreDrawnOncePerLook();
    void theFigureHasItsLabelAboveItsBody_data();
    void theFigureHasItsLabelAboveItsBody();
    void theLabelColoursTheWordTokenByToken();
};

void SeaAnimalArtTest::initTestCase()
{
    // Qt Test runs this before the other tests. The labels are measured and coloured with real
    // letters, so a font that fails to load stops the run here instead of causing confusing pixel
    // failures later.
    QVERIFY(loadKarenFont(ResourceStore::embedded()));
}

void SeaAnimalArtTest::wordColoursGoTokenByToken_data()
{
    QTest::addColumn<QStringList>("tokens");
    QTest::addColumn<int>("progress");
    QTest::addColumn<QList<QRgb>>("colours");
    const QRgb typed = seaTypedColour, next = seaNextColour, later = seaLaterColour;
    // ၥ် is one token of two characters: both take its colour.
    const QStringList tokens = {u"က"_s, u"တ"_s, u"ၥ်"_s};
    // The result has one colour per UTF-16 code unit, so three tokens give four entries. With
    // progress 2 the next token fills the last two places, and no letter is left for the later
    // colour.
    QTest::newRow("nothing typed") << tokens << 0 << QList<QRgb>{next, later, later, later};
    QTest::newRow("one typed") << tokens << 1 << QList<QRgb>{typed, next, later, later};
    QTest::newRow("a two-character token next") << tokens << 2 << QList<QRgb>{typed, typed, next, next};
}

void SeaAnimalArtTest::wordColoursGoTokenByToken()
{
    QFETCH(QStringList, tokens);
    QFETCH(int, progress);
    QTEST(seaWordColours(tokens, progress), "colours");
}

void SeaAnimalArtTest::wordSizes_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("large");
    QTest::addColumn<qreal>("size");
    // The step lies between 7 and 8 code units, not visible letters: vowel signs count too.
    // Crossing it takes the size from 30 to 24, or from 36 to 28 for a large figure.
    QTest::newRow("7 code units") << u"ကနိးကစု"_s << false << 30.0;
    QTest::newRow("7 code units, large") << u"ကနိးကစု"_s << true << 36.0;
    QTest::newRow("8 code units") << u"ကနိးကစုၥ"_s << false << 24.0;
    QTest::newRow("8 code units, large") << u"ကနိးကစုၥ"_s << true << 28.0;
}

void SeaAnimalArtTest::wordSizes()
{
    QFETCH(QString, word);
    QFETCH(bool, large);
    QTEST(seaWordSize(word, large), "size");
}

void SeaAnimalArtTest::bodiesShowTheirShapes_data()
{
    QTest::addColumn<SeaVariant>("variant");
    QTest::addColumn<int>("palette");
    QTest::addColumn<bool>("large");
    QTest::addColumn<QPointF>("at"); // on the 180 × 96 canvas
    QTest::addColumn<QColor>("colour");

    const auto rows = [](const char *name, SeaVariant variant, int palette,
                         std::initializer_list<std::pair<QPointF, QColor>> points) {
        const SeaPalette &p = seaPalettes[std::size_t(palette)];
        Q_UNUSED(p);
        int i = 0;
        for (const auto &[at, colour] : points) {
            // Each canvas point is tested on both body sizes. The same coordinates serve for both
            // because bodyPixel scales them to the image it is given.
            for (bool large : {false, true})
                QTest::addRow("%s %d%s", name, i, large ? " large" : "") << variant << palette << large << at << colour;
            ++i;
        }
    };
    // Colours built from a plain RGB number are opaque, so alpha 0 is free to mark the points
    // where nothing may be drawn.
    const QColor transparent(0, 0, 0, 0), eye(0x111827), white(Qt::white);
    rows("fish", SeaVariant::Fish, 0,
         {{{112, 62}, QColor(0x22d3ee)},
          {{86, 19}, QColor(0x0f766e)},   // the body's outline at its top
          {{76, 38}, QColor(0xecfeff)},   // accent
          {{48.5, 48}, white},            // eye
          {{42, 48}, eye},                // pupil
          {{162, 50}, QColor(0x22d3ee)},  // tail
          {{10, 10}, transparent}});
    rows("turtle", SeaVariant::Turtle, 3,
         {{{125, 45}, QColor(0xf59e0b)},  // shell
          {{98, 52}, QColor(0xffedd5)},   // accent
          {{38, 50}, eye},
          {{40, 36}, QColor(0x92400e)},   // the head's outline at its top
          {{170, 10}, transparent}});
    rows("jelly", SeaVariant::Jelly, 4,
         {{{90, 45}, QColor(0x60a5fa)},   // bell
          {{76, 48}, eye},
          {{104, 48}, eye},
          {{90, 20}, QColor(0x1e3a8a)},   // the bell's outline at its top
          {{72, 84}, QColor(0x1e3a8a)},   // a tentacle
          {{64, 84}, transparent},        // between two tentacles
          {{20, 20}, transparent}});
}

void SeaAnimalArtTest::bodiesShowTheirShapes()
{
    QFETCH(SeaVariant, variant);
    QFETCH(int, palette);
    QFETCH(bool, large);
    QFETCH(QPointF, at);
    QFETCH(QColor, colour);
    SeaAnimalArt art;
    const QImage image = art.body(variant, palette, large, 1).toImage();
    QCOMPARE(image.size(), seaBodySize(large));
    const QColor actual = bodyPixel(image, at);
    // A fully transparent pixel has no meaningful colour, so its alpha alone is compared.
    // Elsewhere the pixel must be opaque as well as close in colour.
    if (colour.alpha() == 0)
        QCOMPARE(actual.alpha(), 0);
    else
        QVERIFY2(near(actual, colour, 3) && actual.alpha() == 255, qPrintable(actual.name(QColor::HexArgb)));
}

void SeaAnimalArtTest::bodiesAreDrawnOncePerLook()
{
    SeaAnimalArt art;
    // Two pixmaps with the same cache key share their content, so an equal key on the second call
    // shows that the body was reused and not painted again.
    const qint64 fish = art.body(SeaVariant::Fish, 2, false, 1).cacheKey();
    QCOMPARE(art.body(SeaVariant::Fish, 2, false, 1).cacheKey(), fish);
    // Progress and target state change from round to round, but both concern the label. The body's
    // look stays the same, so ten figures add no drawing to the first one.
    for (int i = 0; i < 10; ++i)
        render(art.figure(animal({u"က"_s, u"တ"_s}, i % 2, SeaVariant::Fish, 2), i % 3 == 0, false));
    QCOMPARE(art.bodiesDrawn(), 1);
    // The pixel ratio is part of what tells bodies apart: at 2 the pixmap has 284 × 144 pixels but
    // still measures 142 × 72 in layout units. With the changes of size, variant and palette
    // below, that makes 1 + 4 = 5 drawings.
    const QPixmap sharp = art.body(SeaVariant::Fish, 2, false, 2);
    QCOMPARE(sharp.size(), QSize(284, 144));
    QCOMPARE(sharp.deviceIndependentSize(), QSizeF(142, 72));
    art.body(SeaVariant::Fish, 2, true, 1);
    art.body(SeaVariant::Jelly, 2, false, 1);
    art.body(SeaVariant::Fish, 3, false, 1);
    QCOMPARE(art.bodiesDrawn(), 5);
}

void SeaAnimalArtTest::theFigureHasItsLabelAboveItsBody_data()
{
    QTest::addColumn<bool>("target");
    QTest::addColumn<bool>("large");
    // Both colours carry their alpha. For the label that is not the target, white at 88 % has
    // alpha 224, and 60 % white on top covers 0.6 of the remaining 31, which gives 243 on the
    // border.
    QTest::addColumn<QColor>("border");
    QTest::addColumn<QColor>("fill");
    QTest::newRow("target") << true << false << QColor(0xfde047) << QColor(0xfef9c3);
    QTest::newRow("target, large") << true << true << QColor(0xfde047) << QColor(0xfef9c3);
    // White at 88 % on a transparent pixmap, and white at 60 % over it on the border.
    QTest::newRow("other") << false << false << QColor(255, 255, 255, 243) << QColor(255, 255, 255, 224);
}

void SeaAnimalArtTest::theFigureHasItsLabelAboveItsBody()
{
    QFETCH(bool, target);
    QFETCH(bool, large);
    QFETCH(QColor, border);
    QFETCH(QColor, fill);
    SeaAnimalArt art;
    QPoint origin;
    const QImage image = render(art.figure(animal({u"က"_s, u"တ"_s}, 0), target, large), &origin);

    // Centred at the figure's top, one line of the word's size with its padding and border.
    const int labelHeight = int(seaWordSize(u"ကတ", large)) + 14;
    // The label's first pixel row is its border. For a word of size 30 the label is 44 high, so
    // row 43 is the border at the bottom and row 45 already lies outside.
    const QPoint onBorder = origin;
    const QPoint inside = origin + QPoint(0, 3);
    QVERIFY(near(image.pixelColor(origin + QPoint(0, labelHeight - 1)), border, 8));
    QVERIFY(!near(image.pixelColor(origin + QPoint(0, labelHeight + 1)), border, 8));
    QVERIFY2(near(image.pixelColor(onBorder), border, 8), qPrintable(image.pixelColor(onBorder).name(QColor::HexArgb)));
    QVERIFY(std::abs(image.pixelColor(onBorder).alpha() - border.alpha()) <= 8);
    QVERIFY(near(image.pixelColor(inside), fill, 4));
    QVERIFY(std::abs(image.pixelColor(inside).alpha() - fill.alpha()) <= 4);

    // The body at the bottom centre of the 152 × 126 figure: the fish's fill at its middle.
    const QSize body = seaBodySize(large);
    // The body stands on the figure's bottom edge, so its centre is half its height above that:
    // 126 - 36 = 90 for the 72 high body.
    const QPoint bodyCentre = origin + QPoint(0, seaAnimalHeight - body.height() / 2);
    // Moved off the exact centre to a place where the plain fill shows. On the small body this is
    // canvas point (116.7, 58.7), close to the fill point tested for the fish alone.
    QVERIFY(near(image.pixelColor(bodyCentre + QPoint(20, 8)), QColor(0x22d3ee), 3));
    // Two pixels in from the figure's bottom left corner, where the body's shape leaves the
    // background clear.
    QCOMPARE(image.pixelColor(origin + QPoint(-76 + 2, 126 - 2)).alpha(), 0);
}

void SeaAnimalArtTest::theLabelColoursTheWordTokenByToken()
{
    // ဆ typed, တ next, န later: three letters side by side.
    SeaAnimalArt art;
    QPoint origin;
    const QImage image = render(art.figure(animal({u"ဆ"_s, u"တ"_s, u"န"_s}, 1), true, false), &origin);
    // Restricts the search to the label's 152 × 44 area, so similar colours in the body cannot
    // shift the means.
    const QRect label(origin.x() - 76, origin.y(), 152, 44);
    const qreal typed = meanX(image, label, QColor::fromRgb(seaTypedColour));
    const qreal next = meanX(image, label, QColor::fromRgb(seaNextColour));
    const qreal later = meanX(image, label, QColor::fromRgb(seaLaterColour));
    QVERIFY(typed > label.left());
    // A colour that is not found gives -1, so a missing next or later letter breaks this order
    // too.
    QVERIFY2(typed < next && next < later, qPrintable(u"%1 %2 %3"_s.arg(typed).arg(next).arg(later)));
    // The word is centred in its label.
    QVERIFY(std::abs(next - origin.x()) < 6);
}

// Pixmaps and fonts need a GUI application object, which this main creates.
QTEST_MAIN(SeaAnimalArtTest)
#include "tst_sea_animal_art.moc"
