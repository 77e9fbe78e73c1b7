// velandoria-imagegen: draws the app's artwork and writes it as PNG files.
//
//   velandoria-imagegen OUTPUT_DIR
//   velandoria-imagegen --hicolor ICON_THEME_DIR
//
// The first form writes OUTPUT_DIR/images/{background,karen_flag,icon}.png and
// OUTPUT_DIR/icons/icon.png with its raw pixels in OUTPUT_DIR/icons/icon.rgba. The second
// draws the window icon again at each size of the desktop's icon theme, as
// ICON_THEME_DIR/<N>x<N>/apps/org.velandoria.typingtutor.offline.png. Everything is
// vector-drawn with QPainter and the output is deterministic, so a rerun produces
// identical files.
#include "drawing.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QTextStream>

namespace {

bool writePng(const QImage &image, const QString &path)
{
    QImageWriter writer(path, "png");
    writer.setQuality(0);  // 0 = smallest file (zlib level 9)
    if (!writer.write(image)) {
        QTextStream(stderr) << "failed to write " << path << ": " << writer.errorString() << '\n';
        return false;
    }
    QTextStream(stdout) << "wrote " << path << " (" << image.width() << "x" << image.height() << ")\n";
    return true;
}

// The window icon as plain 8-bit RGBA rows: the program builds its icon from these bytes
// before the application object exists, without an image decoder.
bool writeRawRgba(const QImage &image, const QString &path)
{
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        QTextStream(stderr) << "failed to write " << path << '\n';
        return false;
    }
    for (int y = 0; y < rgba.height(); ++y)
        file.write(reinterpret_cast<const char *>(rgba.constScanLine(y)), qint64(rgba.width()) * 4);
    QTextStream(stdout) << "wrote " << path << " (" << rgba.width() << "x" << rgba.height() << " RGBA)\n";
    return true;
}

// The window icon drawn afresh at every size the desktop's application list asks for,
// rather than scaled down from 512 px, so the small sizes stay sharp.
bool writeHicolorIcons(const QString &themeDir)
{
    static const int kSizes[] = {48, 64, 128, 256, 512};
    bool ok = true;
    for (int size : kSizes) {
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        if (!QDir(themeDir).mkpath(folder)) {
            QTextStream(stderr) << "cannot create " << folder << " under " << themeDir << '\n';
            return false;
        }
        ok &= writePng(imagegen::drawWindowIcon(size).convertToFormat(QImage::Format_ARGB32),
                       QDir(themeDir).filePath(folder + QStringLiteral("/org.velandoria.typingtutor.offline.png")));
    }
    return ok;
}

}  // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 3 && args.at(1) == u"--hicolor")
        return writeHicolorIcons(args.at(2)) ? 0 : 1;
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: velandoria-imagegen OUTPUT_DIR\n"
                               "  writes OUTPUT_DIR/images/*.png and OUTPUT_DIR/icons/icon.png\n"
                               "       velandoria-imagegen --hicolor ICON_THEME_DIR\n"
                               "  writes ICON_THEME_DIR/<N>x<N>/apps/*.png for N = 48, 64, 128, 256, 512\n";
        return 2;
    }
    QDir out(args.at(1));
    if (!out.mkpath(QStringLiteral("images")) || !out.mkpath(QStringLiteral("icons"))) {
        QTextStream(stderr) << "cannot create directories under " << args.at(1) << '\n';
        return 1;
    }

    bool ok = true;
    ok &= writePng(imagegen::drawBackground(2956, 1968).convertToFormat(QImage::Format_RGB888),
                   out.filePath(QStringLiteral("images/background.png")));
    ok &= writePng(imagegen::drawFlag(1200, 698).convertToFormat(QImage::Format_ARGB32),
                   out.filePath(QStringLiteral("images/karen_flag.png")));
    ok &= writePng(imagegen::drawLogo(566, 470).convertToFormat(QImage::Format_ARGB32),
                   out.filePath(QStringLiteral("images/icon.png")));
    const QImage windowIcon = imagegen::drawWindowIcon(512);
    ok &= writePng(windowIcon.convertToFormat(QImage::Format_ARGB32),
                   out.filePath(QStringLiteral("icons/icon.png")));
    ok &= writeRawRgba(windowIcon, out.filePath(QStringLiteral("icons/icon.rgba")));
    return ok ? 0 : 1;
}
