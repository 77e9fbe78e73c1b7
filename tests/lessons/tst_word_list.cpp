/*
 * Checks the two loaders of the word list against each other and against the key tokens they rest
 * on. Plain loading keeps entries as written as long as they have a word; typable loading trims
 * the words, merges repeats and keeps those of two to nine tokens. The first tests pin down the
 * token table and the greedy splitting. The later ones put a small list into a FixtureStore and
 * run both loaders over the same store, and the last compares the embedded list with the file in
 * the source tree.
 */
#include "host/base/resource_store.h"
#include "lessons/word_list.h"
#include "support/model/fixture_store.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace velandoria;
using namespace velandoria::testing;
using namespace Qt::StringLiterals;

namespace {

// Places the list at the address the loaders read, beside a home page. The failure test builds its
// inputs itself, because there either of the two may be absent.
std::vector<PackInput> withList(const QByteArray &list)
{
    return {{"/index.html", kHomePage}, {std::string(wordListAddress), list}};
}

// Keeps order and repeats, so comparing the result also checks that plain loading neither sorts
// nor merges.
QStringList plainWords(const QList<WordListEntry> &entries)
{
    QStringList words;
    for (const WordListEntry &entry : entries)
        words.append(entry.word);
    return words;
}

QStringList typableWords(const TypableWordList &list)
{
    QStringList words;
    for (const TypableWord &word : list.words)
        words.append(word.word);
    return words;
}

// Asks Qt's own parser for the message expected from a broken text, so that the rows need not
// spell out wording that belongs to Qt. It is meant for text that does not parse.
QString parserMessage(const QByteArray &text)
{
    QJsonParseError error;
    QJsonDocument::fromJson(text, &error);
    return error.errorString();
}

// "ကနိးကစုၥ်": the eight tokens က န ိ း က စ ု ၥ်.
const QString eightTokens = u"\u1000\u1014\u102D\u1038\u1000\u1005\u102F\u1065\u103A"_s;

} // namespace

class WordListTest : public QObject
{
    Q_OBJECT
private slots:
    void keyTokensAreTheUnshiftedLayerInRowOrder();
    void textsSplitGreedilyIntoKeyTokens_data();
    void textsSplitGreedilyIntoKeyTokens();
    void eachRuleKeepsItsOwnWords_data();
    void eachRuleKeepsItsOwnWords();
    void typableWordsCarryTheirTokens();
    void plainLoadingKeepsEveryMember();
    void failuresEmptyPlainLoadingAndReportATypableError_data();
    void failuresEmptyPlainLoadingAndReportATypableError();
    void plainLoadingOfTheShippedListKeepsEveryEntryInFileOrder();
};

void WordListTest::keyTokensAreTheUnshiftedLayerInRowOrder()
{
    // The blanks separate tokens, since a token may hold two code points, as the one for a does:
    // U+1012 U+103A. The four rows of 10, 12, 11 and 9 tokens pair up by position with the 42
    // characters of keys, so the seventh token of the second row, U+1000, belongs to u.
    const QString texts = u"\u1041 \u1042 \u1043 \u1044 \u1045 \u1046 \u1047 \u1048 \u1049 \u1040 "
                          u"\u1006 \u1010 \u1014 \u1019 \u1021 \u1015 \u1000 \u1004 \u101E \u1005 \u101F \u105C "
                          u"\u1012\u103A \u103B \u102D \u103A \u102B \u1037 \u103C \u102F \u1030 \u1038 \u104A "
                          u"\u1016 \u1011 \u1001 \u101C \u1018 \u100A \u1065\u103A \u101A \u1063\u103A"_s;
    const QString keys = u"1234567890qwertyuiop[]asdfghjkl;'zxcvbnm,."_s;

    QStringList tokenTexts;
    QString tokenKeys;
    for (const KeyToken &token : keyTokens()) {
        tokenTexts.append(token.text);
        tokenKeys.append(QChar(token.key));
    }
    // Compared first, so that a missing or extra token shows up as a wrong count before the long
    // lists are compared.
    QCOMPARE(tokenTexts.size(), keyTokenCount);
    QCOMPARE(tokenTexts, texts.split(u' '));
    QCOMPARE(tokenKeys, keys);

    // The way back from text to key works because no two tokens share a text. Half of a
    // two-code-point token, such as U+1012 or U+1065 alone, has no key and appears among the
    // refused texts below.
    for (const KeyToken &token : keyTokens())
        QCOMPARE(keyForToken(token.text), std::optional<char16_t>(token.key));
    // Text that only a shifted key types, or no key at all, has no key here.
    for (const QString &text : {u"\u1062"_s, u"\u101B"_s, u"\u1012"_s, u"`"_s, u"-"_s, u"\u1065"_s, QString()})
        QVERIFY2(!keyForToken(text), qPrintable(text));
}

