/*
 * Turns a fuzzer's bytes into choices, keys, texts and random numbers, and holds the checks that
 * the fuzz targets share. All reads go through byte(), so one position advances through the data
 * whoever asks. UnitLedger compares the ids of successive steps, and a broken rule ends in
 * invariantBroken(), which aborts the process.
 */
#include "fuzz_input.h"

#include "games/normal/key_matcher.h"
#include "keyboard/karen_layout.h"

#include <QHash>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace velandoria::fuzz {

namespace {

constexpr std::array<QStringView, 17> namedKeys = {
    u"Enter", u"Backspace", u"Escape", u"Tab", u"Shift", u"Control", u"Alt", u"Meta", u"CapsLock",
    u"ArrowLeft", u"ArrowRight", u"ArrowUp", u"ArrowDown", u"Delete", u"Home", u"End", u"Unidentified",
};

} // namespace

std::uint8_t FuzzInput::byte()
{
    return m_at < m_size ? m_data[m_at++] : 0;
}

std::uint16_t FuzzInput::u16()
{
    // The low byte is read in a statement of its own, because the operands of | have no fixed
    // order. Bytes 0x34, 0x12 give 0x1234.
    const std::uint16_t low = byte();
    return std::uint16_t(low | (std::uint16_t(byte()) << 8));
}

int FuzzInput::pick(int count)
{
    // Counts up to 256 cost one byte, larger ones two: byte 250 with count 40 gives 10.
    return count <= 256 ? byte() % count : u16() % count;
}

double FuzzInput::unit()
{
    if (!exhausted())
        return u16() / 65536.0;
    // splitmix64
    std::uint64_t z = (m_spent += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    // The top 53 bits fill a double exactly, so the result stays below 1.
    return double((z ^ (z >> 31)) >> 11) / double(1ull << 53);
}

QString FuzzInput::utf16(int maxLength)
{
    const int length = pick(maxLength + 1);
    QString text;
    text.reserve(length);
    for (int i = 0; i < length && !exhausted(); ++i) {
        // Half the code units from the Myanmar block, so Karen clusters form often.
        const std::uint8_t kind = byte();
        // An odd byte gives U+1000 to U+107F, such as 3 for U+1001; an even one is followed by two
        // bytes for any code unit.
        if (kind & 1)
            text.append(QChar(char16_t(0x1000 + (kind >> 1))));
        else
            text.append(QChar(char16_t(u16())));
    }
    return text;
}

QString FuzzInput::keyValue()
{
    const int kind = pick(16);
    if (kind < 8) {
        const KarenKey &key = karenLayout[std::size_t(pick(karenLayoutKeyCount))];
        // Kinds 0 to 4 give the plain key, 5 to 7 the shifted one.
        return QString(QChar(kind < 5 ? key.key : key.shiftedKey));
    }
    switch (kind) {
    case 8:
    case 9:
        return QStringLiteral(" ");
    case 10:
    case 11:
        return namedKeys[std::size_t(pick(int(namedKeys.size())))].toString();
    case 12: {
        // Text a host Karen layout reports: a layout text as it is.
        const KarenKey &key = karenLayout[std::size_t(pick(karenLayoutKeyCount))];
        return (byte() & 1 ? key.upper : key.lower).toString();
    }
    case 13: {
        const CompositeUnit &row = compositeTable[std::size_t(pick(compositeTableSize))];
        return row.unit.toString();
    }
    default:
        return utf16(4);
    }
}

std::function<double()> FuzzInput::randomSource()
{
    // The source holds a pointer to this object and must not outlive it.
    return [this] { return unit(); };
}

void UnitLedger::reset()
{
    m_present.clear();
    m_gone.clear();
}

int UnitLedger::update(const QList<int> &present)
{
    QSet<int> now;
    for (int id : present) {
        FUZZ_CHECK(!m_gone.contains(id), QStringLiteral("unit %1 came back after it had gone").arg(id));
        FUZZ_CHECK(!now.contains(id), QStringLiteral("two units share the id %1").arg(id));
        now.insert(id);
    }
    int gone = 0;
    // From {1, 2, 3} to {2, 4} the result is 2, for ids 1 and 3; the new id 4 is not counted.
    for (int id : std::as_const(m_present)) {
        if (!now.contains(id)) {
            m_gone.insert(id);
            ++gone;
        }
    }
    m_present = std::move(now);
    return gone;
}

void initialiseFuzzing()
{
    QHashSeed::setDeterministicGlobalSeed();
}

void invariantBroken(const char *file, int line, const char *condition, const QString &details)
{
    std::fprintf(stderr, "\n%s:%d: invariant broken: %s\n  %s\n", file, line, condition,
                 qUtf8Printable(details));
    std::abort();
}

} // namespace velandoria::fuzz
