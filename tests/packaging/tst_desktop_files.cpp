/*
 * Compares the files made for the Linux desktop with the values built into the program. Helpers
 * read the desktop entry and the metainfo from the source tree into simple values, and give back
 * empty ones when a file cannot be opened, so that the comparisons fail with a message. The
 * pictures are checked as pictures: screenshots by the size the metainfo declares for them, icons
 * pixel by pixel against the window icon scaled to the same size.
 */
#include "host/base/app_identity.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMap>
#include <QTest>
#include <QUrl>
#include <QXmlStreamReader>

using namespace velandoria;

namespace {

// Ends with a slash because file names are appended to it directly.
const QString kPackaging = QStringLiteral(VELANDORIA_SOURCE_DIR "/packaging/");

// The keys of the [Desktop Entry] group.
QMap<QString, QString> desktopEntry()
{
    QFile file(kPackaging + AppIdentity::applicationId.toString() + QStringLiteral(".desktop"));
    QMap<QString, QString> keys;
    if (!file.open(QIODevice::ReadOnly))
        return keys;
    // Other groups may repeat keys such as Name or Exec, and a later insert would replace the
    // value read here, so keys count only under the right header.
    bool inEntry = false;
    // Lines are split at the first equals sign alone, so a value may contain more of them: "A=b=c"
    // gives the key A and the value "b=c". Blanks around the sign are not trimmed.
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.startsWith(u'['))
            inEntry = line == u"[Desktop Entry]";
        else if (inEntry && line.contains(u'='))
            keys.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
    }
    return keys;
}

// The size is the one the metainfo declares in its width and height attributes; an absent
// attribute reads as 0 and so matches no picture.
struct Screenshot {
    QString url;
    QSize size;
};

struct Metainfo {
    QString id, launchable, binary, release;
    QList<Screenshot> screenshots;
};

Metainfo metainfo()
{
    QFile file(kPackaging + AppIdentity::applicationId.toString() + QStringLiteral(".metainfo.xml"));
    Metainfo info;
    if (!file.open(QIODevice::ReadOnly))
        return info;
    QXmlStreamReader xml(&file);
    // Elements are matched by name at any depth. For id, launchable and binary the last one in the
    // file wins, for release the first, so the newest release has to stand at the top.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = xml.name();
        if (name == u"id")
            info.id = xml.readElementText();
        else if (name == u"launchable")
            info.launchable = xml.readElementText();
        else if (name == u"binary")
            info.binary = xml.readElementText();
        else if (name == u"release" && info.release.isEmpty())
            info.release = xml.attributes().value(QLatin1String("version")).toString();
        else if (name == u"image") {
            // Read before readElementText, which moves the reader on to the end tag, where the
            // attributes are no longer available.
            const QSize size(xml.attributes().value(QLatin1String("width")).toInt(), xml.attributes().value(QLatin1String("height")).toInt());
            info.screenshots.append({xml.readElementText(), size});
        }
    }
    return info;
}

