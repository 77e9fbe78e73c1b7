// The shipped dictionary word list resources/karentoenglish.json, as the
// word-list builder writes it from data/wordlist/. Each checker is first
// shown to catch the fault it guards against, then run on the shipped file.

#include "hint_typing.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <optional>

using namespace velandoria;
using namespace Qt::StringLiterals;

namespace {

// The build passes the source directory in, so the files are found whatever directory the test is
// run from.
const QString sourceDir = QStringLiteral(VELANDORIA_SOURCE_DIR);

// One entry of the list. The fields stand in the order of memberNames, because parseEntries fills
// them by position; "const" is a C++ keyword, hence the field name constant.
struct Entry
{
    QString word;
    QString verb;
    QString meaning;
    QString constant;
    QString book;
};

// Serves both as the set of required members and as their order in the file; its size also gives
// the number of lines per entry in layoutProblem.
const QStringList memberNames = {u"word"_s, u"verb"_s, u"meaning"_s, u"const"_s, u"book"_s};

// Karen alphabet order of first letters.
const QString alphabet = QStringLiteral(
    u"\u1000\u1001\u1002\u1003\u1004\u1005\u1006\u1061\u100A\u1010\u1011\u1012\u1014"
    u"\u1015\u1066\u1016\u1018\u1019\u101A\u101B\u101C\u101D\u101E\u101F\u1021\u1027");

// The two spellings differ only in their first character, so replacing one with the other keeps
// the word's length.
const QString sourceVowel = QStringLiteral(u"\u102C\u103A");
const QString programVowel = QStringLiteral(u"\u1065\u103A");

// Gives the place of the word's first letter in the alphabet, 0 to 25. An empty word or an unknown
// first letter gets 26, behind all letters, so U+1027 has rank 25 and a Latin letter 26.
int alphabetRank(const QString &word)
{
    const qsizetype i = word.isEmpty() ? -1 : alphabet.indexOf(word.front());
    return i < 0 ? int(alphabet.size()) : int(i);
}

// The learner can finish the word in the dictionary practice by pressing the keys the
// on-screen keyboard lights.
bool typableToTheEnd(const QString &word)
{
    return typeByKeyboardHints(word).done;
}

// A file that cannot be opened gives the same empty result as an empty file. It is read without
// text mode, so carriage returns reach layoutProblem unchanged.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Parses the JSON; an empty problem text means it is an array of objects with
// exactly the five string members.
QList<Entry> parseEntries(const QByteArray &json, QString *problem)
{
    // Parsing stops at the first fault and returns an empty list, so a caller never gets half of
    // the entries.
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        *problem = u"not JSON: "_s + error.errorString();
        return {};
    }
    if (!doc.isArray()) {
        *problem = u"top level is not an array"_s;
        return {};
    }
    QList<Entry> entries;
    const QJsonArray array = doc.array();
    for (qsizetype i = 0; i < array.size(); ++i) {
        // Entries are counted from 1 in messages.
        const QString where = u"entry %1: "_s.arg(i + 1);
        if (!array[i].isObject()) {
            *problem = where + u"not an object"_s;
            return {};
        }
        const QJsonObject object = array[i].toObject();
        // Together with the lookup of each name below, the count proves the set exact: five
        // members among which all five names are found leave no room for another.
        if (object.size() != memberNames.size()) {
            *problem = where + u"%1 members"_s.arg(object.size());
            return {};
        }
        QStringList values;
        for (const QString &name : memberNames) {
            // A missing member yields an undefined value, which is no string either, so one test
            // covers both faults.
            if (!object.value(name).isString()) {
                *problem = where + u"member \"%1\" is missing or not a string"_s.arg(name);
                return {};
            }
            values.append(object.value(name).toString());
        }
        entries.append({values[0], values[1], values[2], values[3], values[4]});
    }
    // Clears what the caller's string may hold from before, since empty text is the sign of
    // success.
    problem->clear();
    return entries;
}

