// Builds resources/karentoenglish.json from data/wordlist/: the S'gaw Karen
// word list in the program's spelling, restricted to the words the dictionary
// practice lets a learner type to the end, ordered by first letter, with the
// English meanings of data/wordlist/meanings.tsv.
//
// Usage: velandoria-wordlist DATA_DIR OUTPUT_JSON

#include "hint_typing.h"
#include "lessons/word_list.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QList>
#include <QSaveFile>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <optional>

using namespace velandoria;

namespace {

QTextStream &out()
{
    // Built on the first call and shared by later ones, so all report lines go through one buffer
    // in order.
    static QTextStream stream(stdout);
    return stream;
}

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

// The list writes this vowel as U+102C U+103A; the layout types U+1065 U+103A.
QString toProgramSpelling(QString word)
{
    // Applied to the list words and to the keys of the meanings alike; the lookup by word in main
    // matches only while both sides use the same spelling.
    word.replace(QStringLiteral(u"\u102C\u103A"), QStringLiteral(u"\u1065\u103A"));
    return word;
}

// Karen alphabet order of first letters.
constexpr char16_t alphabet[] = {
    u'\u1000', u'\u1001', u'\u1002', u'\u1003', u'\u1004', u'\u1005', u'\u1006',
    u'\u1061', u'\u100A', u'\u1010', u'\u1011', u'\u1012', u'\u1014', u'\u1015',
    u'\u1066', u'\u1016', u'\u1018', u'\u1019', u'\u101A', u'\u101B', u'\u101C',
    u'\u101D', u'\u101E', u'\u101F', u'\u1021', u'\u1027',
};
constexpr int alphabetSize = int(std::size(alphabet));

// Position of the word's first letter in the alphabet; alphabetSize when the
// letter is not in it, so such words sort after every listed letter.
int alphabetRank(const QString &word)
{
    if (word.isEmpty())
        return alphabetSize;
    // The index in the table is the rank, so U+1061 ranks 7, between U+1006 and U+100A, despite
    // its higher code. A failed search returns the end, whose distance is alphabetSize.
    const auto *it = std::find(std::begin(alphabet), std::end(alphabet), word.front().unicode());
    return int(it - std::begin(alphabet));
}

QList<uint> codePoints(const QString &text)
{
    // UCS-4 counts a surrogate pair as one, where QString::size() would count two.
    return text.toUcs4();
}

void appendJsonString(QString &json, const QString &text)
{
    json += u'"';
    for (QChar c : text) {
        const char16_t u = c.unicode();
        switch (u) {
        case u'"': json += QLatin1String("\\\""); break;
        case u'\\': json += QLatin1String("\\\\"); break;
        case u'\n': json += QLatin1String("\\n"); break;
        case u'\r': json += QLatin1String("\\r"); break;
        case u'\t': json += QLatin1String("\\t"); break;
        case u'\b': json += QLatin1String("\\b"); break;
        case u'\f': json += QLatin1String("\\f"); break;
        default:
            if (u < 0x20)
                json += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
            else
                json += c;
        }
    }
    json += u'"';
}

struct Entry
{
    QString word;
    QString meaning;
};

// Two-space indentation, one member per line, one blank after each colon.
QByteArray toJson(const QList<Entry> &entries)
{
    QString json = QStringLiteral("[");
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const Entry &e = entries[i];
        // The array order is the order in the output. Members without data are still written, as
        // empty strings, so every object has the same five keys.
        const std::pair<QLatin1String, QString> members[] = {
            {QLatin1String("word"), e.word},     {QLatin1String("verb"), QString()},
            {QLatin1String("meaning"), e.meaning}, {QLatin1String("const"), QString()},
            {QLatin1String("book"), QString()},
        };
        // The comma is written before each entry but the first, which leaves none after the last
        // one.
        json += i == 0 ? QLatin1String("\n  {\n") : QLatin1String(",\n  {\n");
        for (size_t m = 0; m < std::size(members); ++m) {
            json += QLatin1String("    \"") + members[m].first + QLatin1String("\": ");
            appendJsonString(json, members[m].second);
            json += m + 1 < std::size(members) ? QLatin1String(",\n") : QLatin1String("\n");
        }
        json += QLatin1String("  }");
    }
    // An empty list closes on the same line and gives "[]".
    json += entries.isEmpty() ? QLatin1String("]\n") : QLatin1String("\n]\n");
    return json.toUtf8();
}

// An unreadable file gives nullopt after a message, while an empty file gives an empty string,
// which callers treat as read.
std::optional<QString> readUtf8(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        err() << "cannot read " << path << ": " << file.errorString() << Qt::endl;
        return std::nullopt;
    }
    return QString::fromUtf8(file.readAll());
}

