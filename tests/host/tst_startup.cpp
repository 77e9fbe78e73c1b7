#include "host/application_context.h"
#include "host/resource_store.h"

#include <QApplication>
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

void StartupTest::windowIconIsTheOpaqueLogo()
{
    const QImage &icon = g_context.windowIcon;
    QCOMPARE(icon.size(), QSize(512, 512));
    QVERIFY(icon.hasAlphaChannel());
    QImage png;
    QVERIFY(png.loadFromData(*ResourceStore::embedded().read("/icons/icon.png"), "PNG"));
    const QImage expected = png.convertToFormat(QImage::Format_RGBA8888);
    QCOMPARE(icon.convertToFormat(QImage::Format_RGBA8888), expected);
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            QVERIFY(qAlpha(icon.pixel(x, y)) == 255);
    QCOMPARE(QColor(icon.pixel(2, 2)), QColor(0x172334));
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
