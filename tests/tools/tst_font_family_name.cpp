// The build step that gives the embedded fonts their private family name.

#include "font_family_name.h"

#include <QFile>
#include <QMap>
#include <QRawFont>
#include <QTest>

using namespace velandoria;
using namespace Qt::StringLiterals;

namespace {

// Both the name handed to the renamer and the one expected back: 14 ASCII characters, within the 1
// to 63 it accepts.
const QString newFamily = u"velandoriaFont"_s;

// Reads four bytes with the highest first, as font files store numbers: 00 01 00 00 gives
// 0x00010000. The uchar cast keeps a negative char from filling the upper bits. The caller must
// keep at + 3 inside the array.
quint32 be32(const QByteArray &b, qsizetype at)
{
    quint32 v = 0;
    for (int i = 0; i < 4; ++i)
        v = v << 8 | uchar(b[at + i]);
    return v;
}

quint16 be16(const QByteArray &b, qsizetype at)
{
    return quint16(uchar(b[at]) << 8 | uchar(b[at + 1]));
}

void put16(QByteArray &b, quint16 v)
{
    b.append(char(v >> 8)).append(char(v));
}

void put32(QByteArray &b, quint32 v)
{
    put16(b, quint16(v >> 16));
    put16(b, quint16(v));
}

// One name record as a test writes it. Platform 1 is Macintosh and 3 is Windows; nameTable()
// derives the encoding and language from the platform.
struct Name
{
    quint16 platform;
    quint16 id;
    QString text;
};

// A name table of format 0: Windows records in UTF-16BE, Macintosh ones in one byte.
QByteArray nameTable(const QList<Name> &names)
{
    QByteArray records, strings;
    for (const Name &n : names) {
        QByteArray text;
        // The stored length is in bytes, so "Bold" takes 4 on platform 1 and 8 on the others.
        if (n.platform == 1)
            text = n.text.toLatin1();
        else
            for (QChar c : n.text)
                put16(text, c.unicode());
        // Six 16-bit fields make a 12-byte record: platform, encoding, language, name ID, length
        // and offset. names() relies on this order.
        put16(records, n.platform);
        put16(records, n.platform == 1 ? 0 : 1);
        put16(records, n.platform == 1 ? 0 : 0x409);
        put16(records, n.id);
        put16(records, quint16(text.size()));
        // Taken before the text is appended, so the offset points at this record's own text; the
        // first is 0.
        put16(records, quint16(strings.size()));
        strings += text;
    }
    QByteArray table;
    put16(table, 0);
    put16(table, quint16(names.size()));
    // Where the strings start, counted from the table's beginning: two records give 6 + 24 = 30.
    put16(table, quint16(6 + records.size()));
    return table + records + strings;
}

// A 54-byte head table holding filler and, at offset 12, the magic number the renamer looks for.
// The filler is not zero, so a byte that gets cleared shows up in a comparison.
QByteArray headTable()
{
    QByteArray head(54, '\x11');
    for (int i = 0; i < 4; ++i)
        head[12 + i] = "\x5F\x0F\x3C\xF5"[i];
    return head;
}

// A font file as a careless writer lays it out: tables back to back without padding,
// every checksum zero.
QByteArray fontFile(const QList<std::pair<QByteArray, QByteArray>> &tables, quint32 version = 0x00010000)
{
    QByteArray out;
    put32(out, version);
    put16(out, quint16(tables.size()));
    // The three search fields stay zero, which parse() would report, so an empty problem list for
    // the output shows that they were computed anew.
    put16(out, 0);
    put16(out, 0);
    put16(out, 0);
    // Table data follows the 12-byte header and one 16-byte entry per table. Two tables put it at
    // 44; with the 54 bytes of head first, name lands at 98, which is not a multiple of 4.
    quint32 offset = 12 + 16 * quint32(tables.size());
    QByteArray data;
    for (const auto &[tag, bytes] : tables) {
        out += tag;
        put32(out, 0);
        put32(out, offset + quint32(data.size()));
        put32(out, quint32(bytes.size()));
        data += bytes;
    }
    return out + data;
}

// The font as a reader sees it.
struct ParsedFont
{
    // Sorted by tag whatever the order in the file, so parse() has to check the directory's order
    // itself.
    QMap<QByteArray, QByteArray> tables;
    // One entry per broken rule, empty when parse() found none; comparing it with an empty list
    // makes a failing test name the rule.
    QStringList problems;
};

// Adds the data up as 32-bit words, wrapping on overflow, which is the checksum a font directory
// holds. A short tail counts as if filled with zeros, so a table sums the same with or without its
// padding.
quint32 sum(const QByteArray &data)
{
    quint32 s = 0;
    QByteArray padded = data;
    // The outer modulo keeps a full last word from gaining four more bytes: a size of 54 gains 2,
    // a size of 56 gains 0.
    padded.append((4 - padded.size() % 4) % 4, '\0');
    for (qsizetype i = 0; i < padded.size(); i += 4)
        s += be32(padded, i);
    return s;
}

// Collects broken rules instead of stopping at the first, so one run shows them together. The
// header and directory must be complete, as be16() and be32() do not check their range.
ParsedFont parse(const QByteArray &font)
{
    ParsedFont parsed;
    const int count = be16(font, 4);
    const int selector = be16(font, 8);
    // The selector must be the exponent of the largest power of two not above the table count.
    // Four tables need 64, 2 and 0 in the three fields; five need 64, 2 and 16.
    if (be16(font, 6) != (16 << selector) || (1 << selector) > count || (2 << selector) <= count
        || be16(font, 10) != count * 16 - be16(font, 6))
        parsed.problems << u"search fields"_s;
    QByteArray previousTag;
    for (int i = 0; i < count; ++i) {
        const qsizetype at = 12 + 16 * i;
        const QByteArray tag = font.mid(at, 4);
        const quint32 offset = be32(font, at + 8);
        QByteArray data = font.mid(offset, be32(font, at + 12));
        // The <= catches a repeated tag as well as a wrong order; the empty tag at the start sorts
        // below a four-byte one.
        if (tag <= previousTag)
            parsed.problems << u"directory not sorted at "_s + QString::fromLatin1(tag);
        previousTag = tag;
        if (offset % 4 != 0)
            parsed.problems << u"unaligned "_s + QString::fromLatin1(tag);
        QByteArray summed = data;
        // The checksum of head is defined with bytes 8 to 11 counted as zero, because that field
        // is filled in last, from the sum of the whole file.
        if (tag == "head")
            summed.replace(8, 4, QByteArray(4, '\0'));
        if (sum(summed) != be32(font, at + 4))
            parsed.problems << u"checksum of "_s + QString::fromLatin1(tag);
        parsed.tables.insert(tag, data);
    }
    if (font.size() % 4 != 0)
        parsed.problems << u"file not padded"_s;
    // The adjustment in head is chosen to bring the whole file to this sum, so changing a single
    // byte afterwards breaks it.
    if (sum(font) != 0xB1B0AFBA)
        parsed.problems << u"checkSumAdjustment"_s;
    return parsed;
}

// Name ID -> text, per platform ("3:1" is the Windows family name).
QMap<QString, QString> names(const QByteArray &table)
{
    QMap<QString, QString> out;
    const int count = be16(table, 2);
    const int storage = be16(table, 4);
    for (int i = 0; i < count; ++i) {
        const qsizetype at = 6 + 12 * i;
        const quint16 platform = be16(table, at);
        // The record's offset counts from the string area, not from the start of the table.
        const QByteArray text = table.mid(storage + be16(table, at + 10), be16(table, at + 8));
        QString decoded;
        if (platform == 1)
            decoded = QString::fromLatin1(text);
        else
            for (qsizetype j = 0; j + 1 < text.size(); j += 2)
                decoded.append(QChar(be16(text, j)));
        // Encoding and language are not part of the key, so of two records that differ only there
        // the later one remains.
        out.insert(u"%1:%2"_s.arg(platform).arg(be16(table, at + 6)), decoded);
    }
    return out;
}

// A file that cannot be opened reads as empty bytes, which the caller has to check for.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

using NameTexts = QMap<QString, QString>;
Q_DECLARE_METATYPE(Name)

class TestFontFamilyName : public QObject
{
    Q_OBJECT

private slots:
    void familyRecordsTakeTheNewName_data();
    void familyRecordsTakeTheNewName();
    void everythingElseKeepsItsBytes();
    void rejectsWhatItCannotRename_data();
    void rejectsWhatItCannotRename();
    void padaukFacesLoadUnderTheNewFamily_data();
    void padaukFacesLoadUnderTheNewFamily();
};

// In these rows family records take the bare new name, full names add the style unless it is
// Regular, and PostScript names join it with a hyphen even then.
void TestFontFamilyName::familyRecordsTakeTheNewName_data()
{
    QTest::addColumn<QList<Name>>("input");
    QTest::addColumn<NameTexts>("expected");

    // The unique name, ID 3, is expected as the PostScript name, a semicolon and the version text.
    // The typographic row has no version record and expects the PostScript name alone.
    QTest::newRow("regular face, Windows names")
        << QList<Name>{{3, 1, u"Padauk"_s}, {3, 2, u"Regular"_s}, {3, 3, u"SIL: Padauk Regular"_s},
                       {3, 4, u"Padauk"_s}, {3, 5, u"Version 5.000"_s}, {3, 6, u"Padauk-Regular"_s}}
        << NameTexts{{u"3:1"_s, newFamily},
                                  {u"3:2"_s, u"Regular"_s},
                                  {u"3:3"_s, u"velandoriaFont-Regular;Version 5.000"_s},
                                  {u"3:4"_s, newFamily},
                                  {u"3:5"_s, u"Version 5.000"_s},
                                  {u"3:6"_s, u"velandoriaFont-Regular"_s}};
    // "Bold Italic" keeps its space in ID 4 and loses it in ID 6. No ID 3 goes in and none is
    // expected, so records are replaced, not added.
    QTest::newRow("bold italic face, Macintosh and Windows names")
        << QList<Name>{{1, 1, u"Padauk"_s}, {1, 2, u"Bold Italic"_s}, {1, 4, u"Padauk Bold Italic"_s},
                       {1, 6, u"Padauk-BoldItalic"_s}, {3, 1, u"Padauk"_s}, {3, 2, u"Bold Italic"_s},
                       {3, 4, u"Padauk Bold Italic"_s}, {3, 6, u"Padauk-BoldItalic"_s}}
        << NameTexts{{u"1:1"_s, newFamily},
                                  {u"1:2"_s, u"Bold Italic"_s},
                                  {u"1:4"_s, u"velandoriaFont Bold Italic"_s},
                                  {u"1:6"_s, u"velandoriaFont-BoldItalic"_s},
                                  {u"3:1"_s, newFamily},
                                  {u"3:2"_s, u"Bold Italic"_s},
                                  {u"3:4"_s, u"velandoriaFont Bold Italic"_s},
                                  {u"3:6"_s, u"velandoriaFont-BoldItalic"_s}};
    // A typographic subfamily names the face better than the four-style one.
    QTest::newRow("typographic family and subfamily")
        << QList<Name>{{3, 1, u"Padauk SemiBold"_s}, {3, 2, u"Regular"_s}, {3, 3, u"Padauk SemiBold"_s},
                       {3, 4, u"Padauk SemiBold"_s}, {3, 6, u"Padauk-SemiBold"_s},
                       {3, 16, u"Padauk"_s}, {3, 17, u"SemiBold"_s}}
        << NameTexts{{u"3:1"_s, newFamily},
                                  {u"3:2"_s, u"Regular"_s},
                                  {u"3:3"_s, u"velandoriaFont-SemiBold"_s},
                                  {u"3:4"_s, u"velandoriaFont SemiBold"_s},
                                  {u"3:6"_s, u"velandoriaFont-SemiBold"_s},
                                  {u"3:16"_s, newFamily},
                                  {u"3:17"_s, u"SemiBold"_s}};
}

// Builds the smallest font the renamer accepts, with just head and name. The error is compared
// first, so a refusal shows its message and parse() is not handed empty bytes; the file's
// structure is then checked before the names in it.
void TestFontFamilyName::familyRecordsTakeTheNewName()
{
    QFETCH(QList<Name>, input);
    QFETCH(NameTexts, expected);
    const QByteArray font = fontFile({{"head", headTable()}, {"name", nameTable(input)}});

    const RenamedFont renamed = renameFontFamily(font, newFamily);
    QCOMPARE(renamed.error, QString());
    const ParsedFont parsed = parse(renamed.font);
    QCOMPARE(parsed.problems, QStringList());
    QCOMPARE(names(parsed.tables.value("name")), expected);
}

void TestFontFamilyName::everythingElseKeepsItsBytes()
{
    // Record 7 contains the old family name and must still keep its text: the name ID decides what
    // is renamed, not a search for the word. Records 256 and 257 share one text, and both must
    // remain.
    const QList<Name> input{{3, 0, u"Copyright (c) SIL"_s}, {3, 1, u"Padauk"_s}, {3, 2, u"Bold"_s},
                            {3, 7, u"Padauk is a trademark"_s}, {3, 256, u"Filled dots"_s},
                            {3, 257, u"Filled dots"_s}};
    // Lengths of 5 and 1001 force padding in the output. parse() cuts each table by its directory
    // length, so padding counted into that length would fail the comparisons below.
    const QByteArray odd = "\x01\x02\x03\x04\x05";
    const QByteArray glyphs(1001, '\x7f');
    const QByteArray font = fontFile({{"DSIG", "\0\0\0\1\0\0\0\0"}, {"OS/2", odd}, {"glyf", glyphs},
                                      {"head", headTable()}, {"name", nameTable(input)}},
                                     0x4F54544F /* OTTO */);

    const RenamedFont renamed = renameFontFamily(font, newFamily);
    QCOMPARE(renamed.error, QString());
    QCOMPARE(be32(renamed.font, 0), 0x4F54544Fu);
    const ParsedFont parsed = parse(renamed.font);
    QCOMPARE(parsed.problems, QStringList());
    // The signature no longer holds, so it goes; the other tables stay as they were.
    QCOMPARE(parsed.tables.keys(), (QList<QByteArray>{"OS/2", "glyf", "head", "name"}));
    QCOMPARE(parsed.tables.value("OS/2"), odd);
    QCOMPARE(parsed.tables.value("glyf"), glyphs);
    QByteArray head = parsed.tables.value("head");
    // The adjustment is computed anew for the output, so the filler goes back over it; the other
    // 50 bytes must match as they are.
    head.replace(8, 4, QByteArray(4, '\x11'));
    QCOMPARE(head, headTable());
    const auto renamedNames = names(parsed.tables.value("name"));
    QCOMPARE(renamedNames.value(u"3:0"_s), u"Copyright (c) SIL"_s);
    QCOMPARE(renamedNames.value(u"3:7"_s), u"Padauk is a trademark"_s);
    QCOMPARE(renamedNames.value(u"3:256"_s), u"Filled dots"_s);
    QCOMPARE(renamedNames.value(u"3:257"_s), u"Filled dots"_s);
    QCOMPARE(renamedNames.value(u"3:1"_s), newFamily);
}

// An empty error means the rename must succeed. The first row is that control, and the rows that
// cut the font short or change the family reuse its font, so their refusals come from the one
// thing altered.
void TestFontFamilyName::rejectsWhatItCannotRename_data()
{
    QTest::addColumn<QByteArray>("font");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("error");

    const QByteArray name = nameTable({{3, 1, u"Padauk"_s}});
    const QByteArray good = fontFile({{"head", headTable()}, {"name", name}});
    QTest::newRow("renames") << good << newFamily << QString();
    QTest::newRow("empty") << QByteArray() << newFamily << u"too short for a font"_s;
    QTest::newRow("collection") << fontFile({{"head", headTable()}, {"name", name}}, 0x74746366)
                                << newFamily << u"font collections are not supported"_s;
    QTest::newRow("not a font") << QByteArray("<!DOCTYPE html><html></html>") << newFamily
                                << u"not a TrueType or OpenType font"_s;
    // Twenty bytes hold the header and half of the first directory entry, while the header still
    // announces two tables.
    QTest::newRow("directory cut short") << good.left(20) << newFamily
                                         << u"the table directory runs past the end"_s;
    // name is written last, so dropping one byte shortens that table and leaves head whole.
    QTest::newRow("table cut short") << good.chopped(1) << newFamily << u"table name runs past the end"_s;
    QTest::newRow("no name table") << fontFile({{"head", headTable()}}) << newFamily << u"no name table"_s;
    QTest::newRow("no head table") << fontFile({{"name", name}}) << newFamily << u"no valid head table"_s;
    QByteArray badMagic = headTable();
    badMagic[12] = 0;
    QTest::newRow("head without its magic number") << fontFile({{"head", badMagic}, {"name", name}})
                                                   << newFamily << u"no valid head table"_s;
    QByteArray pastEnd = name;
    // Past the 6-byte header, the length sits 8 bytes into the first record, and 1 more reaches
    // its low byte. The text really takes 12 bytes; 0x40 claims 64.
    pastEnd[6 + 8 + 1] = char(0x40); // the string's length
    QTest::newRow("name string past the table") << fontFile({{"head", headTable()}, {"name", pastEnd}})
                                                << newFamily << u"name table: a string runs past its end"_s;
    QTest::newRow("family not ASCII") << good << u"velandoria\u1000"_s
                                      << u"the family name must be 1 to 63 printable ASCII characters"_s;
    QTest::newRow("family empty") << good << QString()
                                  << u"the family name must be 1 to 63 printable ASCII characters"_s;
}

// Checks both halves of the result: the exact message, and that a font comes back just when there
// is no error.
void TestFontFamilyName::rejectsWhatItCannotRename()
{
    QFETCH(QByteArray, font);
    QFETCH(QString, family);
    QFETCH(QString, error);
    const RenamedFont renamed = renameFontFamily(font, family);
    QCOMPARE(renamed.error, error);
    QCOMPARE(renamed.font.isEmpty(), !error.isEmpty());
}

void TestFontFamilyName::padaukFacesLoadUnderTheNewFamily_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("weight");