// Lines that are neither blank nor '#' comments, with their line numbers.
QList<std::pair<int, QString>> contentLines(const QString &text)
{
    QList<std::pair<int, QString>> lines;
    const QStringList all = text.split(u'\n');
    for (qsizetype i = 0; i < all.size(); ++i) {
        QString line = all[i];
        // The file is opened without text translation, so CRLF endings leave a carriage return
        // that would otherwise become part of the word.
        if (line.endsWith(u'\r'))
            line.chop(1);
        // Trimming serves only this test: a kept line retains its outer blanks, and '#' marks a
        // comment only in the first column. "a", blank, "#x", "b" yields (1, a) and (4, b).
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        lines.append({int(i + 1), line});
    }
    return lines;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        err() << "usage: velandoria-wordlist DATA_DIR OUTPUT_JSON" << Qt::endl;
        return 2;
    }
    const QDir dataDir(args[1]);
    const QString outputPath = args[2];

    const auto listText = readUtf8(dataDir.filePath(QStringLiteral("sgaw-word-list.txt")));
    const auto meaningsText = readUtf8(dataDir.filePath(QStringLiteral("meanings.tsv")));
    // Tested after both reads, so one run reports both files if neither can be read.
    if (!listText || !meaningsText)
        return 1;

    int sourceWords = 0;
    int repeats = 0;
    QStringList untypable;
    QList<QString> words;
    QSet<QString> seen;
    for (const auto &[lineNumber, line] : contentLines(*listText)) {
        ++sourceWords;
        const QString word = toProgramSpelling(line);
        // This test comes before the one for repeats, so an untypable word listed twice is
        // reported twice and never counted as a repeat. Source words therefore equal untypable
        // plus repeats plus kept words.
        if (!typeByKeyboardHints(word).done) {
            untypable.append(word);
            continue;
        }
        if (seen.contains(word)) {
            ++repeats;
            continue;
        }
        // The set answers the repeat test; the list keeps the source order, which the stable sort
        // below depends on.
        seen.insert(word);
        words.append(word);
    }

    QHash<QString, QString> meanings;
    bool meaningsValid = true;
    for (const auto &[lineNumber, line] : contentLines(*meaningsText)) {
        // Without a tab this is -1, and both left() and mid() then return the whole line; the tab
        // <= 0 test below rejects that case as well as an empty word.
        const qsizetype tab = line.indexOf(u'\t');
        // Converted before the duplicate test, so two lines whose spellings become the same count
        // as one word listed twice.
        const QString word = toProgramSpelling(line.left(tab));
        const QString meaning = line.mid(tab + 1).trimmed();
        QString problem;
        if (tab <= 0 || meaning.isEmpty())
            problem = QStringLiteral("expected word TAB meaning");
        else if (meaning.contains(u'\t'))
            problem = QStringLiteral("more than one tab");
        else if (!meaning.contains(u';'))
            problem = QStringLiteral("meaning has no semicolon after its headword");
        else if (meanings.contains(word))
            problem = QStringLiteral("word listed twice");
        // Bad lines are skipped but reading goes on, so one run lists every problem; the check
        // after the loop then stops before any output is written.
        if (!problem.isEmpty()) {
            err() << "meanings.tsv:" << lineNumber << ": " << problem << Qt::endl;
            meaningsValid = false;
            continue;
        }
        meanings.insert(word, meaning);
    }
    if (!meaningsValid)
        return 1;

    // Only the first letter is compared. Words sharing it, and those outside the alphabet at the
    // end, stay in source order, which an unstable sort would not guarantee.
    std::stable_sort(words.begin(), words.end(), [](const QString &a, const QString &b) {
        return alphabetRank(a) < alphabetRank(b);
    });

    QList<Entry> entries;
    entries.reserve(words.size());
    int outsideAlphabet = 0;
    int upTo4 = 0, upTo8 = 0;
    int meaningsWritten = 0, meaningsUpTo4 = 0;
    QSet<QString> usedMeanings;
    for (const QString &word : words) {
        // Accepted meanings are never empty, so an empty value here means the word has none; the
        // entry is still written.
        const QString meaning = meanings.value(word);
        const qsizetype length = codePoints(word).size();
        if (alphabetRank(word) == alphabetSize)
            ++outsideAlphabet;
        // The counts are cumulative: a word of 3 code points adds to both, one of 6 only to upTo8.
        if (length <= 4)
            ++upTo4;
        if (length <= 8)
            ++upTo8;
        if (!meaning.isEmpty()) {
            usedMeanings.insert(word);
            ++meaningsWritten;
            if (length <= 4)
                ++meaningsUpTo4;
        }
        entries.append({word, meaning});
    }

    // The typable-word rule of the dictionary screens, for the report only.
    QSet<QString> accepted;
    for (const Entry &e : entries) {
        const QString word = e.word.trimmed();
        if (word.isEmpty() || accepted.contains(word))
            continue;
        // Affects only the reported count; a word failing this rule is already in entries and
        // stays in the output.
        const auto tokens = splitKeyTokens(word);
        if (tokens && tokens->size() >= minTypableTokens && tokens->size() <= maxTypableTokens)
            accepted.insert(word);
    }

    QSaveFile output(outputPath);
    const QByteArray json = toJson(entries);
    // The order matters: QSaveFile writes to a temporary file and replaces the target only on
    // commit, so a failed open or short write leaves an existing output file untouched.
    if (!output.open(QIODevice::WriteOnly) || output.write(json) != json.size() || !output.commit()) {
        err() << "cannot write " << outputPath << ": " << output.errorString() << Qt::endl;
        return 1;
    }

    out() << "source words:                " << sourceWords << Qt::endl;
    out() << "dropped, not typable to the end: " << untypable.size() << Qt::endl;
    for (const QString &word : untypable)
        out() << "  " << word << Qt::endl;
    out() << "dropped, repeated:           " << repeats << Qt::endl;
    out() << "entries:                     " << entries.size() << Qt::endl;
    out() << "first letter not in alphabet: " << outsideAlphabet << Qt::endl;
    out() << "words of at most 4 / at most 8 code points / all: " << upTo4 << " / " << upTo8
          << " / " << entries.size() << Qt::endl;
    out() << "typable words (2 to 9 key tokens): " << accepted.size() << Qt::endl;
    out() << "meanings written:            " << meaningsWritten << " (" << meaningsUpTo4
          << " on words of at most 4 code points)" << Qt::endl;
    // Words are unique by now, so each used meaning counts once. The rest include meanings for
    // words dropped above as untypable.
    const int unused = int(meanings.size() - usedMeanings.size());
    if (unused > 0)
        out() << "meanings for words not in the list: " << unused << Qt::endl;
    out() << "wrote " << outputPath << " (" << json.size() << " bytes)" << Qt::endl;
    return 0;
}
