#pragma once

#include <QStringList>
#include <QStringView>

namespace velandoria::testing {

// The key values whose Karen texts, joined, make `text`: the longest key text at each
// point; empty when some part is no key's text.
QStringList keysTyping(QStringView text);

} // namespace velandoria::testing
