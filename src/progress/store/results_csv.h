#pragma once

#include "progress/store/result_record.h"

#include <QByteArray>
#include <QList>

namespace velandoria {

// Every result as CSV in UTF-8: a header row, then one row per result, times in ISO 8601 UTC.
// Fields with a comma, a quote or a line break are quoted, quotes doubled. The keys column lists
// "key:asked:missed" joined with ";", the pressed-instead column "expected>pressed:count" joined
// with ";"; a backslash, ":", ";" or ">" inside a key is written with a backslash before it.
QByteArray resultsAsCsv(const QList<ResultRecord> &results);

} // namespace velandoria
