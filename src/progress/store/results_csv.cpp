/*
 * Builds the whole CSV text in memory, one row per result, and encodes it at the end. Text passes
 * through two layers: keys are escaped while the packed columns are put together, then each
 * finished field is quoted if it needs it. A reader has to undo them in the opposite order.
 */
#include "progress/store/results_csv.h"

#include <QStringList>

namespace velandoria {

namespace {

// Quotes are doubled before the outer pair is added, so the outer pair stays single: a"b,c becomes
// "a""b,c".
QString csvField(const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Keeps a key apart from the separators around it: the key ; asked 4 times and missed once is
// listed as \;:4:1.
QString escapedKey(const QString &key)
{
    QString escaped;
    for (const QChar c : key) {
        if (c == QLatin1Char('\\') || c == QLatin1Char(':') || c == QLatin1Char(';') || c == QLatin1Char('>'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

// A missing figure gives an empty field, which stays distinct from a real 0. Floating-point
// figures get two decimals, so 38.456 is written as 38.46.
template<typename T>
QString optionalText(const std::optional<T> &value)
{
    if (!value)
        return {};
    if constexpr (std::is_floating_point_v<T>)
        return QString::number(*value, 'f', 2);
    else
        return QString::number(*value);
}

} // namespace

QByteArray resultsAsCsv(const QList<ResultRecord> &results)
{
    QString csv = QStringLiteral("finished_at,activity,level,duration_ms,clusters,wrong_keys,speed_wpm,"
                                 "accuracy_percent,score,keys,pressed_instead\r\n");
    for (const ResultRecord &result : results) {
        QStringList keys;
        QStringList instead;
        for (const KeyTally &tally : result.keys) {
            keys.append(QStringLiteral("%1:%2:%3").arg(escapedKey(tally.key)).arg(tally.asked).arg(tally.missed));
            for (auto it = tally.pressedInstead.cbegin(); it != tally.pressedInstead.cend(); ++it)
                instead.append(
                    QStringLiteral("%1>%2:%3").arg(escapedKey(tally.key), escapedKey(it.key())).arg(it.value()));
        }
        const QStringList fields{
            result.finishedAt.toUTC().toString(Qt::ISODateWithMs),
            activityKey(result.activity),
            result.level,
            QString::number(result.durationMs),
            QString::number(result.clusters),
            QString::number(result.wrongKeys),
            optionalText(result.speedWpm),
            optionalText(result.accuracyPercent),
            optionalText(result.score),
            keys.join(QLatin1Char(';')),
            instead.join(QLatin1Char(';')),
        };
        QStringList row;
        // Quoting comes after the joining, because a key such as a comma can make a packed column
        // need quotes.
        for (const QString &field : fields)
            row.append(csvField(field));
        csv += row.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return csv.toUtf8();
}

} // namespace velandoria
