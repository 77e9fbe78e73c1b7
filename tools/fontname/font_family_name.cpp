/*
 * Gives an sfnt font a new family name by taking its tables apart, rewriting the name table and
 * assembling the file again. renameFontFamily checks the input, copies the tables out, and passes
 * the name table through parseNameTable, rename and writeNameTable; the other helpers read and
 * write big-endian numbers. The steps depend on their order: the adjustment field in head must be
 * zero before checksums are taken, and it is filled in last, from the sum of the finished file.
 * Failures travel back as a message, with no exception and no partial font.
 */
#include "font_family_name.h"

#include <QHash>
#include <QList>

#include <algorithm>
#include <bit>
#include <optional>

namespace velandoria {

namespace {

// Packs a tag so that it compares equal to what read32 gets from the file: "name" becomes
// 0x6E616D65. The array of five counts the closing NUL, so a literal that is not four characters
// long does not compile.
constexpr quint32 fourCc(const char (&t)[5])
{
    return quint32(uchar(t[0])) << 24 | quint32(uchar(t[1])) << 16 | quint32(uchar(t[2])) << 8
           | quint32(uchar(t[3]));
}

constexpr quint32 headMagic = 0x5F0F3CF5;
// Once the adjustment is in place, the 32-bit sum over the whole file has to come to this value.
constexpr quint32 checkSumBase = 0xB1B0AFBA;
constexpr qsizetype headAdjustmentAt = 8;
constexpr qsizetype headMagicAt = 12;
// Checked before head is touched, so the read at 12 and the write at 8 stay inside the table.
constexpr qsizetype headMinimumSize = 54;

// IDs 2, 5 and 17 are only read, to build the new names; 1, 3, 4, 6 and 16 are the ones rename
// replaces.
enum NameId : quint16 {
    FamilyId = 1,
    SubfamilyId = 2,
    UniqueId = 3,
    FullNameId = 4,
    VersionId = 5,
    PostScriptId = 6,
    TypographicFamilyId = 16,
    TypographicSubfamilyId = 17,
};

// The caller must have checked that at + 1 is inside the array. The uchar casts stop a byte of
// 0x80 or more from being sign-extended and spoiling the high half.
quint16 read16(const QByteArray &b, qsizetype at)
{
    return quint16(uchar(b[at]) << 8 | uchar(b[at + 1]));
}

quint32 read32(const QByteArray &b, qsizetype at)
{
    return quint32(read16(b, at)) << 16 | read16(b, at + 2);
}

void append16(QByteArray &b, quint16 v)
{
    b.append(char(v >> 8)).append(char(v));
}

void append32(QByteArray &b, quint32 v)
{
    append16(b, quint16(v >> 16));
    append16(b, quint16(v));
}

// Overwrites four existing bytes, highest first (shifts 24, 16, 8, 0), and leaves the size alone.
void write32(QByteArray &b, qsizetype at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char(v >> (24 - 8 * i));
}

// The sum of the data as big-endian 32-bit words, the last one padded with zeros.
quint32 checksum(const QByteArray &data)
{
    // Unsigned, so the sum wraps modulo 2^32 as the format expects. The bytes 00 01 02 03 04 give
    // 0x00010203 + 0x04000000 = 0x04010203.
    quint32 sum = 0;
    for (qsizetype i = 0; i < data.size(); i += 4) {
        quint32 word = 0;
        for (qsizetype j = 0; j < 4; ++j)
            word = word << 8 | (i + j < data.size() ? uchar(data[i + j]) : 0);
        sum += word;
    }
    return sum;
}

// The text stays in the raw bytes of its platform, so a record that is not renamed is written back
// without a trip through QString.
struct NameRecord
{
    quint16 platform, encoding, language, nameId;
    QByteArray text;
};

struct NameTable
{
    quint16 format = 0;
    QList<NameRecord> records;
    // Language values from 0x8000 up index this list, so its order must be kept.
    QList<QByteArray> languageTags; // format 1 only
};

// Unicode and Windows names are UTF-16BE; Macintosh names take one byte per character.
bool isUtf16(quint16 platform)
{
    return platform == 0 || platform == 3;
}

bool isTextPlatform(quint16 platform)
{
    return isUtf16(platform) || platform == 1;
}

QString decode(const NameRecord &record)
{
    if (isUtf16(record.platform)) {
        QString text;
        // Takes whole pairs only: five bytes give two characters and the odd last byte is dropped.
        // Surrogates pass through as two QChars.
        for (qsizetype i = 0; i + 1 < record.text.size(); i += 2)
            text.append(QChar(read16(record.text, i)));
        return text;
    }
    return QString::fromLatin1(record.text);
}

QByteArray encode(quint16 platform, const QString &text)
{
    if (!isUtf16(platform))
        return text.toLatin1();
    QByteArray bytes;
    for (QChar c : text)
        append16(bytes, c.unicode());
    return bytes;
}

// On failure returns nullopt with the reason in *error, which must not be null. Every length and
// offset is checked against the table before it is used, since the bytes come straight from the
// font.
std::optional<NameTable> parseNameTable(const QByteArray &t, QString *error)
{
    auto fail = [error](const char *what) {
        *error = QStringLiteral("name table: ") + QLatin1String(what);
        return std::nullopt;
    };
    if (t.size() < 6)
        return fail("too short");
    NameTable table;
    table.format = read16(t, 0);
    const int count = read16(t, 2);
    const qsizetype storage = read16(t, 4);
    if (table.format > 1)
        return fail("unknown format");
    // A record takes 12 bytes after the 6-byte header, so three records end at 42.
    const qsizetype recordsEnd = 6 + 12 * qsizetype(count);
    if (recordsEnd > t.size())
        return fail("records run past its end");
    // Offsets in records count from the start of the string storage, not of the table. The sum is
    // made in qsizetype, so three 16-bit values cannot wrap past the check.
    auto string = [&](qsizetype length, qsizetype offset) -> std::optional<QByteArray> {
        if (storage + offset + length > t.size())
            return std::nullopt;
        return t.mid(storage + offset, length);
    };
    for (int i = 0; i < count; ++i) {
        const qsizetype at = 6 + 12 * qsizetype(i);
        const auto text = string(read16(t, at + 8), read16(t, at + 10));
        if (!text)
            return fail("a string runs past its end");
        table.records.append({read16(t, at), read16(t, at + 2), read16(t, at + 4), read16(t, at + 6), *text});
    }
    if (table.format == 1) {
        if (recordsEnd + 2 > t.size())
            return fail("language tags run past its end");
        const int tags = read16(t, recordsEnd);
        if (recordsEnd + 2 + 4 * qsizetype(tags) > t.size())
            return fail("language tags run past its end");
        for (int i = 0; i < tags; ++i) {
            const qsizetype at = recordsEnd + 2 + 4 * qsizetype(i);
            const auto text = string(read16(t, at), read16(t, at + 2));
            if (!text)
                return fail("a language tag runs past its end");
            table.languageTags.append(*text);
        }
    }
    return table;
}

// Equal strings are stored once.
std::optional<QByteArray> writeNameTable(const NameTable &table, QString *error)
{
    QByteArray storage;
    QHash<QByteArray, quint16> stored;
    // Returns where the text starts in the storage, adding it only when it is new. With IDs 1 and
    // 16 both "Foo" in UTF-16, the second record points at the same six bytes.
    auto place = [&](const QByteArray &text) -> std::optional<quint16> {
        if (const auto it = stored.constFind(text); it != stored.constEnd())
            return *it;
        // Offsets are 16-bit fields, so storage that grew past 0xFFFF could not be addressed.
        if (storage.size() + text.size() > 0xFFFF)
            return std::nullopt;
        const quint16 offset = quint16(storage.size());
        storage += text;
        stored.insert(text, offset);
        return offset;
    };

    QByteArray head;
    append16(head, table.format);
    append16(head, quint16(table.records.size()));
    const qsizetype tagsSize = table.format == 1 ? 2 + 4 * table.languageTags.size() : 0;
    // The storage begins after header, records and tags: ten records in format 0 put it at 6 + 120
    // = 126. It must agree with the order in which the parts are joined at the end.
    append16(head, quint16(6 + 12 * table.records.size() + tagsSize));
    QByteArray records;
    for (const NameRecord &r : table.records) {
        const auto offset = place(r.text);
        if (!offset) {
            *error = QStringLiteral("name table: strings exceed 64 KiB");
            return std::nullopt;
        }
        for (quint16 v : {r.platform, r.encoding, r.language, r.nameId, quint16(r.text.size()), *offset})
            append16(records, v);
    }
    if (table.format == 1) {
        append16(records, quint16(table.languageTags.size()));
        for (const QByteArray &tag : table.languageTags) {
            const auto offset = place(tag);
            if (!offset) {
                *error = QStringLiteral("name table: strings exceed 64 KiB");
                return std::nullopt;
            }
            append16(records, quint16(tag.size()));
            append16(records, *offset);
        }
    }
    return head + records + storage;
}

// The text of a name ID, from an English Windows record when there is one.
QString nameText(const NameTable &table, quint16 nameId)
{
    QString found;
    for (const NameRecord &r : table.records) {
        if (r.nameId != nameId || !isTextPlatform(r.platform))
            continue;
        if (r.platform == 3 && r.language == 0x409)
            return decode(r);
        // Only a fallback; the search goes on because an English Windows record may still follow.
        if (found.isEmpty())
            found = decode(r);
    }
    return found;
}

// Replaces names that are already there and adds none: a font without ID 16 still has none
// afterwards. The new names are worked out first, while the table still holds the old records they
// draw on.
void rename(NameTable &table, const QString &family)
{
    // The typographic subfamily is the finer one: with "Regular" in ID 2 and "SemiBold" in ID 17,
    // the full name becomes "Foo SemiBold".
    QString subfamily = nameText(table, TypographicSubfamilyId);
    if (subfamily.isEmpty())
        subfamily = nameText(table, SubfamilyId);
    if (subfamily.isEmpty())
        subfamily = QStringLiteral("Regular");
    const QString fullName =
        subfamily == u"Regular" ? family : family + u' ' + subfamily;
    // "My Font" with "Semi Bold" gives "MyFont-SemiBold"; here "Regular" is kept, as in
    // "MyFont-Regular".
    const QString postScript = QString(family + u'-' + subfamily).remove(u' ');
    const QString version = nameText(table, VersionId);
    const QString unique = version.isEmpty() ? postScript : postScript + u';' + version;

    QList<NameRecord> records;
    for (NameRecord r : table.records) {
        QString text;
        switch (r.nameId) {
        case FamilyId:
        case TypographicFamilyId: text = family; break;
        case UniqueId: text = unique; break;
        case FullNameId: text = fullName; break;
        case PostScriptId: text = postScript; break;
        // The continue belongs to the for loop, so these records skip the re-encoding below.
        default: records.append(r); continue;
        }
        if (!isTextPlatform(r.platform))
            continue; // a name we cannot write in that encoding goes, rather than keep the old one
        r.text = encode(r.platform, text);
        records.append(r);
    }
    table.records = records;
}

struct Table
{
    quint32 tag;
    QByteArray data;
};

} // namespace

RenamedFont renameFontFamily(const QByteArray &font, const QString &family)
{
    auto fail = [](const QString &message) { return RenamedFont{{}, message}; };
    // Within this range a character is the same single byte in Latin-1 and one unit in UTF-16, so
    // encode loses nothing of the family name.
    if (family.isEmpty() || family.size() > 63
        || std::any_of(family.begin(), family.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() > 0x7E; }))
        return fail(QStringLiteral("the family name must be 1 to 63 printable ASCII characters"));
    if (font.size() < 12)
        return fail(QStringLiteral("too short for a font"));
    const quint32 version = read32(font, 0);
    if (version == fourCc("ttcf"))
        return fail(QStringLiteral("font collections are not supported"));
    if (version != 0x00010000 && version != fourCc("OTTO") && version != fourCc("true"))
        return fail(QStringLiteral("not a TrueType or OpenType font"));
    const int tableCount = read16(font, 4);
    if (12 + 16 * qsizetype(tableCount) > font.size())
        return fail(QStringLiteral("the table directory runs past the end"));

