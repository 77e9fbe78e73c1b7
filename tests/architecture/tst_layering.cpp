/*
 * Checks the include structure of the source tree by reading its files as text, without compiling
 * them. One half builds a graph of folders from quoted includes and looks for cycles in it, first
 * on small planted trees with known answers and then on the real tree. The other half walks from
 * the listed core sources through the project headers they include and tests each Qt header named
 * on the way against the header folders of the permitted modules. Paths and lists come from macros
 * set by the build.
 */
#include <QtTest>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>

// The source tree's floor plan: folders include one another in one direction only, and the
// core library, which the model tests and the fuzzers link without a display, reaches
// nothing of QtGui or QtWidgets, and QtSql only from the results store.
namespace {

const QRegularExpression &quotedInclude()
{
    // Multiline mode lets ^ match at each line start. Only blanks may stand before the #, so an
    // include commented out with // is not counted.
    static const QRegularExpression re(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""),
                                       QRegularExpression::MultilineOption);
    return re;
}

const QRegularExpression &angleInclude()
{
    static const QRegularExpression re(QStringLiteral("^\\s*#\\s*include\\s+<([^>]+)>"),
                                       QRegularExpression::MultilineOption);
    return re;
}

QString readText(const QString &path)
{
    QFile file(path);
    // An unreadable file counts as empty, which looks the same as one without includes; the tests
    // therefore check that they found something before trusting an empty result.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QString folderOf(const QString &relativePath)
{
    // "a/base/x.h" gives "a/base", and a file directly in the root gives an empty name.
    const qsizetype slash = relativePath.lastIndexOf(u'/');
    return slash < 0 ? QString() : relativePath.left(slash);
}

// One include from a file of one folder to a header of another: the evidence for an edge.
struct Edge {
    QString from;
    QString to;
    QString example; // "file includes header"
};

// The folder graph of a source root: one node per folder (a sub-folder is a node of its
// own), one edge per pair of folders with at least one include between them.
QList<Edge> folderEdges(const QString &root)
{
    QHash<QPair<QString, QString>, QString> edges;
    QDirIterator it(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    const QDir rootDir(root);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString file = rootDir.relativeFilePath(path);
        const QString from = folderOf(file);
        auto matches = quotedInclude().globalMatch(readText(path));
        while (matches.hasNext()) {
            const QString header = matches.next().captured(1);
            if (!QFileInfo::exists(rootDir.filePath(header)))
                continue; // a file of the build (a moc output) or of the same folder by bare name
            const QString to = folderOf(header);
            if (to == from)
                continue;
            // Inserting again for the same pair replaces the example, so each pair of folders
            // keeps a single include as its evidence.
            edges.insert({from, to}, file + QStringLiteral(" includes ") + header);
        }
    }
    QList<Edge> list;
    for (auto it = edges.cbegin(); it != edges.cend(); ++it)
        list.append({it.key().first, it.key().second, it.value()});
    // QHash iterates in no fixed order; sorting keeps the reports in a steady order.
    std::sort(list.begin(), list.end(),
              [](const Edge &a, const Edge &b) { return std::tie(a.from, a.to) < std::tie(b.from, b.to); });
    return list;
}

// The loops of the folder graph: its strongly connected components of two or more folders,
// each as its folders and the includes that close it.
QStringList folderLoops(const QList<Edge> &edges)
{
    // The pointers lead into the caller's list, which must stay unchanged while this runs.
    QHash<QString, QList<const Edge *>> out;
    QSet<QString> nodes;
    for (const Edge &edge : edges) {
        out[edge.from].append(&edge);
        nodes.insert(edge.from);
        nodes.insert(edge.to);
    }
    QHash<QString, int> index, low;
    QStringList stack;
    QSet<QString> onStack;
    int next = 0;
    QStringList loops;
    // Tarjan's algorithm: index is the order of first visit, low the smallest index known to be
    // reachable within the current stack. For a -> b -> c -> a the indexes are 0, 1 and 2; c sees
    // a on the stack and gets low 0, which passes back to b and a. Only a then has low equal to
    // index, so it closes the component and takes all three off the stack.
    std::function<void(const QString &)> visit = [&](const QString &node) {
        index[node] = low[node] = next++;
        stack.append(node);
        onStack.insert(node);
        for (const Edge *edge : out.value(node)) {
            if (!index.contains(edge->to)) {
                visit(edge->to);
                // A folder already visited but off the stack belongs to a finished component and
                // cannot be part of this loop, so neither branch lets it lower the value.
                low[node] = std::min(low[node], low[edge->to]);
            } else if (onStack.contains(edge->to)) {
                low[node] = std::min(low[node], index[edge->to]);
            }
        }
        if (low[node] != index[node])
            return;
        QSet<QString> component;
        QString member;
        do {
            member = stack.takeLast();
            onStack.remove(member);
            component.insert(member);
        } while (member != node);
        // A folder alone is no loop, as folderEdges leaves out includes within one folder.
        if (component.size() < 2)
            return;
        QStringList evidence;
        for (const Edge &edge : edges) {
            if (component.contains(edge.from) && component.contains(edge.to))
                evidence.append(QStringLiteral("  %1 -> %2 (%3)").arg(edge.from, edge.to, edge.example));
        }
        QStringList names(component.cbegin(), component.cend());
        names.sort();
        loops.append(names.join(QStringLiteral(", ")) + u'\n' + evidence.join(u'\n'));
    };
    // Starting from sorted names makes the order of the reported loops the same from run to run.
    QStringList sorted(nodes.cbegin(), nodes.cend());
    sorted.sort();
    for (const QString &node : sorted) {
        if (!index.contains(node))
            visit(node);
    }
    return loops;
}

void writeFile(const QString &path, const QByteArray &text)
{
    // QFile creates no folders, so those on the way to the file have to exist first.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

class LayeringTest : public QObject {
    Q_OBJECT

private slots:
    void loopsAreFoundInAPlantedTree_data();
    void loopsAreFoundInAPlantedTree();
    void noFolderIncludesOneThatIncludesItBack();
    void coreLibraryReachesNothingOfQtGui();
};

void LayeringTest::loopsAreFoundInAPlantedTree_data()
{
    // An entry with nothing after the colon plants a header without includes. It is needed
    // wherever another file includes that header, since folderEdges drops includes of files that
    // do not exist.
    QTest::addColumn<QStringList>("files"); // "path:included header" pairs
    QTest::addColumn<int>("loops");

    QTest::newRow("layers in one direction")
        << QStringList{"a/x.h:", "b/y.h:a/x.h", "c/z.cpp:b/y.h", "c/z.h:a/x.h"} << 0;
    QTest::newRow("two folders include each other")
        << QStringList{"a/x.h:b/y.h", "b/y.h:", "b/y.cpp:a/x.h"} << 1;
    QTest::newRow("a loop round three folders")
        << QStringList{"a/x.h:b/y.h", "b/y.h:c/z.h", "c/z.cpp:a/x.h", "c/z.h:"} << 1;
    // Here b includes a/base and a includes b. If a/base were counted as part of a, this would be
    // a loop; as a node of its own it gives none.
    QTest::newRow("a sub-folder is a folder of its own")
        << QStringList{"a/base/x.h:", "b/y.h:a/base/x.h", "a/z.cpp:b/y.h"} << 0;
    QTest::newRow("a parent and its sub-folder in a loop")
        << QStringList{"a/base/x.h:a/z.h", "a/z.h:a/base/x.h"} << 1;
}

void LayeringTest::loopsAreFoundInAPlantedTree()
{
    QFETCH(QStringList, files);
    QFETCH(int, loops);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    for (const QString &entry : files) {
        const QStringList parts = entry.split(u':');
        const QByteArray text = parts[1].isEmpty() ? QByteArray("#pragma once\n")
                                                   : "#include \"" + parts[1].toUtf8() + "\"\n";
        writeFile(root.filePath(parts[0]), text);
    }
    QCOMPARE(folderLoops(folderEdges(root.path())).size(), loops);
}

void LayeringTest::noFolderIncludesOneThatIncludesItBack()
{
    const QString root = QStringLiteral(VELANDORIA_SOURCE_DIR "/src");
    const QList<Edge> edges = folderEdges(root);
    // A wrong root would yield no edges and so no loops, and the test would pass without having
    // looked at anything.
    QVERIFY2(!edges.isEmpty(), qPrintable(root));
    const QStringList loops = folderLoops(edges);
    QVERIFY2(loops.isEmpty(), qPrintable(QStringLiteral("folder loops:\n") + loops.join(u'\n')));
}

void LayeringTest::coreLibraryReachesNothingOfQtGui()
{
    const QString srcRoot = QStringLiteral(VELANDORIA_SOURCE_DIR "/src");
    const QDir qtCore(QStringLiteral(VELANDORIA_QTCORE_HEADERS));
    // Looks for a header known to be in the module. With a wrong folder here, permitted includes
    // written by bare name would be reported as faults.
    QVERIFY2(qtCore.exists(QStringLiteral("QString")), qPrintable(qtCore.path()));
    const QDir qtSql(QStringLiteral(VELANDORIA_QTSQL_HEADERS));
    QVERIFY2(qtSql.exists(QStringLiteral("QSqlDatabase")), qPrintable(qtSql.path()));
    const QString storeFolder = QStringLiteral("progress/store/");

    QStringList pending;
    for (const QString &line : readText(QStringLiteral(VELANDORIA_CORE_SOURCES)).split(u'\n')) {
        if (line.startsWith(srcRoot + u'/'))
            pending.append(line);
    }
    // A missing or misread source list leaves few entries or none, and the walk below would then
    // find no faults for want of files.
    QVERIFY(pending.size() > 20);

    // Every file reachable from the core sources through the project's own includes.
    QSet<QString> seen(pending.cbegin(), pending.cend());
    QStringList faults;
    while (!pending.isEmpty()) {
        const QString path = pending.takeLast();
        const QString text = readText(path);
        const QString file = QDir(srcRoot).relativeFilePath(path);
        auto quoted = quotedInclude().globalMatch(text);
        while (quoted.hasNext()) {
            const QString header = srcRoot + u'/' + quoted.next().captured(1);
            // Marking a header as seen when it is queued means it is read once, even if headers
            // include each other. Names that do not resolve from the source root are not followed.
            if (QFileInfo::exists(header) && !seen.contains(header)) {
                seen.insert(header);
                pending.append(header);
            }
        }
        auto angled = angleInclude().globalMatch(text);
        while (angled.hasNext()) {
            const QString header = angled.next().captured(1);
            // Standard headers such as <vector> and <queue> fall out here; the lower-case form
            // catches headers such as <qtconfigmacros.h>.
            const bool qtHeader = header.startsWith(u'Q') || header.startsWith(QStringLiteral("qt"));
            if (!qtHeader)
                continue;
            // A header counts by its module prefix, as in <QtCore/QString>, or by lying in the
            // module's header folder, as <QString> does. <QPainter> does neither and is a fault
            // anywhere; <QSqlDatabase> is one unless the including file is under progress/store/.
            const bool core = header.startsWith(QStringLiteral("QtCore/")) || qtCore.exists(header);
            const bool sql = header.startsWith(QStringLiteral("QtSql/")) || qtSql.exists(header);
            if (!core && !(sql && file.startsWith(storeFolder)))
                faults.append(file + QStringLiteral(" includes <") + header + u'>');
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

// Runs on QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(LayeringTest)
#include "tst_layering.moc"
