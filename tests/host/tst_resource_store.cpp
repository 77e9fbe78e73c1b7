/*
 * Exercises the resource store on two kinds of data: small stores packed in memory by the tests,
 * and the store embedded in the program, which is compared with the files under the source tree's
 * resources folder. The packed tests build a chain in which packResources yields a PackedStore,
 * its table feeds a ResourceStore, and keys are then read back. The embedded tests rebuild the
 * expected keys and bytes from disk, repeating the font renaming so that the bytes can be compared
 * exactly. The table-driven tests at the end check how a typed address becomes a store key, and
 * then a screen address.
 */
#include "host/base/resource_store.h"
#include "host/base/screen_address.h"
#include "font_family_name.h"
#include "resource_packer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>

#include <set>

using namespace velandoria;

namespace {

// The result borrows the array's memory, so the array must outlive it. Passing the size explicitly
// keeps any zero bytes inside the array.
std::string_view view(const QByteArray &bytes)
{
    return std::string_view(bytes.constData(), std::size_t(bytes.size()));
}

// The Padauk faces are served only under the private family name.
const QList<std::pair<QString, QByteArray>> renamedFonts = {
    {QStringLiteral("fonts/Padauk-Regular.ttf"), "/fonts/Velandoria-Regular.ttf"},
    {QStringLiteral("fonts/Padauk-Bold.ttf"), "/fonts/Velandoria-Bold.ttf"},
};

// Runs the same renameFontFamily call on the source font to get the bytes expected from the store.
// A file that can't be opened gives an empty array, which callers have to tell apart from a real
// font.
QByteArray renamedFont(const QString &relativePath)
{
    QFile file(QStringLiteral(VELANDORIA_SOURCE_DIR "/resources/") + relativePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return renameFontFamily(file.readAll(), QStringLiteral("velandoriaFont")).font;
}

} // namespace

// Qt Test runs each private slot as a test, except those ending in _data, which fill the rows for
// the slot with the same name before the suffix.
class ResourceStoreTest : public QObject
{
    Q_OBJECT
private slots:
    void everyPackedKeyReadsBackItsContentAndNothingElseMatches();
    void identicalContentsAreStoredOnce();
    void emptyStoreFindsNothingAndResolvesHome();
    void embeddedStoreServesEveryResourceFileByteForByte();
    void embeddedFontHasBothKeysAndRereadsAreIdentical();
    void resolveFollowsTheFourSteps_data();
    void resolveFollowsTheFourSteps();
    void addressesReachTheirScreens_data();
    void addressesReachTheirScreens();
};

void ResourceStoreTest::everyPackedKeyReadsBackItsContentAndNothingElseMatches()
{
    std::vector<PackInput> inputs;
    for (int i = 0; i < 400; ++i) {
        // The number in the file name makes each key unique, while i % 7 spreads the files over
        // seven shared folders. For i = 8 the key is "/dir1/file-8.bin" and the content is "63352"
        // repeated four times.
        const std::string key = "/dir" + std::to_string(i % 7) + "/file-" + std::to_string(i) + ".bin";
        QByteArray content = QByteArray::number(i * 7919).repeated(1 + i % 5);
        inputs.push_back({key, content});
    }
    inputs.push_back({"/", "root"});
    // An entry with no bytes must still be found, so a present but empty result differs from a
    // missing key.
    inputs.push_back({"/a", QByteArray()});
    const PackedStore packed = packResources(inputs, 1);
    const ResourceTable table = packed.table();
    const ResourceStore store(table);

    // 400 generated keys plus "/" and "/a".
    QCOMPARE(store.keyCount(), 402u);
    for (const PackInput &input : inputs) {
        const auto bytes = store.read(input.key);
        // A failed check returns from the test, so the optional is not dereferenced when the key
        // is missing.
        QVERIFY2(bytes.has_value(), input.key.c_str());
        QCOMPARE(*bytes, input.content);
    }
    // Near misses: keys are exact and case-sensitive.
    for (const char *miss : {"/dir0/file-0.bi", "/dir0/file-0.bin/", "/DIR0/file-0.bin", "dir0/file-0.bin",
                             "/dir1/file-0.bin", "", "/b", "/a/", "//"})
        QVERIFY2(!store.read(miss).has_value(), miss);
}

void ResourceStoreTest::identicalContentsAreStoredOnce()
{
    const std::vector<PackInput> inputs{{"/one", "same bytes"}, {"/two", "same bytes"}, {"/three", "other"}};
    const PackedStore packed = packResources(inputs, 1);
    QCOMPARE(packed.keyCount, 3u);
    QCOMPARE(packed.storedCount, 2u);
    const ResourceTable table = packed.table();
    const ResourceStore store(table);
    // Equal offsets show that both keys point at one stored copy, which the counts alone would not
    // tie to these two keys.
    QCOMPARE(store.find("/one")->dataOffset, store.find("/two")->dataOffset);
    QCOMPARE(*store.read("/two"), QByteArray("same bytes"));
}

void ResourceStoreTest::emptyStoreFindsNothingAndResolvesHome()
{
    const PackedStore packed = packResources({}, 1);
    const ResourceTable table = packed.table();
    const ResourceStore store(table);
    QVERIFY(!store.read("/index.html").has_value());
    // Home is returned even though this store has no such key, so a resolved address does not
    // guarantee that a read will succeed.
    QCOMPARE(store.resolve("/game/"), std::string_view("/index.html"));
}

void ResourceStoreTest::embeddedStoreServesEveryResourceFileByteForByte()
{
    const ResourceStore &store = ResourceStore::embedded();
    const QString root = QStringLiteral(VELANDORIA_SOURCE_DIR "/resources");
    // Hidden files are listed too, because the key sets are compared exactly below.
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    std::set<std::string> expectedKeys;
    while (it.hasNext()) {
        const QString path = it.next();
        QString relative = QDir(root).relativeFilePath(path);
        // Pages are served from the root, so the six characters of "pages/" are dropped:
        // "pages/learn/index.html" becomes "/learn/index.html".
        if (relative.startsWith(u"pages/"))
            relative = relative.mid(6);
        QByteArray key = "/" + relative.toUtf8();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray expected = file.readAll();
        // A renamed font replaces both key and bytes. Its original path is therefore not expected,
        // and finding it in the store would fail the set comparison.
        for (const auto &[fontPath, fontKey] : renamedFonts) {
            if (relative == fontPath) {
                key = fontKey;
                expected = renamedFont(fontPath);
            }
        }
        const auto bytes = store.read(view(key));
        QVERIFY2(bytes.has_value(), key.constData());
        QVERIFY2(*bytes == expected, key.constData());
        expectedKeys.insert(key.toStdString());
    }
    // This second key for the regular font has no file of its own on disk, so the walk can't
    // produce it.
    expectedKeys.insert("/_next/static/media/d37045f8bbe48bb8-s.p.ttf");

    std::set<std::string> keys;
    store.forEachKey([&](std::string_view key) { keys.insert(std::string(key)); });
    // The loop above finds missing keys; this comparison also finds extra ones.
    QCOMPARE(keys, expectedKeys);
    // The set collapses duplicates, so a key stored twice would show up only in this count.
    QCOMPARE(store.keyCount(), std::uint32_t(expectedKeys.size()));
    for (const char *key : {"/index.html", "/images/background.png", "/images/karen_flag.png",
                            "/images/icon.png", "/icons/icon.png", "/karentoenglish.json"})
        QVERIFY2(store.contains(key), key);
}

void ResourceStoreTest::embeddedFontHasBothKeysAndRereadsAreIdentical()
{
    const ResourceStore &store = ResourceStore::embedded();
    const QByteArray expected = renamedFont(QStringLiteral("fonts/Padauk-Regular.ttf"));
    // Stops here if the font could not be read, rather than comparing the store with an empty
    // array.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(*store.read("/fonts/Velandoria-Regular.ttf"), expected);
    QCOMPARE(*store.read("/_next/static/media/d37045f8bbe48bb8-s.p.ttf"), expected);
    QCOMPARE(store.find("/fonts/Velandoria-Regular.ttf")->dataOffset,
             store.find("/_next/static/media/d37045f8bbe48bb8-s.p.ttf")->dataOffset);
    // Two keys share the regular font's bytes, so there must be fewer stored contents than keys.
    QVERIFY(store.storedCount() < store.keyCount());
    QCOMPARE(*store.read("/karentoenglish.json"), *store.read("/karentoenglish.json"));
}

void ResourceStoreTest::resolveFollowsTheFourSteps_data()
{
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<QByteArray>("entry");
    QTest::newRow("empty") << QByteArray("") << QByteArray("/index.html");
    QTest::newRow("root") << QByteArray("/") << QByteArray("/index.html");
    QTest::newRow("with final slash") << QByteArray("/learn/") << QByteArray("/learn/index.html");
    QTest::newRow("without final slash") << QByteArray("/learn") << QByteArray("/learn/index.html");
    // The query itself ends in a slash, so the cut has to come before the final slash is
    // considered: "/game/normal/" is what remains.
    QTest::newRow("query cut") << QByteArray("/game/normal/?level=2&x=/") << QByteArray("/game/normal/index.html");
    QTest::newRow("fragment cut") << QByteArray("/game/car#start") << QByteArray("/game/car/index.html");
    QTest::newRow("query only") << QByteArray("?x") << QByteArray("/index.html");
    QTest::newRow("html suffix") << QByteArray("/404") << QByteArray("/404.html");
    QTest::newRow("exact html") << QByteArray("/404.html") << QByteArray("/404.html");
    QTest::newRow("not found folder") << QByteArray("/_not-found") << QByteArray("/_not-found/index.html");
    QTest::newRow("data file") << QByteArray("/karentoenglish.json") << QByteArray("/karentoenglish.json");
    // An address that matches no entry falls back to the home page, even when it looks like a
    // file.
    QTest::newRow("missing data file") << QByteArray("/missing.json") << QByteArray("/index.html");
    QTest::newRow("names nothing") << QByteArray("/dictionary/") << QByteArray("/index.html");
    QTest::newRow("capitals") << QByteArray("/GAME/CAR/") << QByteArray("/index.html");
    // Removing one slash leaves "/game/", which is not reduced further to "/game", so the result
    // is home.
    QTest::newRow("only one slash removed") << QByteArray("/game//") << QByteArray("/index.html");
    QTest::newRow("very long") << QByteArray(4000, 'x') << QByteArray("/index.html");
}

void ResourceStoreTest::resolveFollowsTheFourSteps()
{
    // The names and types fetched here must match the columns added in the _data slot.
    QFETCH(QByteArray, address);
    QFETCH(QByteArray, entry);
    QCOMPARE(QByteArray::fromStdString(std::string(ResourceStore::embedded().resolve(view(address)))), entry);
}

void ResourceStoreTest::addressesReachTheirScreens_data()
{
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<QString>("screen");
    QTest::newRow("home") << QByteArray("/") << QStringLiteral("/");
    QTest::newRow("home empty") << QByteArray("") << QStringLiteral("/");
    QTest::newRow("car") << QByteArray("/game/car") << QStringLiteral("/game/car/");
    QTest::newRow("car canonical") << QByteArray("/game/car/") << QStringLiteral("/game/car/");
    QTest::newRow("car capitals") << QByteArray("/GAME/CAR/") << QStringLiteral("/");
    QTest::newRow("normal with query") << QByteArray("/game/normal/?a=1") << QStringLiteral("/game/normal/");
    QTest::newRow("learn menu") << QByteArray("/learn-typing") << QStringLiteral("/learn-typing/");
    QTest::newRow("lesson") << QByteArray("/learn/") << QStringLiteral("/learn/");
    QTest::newRow("dictionary practice") << QByteArray("/dictionary/learn") << QStringLiteral("/dictionary/learn/");
    // The folder has no page of its own, although "/dictionary/learn" below it does, so it leads
    // home.
    QTest::newRow("dictionary folder") << QByteArray("/dictionary/") << QStringLiteral("/");
    QTest::newRow("game menu") << QByteArray("/game") << QStringLiteral("/game/");
    QTest::newRow("fruit ninja") << QByteArray("/game/fruit-ninja") << QStringLiteral("/game/fruit-ninja/");
    QTest::newRow("dictionary game") << QByteArray("/game/dictionary/") << QStringLiteral("/game/dictionary/");
    QTest::newRow("bird") << QByteArray("/game/bird/") << QStringLiteral("/game/bird/");
    QTest::newRow("underwater") << QByteArray("/game/underwater/") << QStringLiteral("/game/underwater/");
    QTest::newRow("404") << QByteArray("/404") << QStringLiteral("/404");
    QTest::newRow("404.html") << QByteArray("/404.html") << QStringLiteral("/404");
    // The not-found page has its own entry in the store but shares one screen address with
    // "/404.html", written without a final slash.
    QTest::newRow("_not-found") << QByteArray("/_not-found/") << QStringLiteral("/404");
    // Here the two steps differ: resolve returns the JSON key itself, but that entry is not a
    // page, so the screen is home.
    QTest::newRow("data file is no screen") << QByteArray("/karentoenglish.json") << QStringLiteral("/");
}

void ResourceStoreTest::addressesReachTheirScreens()
{
    QFETCH(QByteArray, address);
    QFETCH(QString, screen);
    QCOMPARE(screenAddressFor(ResourceStore::embedded(), view(address)), screen);
}

// Supplies a main function with a core application only, so no display is needed. The moc output
// is included afterwards because the Q_OBJECT class is defined in this source file rather than in
// a header.
QTEST_GUILESS_MAIN(ResourceStoreTest)
#include "tst_resource_store.moc"