    QTest::newRow("Regular") << u"Padauk-Regular.ttf"_s << u"Regular"_s << 400;
    QTest::newRow("Bold") << u"Padauk-Bold.ttf"_s << u"Bold"_s << 700;
}

// Takes real font files through the renamer and judges the result twice: parse() checks the
// structure, and QRawFont shows that Qt loads it under the new name.
void TestFontFamilyName::padaukFacesLoadUnderTheNewFamily()
{
    QFETCH(QString, file);
    QFETCH(QString, style);
    QFETCH(int, weight);
    const QByteArray original = readFile(QStringLiteral(VELANDORIA_SOURCE_DIR "/resources/fonts/") + file);
    QVERIFY(!original.isEmpty());

    const RenamedFont renamed = renameFontFamily(original, newFamily);
    QCOMPARE(renamed.error, QString());
    // Only the tables of the original are used; its problem list is not compared, as the demands
    // here are on the output.
    const ParsedFont before = parse(original);
    const ParsedFont after = parse(renamed.font);
    QCOMPARE(after.problems, QStringList());
    QCOMPARE(after.tables.keys(), before.tables.keys());
    for (const QByteArray &tag : before.tables.keys()) {
        // These two have to differ: name holds the new texts and head the new adjustment. For the
        // rest, a failure prints the tag of the table that changed.
        if (tag != "name" && tag != "head")
            QVERIFY2(after.tables.value(tag) == before.tables.value(tag), tag.constData());
    }
    // Looks for "Padauk-" in two-byte characters, the start of the old PostScript names. The
    // length 14 is given because the literal begins with a zero byte, where a search for the
    // terminator would stop at once.
    QVERIFY(!renamed.font.contains(QByteArrayView("\0P\0a\0d\0a\0u\0k\0-", 14)));

    const QRawFont raw(renamed.font, 11);
    QVERIFY(raw.isValid());
    QCOMPARE(raw.familyName(), newFamily);
    QCOMPARE(raw.styleName(), style);
    QCOMPARE(int(raw.weight()), weight);
    // A Myanmar letter must still map to a glyph, so the character map has to work after the
    // rewrite too.
    QVERIFY(raw.supportsCharacter(U'\u1000'));
}

QTEST_MAIN(TestFontFamilyName)
#include "tst_font_family_name.moc"