// The text inside a JSON string: only the escapes JSON requires (quote,
// backslash, control characters), never an escaped non-ASCII character.
QString escapeProblem(QStringView value)
{
    // Works on the text as it stands in the file, before any unescaping.
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != u'\\')
            continue;
        // Happens when the quote that ends the line is itself escaped: the member pattern takes
        // that quote as the closing one and leaves the backslash at the end of the value.
        if (i + 1 >= value.size())
            return u"lone backslash"_s;
        // Steps onto the escaped character, so the second backslash of an escaped pair is not
        // taken for the start of another escape.
        const QChar next = value[++i];
        if (next == u'u') {
            bool ok = false;
            // At most four digits are read, fewer when the value ends first, so that sliced stays
            // inside the text.
            const uint code = value.sliced(i + 1, std::min<qsizetype>(4, value.size() - i - 1))
                                  .toUInt(&ok, 16);
            if (!ok)
                return u"bad \\u escape"_s;
            if (code >= 0x80)
                return u"non-ASCII character written as \\u escape"_s;
            if (code >= 0x20)
                return u"unneeded \\u escape"_s;
            // i stands on the u; four further is the last digit, and the loop's own step moves
            // past it.
            i += 4;
        } else if (!QStringView(u"\"\\nrtbf").contains(next)) {
            return u"unneeded escape \\"_s + next;
        }
    }
    return {};
}

// The written layout: "[", then per entry "  {", the five members in order
// at four blanks, "  }" (with a comma but after the last), "]", one final
// line feed, no carriage returns.
QString layoutProblem(const QByteArray &raw)
{
    // Faults of the whole file come first, since they would otherwise show up as puzzling faults
    // of single lines.
    if (raw.startsWith("\xEF\xBB\xBF"))
        return u"byte-order mark"_s;
    if (raw.contains('\r'))
        return u"carriage return"_s;
    if (!raw.endsWith('\n'))
        return u"no final line feed"_s;
    if (raw.endsWith("\n\n"))
        return u"more than one final line feed"_s;
    // The final line feed is cut off before splitting; otherwise the last line would be an empty
    // string and not the closing bracket.
    const QStringList lines = QString::fromUtf8(raw.chopped(1)).split(u'\n');
    if (lines.size() < 2 || lines.front() != u"["_s || lines.back() != u"]"_s)
        return u"not framed by [ and ] lines"_s;
    const qsizetype bodyLines = lines.size() - 2;
    // Five members and the two brace lines make seven. Two entries thus give 14 body lines, the
    // first starting at line index 1 and the second at 8.
    const qsizetype linesPerEntry = memberNames.size() + 2;
    if (bodyLines % linesPerEntry != 0)
        return u"entries are not seven lines each"_s;
    // Captures the name, the still escaped value and the optional comma. The value runs to the
    // last quote on the line, so escaped quotes stay inside it.
    static const QRegularExpression member(uR"re(^    "([a-z]+)": "(.*)"(,?)$)re"_s);
    const qsizetype count = bodyLines / linesPerEntry;
    for (qsizetype e = 0; e < count; ++e) {
        const qsizetype first = 1 + e * linesPerEntry;
        const QString where = u"entry %1: "_s.arg(e + 1);
        if (lines[first] != u"  {"_s)
            return where + u"opening line is not \"  {\""_s;
        for (qsizetype m = 0; m < memberNames.size(); ++m) {
            const QRegularExpressionMatch match = member.match(lines[first + 1 + m]);
            if (!match.hasMatch())
                return where + u"member line not \"    \\\"key\\\": \\\"value\\\"\""_s;
            if (match.captured(1) != memberNames[m])
                return where + u"member %1 is \"%2\", expected \"%3\""_s.arg(m + 1).arg(
                           match.captured(1), memberNames[m]);
            const bool last = m + 1 == memberNames.size();
            // The comma has to be missing exactly on the last member: both sides are true there
            // and false on the four before it.
            if (match.captured(3).isEmpty() != last)
                return where + u"comma after member %1 wrong"_s.arg(m + 1);
            const QString escape = escapeProblem(match.captured(2));
            if (!escape.isEmpty())
                return where + escape;
        }
        // Only the last entry closes without a comma.
        const QString closing = e + 1 == count ? u"  }"_s : u"  },"_s;
        if (lines[first + linesPerEntry - 1] != closing)
            return where + u"closing line is not \""_s + closing + u'"';
    }
    return {};
}

