// The embedded Karen faces and the font of the user interface.

#include "host/base/resource_store.h"
#include "ui/text/fonts.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QRawFont>
#include <QTest>

using namespace velandoria;
using namespace Qt::StringLiterals;

namespace {

// The face a font draws with, told apart by its own file's head table (which holds the
// file's checksum adjustment, so no two files share it).
QByteArray headTableOf(const QFont &font)
{
    return QRawFont::fromFont(font).fontTable("head");
}

QByteArray headTableOf(std::string_view key)
{
    const auto bytes = ResourceStore::embedded().read(key);
    return bytes ? QRawFont(*bytes, 11).fontTable("head") : QByteArray();
}

int weightClass(const QRawFont &raw)
{
    const QByteArray os2 = raw.fontTable("OS/2");
    return os2.size() < 6 ? -1 : (uchar(os2[4]) << 8 | uchar(os2[5]));
}

} // namespace

class FontsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void karenFontDrawsTheEmbeddedFaceForItsWeight_data();
    void karenFontDrawsTheEmbeddedFaceForItsWeight();
    void anInstalledPadaukDoesNotStandIn();
    void userInterfaceFontIsFound();
};

// The program names the faces' source at start and registers them only when the first
// Karen font is asked for; the test's first step is that first request.
void FontsTest::initTestCase()
{
    setKarenFontSource(ResourceStore::embedded());
    QVERIFY(!QFontDatabase::families().contains(karenFamily.toString()));
    QCOMPARE(karenFont(16).families(), QStringList{karenFamily.toString()});
    QVERIFY(QFontDatabase::families().contains(karenFamily.toString()));
    QVERIFY(loadKarenFont(ResourceStore::embedded()));
    QVERIFY(loadKarenFont(ResourceStore::embedded())); // a second call changes nothing
    QCOMPARE(karenFontFamily(), u"velandoriaFont"_s);
    QCOMPARE(QFontDatabase::styles(karenFontFamily()), (QStringList{u"Regular"_s, u"Bold"_s}));
}

void FontsTest::karenFontDrawsTheEmbeddedFaceForItsWeight_data()
{
    QTest::addColumn<int>("weight");
    QTest::addColumn<QString>("style");

    QTest::newRow("400") << 400 << u"Regular"_s;
    QTest::newRow("500") << 500 << u"Regular"_s;
    QTest::newRow("599") << 599 << u"Regular"_s;
    QTest::newRow("600") << 600 << u"Bold"_s;
    QTest::newRow("700") << 700 << u"Bold"_s;
    QTest::newRow("800") << 800 << u"Bold"_s;
}

void FontsTest::karenFontDrawsTheEmbeddedFaceForItsWeight()
{
    QFETCH(int, weight);
    QFETCH(QString, style);
    const QFont font = karenFont(11, weight);

    const QFontInfo info(font);
    QCOMPARE(info.family(), u"velandoriaFont"_s);
    QCOMPARE(info.styleName(), style);
    const QRawFont raw = QRawFont::fromFont(font);
    QCOMPARE(raw.familyName(), u"velandoriaFont"_s);
    QCOMPARE(raw.styleName(), style);
    // A face of its own weight, not the Regular one drawn heavier.
    QCOMPARE(weightClass(raw), style == u"Bold" ? 700 : 400);
    const std::string_view key = style == u"Bold" ? karenBoldKey : karenRegularKey;
    QCOMPARE(headTableOf(font), headTableOf(key));
}

// Padauk under its own name, as a machine with the Padauk package has it, sits beside
// the embedded faces and is not drawn with.
void FontsTest::anInstalledPadaukDoesNotStandIn()
{
    QFile file(QStringLiteral(VELANDORIA_SOURCE_DIR "/resources/fonts/Padauk-Bold.ttf"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const int id = QFontDatabase::addApplicationFontFromData(file.readAll());
    QCOMPARE(QFontDatabase::applicationFontFamilies(id), QStringList{u"Padauk"_s});
    QFont padauk(u"Padauk"_s);
    padauk.setWeight(QFont::Bold);
    QCOMPARE(QFontInfo(padauk).family(), u"Padauk"_s);

    QCOMPARE(headTableOf(karenFont(11, 600)), headTableOf(karenBoldKey));
    QCOMPARE(headTableOf(karenFont(11, 400)), headTableOf(karenRegularKey));
    QVERIFY(headTableOf(padauk) != headTableOf(karenBoldKey));
    QVERIFY(QFontDatabase::removeApplicationFont(id));
}

void FontsTest::userInterfaceFontIsFound()
{
    const QFont font = uiFont(14, 600);
    const QRawFont raw = QRawFont::fromFont(font);
    QVERIFY(raw.isValid());
    QVERIFY(!QFontInfo(font).family().isEmpty());
    for (char32_t c : U"Velandoria 0123456789")
        if (c)
            QVERIFY(raw.supportsCharacter(c));
}

QTEST_MAIN(FontsTest)
#include "tst_fonts.moc"