    // Indexes are taken from tables.size(), not i, because a skipped signature shifts what
    // follows: with DSIG first, the sixth directory entry lands at index 4.
    QList<Table> tables;
    int nameIndex = -1, headIndex = -1;
    for (int i = 0; i < tableCount; ++i) {
        const qsizetype at = 12 + 16 * qsizetype(i);
        const quint32 tag = read32(font, at);
        // 64-bit, so that adding two 32-bit values from the file cannot wrap and slip past the
        // size check.
        const qint64 offset = read32(font, at + 8);
        const qint64 length = read32(font, at + 12);
        if (offset + length > font.size())
            return fail(QStringLiteral("table %1 runs past the end").arg(QString::fromLatin1(font.mid(at, 4))));
        if (tag == fourCc("DSIG"))
            continue;
        if (tag == fourCc("name"))
            nameIndex = int(tables.size());
        if (tag == fourCc("head"))
            headIndex = int(tables.size());
        tables.append({tag, font.mid(offset, length)});
    }
    if (nameIndex < 0)
        return fail(QStringLiteral("no name table"));
    if (headIndex < 0 || tables[headIndex].data.size() < headMinimumSize
        || read32(tables[headIndex].data, headMagicAt) != headMagic)
        return fail(QStringLiteral("no valid head table"));