// Rules every entry of the list keeps; one text per broken rule.
QStringList entryProblems(const QList<Entry> &entries)
{
    // Unlike the layout check this one goes on after a fault, so one entry can add several texts.
    QStringList problems;
    QSet<QString> words;
    // Rank 0 is the lowest there is, so the first entry is never out of order.
    int previousRank = 0;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const Entry &e = entries[i];
        const QString where = u"entry %1: "_s.arg(i + 1);
        // An empty word is also reported by the next rule, because typing it does not count as
        // done.
        if (e.word.isEmpty())
            problems << where + u"empty word"_s;
        if (const HintTyping typing = typeByKeyboardHints(e.word); !typing.done)
            problems << where + u"word cannot be typed to the end: stuck at %1 / %2 on \"%3\""_s.arg(
                                    QString::number(typing.typed), QString::number(e.word.size()), typing.stuckOn);
        if (e.word.contains(sourceVowel))
            problems << where + u"word keeps U+102C U+103A"_s;
        if (words.contains(e.word))
            problems << where + u"duplicate word"_s;
        words.insert(e.word);
        // Compares first letters only; words with the same first letter may stand in any order
        // here. The source-order test further down checks that part.
        const int rank = alphabetRank(e.word);
        if (rank < previousRank)
            problems << where + u"first letter out of alphabet order"_s;
        // Taken over even after a fault, so one misplaced word does not taint the rest: ranks 0,
        // 25, 1, 2 report only the third entry.
        previousRank = rank;
        // A word may go without a meaning, but a meaning that is there needs its semicolon.
        if (!e.meaning.isEmpty() && !e.meaning.contains(u';'))
            problems << where + u"meaning has no semicolon"_s;
        if (e.meaning.contains(u'\t'))
            problems << where + u"meaning has a tab"_s;
        // These three members belong to the format but carry nothing in this list.
        if (!e.verb.isEmpty() || !e.constant.isEmpty() || !e.book.isEmpty())
            problems << where + u"verb, const or book not empty"_s;
    }
    return problems;
}

// Splits a source file into its lines, leaving out blank ones and those with # in the first
// column. The kept lines are not trimmed, so a blank at the end of a word stays part of it.
QStringList contentLines(const QByteArray &raw)
{
    QStringList lines;
    for (const QString &line : QString::fromUtf8(raw).split(u'\n')) {
        if (!line.trimmed().isEmpty() && !line.startsWith(u'#'))
            lines.append(line);
    }
    return lines;
}

// Writes one entry in the shipped layout, without the comma or line feed after it; the caller adds
// those. Word and meaning go in without escaping, which lets the rows below hand in escapes, right
// or wrong, as raw text.
QByteArray entryJson(const QString &word, const QString &meaning = u"to go; to move away"_s)
{
    return (u"  {\n    \"word\": \""_s + word + u"\",\n    \"verb\": \"\",\n    \"meaning\": \""_s
            + meaning + u"\",\n    \"const\": \"\",\n    \"book\": \"\"\n  }"_s)
        .toUtf8();
}

} // namespace

// Reads the shipped list once and holds it against three things: its written layout, the rules for
// single entries, and the source files in data/wordlist. The tests only read the two members, so
// they do not depend on each other's order.
class TestWordlistData : public QObject
{
    Q_OBJECT

private slots:
    // When this fails, Qt Test runs none of the test functions, so they can take a parsed list for
    // granted.
    void initTestCase();

