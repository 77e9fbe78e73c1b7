#pragma once

namespace velandoria {

// Where a moving unit lies across its field when the field changes size mid-round: at
// the same share of the band it may take, from `low` (which stays) to a `high` end that
// moved from `oldHigh` to `newHigh` (both above `low`). A unit that was in view stays in
// view.
inline double refitInBand(double value, double low, double oldHigh, double newHigh)
{
    return low + (value - low) * (newHigh - low) / (oldHigh - low);
}

} // namespace velandoria
