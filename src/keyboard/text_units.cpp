#include "keyboard/text_units.h"

#include <QChar>

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/utext.h>

#include <memory>
#include <mutex>

namespace velandoria {

namespace {

constexpr char16_t asat = 0x103A;

// Code-point pairs of a target that the learner types as one unit.
struct FusedPair
{
    char16_t first;
    char16_t second;
    QStringView unit;
};

constexpr FusedPair fusedPairs[] = {
    {0x1063, asat, u"\u1063\u103A"},
    {0x101B, 0x103E, u"\u1061"}, // typed with the single letter of Shift+Q
    {0x1062, asat, u"\u1062\u103A"},
    {0x1065, asat, u"\u1065\u103A"},
};

// Fused units with the asat whose bare first code point is accepted for the
// whole unit by compositeInputStep.
struct BareStart
{
    QStringView unit;
    char16_t bare;
};

constexpr BareStart bareStarts[] = {
    {u"\u1063\u103A", 0x1063},
    {u"\u1062\u103A", 0x1062},
    {u"\u1065\u103A", 0x1065},
};

// Length in UTF-16 units of the code point starting at `pos`.
qsizetype codePointLength(QStringView text, qsizetype pos)
{
    if (pos + 1 < text.size() && text[pos].isHighSurrogate() && text[pos + 1].isLowSurrogate())
        return 2;
    return 1;
}

char32_t codePointAt(QStringView text, qsizetype pos)
{
    if (codePointLength(text, pos) == 2)
        return QChar::surrogateToUcs4(text[pos], text[pos + 1]);
    return text[pos].unicode();
}

// Start of the code point that ends at `end`.
qsizetype previousCodePoint(QStringView text, qsizetype end)
{
    if (end >= 2 && text[end - 1].isLowSurrogate() && text[end - 2].isHighSurrogate())
        return end - 2;
    return end - 1;
}

// --- Unicode rule: ICU character break iterator -----------------------------

// One iterator is created for the root locale; each thread works on its own
// clone, since a break iterator holds its position and text.
const icu::BreakIterator *prototypeIterator()
{
    static const std::unique_ptr<icu::BreakIterator> prototype = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> it(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status))
            it.reset();
        return it;
    }();
    return prototype.get();
}

icu::BreakIterator *threadIterator()
{
    thread_local const std::unique_ptr<icu::BreakIterator> iterator = [] {
        static std::mutex cloneMutex;
        const icu::BreakIterator *prototype = prototypeIterator();
        if (!prototype)
            return std::unique_ptr<icu::BreakIterator>();
        const std::lock_guard lock(cloneMutex);
        return std::unique_ptr<icu::BreakIterator>(prototype->clone());
    }();
    return iterator.get();
}

// The calling thread's iterator set on `text` without copying it, or null
// when ICU could not provide one (the fallback rule then applies). The
// iterator refers to `text` until it is next set.
icu::BreakIterator *iteratorOver(QStringView text)
{
    icu::BreakIterator *it = threadIterator();
    if (!it)
        return nullptr;
    UErrorCode status = U_ZERO_ERROR;
    UText ut = UTEXT_INITIALIZER;
    utext_openUChars(&ut, text.utf16(), text.size(), &status);
    it->setText(&ut, status);
    utext_close(&ut);
    return U_SUCCESS(status) ? it : nullptr;
}

// --- Fallback rule -----------------------------------------------------------

// A cluster is one code point and every mark after it; marks at the start of
// the text thus form one cluster together.
qsizetype fallbackClusterEnd(QStringView text, qsizetype start)
{
    qsizetype pos = start + codePointLength(text, start);
    while (pos < text.size() && QChar::isMark(codePointAt(text, pos)))
        pos += codePointLength(text, pos);
    return pos;
}

qsizetype fallbackLastClusterStart(QStringView text)
{
    qsizetype pos = text.size();
    while (pos > 0) {
        pos = previousCodePoint(text, pos);
        if (!QChar::isMark(codePointAt(text, pos)))
            return pos;
    }
    return 0;
}