    void parserRejectsMalformedLists_data();
    void parserRejectsMalformedLists();
    void shippedFileIsAnArrayOfFiveStringMembers();

    void keyboardHintsTypeWordsToTheEnd_data();
    void keyboardHintsTypeWordsToTheEnd();

    void layoutCheckCatchesFaults_data();
    void layoutCheckCatchesFaults();
    void shippedFileHasTheWrittenLayout();

    void entryRulesCatchFaults_data();
    void entryRulesCatchFaults();
    void shippedEntriesKeepTheRules();

    void sourceWordsAppearInProgramSpelling_data();
    void sourceWordsAppearInProgramSpelling();
    void entriesAreTheTypableSourceWordsInSourceOrderPerLetter();
    void meaningsAreThoseOfTheMeaningsFile();

private:
    // The bytes as read, for the layout check; m_entries holds the same file parsed, for the
    // checks of content.
    QByteArray m_raw;
    QList<Entry> m_entries;
};

void TestWordlistData::initTestCase()
{
    m_raw = readFile(sourceDir + u"/resources/karentoenglish.json"_s);
    QVERIFY2(!m_raw.isEmpty(), "resources/karentoenglish.json missing or empty");
    QString problem;
    m_entries = parseEntries(m_raw, &problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TestWordlistData::parserRejectsMalformedLists_data()
{
    QTest::addColumn<QByteArray>("json");
    // How the expected message begins; empty means that the list has to be accepted.
    QTest::addColumn<QString>("problem");

    QTest::newRow("well formed") << "[" + entryJson(u"\u101C\u1032\u1064"_s) + "]" << QString();
    QTest::newRow("object at top level") << QByteArray(R"({"word": "x"})")
                                         << u"top level is not an array"_s;
    QTest::newRow("not JSON") << QByteArray("[{\"word\": }]") << u"not JSON"_s;
    QTest::newRow("four members")
        << QByteArray(R"([{"word": "a", "verb": "", "meaning": "", "const": ""}])")
        << u"entry 1: 4 members"_s;
    QTest::newRow("six members")
        << QByteArray(
               R"([{"word": "a", "verb": "", "meaning": "", "const": "", "book": "", "x": ""}])")
        << u"entry 1: 6 members"_s;
    QTest::newRow("member not a string")
        << QByteArray(R"([{"word": "a", "verb": "", "meaning": 3, "const": "", "book": ""}])")
        << u"entry 1: member \"meaning\""_s;
    // Has five members, so it passes the count and is caught only by the lookup of "const".
    QTest::newRow("misspelt member")
        << QByteArray(R"([{"word": "a", "verb": "", "meaning": "", "cons": "", "book": ""}])")
        << u"entry 1: member \"const\""_s;
    QTest::newRow("array element") << QByteArray(R"([["a"]])") << u"entry 1: not an object"_s;
}

void TestWordlistData::parserRejectsMalformedLists()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, problem);
    QString found;
    parseEntries(json, &found);
    // Only the beginning is compared, because the parser's own error text or further detail may
    // follow it.
    if (problem.isEmpty())
        QCOMPARE(found, QString());
    else
        QVERIFY2(found.startsWith(problem), qPrintable(found));
}

void TestWordlistData::shippedFileIsAnArrayOfFiveStringMembers()
{
    QVERIFY(!m_entries.isEmpty());
    QCOMPARE(m_entries.front().word, u"\u1000"_s);
}

