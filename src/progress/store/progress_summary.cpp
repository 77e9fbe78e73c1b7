/*
 * Divides a key's misses by its presses in floating point: 3 of 12 gives 0.25.
 */
#include "progress/store/progress_summary.h"

namespace velandoria {

double KeyStat::missRate() const
{
    return asked > 0 ? double(missed) / double(asked) : 0.0;
}

} // namespace velandoria
