#pragma once

#include "fuzz_input.h"

#include <QStringView>

namespace velandoria::fuzz {

// What strict typing holds after every key: the typed text is a beginning of the target,
// complete exactly when it is all of it, with the share typed in [0, 100] and a next unit
// to light while anything is left.
void checkStrictTyping(QStringView target, QStringView typed, bool completed, int percent,
                       const std::optional<QString> &nextUnit);

} // namespace velandoria::fuzz