// The check drives the dictionary practice itself, so it follows the practice's rule:
// a hint that no key types, or a key whose text the practice refuses, ends the word.
void TestWordlistData::keyboardHintsTypeWordsToTheEnd_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("done");
    // Counted in characters of the word, not in key presses: the fused unit below goes in with one
    // key but counts as two of the three.
    QTest::addColumn<int>("typed");
    QTest::addColumn<QString>("stuckOn");

    QTest::newRow("one letter") << u"\u1000"_s << true << 1 << QString();
    QTest::newRow("fused unit on one key") << u"\u1000\u1063\u103A"_s << true << 3 << QString();
    QTest::newRow("bare U+1062, then U+1062 U+103A")
        << u"\u1000\u1062\u1062\u103A"_s << true << 4 << QString();
    QTest::newRow("U+101B U+103E through the Shift+Q letter")
        << u"\u101C\u102B\u1019\u1065\u103A\u101B\u103E\u1038"_s << true << 8 << QString();
    QTest::newRow("blank at the end") << u"\u1000\u1010 "_s << true << 3 << QString();
    // The same character passes at index 2, where U+103A follows it, and stops the word at index
    // 6, where nothing does.
    QTest::newRow("bare U+1063 at the end")
        << u"\u101E\u101B\u1063\u103A\u1012\u102D\u1063"_s << false << 6 << u"\u1063"_s;
    QTest::newRow("em dash") << u"\u1011\u1032\u2014\u1027"_s << false << 2 << u"\u2014"_s;
    QTest::newRow("line feed") << u"\u1000\n\u1010"_s << false << 1 << u"\n"_s;
    QTest::newRow("Latin letter") << u"\u1000a"_s << false << 1 << u"a"_s;
    // Nothing is left to type, yet an empty word does not count as done.
    QTest::newRow("empty") << QString() << false << 0 << QString();
}

void TestWordlistData::keyboardHintsTypeWordsToTheEnd()
{
    QFETCH(QString, word);
    QFETCH(bool, done);
    QFETCH(int, typed);
    QFETCH(QString, stuckOn);
    const HintTyping typing = typeByKeyboardHints(word);
    QCOMPARE(typing.done, done);
    QCOMPARE(typing.typed, qsizetype(typed));
    QCOMPARE(typing.stuckOn, stuckOn);
}

void TestWordlistData::layoutCheckCatchesFaults_data()
{
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QString>("problem");

    const QByteArray one = entryJson(u"\u1000\u1036"_s);
    const QByteArray two = entryJson(u"\u1001\u1036"_s);
    const QByteArray good = "[\n" + one + ",\n" + two + "\n]\n";
    QTest::newRow("as written") << good << QString();
    // The raw literal keeps its backslashes, so the file text holds three escapes that JSON
    // allows.
    QTest::newRow("quote and backslash escaped")
        << "[\n" + entryJson(u"\u1000"_s, uR"(say; \"hi\" \\ \n)"_s) + "\n]\n" << QString();
    QTest::newRow("no final line feed") << good.chopped(1) << u"no final line feed"_s;
    QTest::newRow("two final line feeds") << good + "\n" << u"more than one final line feed"_s;
    // The text is copied first, since replace changes the array it is called on and good serves
    // the other rows.
    QTest::newRow("carriage returns") << QByteArray(good).replace("\n", "\r\n")
                                      << u"carriage return"_s;
    QTest::newRow("byte-order mark") << "\xEF\xBB\xBF" + good << u"byte-order mark"_s;
    // Member lines are shifted too, but the opening brace line comes before them and is reported
    // first.
    QTest::newRow("four-space indentation")
        << QByteArray(good).replace("\n  ", "\n    ") << u"entry 1: opening line"_s;
    QTest::newRow("tab indentation") << QByteArray(good).replace("    \"", "\t\"")
                                     << u"entry 1: member line"_s;
    QTest::newRow("no blank after colon") << QByteArray(good).replace("\": ", "\":")
                                          << u"entry 1: member line"_s;
    // One body line is no multiple of seven, so the check ends before it looks at any member.
    QTest::newRow("members on one line")
        << QByteArray("[\n"
                      R"({"word": "a", "verb": "", "meaning": "", "const": "", "book": ""})"
                      "\n]\n")
        << u"entries are not seven lines each"_s;
    // Swaps the two names by way of a third one; without it the second replacement would make both
    // names the same and the third could not tell them apart.
    QTest::newRow("members swapped")
        << QByteArray(good).replace("\"verb\"", "\"tmp\"").replace("\"meaning\"", "\"verb\"")
               .replace("\"tmp\"", "\"meaning\"")
        << u"entry 1: member 2 is \"meaning\""_s;
    QTest::newRow("non-ASCII escaped")
        << "[\n" + entryJson(u"\\u1000"_s) + "\n]\n"
        << u"entry 1: non-ASCII character written as \\u escape"_s;
    QTest::newRow("slash escaped") << "[\n" + entryJson(u"\u1000"_s, u"a\\/b; c"_s) + "\n]\n"
                                   << u"entry 1: unneeded escape"_s;
    // The comma is right after the first entry, so the fault is reported for the second.
    QTest::newRow("comma after last entry") << "[\n" + one + ",\n" + two + ",\n]\n"
                                            << u"entry 2: closing line"_s;
}