void WordListTest::textsSplitGreedilyIntoKeyTokens_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("typable");
    QTest::addColumn<QStringList>("tokens");

    QTest::newRow("the eight tokens of a dictionary word")
        << eightTokens << true
        << QStringList{u"\u1000"_s, u"\u1014"_s, u"\u102D"_s, u"\u1038"_s, u"\u1000"_s, u"\u1005"_s, u"\u102F"_s,
                       u"\u1065\u103A"_s};
    // Six code points, three tokens. U+1012 alone is no token, so a split that took one code point
    // at a time would fail at once; U+103A is a token of its own and must not be cut off here.
    QTest::newRow("two-code-point tokens stay whole")
        << u"\u1012\u103A\u1063\u103A\u1065\u103A"_s << true
        << QStringList{u"\u1012\u103A"_s, u"\u1063\u103A"_s, u"\u1065\u103A"_s};
    QTest::newRow("digits") << u"\u1041\u1040"_s << true << QStringList{u"\u1041"_s, u"\u1040"_s};
    // No text gives an empty list, not a missing one, so a caller that needs at least one token
    // has to check the count.
    QTest::newRow("empty text") << QString() << true << QStringList{};
    // One code point without a token spoils the whole text: U+1000 has a key, U+1062 does not, and
    // no partial list comes back. The tokens column is not looked at in such rows.
    QTest::newRow("a shifted vowel sign") << u"\u1000\u1062"_s << false << QStringList{};
    QTest::newRow("a shifted letter") << u"\u101B\u103E\u1038"_s << false << QStringList{};
    QTest::newRow("a blank") << u"\u1000 \u1010"_s << false << QStringList{};
    QTest::newRow("a self-typing key") << u"\u1000-"_s << false << QStringList{};
}

void WordListTest::textsSplitGreedilyIntoKeyTokens()
{
    QFETCH(QString, text);
    QFETCH(bool, typable);
    QFETCH(QStringList, tokens);
    const std::optional<QStringList> split = splitKeyTokens(text);
    QCOMPARE(split.has_value(), typable);
    if (typable) {
        QCOMPARE(*split, tokens);
        // Joining the tokens must give the text back, which proves that no code point was dropped,
        // changed or moved.
        QCOMPARE(split->join(QString()), text);
    }
}

