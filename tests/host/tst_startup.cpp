#include "host/application_context.h"
#include "host/base/resource_store.h"
#include "host/window_icon.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QTest>
#include <QThread>

using namespace velandoria;

namespace {
ApplicationContext g_context;
QStringList g_startupWarnings;

void recordWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg && !message.startsWith(u"QStandardPaths"))
        g_startupWarnings << message;
}
} // namespace

class StartupTest : public QObject
{
    Q_OBJECT
private slots:
    void contextThreadLeavesQtsMainThreadAlone();
    void windowIconIsTheOpaqueLogo();
};

// The context is built on its own thread before the application object exists; if that
// thread touched Qt's object machinery it would become Qt's main thread and the window
// would never receive input.
void StartupTest::contextThreadLeavesQtsMainThreadAlone()
{
    QCOMPARE(g_startupWarnings, QStringList());
    QCOMPARE(qApp->thread(), QThread::currentThread());
    QVERIFY(g_context.resources == &ResourceStore::embedded());
}

// The icon keeps no pixels of its own: each size the window system asks for is decoded
// from the store.
void StartupTest::windowIconIsTheOpaqueLogo()
{
    const QIcon icon = windowIcon(*g_context.resources);
    QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(512, 512)});
    const QImage image = icon.pixmap(QSize(512, 512)).toImage();
    QCOMPARE(image.size(), QSize(512, 512));
    QImage png;
    QVERIFY(png.loadFromData(*ResourceStore::embedded().read("/icons/icon.png"), "PNG"));
    const QImage expected = png.convertToFormat(QImage::Format_RGBA8888);
    QCOMPARE(image.convertToFormat(QImage::Format_RGBA8888), expected);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QVERIFY(qAlpha(image.pixel(x, y)) == 255);
    QCOMPARE(QColor(image.pixel(2, 2)), QColor(0x172334));
    // A smaller size is the whole logo scaled down, as a title bar or About box shows it.
    const QImage small = icon.pixmap(QSize(64, 64)).toImage();
    QCOMPARE(small.size(), QSize(64, 64));
    QCOMPARE(QColor(small.pixel(1, 1)), QColor(0x172334));
}

int main(int argc, char **argv)
{
    qInstallMessageHandler(recordWarnings);
    g_context = buildApplicationContextOnStartupThread();
    QApplication app(argc, argv);
    qInstallMessageHandler(nullptr);
    StartupTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