void TestWordlistData::layoutCheckCatchesFaults()
{
    QFETCH(QByteArray, raw);
    QFETCH(QString, problem);
    const QString found = layoutProblem(raw);
    if (problem.isEmpty())
        QCOMPARE(found, QString());
    else
        QVERIFY2(found.startsWith(problem), qPrintable(u"found: "_s + found));
}

void TestWordlistData::shippedFileHasTheWrittenLayout()
{
    QCOMPARE(layoutProblem(m_raw), QString());
}

void TestWordlistData::entryRulesCatchFaults_data()
{
    // Words and meanings are matched by index, so both lists of a row need the same length.
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("meanings");
    // Holds a whole message here, not just its beginning as in the tables above.
    QTest::addColumn<QString>("problem");

    // The three letters have the ranks 0, 1 and 25.
    const QString ka = u"\u1000"_s;                 // first letter
    const QString kha = u"\u1001\u1036"_s;          // second letter
    const QString eh = u"\u1027\u102B"_s;           // last letter
    const QString laSourceSpelling = u"\u101C\u102C\u103A"_s;
    const QString laProgramSpelling = u"\u101C\u1065\u103A"_s;
    const QString meaning = u"to go; to move away"_s;

    QTest::newRow("keeps the rules") << QStringList{ka, kha, laProgramSpelling, eh}
                                     << QStringList{meaning, QString(), meaning, meaning}
                                     << QString();
    // Six characters with the dash at index 3, hence three typed of six.
    QTest::newRow("em dash") << QStringList{u"\u1010\u102F\u1064\u2014\u101C\u1062"_s}
                             << QStringList{QString()}
                             << u"entry 1: word cannot be typed to the end: stuck at 3 / 6 on \"\u2014\""_s;
    QTest::newRow("bare U+1063 at the end")
        << QStringList{ka, u"\u101E\u101B\u1063\u103A\u1012\u102D\u1063"_s}
        << QStringList{QString(), QString()}
        << u"entry 2: word cannot be typed to the end: stuck at 6 / 7 on \"\u1063\""_s;
    QTest::newRow("source spelling of the vowel")
        << QStringList{ka, laSourceSpelling} << QStringList{QString(), QString()}
        << u"entry 2: word keeps U+102C U+103A"_s;
    QTest::newRow("duplicate") << QStringList{ka, kha, kha}
                               << QStringList{QString(), QString(), QString()}
                               << u"entry 3: duplicate word"_s;
    QTest::newRow("letters out of order") << QStringList{kha, ka}
                                          << QStringList{QString(), QString()}
                                          << u"entry 2: first letter out of alphabet order"_s;
    // The ranks are 6, 7 and 8, although U+1061 has the highest code point of the three; sorting
    // by code point would fail here.
    QTest::newRow("U+1061 between U+1006 and U+100A")
        << QStringList{u"\u1006\u1030"_s, u"\u1061\u1030"_s, u"\u100A\u1030"_s}
        << QStringList{QString(), QString(), QString()} << QString();
    // Rank 7 is followed by rank 3.
    QTest::newRow("U+1061 after U+1003")
        << QStringList{u"\u1061\u1030"_s, u"\u1003\u1030"_s} << QStringList{QString(), QString()}
        << u"entry 2: first letter out of alphabet order"_s;
    QTest::newRow("meaning without headword") << QStringList{ka} << QStringList{u"to go"_s}
                                              << u"entry 1: meaning has no semicolon"_s;
    QTest::newRow("meaning with tab") << QStringList{ka} << QStringList{u"to go;\tmove"_s}
                                      << u"entry 1: meaning has a tab"_s;
    QTest::newRow("empty word") << QStringList{QString()} << QStringList{QString()}
                                << u"entry 1: empty word"_s;
}