void WordListTest::eachRuleKeepsItsOwnWords_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("plain");
    QTest::addColumn<QStringList>("typable");

    const QString kaTa = u"\u1000\u1010"_s;
    const QString kaNa = u"\u1000\u1014"_s;
    // The limit counts tokens, not code points. eightTokens already has nine code points because
    // its last token has two, so nine holds ten code points and is still accepted.
    const QString nine = eightTokens + u"\u1000"_s;
    const QString ten = nine + u"\u1014"_s;

    QTest::newRow("blank-only words are dropped by both")
        << QStringList{u"   "_s, u"\t\n "_s, kaTa, u""_s} << QStringList{kaTa} << QStringList{kaTa};
    QTest::newRow("entries without a word are dropped by both")
        << QStringList{QString(), kaTa} << QStringList{kaTa} << QStringList{kaTa};
    QTest::newRow("plain keeps blanks, typable trims them")
        << QStringList{kaTa + u" "_s, u"\n "_s + kaNa + u"  "_s}
        << QStringList{kaTa + u" "_s, u"\n "_s + kaNa + u"  "_s} << QStringList{kaTa, kaNa};
    // Trimming comes before the search for repeats: the four words become kaTa, kaNa, kaTa, kaTa,
    // and the later two kaTa fall away. Plain loading keeps all four with their blanks.
    QTest::newRow("words differing in trailing blanks count once, the first in place")
        << QStringList{kaTa + u" "_s, kaNa, kaTa, kaTa + u"  "_s}
        << QStringList{kaTa + u" "_s, kaNa, kaTa, kaTa + u"  "_s} << QStringList{kaTa, kaNa};
    // U+1014 with its blank is trimmed first and then counts as one token, so the blank does not
    // help it over the minimum of two.
    QTest::newRow("one-token words are not typable words")
        << QStringList{u"\u1000"_s, u"\u1014 "_s, kaTa} << QStringList{u"\u1000"_s, u"\u1014 "_s, kaTa}
        << QStringList{kaTa};
    QTest::newRow("nine tokens are accepted, ten are not")
        << QStringList{ten, nine} << QStringList{ten, nine} << QStringList{nine};
    QTest::newRow("untypable words stay in plain loading")
        << QStringList{u"\u1000\u1062"_s, u"\u1000 \u1010"_s, u"\u1000\n\u1010"_s, kaNa}
        << QStringList{u"\u1000\u1062"_s, u"\u1000 \u1010"_s, u"\u1000\n\u1010"_s, kaNa} << QStringList{kaNa};
}

// Both loaders read the same store, so the two expected lists differ by their rules alone. The
// error must stay empty because each row leaves at least one typable word.
void WordListTest::eachRuleKeepsItsOwnWords()
{
    QFETCH(QStringList, words);
    QFETCH(QStringList, plain);
    QFETCH(QStringList, typable);
    const FixtureStore fixture(withList(wordListJson(words)));

    QCOMPARE(plainWords(loadWordList(fixture.store())), plain);
    const TypableWordList list = loadTypableWords(fixture.store());
    QCOMPARE(typableWords(list), typable);
    QCOMPARE(list.error, QString());
}

void WordListTest::typableWordsCarryTheirTokens()
{
    // The trailing blank has no token, so the word can be split only after trimming; both the word
    // and its tokens must be those of the trimmed text.
    const FixtureStore fixture(withList(wordListJson({eightTokens + u" "_s})));
    const TypableWordList list = loadTypableWords(fixture.store());
    QCOMPARE(list.words.size(), 1);
    QCOMPARE(list.words[0].word, eightTokens);
    QCOMPARE(list.words[0].tokens, *splitKeyTokens(eightTokens));
}

void WordListTest::plainLoadingKeepsEveryMember()
{
    const QByteArray list = R"([
      {"word": "\u1000\u1010 ", "verb": "v", "meaning": "1. gentle;\nquiet", "const": "c", "book": "b"},
      {"word": "\u1000\u1014", "meaning": 7}
    ])";
    const FixtureStore fixture(withList(list));
    const QList<WordListEntry> entries = loadWordList(fixture.store());
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries[0].word, u"\u1000\u1010 "_s);
    QCOMPARE(entries[0].verb, u"v"_s);
    QCOMPARE(entries[0].meaning, u"1. gentle;\nquiet"_s);
    // The JSON member is called const, which C++ reserves, hence the different field name.
    QCOMPARE(entries[0].constant, u"c"_s);
    QCOMPARE(entries[0].book, u"b"_s);
    // Members other than the word are read as text or not at all.
    QCOMPARE(entries[1].meaning, QString());
    // The second entry has no book at all, and its meaning is the number 7; both read as empty
    // text and the entry stays. A word that is not text is treated more strictly, as the failure
    // rows show.
    QCOMPARE(entries[1].book, QString());
}