// Walks the cluster boundaries of a non-empty text under either rule.
class ClusterWalker
{
public:
    ClusterWalker(QStringView text, ClusterRule rule)
        : m_text(text)
        , m_iterator(rule == ClusterRule::Unicode ? iteratorOver(text) : nullptr)
    {
    }

    // End of the next cluster, or -1 after the last one.
    qsizetype next()
    {
        if (m_iterator) {
            const int32_t end = m_iterator->next();
            return end == icu::BreakIterator::DONE ? -1 : end;
        }
        if (m_position >= m_text.size())
            return -1;
        m_position = fallbackClusterEnd(m_text, m_position);
        return m_position;
    }

    qsizetype lastClusterStart()
    {
        if (m_iterator) {
            m_iterator->last();
            return m_iterator->previous();
        }
        return fallbackLastClusterStart(m_text);
    }

private:
    QStringView m_text;
    icu::BreakIterator *m_iterator;
    qsizetype m_position = 0;
};

QString joined(QStringView head, QStringView tail)
{
    QString text;
    text.reserve(head.size() + tail.size());
    text.append(head);
    text.append(tail);
    return text;
}

} // namespace

std::optional<QString> nextExpectedUnit(QStringView target, QStringView typed)
{
    const qsizetype n = typed.size();
    if (n >= target.size())
        return std::nullopt;
    const char16_t c = target[n].unicode();
    if (n + 1 < target.size()) {
        const char16_t d = target[n + 1].unicode();
        for (const FusedPair &pair : fusedPairs) {
            if (c == pair.first && d == pair.second)
                return pair.unit.toString();
        }
    }
    return target.mid(n, codePointLength(target, n)).toString();
}

CompositeStep compositeInputStep(QStringView unit, QStringView keyText, QStringView current,
                                 QStringView target)
{
    if (unit == u"\u1061" && keyText == u"\u101B")
        return {joined(current, u"\u101B\u103E"), joined(current, u"\u1061"), true};

    const qsizetype afterUnitStart = current.size() + 1;
    const bool asatFollows = afterUnitStart < target.size() && target[afterUnitStart] == asat;
    if (asatFollows && keyText.size() == 1) {
        for (const BareStart &start : bareStarts) {
            if (unit == start.unit && keyText.front() == start.bare)
                return {joined(current, keyText), joined(current, start.unit), true};
        }
    }
    return {current.toString(), current.toString(), false};
}

QStringList splitClusters(QStringView text, ClusterRule rule)
{
    QStringList clusters;
    if (text.isEmpty())
        return clusters;
    ClusterWalker walker(text, rule);
    qsizetype start = 0;
    for (qsizetype end = walker.next(); end >= 0; start = end, end = walker.next())
        clusters.append(text.mid(start, end - start).toString());
    return clusters;
}

int countClusters(QStringView text, ClusterRule rule)
{
    if (text.isEmpty())
        return 0;
    ClusterWalker walker(text, rule);
    int count = 0;
    while (walker.next() >= 0)
        ++count;
    return count;
}

QString deleteLastCluster(QStringView text, ClusterRule rule)
{
    if (text.isEmpty())
        return QString();
    ClusterWalker walker(text, rule);
    return text.left(walker.lastClusterStart()).toString();
}

QString transliterate(QStringView text, const QHash<QString, QString> &table)
{
    QString result;
    if (text.isEmpty())
        return result;
    result.reserve(text.size() * 2);
    ClusterWalker walker(text, ClusterRule::Unicode);
    qsizetype start = 0;
    for (qsizetype end = walker.next(); end >= 0; start = end, end = walker.next()) {
        const QString cluster = text.mid(start, end - start).toString();
        auto found = table.constFind(cluster);
        if (found == table.constEnd()) {
            // QString::toLower applies the full mappings (U+0130 becomes two code points).
            const QString lower = cluster.toLower();
            if (lower != cluster)
                found = table.constFind(lower);
        }
        result += found != table.constEnd() ? *found : cluster;
    }
    return result;
}

} // namespace velandoria