void TestWordlistData::entryRulesCatchFaults()
{
    QFETCH(QStringList, words);
    QFETCH(QStringList, meanings);
    QFETCH(QString, problem);
    // Fields without a column of their own stay empty, so they cannot break a rule by themselves.
    QList<Entry> entries;
    for (qsizetype i = 0; i < words.size(); ++i)
        entries.append({words[i], {}, meanings[i], {}, {}});
    const QStringList found = entryProblems(entries);
    // A row that breaks one rule may break others too, so the expected text only has to be among
    // those found, while a good row has to give none.
    if (problem.isEmpty())
        QCOMPARE(found, QStringList());
    else
        QVERIFY2(found.contains(problem), qPrintable(found.join(u" | "_s)));
}

void TestWordlistData::shippedEntriesKeepTheRules()
{
    const QStringList problems = entryProblems(m_entries);
    // Shows the first ten at most, to keep the output readable when many entries are wrong.
    QVERIFY2(problems.isEmpty(), qPrintable(problems.mid(0, 10).join(u"\n"_s)));
}

// Words written in the list with U+102C U+103A stand in the dictionary with
// U+1065 U+103A; words that cannot be typed to the end are left out.
void TestWordlistData::sourceWordsAppearInProgramSpelling_data()
{
    QTest::addColumn<QString>("sourceWord");
    QTest::addColumn<QString>("shippedWord"); // empty: not shipped

    QTest::newRow("vowel once") << u"\u1000\u1036\u102C\u103A"_s << u"\u1000\u1036\u1065\u103A"_s;
    QTest::newRow("vowel inside")
        << u"\u1000\u1036\u1038\u1000\u1030\u102C\u103A\u1012\u102D\u1038"_s
        << u"\u1000\u1036\u1038\u1000\u1030\u1065\u103A\u1012\u102D\u1038"_s;
    // Both places have to change, not just the first.
    QTest::newRow("vowel twice") << u"\u1019\u1032\u102C\u103A\u101A\u102F\u102C\u103A"_s
                                 << u"\u1019\u1032\u1065\u103A\u101A\u102F\u1065\u103A"_s;
    QTest::newRow("no vowel") << u"\u1000\u1036\u101C\u102D"_s << u"\u1000\u1036\u101C\u102D"_s;
    QTest::newRow("em dash") << u"\u1010\u102F\u1064\u2014\u101C\u1062"_s << QString();
    QTest::newRow("em dash before U+1027") << u"\u1011\u1032\u2014\u1027\u102D\u1064"_s
                                         << QString();
    QTest::newRow("bare U+1063 at the end") << u"\u101E\u101B\u1063\u103A\u1012\u102D\u1063"_s
                                          << QString();
}