void WordListTest::failuresEmptyPlainLoadingAndReportATypableError_data()
{
    QTest::addColumn<bool>("listPresent");
    QTest::addColumn<bool>("homePresent");
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<int>("plainCount");
    QTest::addColumn<QString>("error");

    const QString failed = wordListLoadFailed.toString();
    // With the list absent, the store answers with the home page, so the loader tries to parse
    // that page as JSON and reports the parser's message for it.
    QTest::newRow("missing list: the home page does not parse")
        << false << true << QByteArray() << 0 << parserMessage(kHomePage);
    // Without a home page there is nothing to answer with, and the general message is expected
    // instead.
    QTest::newRow("missing list and home page") << false << false << QByteArray() << 0 << failed;
    QTest::newRow("not JSON") << true << true << QByteArray(R"([{"word": "x")") << 0
                              << parserMessage(R"([{"word": "x")");
    QTest::newRow("empty file") << true << true << QByteArray() << 0 << parserMessage(QByteArray());
    // This parses as JSON but has the wrong shape, so there is no parser message to pass on and
    // the general one is used.
    QTest::newRow("top level an object") << true << true << QByteArray(R"({"word": "\u1000\u1010"})") << 0 << failed;
    // One bad element empties the whole list: the good entry before it is not kept by either
    // loader.
    QTest::newRow("an element that is not an object")
        << true << true << QByteArray(R"([{"word": "\u1000\u1010"}, "\u1000\u1014"])") << 0 << failed;
    QTest::newRow("a word that is not text")
        << true << true << QByteArray(R"([{"word": "\u1000\u1010"}, {"word": 12}])") << 0 << failed;
    QTest::newRow("an empty array") << true << true << QByteArray("[]") << 0 << noTypableWords.toString();
    // Plain loading succeeds here with two entries while typable loading fails, since the first
    // word needs a shifted key and the second has one token.
    QTest::newRow("nothing typable") << true << true << QByteArray(R"([{"word": "\u1000\u1062"}, {"word": "\u1000"}])")
                                     << 2 << noTypableWords.toString();
}

void WordListTest::failuresEmptyPlainLoadingAndReportATypableError()
{
    QFETCH(bool, listPresent);
    QFETCH(bool, homePresent);
    QFETCH(QByteArray, list);
    QFETCH(int, plainCount);
    QFETCH(QString, error);

    // The font keeps the pack from being empty in the row that has neither list nor home page.
    std::vector<PackInput> inputs{{"/fonts/Padauk-Regular.ttf", "font bytes"}};
    if (homePresent)
        inputs.push_back({"/index.html", kHomePage});
    if (listPresent)
        inputs.push_back({std::string(wordListAddress), list});
    const FixtureStore fixture(inputs);

    QCOMPARE(loadWordList(fixture.store()).size(), plainCount);
    const TypableWordList typable = loadTypableWords(fixture.store());
    QVERIFY(typable.words.isEmpty());
    // Guards the table itself: an expected error that was empty would match a load that reported
    // nothing.
    QVERIFY(!error.isEmpty());
    QCOMPARE(typable.error, error);
}

void WordListTest::plainLoadingOfTheShippedListKeepsEveryEntryInFileOrder()
{
    // Read from the source tree, so the test needs that tree at the place known when it was built.
    QFile file(QStringLiteral(VELANDORIA_SOURCE_DIR "/resources/karentoenglish.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonArray shipped = QJsonDocument::fromJson(file.readAll()).array();
    QStringList fileWords;
    for (const QJsonValue &entry : shipped)
        fileWords.append(entry.toObject().value(u"word"_s).toString());

    const QList<WordListEntry> entries = loadWordList(ResourceStore::embedded());
    // A fixed count, to be changed together with the shipped list whenever entries are added or
    // removed.
    QCOMPARE(entries.size(), 10566);
    // fileWords is gathered without leaving anything out, so this holds only while no shipped
    // entry has a missing or blank word, which plain loading would drop.
    QCOMPARE(plainWords(entries), fileWords);
    QCOMPARE(entries.front().word, u"\u1000"_s);
    QCOMPARE(entries.back().meaning, shipped.last().toObject().value(u"meaning"_s).toString());
}

QTEST_GUILESS_MAIN(WordListTest)
#include "tst_word_list.moc"