    QString error;
    auto names = parseNameTable(tables[nameIndex].data, &error);
    if (!names)
        return fail(error);
    rename(*names, family);
    const auto nameData = writeNameTable(*names, &error);
    if (!nameData)
        return fail(error);
    tables[nameIndex].data = *nameData;
    // The checksum of head is defined with this field as zero, and the file sum below needs it
    // zero too.
    write32(tables[headIndex].data, headAdjustmentAt, 0);

    // At least name and head are present, so the count is not zero and entrySelector not negative.
    // Ten tables give entrySelector 3, searchRange 128 and a remaining range of 160 - 128 = 32.
    const auto count = quint16(tables.size());
    const int entrySelector = std::bit_width(count) - 1;
    const quint16 searchRange = quint16(16 << entrySelector);
    QByteArray out;
    append32(out, version);
    append16(out, count);
    append16(out, searchRange);
    append16(out, quint16(entrySelector));
    append16(out, quint16(16 * count - searchRange));
    // Table data starts right after the directory, at 172 for ten tables. This is a multiple of
    // four, so padding the data alone keeps each table aligned.
    quint32 offset = 12 + 16 * quint32(count);
    QByteArray data;
    qsizetype headAt = 0;
    for (const Table &t : tables) {
        append32(out, t.tag);
        append32(out, checksum(t.data));
        append32(out, offset + quint32(data.size()));
        append32(out, quint32(t.data.size()));
        if (t.tag == fourCc("head"))
            headAt = offset + data.size();
        data += t.data;
        // Ten bytes get two zeros; the outer % 4 makes it none when the size already fits. The
        // directory holds the unpadded length, and zeros do not change the checksum.
        data.append((4 - data.size() % 4) % 4, '\0');
    }
    out += data;
    // The field still counts as zero in this sum, so adding the difference, modulo 2^32, brings
    // the total to checkSumBase. It must be the last change to the bytes.
    write32(out, headAt + headAdjustmentAt, checkSumBase - checksum(out));
    return {out, {}};
}

} // namespace velandoria