void TestWordlistData::sourceWordsAppearInProgramSpelling()
{
    QFETCH(QString, sourceWord);
    QFETCH(QString, shippedWord);
    const QStringList source = contentLines(readFile(sourceDir + u"/data/wordlist/sgaw-word-list.txt"_s));
    // Without this, a row for a left-out word would pass even if the source list had never held
    // the word.
    QVERIFY2(source.contains(sourceWord), "the table's word is not in the source list");
    const bool shipsSourceForm = std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry &e) {
        return e.word == sourceWord;
    });
    // Counted rather than merely looked for, so that a word shipped twice fails as well.
    const qsizetype shippedCount = std::count_if(m_entries.begin(), m_entries.end(),
                                                 [&](const Entry &e) { return e.word == shippedWord; });
    if (shippedWord.isEmpty()) {
        // The left-out words of the table do not contain the vowel, so their source form is the
        // only spelling to look for.
        QVERIFY(!shipsSourceForm);
    } else {
        QCOMPARE(shippedCount, 1);
        // The source form may be shipped only when there was nothing to replace in it.
        QCOMPARE(shipsSourceForm, sourceWord == shippedWord);
    }
}

// Nothing dropped beyond the words that cannot be typed to the end and repeated
// words, nothing added, and within one first letter the order of the source list.
void TestWordlistData::entriesAreTheTypableSourceWordsInSourceOrderPerLetter()
{
    const QStringList source = contentLines(readFile(sourceDir + u"/data/wordlist/sgaw-word-list.txt"_s));
    QVERIFY(!source.isEmpty());
    QHash<int, QStringList> expectedPerLetter;
    QSet<QString> seen;
    // Taken by value, because the spelling is changed in place.
    for (QString word : source) {
        // Replaced before the two checks below, so that two source words that become the same in
        // program spelling count as repeated, and the first one keeps its place.
        word.replace(sourceVowel, programVowel);
        if (!typableToTheEnd(word) || seen.contains(word))
            continue;
        seen.insert(word);
        expectedPerLetter[alphabetRank(word)].append(word);
    }
    QHash<int, QStringList> shippedPerLetter;
    for (const Entry &e : m_entries)
        shippedPerLetter[alphabetRank(e.word)].append(e.word);

    // seen holds every expected word once, so its size is the number of entries the list has to
    // have.
    QCOMPARE(m_entries.size(), seen.size());
    // Runs up to and including 26, the rank of words with an unknown first letter. value() gives
    // an empty list for a rank without words, so letters missing on both sides agree.
    for (int rank = 0; rank <= alphabet.size(); ++rank)
        QCOMPARE(shippedPerLetter.value(rank), expectedPerLetter.value(rank));
}

void TestWordlistData::meaningsAreThoseOfTheMeaningsFile()
{
    const QStringList lines = contentLines(readFile(sourceDir + u"/data/wordlist/meanings.tsv"_s));
    QVERIFY(!lines.isEmpty());
    QHash<QString, QString> meanings;
    for (const QString &line : lines) {
        const QStringList fields = line.split(u'\t');
        // A line is a word, one tab and its meaning; a second tab would make a third field and
        // fail here.
        QCOMPARE(fields.size(), 2);
        // A second insert would silently replace the first meaning.
        QVERIFY2(!meanings.contains(fields[0]), qPrintable(u"listed twice: "_s + fields[0]));
        meanings.insert(fields[0], fields[1]);
    }
    qsizetype withMeaning = 0;
    for (const Entry &e : m_entries) {
        // A word the file does not list gives an empty string, so its entry has to have an empty
        // meaning.
        QCOMPARE(e.meaning, meanings.value(e.word));
        withMeaning += !e.meaning.isEmpty();
    }
    // The loop starts from the entries and would not notice a listed word that is not shipped;
    // such a word leaves this count one short.
    QCOMPARE(withMeaning, meanings.size()); // every meaning found its word
}

// Runs without an application object: the checks deal only with text, files and JSON and show no
// window.
QTEST_APPLESS_MAIN(TestWordlistData)
#include "tst_wordlist_data.moc"
