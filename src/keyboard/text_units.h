#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace velandoria {

// What the learner has to type next: the code point of `target` that follows
// `typed` (a prefix of the target), or one of the fused units U+1063 U+103A,
// U+1062 U+103A, U+1065 U+103A, or U+1061 standing for U+101B U+103E.
// None once the target is fully typed.
std::optional<QString> nextExpectedUnit(QStringView target, QStringView typed);

struct CompositeStep
{
    QString newInput;
    QString newMappedInput;
    bool handled;
};

// Accepts the bare first code point of a fused unit for the whole unit.
// `unit` is the expected unit after `current`, `keyText` the Karen text of the
// key just pressed, `current` the text typed so far, `target` the text typed.
CompositeStep compositeInputStep(QStringView unit, QStringView keyText, QStringView current,
                                 QStringView target);

enum class ClusterRule {
    Unicode,  // extended grapheme clusters (UAX #29), root locale
    Fallback, // every mark (Mn, Mc, Me) joins the previous cluster
};

QStringList splitClusters(QStringView text, ClusterRule rule = ClusterRule::Unicode);
int countClusters(QStringView text, ClusterRule rule = ClusterRule::Unicode);
// The text without its last cluster; the Backspace of every typing screen.
QString deleteLastCluster(QStringView text, ClusterRule rule = ClusterRule::Unicode);

// Cluster by cluster: the table's text for the cluster, else for the cluster
// in full Unicode lower case, else the cluster itself.
QString transliterate(QStringView text, const QHash<QString, QString> &table);

} // namespace velandoria
