// velandoria-respack: packs the resources directory into a generated C++ source, an
// assembler source and the compressed data blob that the assembler includes.
#include "resource_packer.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QSaveFile>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>

namespace {

// Ends the process with status 1, so callers need no error path; destructors of local objects do
// not run.
[[noreturn]] void fail(const QString &message)
{
    std::fprintf(stderr, "velandoria-respack: %s\n", qPrintable(message));
    std::exit(1);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read %1").arg(path));
    return file.readAll();
}

void writeFile(const QString &path, const QByteArray &content)
{
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed write
    // leaves the previous output intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        fail(QStringLiteral("cannot write %1").arg(path));
}

} // namespace

// Runs in fixed stages: parse the arguments, collect files under unique keys, add extra files,
// resolve aliases, then pack and write the three outputs. Any error ends the run through fail.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QString root, stripPrefix, outCpp, outAsm, outBlob;
    std::vector<std::pair<QString, QString>> aliases;
    std::vector<std::pair<QString, QString>> extraFiles;
    QStringList skipped;
    int quality = 11;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString &arg = args[i];
        // Takes the next argument and moves i past it, so the loop does not read a value as an
        // option.
        auto value = [&]() -> QString {
            if (i + 1 >= args.size())
                fail(arg + QStringLiteral(" needs a value"));
            return args[++i];
        };
        auto keyValuePair = [&](const char *usage) {
            const QString pair = value();
            const qsizetype eq = pair.indexOf(u'=');
            // Rejects a missing "=" (-1) and an empty key (0). The split is at the first "=", so
            // "/a=b=c" gives "/a" and "b=c".
            if (eq <= 0)
                fail(QLatin1String(usage));
            return std::pair(pair.left(eq), pair.mid(eq + 1));
        };
        if (arg == u"--root")
            root = value();
        else if (arg == u"--strip-prefix")
            stripPrefix = value();
        else if (arg == u"--alias")
            aliases.push_back(keyValuePair("--alias takes NEWKEY=EXISTINGKEY"));
        else if (arg == u"--file")
            extraFiles.push_back(keyValuePair("--file takes KEY=PATH"));
        else if (arg == u"--skip")
            skipped.append(value());
        else if (arg == u"--quality")
            quality = value().toInt();
        else if (arg == u"--out-cpp")
            outCpp = value();
        else if (arg == u"--out-asm")
            outAsm = value();
        else if (arg == u"--out-blob")
            outBlob = value();
        else
            fail(QStringLiteral("unknown argument %1").arg(arg));
    }
    if (root.isEmpty() || outCpp.isEmpty() || outAsm.isEmpty() || outBlob.isEmpty())
        fail(QStringLiteral("usage: velandoria-respack --root DIR [--strip-prefix P] "
                            "[--skip RELATIVE_PATH]... [--file KEY=PATH]... [--alias NEW=OLD]... --out-cpp F --out-asm F --out-blob F"));

    // Keys are "/" + the path below the root; files below the strip prefix lose it.
    // Skipped files are packed in another form, given with --file.
    std::map<std::string, QByteArray> files;
    const QDir rootDir(root);
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QString relative = rootDir.relativeFilePath(path);
        // Each match removes its entry, so whatever is left after the walk named no file and is
        // reported as an error below.
        if (skipped.removeOne(relative))
            continue;
        // The prefix is compared as plain text, so its trailing slash matters: with "res/",
        // "res/a.png" gets the key "/a.png".
        if (!stripPrefix.isEmpty() && relative.startsWith(stripPrefix))
            relative = relative.mid(stripPrefix.size());
        std::string key = "/";
        key += relative.toStdString();
        // Stripping can make two paths meet: "res/a.png" and "a.png" both become "/a.png". emplace
        // keeps the first, and the clash stops the run.
        if (!files.emplace(key, readFile(path)).second)
            fail(QStringLiteral("two files give the key %1").arg(QString::fromStdString(key)));
    }
    if (!skipped.isEmpty())
        fail(QStringLiteral("skipped file %1 is not under the root").arg(skipped.first()));
    // These keys are used exactly as given, with no leading "/" added.
    for (const auto &[key, path] : extraFiles) {
        if (!files.emplace(key.toStdString(), readFile(path)).second)
            fail(QStringLiteral("two files give the key %1").arg(key));
    }
    // Aliases come after all files so they can point at any of them. They join the same map in
    // command-line order, so one may also target an earlier alias.
    for (const auto &[alias, target] : aliases) {
        const auto found = files.find(target.toStdString());
        if (found == files.end())
            fail(QStringLiteral("alias target %1 is not a resource").arg(target));
        const QByteArray content = found->second;
        if (!files.emplace(alias.toStdString(), content).second)
            fail(QStringLiteral("alias %1 is already a resource").arg(alias));
    }

    // The map iterates in key order, so the packer's input order does not depend on how the file
    // system lists the directory.
    std::vector<velandoria::PackInput> inputs;
    for (const auto &[key, content] : files)
        inputs.push_back({key, content});

    try {
        const velandoria::PackedStore store = velandoria::packResources(inputs, quality);
        // Both generated sources get this same symbol name, which ties the table in the C++ file
        // to the data in the assembler file.
        const std::string dataSymbol = "velandoria_embedded_resource_data";
        writeFile(outBlob, store.data);
        writeFile(outCpp, QByteArray::fromStdString(velandoria::generatedSource(
                                   store, "kEmbeddedResourceTable", dataSymbol)));
        // The blob path is made absolute so that it does not depend on the directory the assembler
        // runs in.
        writeFile(outAsm, QByteArray::fromStdString(velandoria::generatedAssembly(
                                   dataSymbol, QFileInfo(outBlob).absoluteFilePath().toStdString())));
        std::printf("velandoria-respack: %u keys, %u stored contents, %lld compressed bytes\n",
                    store.keyCount, store.storedCount, static_cast<long long>(store.data.size()));
    } catch (const std::exception &e) {
        fail(QString::fromUtf8(e.what()));
    }
    return 0;
}