// The window icon the program carries, as the desktop's list should show it.
QImage windowIcon()
{
    QFile file(QStringLiteral(VELANDORIA_SOURCE_DIR "/resources/icons/icon.rgba"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray pixels = file.readAll();
    // This QImage only points into pixels, which must hold 512 * 512 * 4 = 1,048,576 bytes. The
    // conversion to another format makes a copy of its own, so the returned image outlives the
    // byte array.
    return QImage(reinterpret_cast<const uchar *>(pixels.constData()), 512, 512, 512 * 4, QImage::Format_RGBA8888)
        .convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class DesktopFilesTest : public QObject
{
    Q_OBJECT
private slots:
    void desktopEntryNamesTheProgramAndItsWindow();
    void metainfoDescribesThisRelease();
    void screenshotsAreCommittedAtTheirSizes();
    void iconsAreTheWindowIconAtEachSize_data();
    void iconsAreTheWindowIconAtEachSize();
};

void DesktopFilesTest::desktopEntryNamesTheProgramAndItsWindow()
{
    const QMap<QString, QString> entry = desktopEntry();
    QCOMPARE(entry.value(QStringLiteral("Name")), AppIdentity::productName.toString());
    QCOMPARE(entry.value(QStringLiteral("GenericName")), QStringLiteral("Typing Tutor"));
    QCOMPARE(entry.value(QStringLiteral("Exec")), QStringLiteral(VELANDORIA_EXECUTABLE_NAME));
    QCOMPARE(entry.value(QStringLiteral("Icon")), AppIdentity::applicationId.toString());
    QCOMPARE(entry.value(QStringLiteral("Categories")), QStringLiteral("Education;Languages;"));
    // The value is a list closed by semicolons; the empty item after a closing one does not
    // disturb contains().
    const QStringList keywords = entry.value(QStringLiteral("Keywords")).split(u';');
    QVERIFY(keywords.contains(QStringLiteral("Karen")));
    QVERIFY(keywords.contains(QStringLiteral("S'gaw")));
    // Under X11 Qt names the window's class after the application name, which the
    // program sets to the product name; under Wayland the desktop file name is the
    // window's application id.
    QCOMPARE(entry.value(QStringLiteral("StartupWMClass")), AppIdentity::productName.toString());
}

void DesktopFilesTest::metainfoDescribesThisRelease()
{
    const Metainfo info = metainfo();
    QCOMPARE(info.id, AppIdentity::applicationId.toString());
    QCOMPARE(info.launchable, AppIdentity::applicationId.toString() + QStringLiteral(".desktop"));
    QCOMPARE(info.binary, QStringLiteral(VELANDORIA_EXECUTABLE_NAME));
    // Raising the program's version without adding a release on top of the metainfo makes this
    // fail.
    QCOMPARE(info.release, AppIdentity::version.toString());
}

void DesktopFilesTest::screenshotsAreCommittedAtTheirSizes()
{
    const Metainfo info = metainfo();
    // With an empty list the loop below would check nothing and pass.
    QVERIFY(!info.screenshots.isEmpty());
    for (const Screenshot &shot : info.screenshots) {
        // Only the last part of the address is used, to find the committed copy under
        // packaging/screenshots; nothing is downloaded.
        const QString name = QUrl(shot.url).fileName();
        const QImage image(kPackaging + QStringLiteral("screenshots/") + name);
        QVERIFY2(!image.isNull(), qPrintable(name));
        QCOMPARE(image.size(), shot.size);
    }
}

void DesktopFilesTest::iconsAreTheWindowIconAtEachSize_data()
{
    QTest::addColumn<int>("size");
    for (int size : {48, 64, 128, 256, 512})
        QTest::addRow("%dx%d", size, size) << size;
}

void DesktopFilesTest::iconsAreTheWindowIconAtEachSize()
{
    QFETCH(int, size);
    // A single arg() fills both places of %1, so 48 gives "icons/48x48/apps/".
    const QString path = kPackaging + QStringLiteral("icons/%1x%1/apps/").arg(size)
                         + AppIdentity::applicationId.toString() + QStringLiteral(".png");
    const QImage icon = QImage(path).convertToFormat(QImage::Format_ARGB32);
    // Comes before the pixels are read: a missing file gives a null image of another size and
    // stops the test here.
    QCOMPARE(icon.size(), QSize(size, size));
    // The navy field fills the corners, fully opaque.
    QCOMPARE(icon.pixelColor(0, 0), QColor(0x17, 0x23, 0x34));
    QCOMPARE(icon.pixelColor(size - 1, size - 1), QColor(0x17, 0x23, 0x34));
    // Drawn at its own size from the window icon's design: close to the window icon
    // scaled down, pixel by pixel.
    const QImage reference = windowIcon().scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Sums the differences of red, green and blue and then averages them per channel. At 48 pixels
    // there are 48 * 48 * 3 = 6,912 values, so the sum has to stay below 82,944 for an average
    // under 12 of 255. Alpha is not compared.
    double difference = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const QColor a = icon.pixelColor(x, y), b = reference.pixelColor(x, y);
            difference += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
        }
    QVERIFY2(difference / (size * size * 3) < 12, qPrintable(QString::number(difference / (size * size * 3))));
}

QTEST_MAIN(DesktopFilesTest)
#include "tst_desktop_files.moc"
