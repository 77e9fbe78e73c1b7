// The text operations on any UTF-16: the first byte picks one, the rest gives its texts.
// Clusters join back to the text, Backspace removes exactly the last cluster, the next
// expected unit is what the target continues with, and a composite step only ever
// extends the typed text.
#include "fuzz_input.h"

#include "keyboard/text_units.h"

#include <QHash>

using namespace velandoria;

namespace {

// Tests the text functions on raw UTF-16, mostly by comparing an answer with a second way of
// reaching it. The entry point reads an operation and a cluster rule, then runs exactly one check,
// which draws its further texts from the same input. The checks share no state, and only those for
// splitting and deleting use the rule.
void checkClusters(const QString &text, ClusterRule rule)
{
    const QStringList clusters = splitClusters(text, rule);
    FUZZ_CHECK(clusters.join(QString()) == text, QStringLiteral("clusters of \"%1\" join to \"%2\"")
                                                   .arg(text, clusters.join(QString())));
    for (const QString &cluster : clusters)
        FUZZ_CHECK(!cluster.isEmpty(), QStringLiteral("an empty cluster in \"%1\"").arg(text));
    // Counting is a separate function and must agree with splitting under the same rule. For an
    // empty text the checks above allow only an empty list, so the count must be 0.
    FUZZ_CHECK(countClusters(text, rule) == clusters.size(),
               QStringLiteral("\"%1\": %2 clusters counted, %3 split")
                   .arg(text).arg(countClusters(text, rule)).arg(clusters.size()));
}

void checkDelete(const QString &text, ClusterRule rule)
{
    const QString shorter = deleteLastCluster(text, rule);
    const QStringList clusters = splitClusters(text, rule);
    // Rebuilds the answer from the split: clusters a, b and c must leave a + b. An empty text has
    // nothing to remove and stays empty.
    const QString expected = clusters.isEmpty() ? QString() : QStringList(clusters.mid(0, clusters.size() - 1)).join(QString());
    FUZZ_CHECK(shorter == expected, QStringLiteral("Backspace on \"%1\" left \"%2\", not \"%3\"")
                                        .arg(text, shorter, expected));
}

void checkTransliterate(fuzz::FuzzInput &input, const QString &text)
{
    FUZZ_CHECK(transliterate(text, {}) == text,
               QStringLiteral("\"%1\" with an empty table became \"%2\"").arg(text, transliterate(text, {})));
    QHash<QString, QString> table;
    const int entries = input.pick(4);
    // A repeated key replaces the earlier value, so the table may hold fewer entries than were
    // drawn.
    for (int i = 0; i < entries; ++i)
        table.insert(input.utf16(3), input.utf16(3));
    // The result is not compared; the call only has to return, even when a value contains its own
    // key and repeated replacing could go on for ever.
    transliterate(text, table);
}

void checkNextExpected(fuzz::FuzzInput &input)
{
    const QString target = input.utf16(24);
    // The + 1 makes the full text possible: a target of 4 units gives cuts 0 to 4. Cuts count
    // UTF-16 units, so one may fall inside a cluster or a surrogate pair.
    const qsizetype cut = target.isEmpty() ? 0 : input.pick(int(target.size()) + 1);
    const QString typed = target.left(cut);
    const std::optional<QString> unit = nextExpectedUnit(target, typed);
    // Also covers the empty target. It must return here, because the checks below read the unit.
    if (typed == target) {
        FUZZ_CHECK(!unit, QStringLiteral("\"%1\" typed in full still expects \"%2\"").arg(target, *unit));
        return;
    }
    FUZZ_CHECK(unit && !unit->isEmpty(), QStringLiteral("\"%1\" after \"%2\" expects nothing").arg(target, typed));
    const QStringView rest = QStringView(target).mid(cut);
    // The unit is not always literally the next text: U+1061 is also accepted where the target
    // continues with U+101B U+103E.
    const bool continues = rest.startsWith(*unit) || (*unit == u"\u1061" && rest.startsWith(u"\u101B\u103E"));
    FUZZ_CHECK(continues, QStringLiteral("\"%1\" after \"%2\" expects \"%3\"").arg(target, typed, *unit));
    // Arbitrary typed text, prefix or not: any answer, no crash.
    nextExpectedUnit(target, input.utf16(24));
}

void checkCompositeStep(fuzz::FuzzInput &input)
{
    const QString unit = input.utf16(3);
    const QString keyText = input.utf16(3);
    const QString current = input.utf16(12);
    const QString target = input.utf16(16);
    const CompositeStep step = compositeInputStep(unit, keyText, current, target);
    const QString shown = QStringLiteral("unit \"%1\", key \"%2\", typed \"%3\", target \"%4\"")
                              .arg(unit, keyText, current, target);
    FUZZ_CHECK(step.newInput.startsWith(current) && step.newMappedInput.startsWith(current), shown);
    // A handled step must append the whole unit to the mapped text: "x" with the unit "yz" gives
    // "xyz". newInput is then held only to the prefix rule above.
    if (!step.handled)
        FUZZ_CHECK(step.newInput == current && step.newMappedInput == current, shown);
    else
        FUZZ_CHECK(step.newMappedInput == current + unit, shown);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::initialiseFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::FuzzInput input(data, size);
    const int operation = input.pick(5);
    // Read even for operations that ignore it, so the texts follow the same two reads whichever
    // operation is picked.
    const ClusterRule rule = input.byte() & 1 ? ClusterRule::Fallback : ClusterRule::Unicode;
    switch (operation) {
    case 0:
        checkClusters(input.utf16(64), rule);
        break;
    case 1:
        checkDelete(input.utf16(64), rule);
        break;
    case 2: {
        const QString text = input.utf16(32);
        checkTransliterate(input, text);
        break;
    }
    case 3:
        checkNextExpected(input);
        break;
    default:
        checkCompositeStep(input);
        break;
    }
    return 0;
}
