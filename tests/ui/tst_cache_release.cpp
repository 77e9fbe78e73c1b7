#include "host/base/resource_store.h"
#include "ui/paint/box_painter.h"
#include "ui/paint/cache_release.h"
#include "ui/paint/icons.h"
#include "ui/paint/vector_icon.h"
#include "ui/text/fonts.h"
#include "ui/text/karen_line.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

#include <cstdio>
#include <functional>

using namespace velandoria;

namespace {

// Each process-long cache, and how to give it its i-th distinct entry.
struct FilledCache {
    const char *name;
    std::function<void(int)> fill;
};

const QList<FilledCache> &filledCaches()
{
    static const QList<FilledCache> caches = {
        {"vector icons",
         [](int i) { renderVectorIcon(icons::moon, QSizeF(60 + i, 60 + i), Qt::black, 1); }},
        {"shadow masks",
         [](int i) {
             QImage canvas(8, 8, QImage::Format_ARGB32_Premultiplied);
             QPainter p(&canvas);
             BoxStyle style;
             style.shadows = {{0, 6, qreal(20 + i), 0, QColor(0, 0, 0, 36)}};
             paintBox(p, QRectF(0, 0, 400, 300), style);
         }},
        {"karen shapers", [](int i) { KarenLine(QStringLiteral("ကညီ"), karenFont(8 + i)); }},
    };
    return caches;
}

// Enough distinct entries to overflow every cache's bound several times over.
constexpr int kDistinctEntries = 200;

void fillEveryCache()
{
    for (const FilledCache &cache : filledCaches())
        for (int i = 0; i < kDistinctEntries; ++i)
            cache.fill(i);
}

} // namespace

class CacheReleaseTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cacheIsBoundedAndEmptiedOnRelease_data();
    void cacheIsBoundedAndEmptiedOnRelease();
};

void CacheReleaseTest::initTestCase()
{
    QVERIFY(loadKarenFont(ResourceStore::embedded()));
}

void CacheReleaseTest::cacheIsBoundedAndEmptiedOnRelease_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < filledCaches().size(); ++i)
        QTest::newRow(filledCaches()[i].name) << i;
}

// However many distinct entries a program run asks for, the cache keeps a bounded number;
// released, it holds none, and it fills again when used afterwards.
void CacheReleaseTest::cacheIsBoundedAndEmptiedOnRelease()
{
    QFETCH(int, index);
    const FilledCache &cache = filledCaches()[index];
    for (int i = 0; i < kDistinctEntries; ++i)
        cache.fill(i);
    const qsizetype kept = cachedEntries(cache.name);
    QVERIFY2(kept > 0 && kept < kDistinctEntries / 2, qPrintable(QString::number(kept)));

    releaseCaches();
    QCOMPARE(cachedEntries(cache.name), qsizetype(0));
    cache.fill(0);
    QCOMPARE(cachedEntries(cache.name), qsizetype(1));
}

// Every cache is filled once more as the tests end: the application object, as it goes,
// must leave every one of them empty (no pixmap outlives it).
int main(int argc, char **argv)
{
    int status = 0;
    {
        QApplication app(argc, argv);
        CacheReleaseTest test;
        status = QTest::qExec(&test, argc, argv);
        fillEveryCache();
        for (const FilledCache &cache : filledCaches())
            if (cachedEntries(cache.name) == 0) {
                std::fprintf(stderr, "FAIL: the %s cache is empty before the application ends\n", cache.name);
                status = 1;
            }
    }
    for (const FilledCache &cache : filledCaches())
        if (const qsizetype left = cachedEntries(cache.name); left != 0) {
            std::fprintf(stderr, "FAIL: the %s cache keeps %lld entries after the application\n", cache.name,
                         static_cast<long long>(left));
            status = 1;
        }
    return status;
}

#include "tst_cache_release.moc"
