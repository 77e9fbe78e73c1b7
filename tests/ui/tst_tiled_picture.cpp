#include "ui/paint/tiled_picture.h"

#include <QPainter>
#include <QTest>

using namespace velandoria;

namespace {

// An opaque picture whose every pixel differs from its neighbours, three bytes a pixel
// like the window background, with a size that leaves partial tiles on both edges.
QImage patterned(QSize size)
{
    QImage image(size, QImage::Format_RGB888);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7 + y) & 0xff, (y * 5 + x * 3) & 0xff, (x ^ y) & 0xff));
    return image;
}

QImage drawn(QSize canvas, const std::function<void(QPainter &)> &paint)
{
    QImage out(canvas, QImage::Format_RGB32);
    out.fill(Qt::black);
    QPainter p(&out);
    paint(p);
    return out;
}

} // namespace

class TiledPictureTest : public QObject
{
    Q_OBJECT
private slots:
    void drawsThePixelsOfThePicture_data();
    void drawsThePixelsOfThePicture();
    void keepsOnlyTheTilesDrawnUntilDropped();
};

void TiledPictureTest::drawsThePixelsOfThePicture_data()
{
    QTest::addColumn<QRect>("source");
    QTest::addColumn<QPoint>("at");
    const int t = TiledPicture::kTileSide;
    QTest::newRow("whole picture") << QRect(0, 0, 700, 600) << QPoint(0, 0);
    QTest::newRow("across a tile corner") << QRect(t - 30, t - 20, 70, 50) << QPoint(5, 9);
    QTest::newRow("inside one tile") << QRect(10, 10, 40, 40) << QPoint(100, 0);
    QTest::newRow("partial tiles on the edges") << QRect(2 * t - 1, 2 * t - 1, 700 - 2 * t + 1, 600 - 2 * t + 1)
                                                << QPoint(0, 0);
}

// Each part of the window background is drawn from the tiles exactly as from the picture,
// with or without an overlay.
void TiledPictureTest::drawsThePixelsOfThePicture()
{
    QFETCH(QRect, source);
    QFETCH(QPoint, at);
    const QImage image = patterned({700, 600});
    const TiledPicture tiled(image);
    QCOMPARE(tiled.size(), image.size());
    const QRectF target(at, source.size());
    const QSize canvas(720, 620);
    const QImage expected = drawn(canvas, [&](QPainter &p) { p.drawImage(target, image, source); });
    QCOMPARE(drawn(canvas, [&](QPainter &p) { tiled.draw(p, target, source); }), expected);
    // Drawn again from the kept tiles, and once more after they were dropped.
    QCOMPARE(drawn(canvas, [&](QPainter &p) { tiled.draw(p, target, source); }), expected);
    TiledPicture again = tiled;
    again.dropDecoded();
    QCOMPARE(again.decodedBytes(), 0);
    QCOMPARE(drawn(canvas, [&](QPainter &p) { again.draw(p, target, source); }), expected);

    // The theme's translucent overlay, laid into the tiles, gives the pixels of a fill over
    // the picture; the plain picture comes back without it.
    const QColor overlay(20, 30, 40, 90);
    const QImage overlaid = drawn(canvas, [&](QPainter &p) {
        p.drawImage(target, image, source);
        p.fillRect(target, overlay);
    });
    QCOMPARE(drawn(canvas, [&](QPainter &p) { tiled.draw(p, target, source, overlay); }), overlaid);
    QCOMPARE(drawn(canvas, [&](QPainter &p) { tiled.draw(p, target, source); }), expected);
}

// A small repaint decodes only the tiles under it, and an idle picture holds only its
// compressed bytes, far fewer than its pixels.
void TiledPictureTest::keepsOnlyTheTilesDrawnUntilDropped()
{
    QImage smooth(QSize(1400, 900), QImage::Format_RGB888);
    for (int y = 0; y < smooth.height(); ++y)
        for (int x = 0; x < smooth.width(); ++x)
            smooth.setPixel(x, y, qRgb(x / 8, y / 6, 120));
    TiledPicture tiled(smooth);
    QCOMPARE(tiled.decodedBytes(), 0);
    QVERIFY(tiled.compressedBytes() < smooth.sizeInBytes() / 4);

    const int t = TiledPicture::kTileSide;
    drawn({100, 100}, [&](QPainter &p) { tiled.draw(p, QRectF(0, 0, 20, 20), QRectF(t - 10, 10, 20, 20)); });
    QCOMPARE(tiled.decodedBytes(), qsizetype(2 * t * t * 4));
    drawn({1400, 900}, [&](QPainter &p) { tiled.draw(p, QRectF(0, 0, 1400, 900), QRectF(0, 0, 1400, 900)); });
    QVERIFY(tiled.decodedBytes() >= 1400 * 900 * 4);
    tiled.dropDecoded();
    QCOMPARE(tiled.decodedBytes(), 0);
}

QTEST_MAIN(TiledPictureTest)
#include "tst_tiled_picture.moc"
