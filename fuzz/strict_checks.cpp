/*
 * Tests one typing state against four rules, each failing with the same description of that state.
 */
#include "strict_checks.h"

namespace velandoria::fuzz {

void checkStrictTyping(QStringView target, QStringView typed, bool completed, int percent,
                       const std::optional<QString> &nextUnit)
{
    const auto state = [&] {
        return QStringLiteral("target \"%1\", typed \"%2\", completed %3, %4 %")
            .arg(target.toString(), typed.toString()).arg(completed).arg(percent);
    };
    FUZZ_CHECK(target.startsWith(typed), state());
    FUZZ_CHECK(completed == (!target.isEmpty() && typed.size() == target.size()), state());
    FUZZ_CHECK(percent >= 0 && percent <= 100, state());
    // An empty target makes the right side true, so it must not count as completed; otherwise
    // exactly one of completion and a next unit must hold.
    FUZZ_CHECK(completed != (nextUnit.has_value() || target.isEmpty()), state());
}

} // namespace velandoria::fuzz
